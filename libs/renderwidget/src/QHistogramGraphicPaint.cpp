// Painting of the histogram graphic, back to front: background, bar area,
// grid, slider strip and range, bars, valid band, slider buttons, labels.
// Fills set the painter's opacity to the colour's alpha as well, so a
// translucent colour is applied twice (alpha times alpha), as styles expect.
// The painter is set up per group of primitives rather than saved and
// restored around each one: each group sets every part of the state it
// paints with, and a setter given the value the painter already holds does
// nothing, so a run of bars of one colour costs one brush.
#include <QPaintEvent>
#include <QPainter>

#include "HistogramLabels.h"
#include "QHistogramGraphic.h"

using namespace HistogramGeometry;

namespace {

constexpr int kBackgroundRadius = 3;
constexpr int kDotRadius = 2;
// The buttons ride this far below the centre of the slider strip.
constexpr int kButtonDrop = 2;

// Fills take their brush alone: a pen would widen every rectangle by a
// pixel and overlap neighbouring bars.
void BeginFills(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
}

void SetFill(QPainter& painter, const QBrush& brush)
{
    painter.setOpacity(brush.color().alphaF());
    painter.setBrush(brush);
}

} // namespace

void QHistogramGraphic::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QRect area = GetHistogramRect();
    const QRect top = GetTopHistogramRect();
    const int strip = StripHeight();
    const qint64 bins = BinCount();

    BeginFills(painter);
    if (IsEnabled(HISTOGRAM_ELEMENT_BACKGROUND))
        DrawRoundedRect(painter, rect(), Element(HISTOGRAM_ELEMENT_BACKGROUND).color);
    if (IsEnabled(HISTOGRAM_ELEMENT_BAR_AREA))
        DrawRect(painter, area, Element(HISTOGRAM_ELEMENT_BAR_AREA).color);
    DrawGrids(painter);
    BeginFills(painter);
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
    const auto& valid = Element(HISTOGRAM_ELEMENT_BAR_VALID);
    const auto& invalid = Element(HISTOGRAM_ELEMENT_BAR_INVALID);
    // Made once, so that setting either again is only a comparison.
    const QBrush validBrush(valid.color);
    const QBrush invalidBrush(invalid.color);
    for (auto it = m_values.lowerBound(m_displayMin); it != m_values.cend() && it.key() <= m_displayMax; ++it) {
        const bool inRange = m_validMin <= it.key() && it.key() <= m_validMax;
        if (!(inRange ? valid : invalid).bEnable)
            continue;
        DrawRect(painter, BarRect(columns, area, strip, scale, it.key(), it.value()),
                 inRange ? validBrush : invalidBrush);
    }
}

void QHistogramGraphic::DrawSliderButtons(QPainter& painter, const QRect& slider) const
{
    const auto& button = Element(HISTOGRAM_ELEMENT_SLIDER_BUTTON);
    const QColor dot = Element(HISTOGRAM_ELEMENT_SLIDER_RANGE).color;
    const int y = (slider.top() + slider.bottom()) / 2 + kButtonDrop;
    const QPoint centres[] = {{slider.left(), y}, {slider.right(), y}};
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& circle : {std::make_pair(button.nSize, button.color), std::make_pair(kDotRadius, dot)}) {
        painter.setOpacity(circle.second.alphaF());
        painter.setPen(circle.second);
        painter.setBrush(circle.second);
        for (QPoint centre : centres)
            painter.drawEllipse(centre, circle.first, circle.first);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void QHistogramGraphic::DrawContents(QPainter& painter, const QRect& area, const QRect& top) const
{
    const auto& label = Element(HISTOGRAM_ELEMENT_TEXT);
    const int offset = label.nSize;
    const Scale scale = CurrentScale();
    const QString maxText = QString::number(m_displayMax);
    // The label's colour as the brush of an otherwise default pen.
    QPen pen;
    pen.setBrush(label.color);
    painter.setOpacity(1.0);
    painter.setPen(pen);
    painter.setFont(label.font);
    HistogramLabels& labels = *m_labels;
    labels.displayMin.Draw(painter, QPoint(top.left(), top.bottom() + 2 + offset), QString::number(m_displayMin));
    // Measured with the widget's own font, not the label font.
    const int maxAdvance = labels.displayMaxAdvance.Of(fontMetrics(), maxText);
    labels.displayMax.Draw(painter, QPoint(top.right() - maxAdvance, top.bottom() + 2 + offset), maxText);
    labels.scaleTop.Draw(painter, QPoint(top.left() + 5, top.top() + 3 + offset), QString::number(scale.top));
    if (area != top)
        labels.scaleBottom.Draw(painter, QPoint(area.left(), area.bottom() + offset), QString::number(scale.bottom));
}

void QHistogramGraphic::DrawGrids(QPainter& painter) const
{
    const auto& grid = Element(HISTOGRAM_ELEMENT_GRID);
    const int spacing = grid.nSize;
    if (!grid.bEnable || spacing <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(1.0);
    painter.setPen(QPen(grid.color, 1));
    const int w = width();
    const int h = height();
    for (int i = 1; i <= h / spacing; ++i)
        painter.drawLine(0, i * spacing, w - 1, i * spacing);
    for (int i = 1; i <= w / spacing; ++i)
        painter.drawLine(i * spacing, 0, i * spacing, h - 1);
}

void QHistogramGraphic::DrawRect(QPainter& painter, const QRect& rect, const QBrush& brush) const
{
    if (rect.isEmpty())
        return;
    SetFill(painter, brush);
    painter.drawRect(rect);
}

void QHistogramGraphic::DrawRoundedRect(QPainter& painter, const QRect& rect, const QBrush& brush) const
{
    SetFill(painter, brush);
    painter.drawRoundedRect(rect, kBackgroundRadius, kBackgroundRadius, Qt::AbsoluteSize);
}
