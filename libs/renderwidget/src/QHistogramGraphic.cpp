#include "QHistogramGraphic.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

#include "HistogramGeometry.h"
#include "HistogramLabels.h"

using namespace HistogramGeometry;

namespace {

_HISTOGRAM_ELEMENT_CONTENT_ Content(int size, QColor colour, const QFont& font = QFont())
{
    _HISTOGRAM_ELEMENT_CONTENT_ content;
    content.bEnable = true;
    content.nSize = size;
    content.color = colour;
    content.font = font;
    return content;
}

QColor WithAlpha(const char* name, qreal alpha)
{
    QColor colour(name);
    colour.setAlphaF(alpha);
    return colour;
}

using StyleList = std::vector<std::pair<_HISTOGRAM_ELEMENT_TYPE_, _HISTOGRAM_ELEMENT_CONTENT_>>;

StyleList SimpleStyle()
{
    const QColor bar("#67696D");
    return {
        {HISTOGRAM_ELEMENT_GRID, Content(15, WithAlpha("#515356", 0.3))},
        {HISTOGRAM_ELEMENT_BAR_AREA, Content(15, QColor("#2A2D33"))},
        {HISTOGRAM_ELEMENT_BAR_VALID, Content(15, bar)},
        {HISTOGRAM_ELEMENT_BAR_INVALID, Content(15, bar)},
    };
}

StyleList FullStyle()
{
    const QColor frame("#43464F");
    const QFont labels(QStringLiteral("MicrosoftYaHei"));
    return {
        {HISTOGRAM_ELEMENT_BACKGROUND, Content(0, frame)},
        {HISTOGRAM_ELEMENT_MARGIN_LEFT, Content(9, frame)},
        {HISTOGRAM_ELEMENT_MARGIN_TOP, Content(12, frame)},
        {HISTOGRAM_ELEMENT_MARGIN_RIGHT, Content(9, frame)},
        {HISTOGRAM_ELEMENT_MARGIN_BOTTOM, Content(17, frame)},
        {HISTOGRAM_ELEMENT_BAR_AREA, Content(17, QColor("#85899335"))},
        {HISTOGRAM_ELEMENT_SLIDER_STRIP, Content(10, QColor("#6C7180"))},
        {HISTOGRAM_ELEMENT_VALID_BAND, Content(10, WithAlpha("#004D05", 0.5))},
        {HISTOGRAM_ELEMENT_SLIDER_RANGE, Content(10, QColor("#2CC637"))},
        {HISTOGRAM_ELEMENT_SLIDER_BUTTON, Content(5, QColor("#F3F3F2"))},
        {HISTOGRAM_ELEMENT_TEXT, Content(11, QColor("#909296"), labels)},
        {HISTOGRAM_ELEMENT_BAR_VALID, Content(11, QColor("#2CC637"), labels)},
        {HISTOGRAM_ELEMENT_BAR_INVALID, Content(11, QColor("#B90017"), labels)},
    };
}

} // namespace

QHistogramGraphic::QHistogramGraphic(QWidget* parent) : QWidget(parent), m_labels(std::make_unique<HistogramLabels>())
{
}

QHistogramGraphic::~QHistogramGraphic() = default;

void QHistogramGraphic::SetValues(const QMap<int, int>& values)
{
    m_values = values;
    m_smallest = 0;
    m_largest = 0;
    if (!values.isEmpty()) {
        const auto extremes = std::minmax_element(values.cbegin(), values.cend());
        m_smallest = *extremes.first;
        m_largest = *extremes.second;
    }
    update();
}

void QHistogramGraphic::AddValue(int key, int count)
{
    m_values.insert(key, count);
    m_largest = std::max(m_largest, count);
    m_smallest = std::min(m_smallest, count);
    update();
}

int QHistogramGraphic::GetMaxValue() const
{
    return m_largest;
}

int QHistogramGraphic::GetMinValue() const
{
    return m_smallest;
}

void QHistogramGraphic::SetDisplayRange(int nMin, int nMax)
{
    m_displayMin = nMin;
    m_displayMax = nMax;
}

void QHistogramGraphic::SetValidRange(int nMin, int nMax)
{
    m_validMin = nMin;
    m_validMax = nMax;
}

void QHistogramGraphic::SetValueRangeMin(int nMin)
{
    m_valueRangeMin = nMin;
}

void QHistogramGraphic::SetValueRangeMax(int nMax)
{
    m_valueRangeMax = nMax;
}

void QHistogramGraphic::GetValidRange(int* pMin, int* pMax) const
{
    if (!pMin || !pMax)
        return;
    *pMin = m_validMin;
    *pMax = m_validMax;
}

void QHistogramGraphic::GetValueRange(int* pMin, int* pMax) const
{
    if (pMin)
        *pMin = m_valueRangeMin;
    if (pMax)
        *pMax = m_valueRangeMax;
}

void QHistogramGraphic::SetElementContent(_HISTOGRAM_ELEMENT_TYPE_ type, const _HISTOGRAM_ELEMENT_CONTENT_& content)
{
    m_elements.insert(type, content);
    update();
}

void QHistogramGraphic::SetQuickStyle(HISTOGRAM_STYLESHEET style)
{
    StyleList elements;
    if (style == HISTOGRAM_STYLE_SIMPLE)
        elements = SimpleStyle();
    else if (style == HISTOGRAM_STYLE_FULL)
        elements = FullStyle();
    for (const auto& element : elements)
        SetElementContent(element.first, element.second);
}

void QHistogramGraphic::SetForbidAdjust(bool forbid)
{
    m_forbidAdjust = forbid;
}

QRect QHistogramGraphic::GetHistogramRect() const
{
    const auto margin = [this](int type) { return IsEnabled(type) ? Element(type).nSize : 0; };
    return BarArea(rect(), margin(HISTOGRAM_ELEMENT_MARGIN_LEFT), margin(HISTOGRAM_ELEMENT_MARGIN_TOP),
                   margin(HISTOGRAM_ELEMENT_MARGIN_RIGHT), margin(HISTOGRAM_ELEMENT_MARGIN_BOTTOM));
}

QRect QHistogramGraphic::GetTopHistogramRect() const
{
    return TopArea(GetHistogramRect(), CurrentScale());
}

void QHistogramGraphic::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (m_forbidAdjust)
        return;
    m_dragButton = DRAG_NONE;
    m_pressed = true;
    m_pressTop = GetTopHistogramRect();
    const QRect slider = GetSliderValidRect(m_pressTop, StripHeight(), BinCount());
    const int r = Element(HISTOGRAM_ELEMENT_SLIDER_BUTTON).nSize;
    const auto hitSquare = [&](int x) {
        return QRect(QPoint(x - r, slider.top()), QPoint(x + r - 1, slider.top() + 2 * r - 1));
    };
    if (hitSquare(slider.left()).contains(event->pos()))
        m_dragButton = DRAG_START;
    else if (hitSquare(slider.right()).contains(event->pos()))
        m_dragButton = DRAG_END;
    if (m_dragButton != DRAG_NONE)
        emit SigValidRangeChanging();
}

void QHistogramGraphic::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const qint64 bins = BinCount();
    if (!m_pressed || m_pressTop.width() <= 0 || bins <= 0)
        return;
    const int key = KeyAt(Columns{m_displayMin, bins, m_pressTop}, m_displayMax, event->pos().x());
    // Crossing the other button swaps the roles, so min <= max holds.
    if (m_dragButton == DRAG_START) {
        if (key > m_validMax) {
            m_validMin = m_validMax;
            m_validMax = key;
            m_dragButton = DRAG_END;
        } else {
            m_validMin = key;
        }
    } else if (m_dragButton == DRAG_END) {
        if (key >= m_validMin) {
            m_validMax = key;
        } else {
            m_validMax = m_validMin;
            m_validMin = key;
            m_dragButton = DRAG_START;
        }
    }
    update();
}

void QHistogramGraphic::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    const bool report = m_pressed && m_dragButton != DRAG_NONE;
    m_pressed = false;
    m_dragButton = DRAG_NONE;
    // State is settled first: a receiver may do anything with this widget.
    if (report)
        emit SigValidRangeChanged(m_validMin, m_validMax);
}

const _HISTOGRAM_ELEMENT_CONTENT_& QHistogramGraphic::Element(int type) const
{
    const auto it = m_elements.constFind(type);
    return it == m_elements.cend() ? m_unset : *it;
}

bool QHistogramGraphic::IsEnabled(int type) const
{
    return Element(type).bEnable;
}

int QHistogramGraphic::StripHeight() const
{
    return IsEnabled(HISTOGRAM_ELEMENT_SLIDER_STRIP) ? Element(HISTOGRAM_ELEMENT_SLIDER_STRIP).nSize : 0;
}

qint64 QHistogramGraphic::BinCount() const
{
    return HistogramGeometry::BinCount(m_displayMin, m_displayMax);
}

HistogramGeometry::Scale QHistogramGraphic::CurrentScale() const
{
    return VerticalScale(m_valueRangeMin, m_valueRangeMax, m_smallest, m_largest);
}

QRect QHistogramGraphic::GetSliderValidRect(const QRect& top, int strip, qint64 bins) const
{
    return SliderRect(Columns{m_displayMin, bins, top}, strip, m_validMin, m_validMax);
}
