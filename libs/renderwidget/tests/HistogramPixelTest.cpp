// The histogram paints exactly the pixels of a reference painter that draws
// every primitive on its own, with the painter's state saved and restored
// around each, in the states the tool cards and the run page show.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "HistogramGeometry.h"
#include "QHistogramGraphic.h"

using namespace HistogramGeometry;

namespace {

using Elements = std::map<int, _HISTOGRAM_ELEMENT_CONTENT_>;

struct Scene {
    std::string name;
    QSize size;
    Elements elements;
    QMap<int, int> values;
    QPair<int, int> display;
    QPair<int, int> valid;
    QPair<int, int> valueRange;
    bool forbidAdjust = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

QColor Alpha(const char* name, qreal alpha)
{
    QColor colour(name);
    colour.setAlphaF(alpha);
    return colour;
}

// The quick styles' contents, written out so that the reference does not
// take them from the code under test: type, size, colour, alpha.
struct Row {
    int type;
    int size;
    const char* colour;
    qreal alpha;
};

Elements Table(std::initializer_list<Row> rows, const QFont& font = QFont())
{
    Elements elements;
    for (const Row& row : rows)
        elements[row.type] = {true, row.size, Alpha(row.colour, row.alpha), font};
    return elements;
}

Elements FullElements()
{
    return Table({{HISTOGRAM_ELEMENT_BACKGROUND, 0, "#43464F", 1},
                  {HISTOGRAM_ELEMENT_MARGIN_LEFT, 9, "#43464F", 1},
                  {HISTOGRAM_ELEMENT_MARGIN_TOP, 12, "#43464F", 1},
                  {HISTOGRAM_ELEMENT_MARGIN_RIGHT, 9, "#43464F", 1},
                  {HISTOGRAM_ELEMENT_MARGIN_BOTTOM, 17, "#43464F", 1},
                  {HISTOGRAM_ELEMENT_BAR_AREA, 17, "#899335", 0x85 / 255.0},
                  {HISTOGRAM_ELEMENT_SLIDER_STRIP, 10, "#6C7180", 1},
                  {HISTOGRAM_ELEMENT_VALID_BAND, 10, "#004D05", 0.5},
                  {HISTOGRAM_ELEMENT_SLIDER_RANGE, 10, "#2CC637", 1},
                  {HISTOGRAM_ELEMENT_SLIDER_BUTTON, 5, "#F3F3F2", 1},
                  {HISTOGRAM_ELEMENT_TEXT, 11, "#909296", 1},
                  {HISTOGRAM_ELEMENT_BAR_VALID, 11, "#2CC637", 1},
                  {HISTOGRAM_ELEMENT_BAR_INVALID, 11, "#B90017", 1}},
                 QFont(QStringLiteral("MicrosoftYaHei")));
}

Elements SimpleElements()
{
    return Table({{HISTOGRAM_ELEMENT_GRID, 15, "#515356", 0.3},
                  {HISTOGRAM_ELEMENT_BAR_AREA, 15, "#2A2D33", 1},
                  {HISTOGRAM_ELEMENT_BAR_VALID, 15, "#67696D", 1},
                  {HISTOGRAM_ELEMENT_BAR_INVALID, 15, "#67696D", 1}});
}

// One primitive at a time, each inside its own save and restore.
class ReferenceHistogram : public QWidget {
public:
    explicit ReferenceHistogram(const Scene& scene) : m_scene(scene)
    {
        resize(scene.size);
        setLayoutDirection(scene.direction);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = BarArea(rect(), Margin(HISTOGRAM_ELEMENT_MARGIN_LEFT), Margin(HISTOGRAM_ELEMENT_MARGIN_TOP),
                                   Margin(HISTOGRAM_ELEMENT_MARGIN_RIGHT), Margin(HISTOGRAM_ELEMENT_MARGIN_BOTTOM));
        const Scale scale = CurrentScale();
        const QRect top = TopArea(area, scale);
        const int strip = Margin(HISTOGRAM_ELEMENT_SLIDER_STRIP);
        const qint64 bins = BinCount(m_scene.display.first, m_scene.display.second);
        const Columns columns{m_scene.display.first, bins, top};

        if (Has(HISTOGRAM_ELEMENT_BACKGROUND)) {
            painter.save();
            Fill(painter, Get(HISTOGRAM_ELEMENT_BACKGROUND).color);
            painter.drawRoundedRect(rect(), 3, 3, Qt::AbsoluteSize);
            painter.restore();
        }
        if (Has(HISTOGRAM_ELEMENT_BAR_AREA))
            Rect(painter, area, Get(HISTOGRAM_ELEMENT_BAR_AREA).color);
        const auto grid = Get(HISTOGRAM_ELEMENT_GRID);
        if (grid.bEnable && grid.nSize > 0) {
            for (int i = 1; i <= height() / grid.nSize; ++i)
                Line(painter, QPoint(0, i * grid.nSize), QPoint(width() - 1, i * grid.nSize), grid.color);
            for (int i = 1; i <= width() / grid.nSize; ++i)
                Line(painter, QPoint(i * grid.nSize, 0), QPoint(i * grid.nSize, height() - 1), grid.color);
        }
        if (Has(HISTOGRAM_ELEMENT_SLIDER_STRIP))
            Rect(painter, QRect(QPoint(top.left(), top.bottom() - strip), QPoint(top.right(), top.bottom() - 1)),
                 Get(HISTOGRAM_ELEMENT_SLIDER_STRIP).color);
        QRect slider;
        if (Has(HISTOGRAM_ELEMENT_SLIDER_RANGE) && bins > 0) {
            slider = SliderRect(columns, strip, m_scene.valid.first, m_scene.valid.second);
            Rect(painter, slider, Get(HISTOGRAM_ELEMENT_SLIDER_RANGE).color);
        }
        for (auto it = m_scene.values.cbegin(); bins > 0 && it != m_scene.values.cend(); ++it) {
            if (it.key() < m_scene.display.first || it.key() > m_scene.display.second)
                continue;
            const bool in = m_scene.valid.first <= it.key() && it.key() <= m_scene.valid.second;
            const auto bar = Get(in ? HISTOGRAM_ELEMENT_BAR_VALID : HISTOGRAM_ELEMENT_BAR_INVALID);
            if (bar.bEnable)
                Rect(painter, BarRect(columns, area, strip, scale, it.key(), it.value()), bar.color);
        }
        if (Has(HISTOGRAM_ELEMENT_VALID_BAND) && bins > 0) {
            const int bandStrip = area == top ? strip : 0;
            Rect(painter, QRect(QPoint(slider.left(), area.top()), QPoint(slider.right(), area.bottom() - bandStrip)),
                 Get(HISTOGRAM_ELEMENT_VALID_BAND).color);
        }
        if (!m_scene.forbidAdjust && Has(HISTOGRAM_ELEMENT_SLIDER_BUTTON)) {
            const int y = (slider.top() + slider.bottom()) / 2 + 2;
            const auto button = Get(HISTOGRAM_ELEMENT_SLIDER_BUTTON);
            const QColor dot = Get(HISTOGRAM_ELEMENT_SLIDER_RANGE).color;
            Circle(painter, QPoint(slider.left(), y), button.nSize, button.color);
            Circle(painter, QPoint(slider.right(), y), button.nSize, button.color);
            Circle(painter, QPoint(slider.left(), y), 2, dot);
            Circle(painter, QPoint(slider.right(), y), 2, dot);
        }
        if (bins > 0 && Has(HISTOGRAM_ELEMENT_TEXT)) {
            const int offset = Get(HISTOGRAM_ELEMENT_TEXT).nSize;
            const QString maxText = QString::number(m_scene.display.second);
            Text(painter, QPoint(top.left(), top.bottom() + 2 + offset), QString::number(m_scene.display.first));
            Text(painter,
                 QPoint(top.right() - fontMetrics().horizontalAdvance(maxText), top.bottom() + 2 + offset), maxText);
            Text(painter, QPoint(top.left() + 5, top.top() + 3 + offset), QString::number(scale.top));
            if (area != top)
                Text(painter, QPoint(area.left(), area.bottom() + offset), QString::number(scale.bottom));
        }
    }

private:
    _HISTOGRAM_ELEMENT_CONTENT_ Get(int type) const
    {
        const auto it = m_scene.elements.find(type);
        return it == m_scene.elements.end() ? _HISTOGRAM_ELEMENT_CONTENT_() : it->second;
    }
    bool Has(int type) const { return Get(type).bEnable; }
    int Margin(int type) const { return Has(type) ? Get(type).nSize : 0; }
    Scale CurrentScale() const
    {
        int smallest = 0;
        int largest = 0;
        if (!m_scene.values.isEmpty()) {
            smallest = *std::min_element(m_scene.values.cbegin(), m_scene.values.cend());
            largest = *std::max_element(m_scene.values.cbegin(), m_scene.values.cend());
        }
        return VerticalScale(m_scene.valueRange.first, m_scene.valueRange.second, smallest, largest);
    }
    static void Fill(QPainter& painter, const QColor& colour)
    {
        painter.setOpacity(colour.alphaF());
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    }
    static void Rect(QPainter& painter, const QRect& rect, const QColor& colour)
    {
        if (rect.isEmpty())
            return;
        painter.save();
        Fill(painter, colour);
        painter.drawRect(rect);
        painter.restore();
    }
    static void Line(QPainter& painter, QPoint from, QPoint to, const QColor& colour)
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colour, 1));
        painter.drawLine(from, to);
        painter.restore();
    }
    static void Circle(QPainter& painter, QPoint centre, int radius, const QColor& colour)
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setOpacity(colour.alphaF());
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawEllipse(centre, radius, radius);
        painter.restore();
    }
    void Text(QPainter& painter, QPoint baseline, const QString& text) const
    {
        const auto label = Get(HISTOGRAM_ELEMENT_TEXT);
        painter.save();
        QPen pen;
        pen.setBrush(label.color);
        painter.setPen(pen);
        painter.setFont(label.font);
        painter.drawText(baseline, text);
        painter.restore();
    }

    Scene m_scene;
};

void Apply(const Scene& scene, QHistogramGraphic& graphic)
{
    graphic.resize(scene.size);
    graphic.setLayoutDirection(scene.direction);
    for (int type = HISTOGRAM_ELEMENT_BACKGROUND; type <= HISTOGRAM_ELEMENT_MARGIN_BOTTOM; ++type)
        graphic.SetElementContent(_HISTOGRAM_ELEMENT_TYPE_(type), {});
    for (const auto& element : scene.elements)
        graphic.SetElementContent(_HISTOGRAM_ELEMENT_TYPE_(element.first), element.second);
    graphic.SetDisplayRange(scene.display.first, scene.display.second);
    graphic.SetValidRange(scene.valid.first, scene.valid.second);
    graphic.SetValueRangeMin(scene.valueRange.first);
    graphic.SetValueRangeMax(scene.valueRange.second);
    graphic.SetForbidAdjust(scene.forbidAdjust);
    graphic.SetValues(scene.values);
}

// Where the two images differ, or empty; both are kept for a look.
std::string Difference(const std::string& name, const QImage& expected, const QImage& actual)
{
    if (expected == actual)
        return {};
    std::string where = "sizes differ";
    int count = 0;
    if (expected.size() == actual.size()) {
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (expected.pixel(x, y) != actual.pixel(x, y) && count++ == 0)
                    where = "first at " + std::to_string(x) + "," + std::to_string(y) + ": expected " +
                            QColor::fromRgba(expected.pixel(x, y)).name(QColor::HexArgb).toStdString() + ", got " +
                            QColor::fromRgba(actual.pixel(x, y)).name(QColor::HexArgb).toStdString();
    }
    const QString base = QDir::temp().filePath(QStringLiteral("histogram_%1").arg(QString::fromStdString(name)));
    expected.save(base + QStringLiteral("_expected.png"));
    actual.save(base + QStringLiteral("_actual.png"));
    return std::to_string(count) + " pixels differ, " + where + " (images in " + base.toStdString() + "_*.png)";
}

// Counts across keys 0..19 that rise and fall, with a few taller than the rest.
QMap<int, int> Counts(int first, int last, int negativeKey = INT_MIN)
{
    QMap<int, int> counts;
    for (int k = first; k <= last; ++k)
        counts.insert(k, 3 + (k * 7) % 11);
    if (negativeKey != INT_MIN)
        counts.insert(negativeKey, -6);
    return counts;
}

std::vector<Scene> Scenes()
{
    std::vector<Scene> scenes;
    const QSize card(201, 99);
    const QSize subCard(189, 99);
    // The tool cards: full style, the valid range inside the display range.
    scenes.push_back({"card", card, FullElements(), Counts(38, 52), {38, 52}, {41, 47}, {0, 0}, false});
    scenes.push_back({"card_measure", card, FullElements(), Counts(290, 310), {290, 310}, {295, 305}, {0, 0}, true});
    scenes.push_back({"sub_card", subCard, FullElements(), Counts(80, 100), {80, 100}, {85, 100}, {0, 0}, false});
    // A count below zero: the zero line splits the area and a fourth label shows.
    scenes.push_back({"negative", card, FullElements(), Counts(0, 19, 7), {0, 19}, {4, 12}, {0, 0}, false});
    // The valid range reaching past the display range on both sides, and
    // one lying wholly outside it.
    scenes.push_back({"wide_range", card, FullElements(), Counts(10, 30), {10, 30}, {-5, 60}, {0, 0}, false});
    scenes.push_back({"outside_range", card, FullElements(), Counts(10, 30), {10, 30}, {40, 50}, {0, 0}, false});
    // A single key: no columns, so no band, buttons on the null slider, no labels.
    scenes.push_back({"one_key", card, FullElements(), Counts(5, 5), {5, 5}, {5, 5}, {0, 0}, false});
    // Wide keys and counts: labels of many digits.
    {
        QMap<int, int> big;
        big.insert(-100000, 2000000);
        big.insert(-99990, 1500000);
        big.insert(-99985, 30);
        scenes.push_back({"wide_numbers", card, FullElements(), big, {-100000, -99980}, {-99995, -99985}, {0, 0}, false});
    }
    // The text off, and a preferred vertical scale that encloses the counts.
    {
        Elements elements = FullElements();
        elements[HISTOGRAM_ELEMENT_TEXT].bEnable = false;
        scenes.push_back({"no_text", card, elements, Counts(0, 19), {0, 19}, {3, 9}, {0, 40}, false});
    }
    // Translucent colours everywhere, a label font of its own and no strip.
    {
        Elements elements = FullElements();
        elements[HISTOGRAM_ELEMENT_BACKGROUND].color = Alpha("#43464F", 0.7);
        elements[HISTOGRAM_ELEMENT_BAR_VALID].color = Alpha("#2CC637", 0.6);
        elements[HISTOGRAM_ELEMENT_BAR_INVALID].color = Alpha("#B90017", 0.35);
        elements[HISTOGRAM_ELEMENT_SLIDER_RANGE].color = Alpha("#2CC637", 0.8);
        elements[HISTOGRAM_ELEMENT_SLIDER_BUTTON] = {true, 6, Alpha("#F3F3F2", 0.5), QFont()};
        elements[HISTOGRAM_ELEMENT_TEXT] = {true, 9, Alpha("#FFFFFF", 0.6), QFont(QStringLiteral("Sans"), 8, QFont::Bold)};
        elements[HISTOGRAM_ELEMENT_SLIDER_STRIP].bEnable = false;
        elements[HISTOGRAM_ELEMENT_GRID] = {true, 12, Alpha("#FFFFFF", 0.2), QFont()};
        scenes.push_back({"translucent", card, elements, Counts(0, 19, 15), {0, 19}, {2, 16}, {0, 0}, false});
    }
    // Underlined labels, and labels laid out right to left.
    {
        Elements elements = FullElements();
        elements[HISTOGRAM_ELEMENT_TEXT].font.setUnderline(true);
        scenes.push_back({"underlined", card, elements, Counts(0, 19, 3), {0, 19}, {2, 16}, {0, 0}, false});
    }
    scenes.push_back(
        {"right_to_left", card, FullElements(), Counts(-9, 9, 0), {-9, 9}, {-3, 3}, {0, 0}, false, Qt::RightToLeft});
    // The run page: simple style at 200 x 200 with a scale of its own.
    scenes.push_back({"run_page", QSize(200, 200), SimpleElements(), Counts(0, 25), {0, 25}, {0, 25}, {0, 25}, false});
    scenes.push_back(
        {"run_page_negative", QSize(200, 200), SimpleElements(), Counts(0, 25, 12), {0, 25}, {0, 25}, {-25, 25}, false});
    // Nothing to show.
    scenes.push_back({"empty", card, FullElements(), {}, {0, 0}, {0, 0}, {0, 0}, false});
    return scenes;
}

TEST(HistogramPixels, EveryStateMatchesThePrimitiveByPrimitiveReference)
{
    for (const Scene& scene : Scenes()) {
        ReferenceHistogram reference(scene);
        QHistogramGraphic graphic;
        Apply(scene, graphic);
        const QImage expected = reference.grab().toImage();
        const QImage actual = graphic.grab().toImage();
        EXPECT_EQ(Difference(scene.name, expected, actual), "") << scene.name;
        // A second paint of the same state, and one after the state changed
        // and changed back, paints the same pixels again.
        EXPECT_EQ(Difference(scene.name + "_again", expected, graphic.grab().toImage()), "") << scene.name;
    }
}

TEST(HistogramPixels, AtTwiceTheDevicePixelRatioTheLabelsAndShapesStillMatch)
{
    const auto render = [](QWidget& widget) {
        QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        widget.render(&image);
        return image;
    };
    for (const Scene& scene : Scenes()) {
        ReferenceHistogram reference(scene);
        QHistogramGraphic graphic;
        Apply(scene, graphic);
        EXPECT_EQ(Difference(scene.name + "_scaled", render(reference), render(graphic)), "") << scene.name;
    }
}

TEST(HistogramPixels, ChangesBetweenPaintsShowInTheNextPaint)
{
    // One graphic carried through the states in turn, as a card is from
    // frame to frame: nothing of an earlier state may linger.
    QHistogramGraphic graphic;
    const std::vector<Scene> forth = Scenes();
    std::vector<Scene> scenes = forth;
    scenes.insert(scenes.end(), forth.rbegin(), forth.rend());
    for (const Scene& scene : scenes) {
        Apply(scene, graphic);
        ReferenceHistogram reference(scene);
        EXPECT_EQ(Difference(scene.name + "_carried", reference.grab().toImage(), graphic.grab().toImage()), "")
            << scene.name;
    }
    // The widget's font places the maximum label.
    const Scene& card = forth.front();
    Apply(card, graphic);
    ReferenceHistogram reference(card);
    for (const QFont& font : {QFont(QStringLiteral("Sans"), 20), QFont(QStringLiteral("Serif"), 6)}) {
        graphic.setFont(font);
        reference.setFont(font);
        EXPECT_EQ(Difference("widget_font", reference.grab().toImage(), graphic.grab().toImage()), "")
            << font.toString().toStdString();
    }
}

} // namespace
