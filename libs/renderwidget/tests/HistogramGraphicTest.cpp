#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>
#include <vector>

#include "QHistogramGraphic.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

const QColor kValidBar("#2CC637");
const QColor kInvalidBar("#B90017");
const QColor kBackground("#43464F");

bool Near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Keys 0..9, each with count 50.
QMap<int, int> TenCounts()
{
    QMap<int, int> counts;
    for (int k = 0; k < 10; ++k)
        counts.insert(k, 50);
    return counts;
}

void SimpleTenBars(QHistogramGraphic& graphic, QSize size)
{
    graphic.resize(size);
    graphic.SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_SIMPLE);
    graphic.SetDisplayRange(0, 9);
    graphic.SetValues(TenCounts());
}

_HISTOGRAM_ELEMENT_CONTENT_ Disabled()
{
    return {};
}

// A 200 x 120 full-style histogram of keys 0..9, each with count 50, valid 3..6.
// R = T = (9, 12, 190, 102); the strip is rows 92..101; key k's column starts at
// trunc(k * 18.2 + 9); the slider buttons sit on x 63 and 135.
class FullHistogram : public ::testing::Test {
protected:
    void SetUp() override
    {
        graphic.resize(200, 120);
        graphic.SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_FULL);
        graphic.SetDisplayRange(0, 9);
        graphic.SetValidRange(3, 6);
        graphic.SetValues(TenCounts());
        QObject::connect(&graphic, &QHistogramGraphic::SigValidRangeChanging,
                         [this] { events.push_back("changing"); });
        QObject::connect(&graphic, &QHistogramGraphic::SigValidRangeChanged, [this](int lo, int hi) {
            events.push_back("changed " + std::to_string(lo) + " " + std::to_string(hi));
        });
    }
    QColor Pixel(int x, int y) { return graphic.grab().toImage().pixelColor(x, y); }
    std::pair<int, int> ValidRange()
    {
        int lo = 0;
        int hi = 0;
        graphic.GetValidRange(&lo, &hi);
        return {lo, hi};
    }

    QHistogramGraphic graphic;
    std::vector<std::string> events;
    const QPoint startButton{63, 95};
    const QPoint endButton{135, 95};
};

TEST_F(FullHistogram, BarsTakeTheirRangeColourAndTheBandIsAppliedAlphaTimesAlpha)
{
    graphic.AddValue(8, -25);  // hangs below the zero line, T.y2 = 71
    const QImage banded = graphic.grab().toImage();
    graphic.SetElementContent(HISTOGRAM_ELEMENT_VALID_BAND, Disabled());
    const QImage plain = graphic.grab().toImage();

    EXPECT_EQ(plain.pixelColor(90, 50), kValidBar);    // key 4
    EXPECT_EQ(plain.pixelColor(35, 50), kInvalidBar);  // key 1
    EXPECT_EQ(plain.pixelColor(162, 80), kInvalidBar); // key 8, below zero
    EXPECT_NE(plain.pixelColor(162, 50), kInvalidBar); // ... and nothing above it
    EXPECT_EQ(banded.pixelColor(35, 50), kInvalidBar);
    // "#004D05" at alpha 0.5 and opacity 0.5 over the bar: a quarter, not a half.
    const QColor band("#004D05");
    const auto blend = [](int bar, int over) { return int(bar * 0.75 + over * 0.25 + 0.5); };
    const QColor expected(blend(kValidBar.red(), band.red()), blend(kValidBar.green(), band.green()),
                          blend(kValidBar.blue(), band.blue()));
    EXPECT_TRUE(Near(banded.pixelColor(90, 50), expected, 3)) << banded.pixelColor(90, 50).name().toStdString();
}

TEST_F(FullHistogram, TheBandStopsStripHeightAboveTheBottomOnlyWithoutNegativeScale)
{
    EXPECT_EQ(Pixel(80, 93), kValidBar);  // the strip under the valid range, below the band
    struct Case {
        int negative;  // count of key 8
        int lastBandRow;
    } cases[] = {{50, 92}, {-25, 102}};
    for (const Case& c : cases) {
        graphic.AddValue(8, c.negative);
        graphic.SetElementContent(HISTOGRAM_ELEMENT_VALID_BAND, Disabled());
        const QImage plain = graphic.grab().toImage();
        graphic.SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_FULL);
        const QImage banded = graphic.grab().toImage();
        const int x = 80;  // between the bars of keys 3 and 4
        EXPECT_EQ(plain.pixelColor(x, 11), banded.pixelColor(x, 11)) << c.negative;
        EXPECT_NE(plain.pixelColor(x, 12), banded.pixelColor(x, 12)) << c.negative;
        EXPECT_NE(plain.pixelColor(x, c.lastBandRow), banded.pixelColor(x, c.lastBandRow)) << c.negative;
        EXPECT_EQ(plain.pixelColor(x, c.lastBandRow + 1), banded.pixelColor(x, c.lastBandRow + 1)) << c.negative;
    }
}

TEST_F(FullHistogram, KeysOutsideTheDisplayRangeAreNotPainted)
{
    graphic.AddValue(-1, 50);
    graphic.AddValue(10, 50);
    EXPECT_EQ(Pixel(3, 50), kBackground);
    EXPECT_EQ(Pixel(196, 50), kBackground);
    graphic.SetDisplayRange(5, 5);  // no column at all
    EXPECT_NE(Pixel(90, 50), kValidBar);
    EXPECT_NE(Pixel(35, 50), kInvalidBar);
}

TEST(HistogramPainting, SimpleStyleAt134By93ShowsBarsOverAGrid)
{
    QHistogramGraphic graphic;
    SimpleTenBars(graphic, QSize(134, 93));
    const QImage image = graphic.grab().toImage();
    const QColor area("#2A2D33");
    EXPECT_EQ(image.pixelColor(32, 45), QColor("#67696D"));  // key 2, inside or outside any range
    EXPECT_EQ(image.pixelColor(39, 37), area);               // between bars, off the grid
    EXPECT_TRUE(image.pixelColor(39, 30) != area || image.pixelColor(39, 29) != area);
}

// A subclass's bar area is the one painted.
class LeftHalfGraphic : public QHistogramGraphic {
public:
    QRect GetHistogramRect() const override { return QRect(0, 0, width() / 2, height()); }
};

TEST(HistogramPainting, ASubclassBarAreaDecidesWhereBarsGo)
{
    LeftHalfGraphic graphic;
    SimpleTenBars(graphic, QSize(200, 100));
    const QImage image = graphic.grab().toImage();
    EXPECT_EQ(image.pixelColor(55, 50), QColor("#67696D"));
    EXPECT_NE(image.pixelColor(155, 50), QColor("#67696D"));
}

TEST_F(FullHistogram, APressOnTheStartButtonSignalsChangingAndTheReleaseTheRange)
{
    Press(&graphic, startButton);
    EXPECT_EQ(events, std::vector<std::string>{"changing"});
    Move(&graphic, {30, 95});
    EXPECT_EQ(ValidRange(), std::make_pair(1, 6));
    EXPECT_EQ(events.size(), 1u);  // no signal while moving
    Release(&graphic, {30, 95});
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed 1 6"}));
}

TEST_F(FullHistogram, DraggingPastTheOtherButtonSwapsRolesSoMinStaysBelowMax)
{
    struct Step {
        int x;
        std::pair<int, int> range;
    } steps[] = {
        {180, {6, 9}},  // start crossed the end: the end button now moves
        {120, {6, 6}},
        {30, {1, 6}},   // crossed back
        {-40, {0, 6}},  // clamped to the display range
        {100, {5, 6}},
    };
    Press(&graphic, startButton);
    for (const Step& step : steps) {
        Move(&graphic, {step.x, 95});
        EXPECT_EQ(ValidRange(), step.range) << "x " << step.x;
    }
    Release(&graphic, {100, 95});
    EXPECT_EQ(events.back(), "changed 5 6");

    events.clear();
    Press(&graphic, endButton);
    Move(&graphic, {30, 95});
    EXPECT_EQ(ValidRange(), std::make_pair(1, 5));
    Release(&graphic, {30, 95});
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed 1 5"}));
}

TEST_F(FullHistogram, PressesThatGrabNoButtonSignalNothing)
{
    Press(&graphic, {100, 40});  // on neither button
    Move(&graphic, {30, 40});
    Release(&graphic, {30, 40});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ValidRange(), std::make_pair(3, 6));

    graphic.SetForbidAdjust(true);
    Press(&graphic, startButton);
    Move(&graphic, {30, 95});
    Release(&graphic, {30, 95});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ValidRange(), std::make_pair(3, 6));
}

TEST_F(FullHistogram, WithoutColumnsAButtonAtTheLeftEdgeStillReportsTheUnchangedRange)
{
    graphic.SetDisplayRange(5, 5);
    graphic.SetValidRange(5, 5);
    Press(&graphic, {2, 95});
    Move(&graphic, {100, 95});
    EXPECT_EQ(ValidRange(), std::make_pair(5, 5));
    Release(&graphic, {100, 95});
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed 5 5"}));
}

TEST_F(FullHistogram, AReleaseWithoutMovingStillReportsTheRange)
{
    Press(&graphic, endButton);
    Release(&graphic, endButton);
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed 3 6"}));
}

} // namespace
