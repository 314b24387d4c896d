// Painting of the histogram graphic, back to front: background, bar area,
// grid, slider strip and range, bars, valid band, slider buttons, labels.
// Fills set the painter's opacity to the colour's alpha as well, so a
// translucent colour is applied twice (alpha times alpha), as styles expect.
#include <QPaintEvent>
#include <QPainter>

#include "QHistogramGraphic.h"

using namespace HistogramGeometry;

namespace {

constexpr int kBackgroundRadius = 3;
constexpr int kDotRadius = 2;
// The buttons ride this far below the centre of the slider strip.
constexpr int kButtonDrop = 2;

} // namespace

void QHistogramGraphic::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect area = GetHistogramRect();
    const QRect top = GetTopHistogramRect();
    const int strip = StripHeight();
    const qint64 bins = BinCount();

    if (IsEnabled(HISTOGRAM_ELEMENT_BACKGROUND))
        DrawRoundedRect(painter, rect(), Element(HISTOGRAM_ELEMENT_BACKGROUND).color);
    if (IsEnabled(HISTOGRAM_ELEMENT_BAR_AREA))
        DrawRect(painter, area, Element(HISTOGRAM_ELEMENT_BAR_AREA).color);
    DrawGrids(painter);
    if (IsEnabled(HISTOGRAM_ELEMENT_SLIDER_STRIP))
        DrawRect(painter, QRect(QPoint(top.left(), top.bottom() - strip), QPoint(top.right(), top.bottom() - 1)),
                 Element(HISTOGRAM_ELEMENT_SLIDER_STRIP).color);

    // Without the range element the slider is the null rectangle for the
    // band and the buttons too.
    QRect slider;
    if (IsEnabled(HISTOGRAM_ELEMENT_SLIDER_RANGE) && bins > 0) {
        slider = GetSliderValidRect(top, strip, bins);
        DrawRect(painter, slider, Element(HISTOGRAM_ELEMENT_SLIDER_RANGE).color);
    }
    DrawBars(painter, area, top, strip);
    if (IsEnabled(HISTOGRAM_ELEMENT_VALID_BAND) && bins > 0) {
        const int bandStrip = area == top ? strip : 0;
        DrawRect(painter, QRect(QPoint(slider.left(), area.top()), QPoint(slider.right(), area.bottom() - bandStrip)),
                 Element(HISTOGRAM_ELEMENT_VALID_BAND).color);
    }
    if (!m_forbidAdjust && IsEnabled(HISTOGRAM_ELEMENT_SLIDER_BUTTON))
        DrawSliderButtons(painter, slider);
    if (bins > 0 && IsEnabled(HISTOGRAM_ELEMENT_TEXT))
        DrawContents(painter, area, top);
}

void QHistogramGraphic::DrawBars(QPainter& painter, const QRect& area, const QRect& top, int strip) const
{
    const qint64 bins = BinCount();
    if (bins < 1)
        return;
    const Columns columns{m_displayMin, bins, top};
    const Scale scale = CurrentScale();
    const auto valid = Element(HISTOGRAM_ELEMENT_BAR_VALID);
    const auto invalid = Element(HISTOGRAM_ELEMENT_BAR_INVALID);
    for (auto it = m_values.lowerBound(m_displayMin); it != m_values.cend() && it.key() <= m_displayMax; ++it) {
        const bool inRange = m_validMin <= it.key() && it.key() <= m_validMax;
        const auto& element = inRange ? valid : invalid;
        if (element.bEnable)
            DrawRect(painter, BarRect(columns, area, strip, scale, it.key(), it.value()), element.color);
    }
}

void QHistogramGraphic::DrawSliderButtons(QPainter& painter, const QRect& slider) const
{
    const auto button = Element(HISTOGRAM_ELEMENT_SLIDER_BUTTON);
    const QColor dot = Element(HISTOGRAM_ELEMENT_SLIDER_RANGE).color;
    const int y = (slider.top() + slider.bottom()) / 2 + kButtonDrop;
    const QPoint centres[] = {{slider.left(), y}, {slider.right(), y}};
    for (QPoint centre : centres)
        DrawCircle(painter, centre, button.nSize, button.color);
    for (QPoint centre : centres)
        DrawCircle(painter, centre, kDotRadius, dot);
}

void QHistogramGraphic::DrawContents(QPainter& painter, const QRect& area, const QRect& top) const
{
    const int offset = Element(HISTOGRAM_ELEMENT_TEXT).nSize;
    const Scale scale = CurrentScale();
    const QString maxText = QString::number(m_displayMax);
    DrawContent(painter, QPoint(top.left(), top.bottom() + 2 + offset), QString::number(m_displayMin));
    // Measured with the widget's own font, not the label font.
    DrawContent(painter, QPoint(top.right() - fontMetrics().horizontalAdvance(maxText), top.bottom() + 2 + offset),
                maxText);
    DrawContent(painter, QPoint(top.left() + 5, top.top() + 3 + offset), QString::number(scale.top));
    if (area != top)
        DrawContent(painter, QPoint(area.left(), area.bottom() + offset), QString::number(scale.bottom));
}

void QHistogramGraphic::DrawContent(QPainter& painter, QPoint baseline, const QString& text) const
{
    const auto label = Element(HISTOGRAM_ELEMENT_TEXT);
    painter.save();
    QPen pen;
    pen.setBrush(label.color);
    painter.setPen(pen);
    painter.setFont(label.font);
    painter.drawText(baseline, text);
    painter.restore();
}

void QHistogramGraphic::DrawGrids(QPainter& painter) const
{
    const auto grid = Element(HISTOGRAM_ELEMENT_GRID);
    const int spacing = grid.nSize;
    if (!grid.bEnable || spacing <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(grid.color, 1));
    const int w = width();
    const int h = height();
    for (int i = 1; i <= h / spacing; ++i)
        painter.drawLine(0, i * spacing, w - 1, i * spacing);
    for (int i = 1; i <= w / spacing; ++i)
        painter.drawLine(i * spacing, 0, i * spacing, h - 1);
    painter.restore();
}

void QHistogramGraphic::DrawRect(QPainter& painter, const QRect& rect, const QColor& colour) const
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setOpacity(colour.alphaF());
    // The brush alone covers exactly the inclusive corners; a pen would
    // widen every rectangle by a pixel and overlap neighbouring bars.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(rect);
    painter.restore();
}

void QHistogramGraphic::DrawRoundedRect(QPainter& painter, const QRect& rect, const QColor& colour) const
{
    painter.save();
    painter.setOpacity(colour.alphaF());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, kBackgroundRadius, kBackgroundRadius, Qt::AbsoluteSize);
    painter.restore();
}

void QHistogramGraphic::DrawCircle(QPainter& painter, QPoint centre, int radius, const QColor& colour) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(colour.alphaF());
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}
