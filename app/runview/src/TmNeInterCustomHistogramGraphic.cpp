#include "TmNeInterCustomHistogramGraphic.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "AppPlugins.h"
#include "ITqLoParseUIXmlInterface.h"
#include "RunViewLook.h"
#include "TqLoDeviceValues.h"
#include "TqLoParseUIXmlNode.h"

using TqLoParseUIXml::HistDataParamValue;

namespace {
constexpr int kGraphicSide = 200;
// How near (pixels) a press must be to grab a line.
constexpr int kGrabDistance = 3;
// nReadRequest: 0 nothing new to load, 2 the lines may be edited.
constexpr int kNothingToLoad = 0;
constexpr int kLinesEditable = 2;
constexpr int kActionLinesMoved = 1;

HistDataParamValue* HistogramOf(TqLoParseUIXml::Node* node)
{
    return node ? node->valueAs<HistDataParamValue>() : nullptr;
}
} // namespace

TmNeInterCustomHistogramGraphic::TmNeInterCustomHistogramGraphic(QWidget* parent) : QHistogramGraphic(parent)
{
    setMouseTracking(true);
    SetQuickStyle(HISTOGRAM_STYLE_SIMPLE);
    setFixedSize(kGraphicSide, kGraphicSide);
}

void TmNeInterCustomHistogramGraphic::LoadHistogram(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node)
{
    if (!node)
        return;
    m_panel = panel;
    HistDataParamValue* value = HistogramOf(node);
    if (!value) {
        m_startShown = m_endShown = false;
        SetValues({});
        return;
    }
    if (value->nReadRequest == kLinesEditable)
        m_node = node;
    value->bShownByHost = true;
    if (value->nReadRequest != kNothingToLoad) {
        const QMap<int, int>& counts = value->mapHistogram;
        if (counts.size() < 2) {
            SetDisplayRange(0, 0);
            SetValidRange(0, 0);
            SetValues(counts);
            m_bandStart = m_bandEnd = 0;
            m_startShown = m_endShown = false;
            update();
            return;
        }
        const int first = counts.firstKey();
        const int last = counts.lastKey();
        SetDisplayRange(first, last);
        SetValidRange(first, last);
        SetValues(counts);
        m_startShown = value->bEditorVisible;
        const HistDataParamValue* edited = HistogramOf(m_node);
        m_endShown = m_startShown && edited && edited->nSecondSetValue >= 0;
        if (value->nFirstSetValue >= 0)
            m_startKey = int(value->nFirstSetValue);
        if (m_endShown && value->nSecondSetValue >= 0)
            m_endKey = m_startKey + int(value->nSecondSetValue);
    }
    if (value->nThreshold >= 0)
        m_threshold = value->nThreshold;
    ScaleToCounts();
    update();
}

void TmNeInterCustomHistogramGraphic::ScaleToCounts()
{
    const int most = GetMaxValue();
    const int least = GetMinValue();
    int scale = 25;
    if (m_threshold > 100 || most > 100 || least < -100)
        scale = 255;
    else if (most > 25 || least < -25 || m_threshold > 25)
        scale = 100;
    const int lower = least < 0 ? -scale : 0;
    const int upper = most > 0 || least >= 0 ? scale : 0;
    SetValueRangeMin(lower);
    SetValueRangeMax(upper);
    // The band marks the threshold, in percent of the bar area from the top.
    m_bandStart = m_bandEnd = 100;
    const int t = m_threshold * 100;
    if (lower < 0 && upper > 0) {
        m_bandStart = 50 - (t / upper) / 2;
        m_bandEnd = 50 - (t / lower) / 2;
    } else if (lower == 0 && upper > 0) {
        m_bandStart = 100 - t / upper;
        m_bandEnd = 100;
    } else if (upper == 0 && lower < 0) {
        m_bandStart = 0;
        m_bandEnd = std::abs(t / lower);
    }
}

int TmNeInterCustomHistogramGraphic::ValueToX(int key) const
{
    const QRect r = GetHistogramRect();
    int a = 0, b = 0;
    GetValidRange(&a, &b);
    if (b <= a)
        return 0;
    // 64 bits: the camera's keys times the width may not fit 32.
    const qint64 x = r.left() + (qint64(key) - a) * (qint64(r.right()) - r.left() + 1) / (qint64(b) - a);
    return int(std::clamp<qint64>(x, r.left() + 1, r.right()));
}

int TmNeInterCustomHistogramGraphic::XToValue(int x) const
{
    const QRect r = GetHistogramRect();
    int a = 0, b = 0;
    GetValidRange(&a, &b);
    if (b <= a)
        return 0;
    const qint64 at = std::clamp<qint64>(x, r.left(), qint64(r.right()) + 1);
    return int(a + (at - r.left()) * (qint64(b) - a) / (qint64(r.right()) - r.left() + 1));
}

void TmNeInterCustomHistogramGraphic::mousePressEvent(QMouseEvent* event)
{
    const int x = event->pos().x();
    if (m_startShown)
        m_draggingStart = std::abs(x - ValueToX(m_startKey)) <= kGrabDistance;
    if (!m_draggingStart && m_endShown)
        m_draggingEnd = std::abs(x - ValueToX(m_endKey)) <= kGrabDistance;
    event->accept();
}

void TmNeInterCustomHistogramGraphic::mouseMoveEvent(QMouseEvent* event)
{
    if (m_draggingStart) {
        m_startKey = XToValue(event->pos().x());
        update();
    } else if (m_draggingEnd) {
        m_endKey = XToValue(event->pos().x());
        update();
    }
    event->accept();
}

void TmNeInterCustomHistogramGraphic::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_draggingStart && !m_draggingEnd)
        return;
    m_draggingStart = m_draggingEnd = false;
    if (m_endShown && m_startKey > m_endKey)
        std::swap(m_startKey, m_endKey);
    if (!m_endShown)
        m_endKey = -1;
    NotifyRangeChanged(m_panel, m_node, kActionLinesMoved, m_startKey, m_endKey);
}

void TmNeInterCustomHistogramGraphic::paintEvent(QPaintEvent* event)
{
    QHistogramGraphic::paintEvent(event);
    QPainter painter(this);
    const QRect r = GetHistogramRect();
    if (m_bandStart < 100) {
        const int h = r.height();
        painter.save();
        const QColor red(255, 0, 0, 100);
        painter.setOpacity(red.alphaF());
        painter.setBrush(QBrush(red, Qt::SolidPattern));
        painter.drawRect(QRect(QPoint(r.left(), r.top() + h * m_bandStart / 100),
                               QPoint(r.right(), r.top() + h * m_bandEnd / 100 - 1)));
        painter.restore();
    }
    painter.setPen(QPen(Qt::green, 3));
    for (const auto& line : {std::make_pair(m_startShown, m_startKey), std::make_pair(m_endShown, m_endKey)}) {
        if (!line.first)
            continue;
        const int x = ValueToX(line.second);
        painter.drawLine(QPoint(x, r.top()), QPoint(x, r.bottom() + 1));
    }
    PaintLabels(painter);
}

void TmNeInterCustomHistogramGraphic::PaintLabels(QPainter& painter) const
{
    painter.setFont(runview::HouseFont(11, QFont::Normal));
    painter.setPen(QPen(QColor(QStringLiteral("#E0E0E0")), 1));
    int lo = 0, hi = 0, a = 0, b = 0;
    GetValueRange(&lo, &hi);
    GetValidRange(&a, &b);
    const int w = width();
    const int h = height();
    const QString right = QString::number(b);
    const int rightX = w - 7 * right.size();
    const auto text = [&](int x, int y, int value) { painter.drawText(QPoint(x, y), QString::number(value)); };
    if (hi > 0 && lo < 0) {
        text(3, 14, hi);
        text(3, h - 8, lo);
        text(3, h / 2 + 14, a);
        text(rightX, h / 2 + 14, b);
    } else if (hi > 0 && lo == 0) {
        text(3, 14, hi);
        text(3, h - 8, a);
        text(rightX, h - 8, b);
    } else if (lo < 0 && hi == 0) {
        text(3, h - 8, lo);
        text(3, 14, a);
        text(rightX, 14, b);
    } else {
        text(3, h / 2 + 14, a);
        text(rightX, h / 2 + 14, b);
    }
}

void NotifyRangeChanged(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node, int action, int startKey, int endKey)
{
    if (!panel || !node)
        return;
    ITqLoParseUIXmlInterface* uixml = GetParseUIXmlPlugin();
    HistDataParamValue* value = HistogramOf(node);
    if (!uixml || !value)
        return;
    const bool widthKnown = endKey >= 0 && endKey >= startKey;
    // Marked as the operator's edit: a read in flight must not put the
    // camera's old lines back before the panel writes these.
    const bool moved = value->edit([&] {
        value->nWriteMode = action;
        if (action != kActionLinesMoved)
            return false;
        const qint64 width = widthKnown ? std::max(endKey - startKey, 1) : value->nSecondSetValue;
        if (startKey == value->nFirstSetValue && width == value->nSecondSetValue)
            return false;
        value->nFirstSetValue = startKey;
        value->nSecondSetValue = width;
        return true;
    });
    if (action == kActionLinesMoved && !moved)
        return; // nothing moved
    uixml->ApplyNodeValue(panel, node);
}
