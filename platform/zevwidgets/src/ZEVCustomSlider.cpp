#include "ZEVCustomSlider.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "StylePaint.h"

namespace {
constexpr int kHandleRadius = 7;
constexpr int kGrooveHeight = 4;
// Lighter than the dark panels the sliders sit on (the tool panel is
// #393D47), so the groove shows how far the slider reaches.
const QColor kGrooveColor(0x4A, 0x4F, 0x5C);
} // namespace

ZEVCustomSliderBase::ZEVCustomSliderBase(QWidget* parent, int handles)
    : ZEVCustomWidget(parent), m_values(qMax(1, handles), 0)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(2 * kHandleRadius + 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ZEVCustomSliderBase::cSetRange(qint64 minimum, qint64 maximum)
{
    m_min = qMin(minimum, maximum);
    m_max = qMax(minimum, maximum);
    for (qint64& v : m_values)
        v = bound(v);
    update();
}

void ZEVCustomSliderBase::cSetSignleStep(qint64 step)
{
    m_step = qMax<qint64>(1, step);
}

void ZEVCustomSliderBase::cSetValue(qint64 value)
{
    m_values[0] = bound(value);
    update();
}

qint64 ZEVCustomSliderBase::bound(qint64 value) const
{
    return qBound(m_min, value, m_max);
}

qint64 ZEVCustomSliderBase::cOnStep(qint64 value) const
{
    const qint64 v = bound(value);
    // Wide arithmetic: the distance from the minimum may not fit 64 bits.
    return qint64(__int128(v) - (__int128(v) - m_min) % m_step);
}

QRect ZEVCustomSliderBase::grooveRect() const
{
    return QRect(kHandleRadius + 1, height() / 2 - kGrooveHeight / 2, width() - 2 * (kHandleRadius + 1), kGrooveHeight);
}

int ZEVCustomSliderBase::positionOf(qint64 value) const
{
    const QRect g = grooveRect();
    if (m_max == m_min)
        return g.left();
    const long double t = static_cast<long double>(value - m_min) / static_cast<long double>(m_max - m_min);
    return g.left() + static_cast<int>(t * g.width() + 0.5L);
}

qint64 ZEVCustomSliderBase::valueAt(int x) const
{
    const QRect g = grooveRect();
    if (g.width() <= 0)
        return m_min;
    const long double t = qBound(0.0L, static_cast<long double>(x - g.left()) / g.width(), 1.0L);
    const long double raw = t * static_cast<long double>(m_max - m_min);
    // Snap to whole steps counted from the minimum.
    const qint64 steps = static_cast<qint64>(raw / m_step + 0.5L);
    return bound(m_min + steps * m_step);
}

void ZEVCustomSliderBase::setHandleValue(int handle, qint64 value)
{
    if (handle < 0 || handle >= m_values.size())
        return;
    m_values[handle] = bound(value);
    update();
}

void ZEVCustomSliderBase::moveCurrentHandle(int steps)
{
    setHandleValue(m_current, m_values[m_current] + steps * m_step);
}

QColor ZEVCustomSliderBase::accentColor() const
{
    const QColor c = zev::parseColor(cAttributeValue(QStringLiteral("AccentColor"), isEnabled() ? 0 : 3));
    if (c.isValid())
        return c;
    return isEnabled() ? QColor(0xED, 0x7A, 0x13) : QColor(0x56, 0x5A, 0x66);
}

void ZEVCustomSliderBase::paintFill(QPainter& p, const QRect& groove)
{
    const int x = positionOf(m_values[0]);
    p.fillRect(QRect(groove.left(), groove.top(), x - groove.left(), groove.height()), accentColor());
}

void ZEVCustomSliderBase::paintMarks(QPainter&, const QRect&) {}

void ZEVCustomSliderBase::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect groove = grooveRect();
    p.fillRect(groove, kGrooveColor);
    paintFill(p, groove);
    paintMarks(p, groove);
    for (int i = 0; i < m_values.size(); ++i) {
        const QPoint c(positionOf(m_values[i]), groove.center().y());
        p.setPen(QPen(i == m_current && hasFocus() ? accentColor() : QColor(0x16, 0x18, 0x1C), 1.5));
        p.setBrush(isEnabled() ? QColor(0xF0, 0xF2, 0xF5) : QColor(0x66, 0x6A, 0x73));
        p.drawEllipse(c, kHandleRadius, kHandleRadius);
    }
}

void ZEVCustomSliderBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        ZEVCustomWidget::mousePressEvent(event);
        return;
    }
    // The nearest handle follows the mouse.
    int best = 0;
    for (int i = 1; i < m_values.size(); ++i)
        if (qAbs(positionOf(m_values[i]) - event->x()) < qAbs(positionOf(m_values[best]) - event->x()))
            best = i;
    m_current = best;
    m_dragging = true;
    mouseMoveEvent(event);
}

void ZEVCustomSliderBase::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const qint64 v = valueAt(event->x());
    if (v != m_values[m_current]) {
        setHandleValue(m_current, v);
        emit valueChanged(m_values[m_current]);
    }
}

void ZEVCustomSliderBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        emit sliderRelease();
    }
}

void ZEVCustomSliderBase::keyPressEvent(QKeyEvent* event)
{
    int steps = 0;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        steps = -1;
    else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        steps = 1;
    if (!steps) {
        ZEVCustomWidget::keyPressEvent(event);
        return;
    }
    const qint64 before = m_values[m_current];
    moveCurrentHandle(steps);
    if (m_values[m_current] != before) {
        emit valueChanged(m_values[m_current]);
        emit sliderRelease();
    }
}

ZEVCustomSlider::ZEVCustomSlider(QWidget* parent)
    : ZEVCustomSliderBase(parent, 1)
{
}

QFont ZEVCustomSlider::tipFont() const
{
    QFont f = font();
    f.setPixelSize(11);
    return f;
}

void ZEVCustomSlider::cSetShowTextTip(bool show, const QStringList& texts, int position)
{
    m_showTips = show;
    m_tips = texts;
    m_tipPosition = position;
    // The groove stays in the middle, so the texts' side needs a line of room
    // beyond the handle; without it a layout squeezes them out of sight.
    const int bare = 2 * kHandleRadius + 2;
    const int withTips = 2 * (QFontMetrics(tipFont()).height() + kHandleRadius + kGrooveHeight / 2);
    setMinimumHeight(show && !texts.isEmpty() ? withTips : bare);
    update();
}

void ZEVCustomSlider::paintMarks(QPainter& p, const QRect& groove)
{
    if (!m_showTips || m_tips.isEmpty())
        return;
    p.save();
    p.setFont(tipFont());
    p.setPen(QColor(0x9A, 0xA0, 0xAA));
    const int n = m_tips.size();
    const int y = m_tipPosition == 0 ? 0 : groove.bottom() + kHandleRadius;
    const int h = m_tipPosition == 0 ? groove.top() - kHandleRadius : height() - y;
    for (int i = 0; i < n; ++i) {
        const int x = n == 1 ? groove.center().x() : groove.left() + i * groove.width() / (n - 1);
        Qt::Alignment align = Qt::AlignHCenter;
        QRect r(x - 40, y, 80, h);
        if (i == 0 && n > 1) {
            r = QRect(groove.left() - kHandleRadius, y, 80, h);
            align = Qt::AlignLeft;
        } else if (i == n - 1 && n > 1) {
            r = QRect(groove.right() + kHandleRadius - 80, y, 80, h);
            align = Qt::AlignRight;
        }
        p.drawText(r, align | Qt::AlignVCenter, m_tips.at(i));
    }
    p.restore();
}

ZEVCustomDotSlider::ZEVCustomDotSlider(QWidget* parent)
    : ZEVCustomSliderBase(parent, 1)
{
}

void ZEVCustomDotSlider::cSetDotCount(int count)
{
    m_dots = qMax(0, count);
    update();
}

void ZEVCustomDotSlider::paintMarks(QPainter& p, const QRect& groove)
{
    if (m_dots <= 0)
        return;
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_dots; ++i) {
        const int x = m_dots == 1 ? groove.left() : groove.left() + i * groove.width() / (m_dots - 1);
        const bool passed = x <= positionOf(cValue());
        p.setBrush(passed ? accentColor() : QColor(0x5A, 0x61, 0x6D));
        p.drawEllipse(QPoint(x, groove.center().y()), 4, 4);
    }
    p.restore();
}

void ZEVCustomProcessSlider::cInitValue(qint64 progress, qint64 handle)
{
    m_progress = bound(progress);
    cSetValue(handle);
}

void ZEVCustomProcessSlider::cSetProgress(qint64 progress)
{
    m_progress = bound(progress);
    update();
}

void ZEVCustomProcessSlider::paintFill(QPainter& p, const QRect& groove)
{
    const int x = positionOf(m_progress);
    p.fillRect(QRect(groove.left(), groove.top(), x - groove.left(), groove.height()), accentColor());
    p.fillRect(QRect(x - 1, groove.top() - 5, 2, groove.height() + 10), QColor(0xF2, 0x8A, 0x2E));
}

void ZEVCustomTwoHandleSlider::cInitValue(qint64 low, qint64 high)
{
    setHandleValue(0, qMin(low, high));
    setHandleValue(1, qMax(low, high));
}

qint64 ZEVCustomTwoHandleSlider::cLittleValue() const
{
    return qMin(handleValue(0), handleValue(1));
}

qint64 ZEVCustomTwoHandleSlider::cLargeValue() const
{
    return qMax(handleValue(0), handleValue(1));
}

void ZEVCustomTwoHandleSlider::cSetReverse(bool reverse)
{
    m_reverse = reverse;
    update();
}

void ZEVCustomTwoHandleSlider::paintFill(QPainter& p, const QRect& groove)
{
    const int a = positionOf(cLittleValue());
    const int b = positionOf(cLargeValue());
    if (!m_reverse) {
        p.fillRect(QRect(a, groove.top(), b - a, groove.height()), accentColor());
    } else {
        p.fillRect(QRect(groove.left(), groove.top(), a - groove.left(), groove.height()), accentColor());
        p.fillRect(QRect(b, groove.top(), groove.right() - b + 1, groove.height()), accentColor());
    }
}
