// The run-info panel of a camera tile in its five divisions, and its
// OK-rate ring: the rate's arithmetic, the children and frame of each
// division, the statistics it keeps, eliding the scheme name and the texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QResource>
#include <QTranslator>

#include "COKRateLabel.h"
#include "COneRenderRunInfoWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

namespace {

struct RateCase {
    quint64 total;
    quint64 ng;
    const char* text;
};

TEST(OKRate, IsCutToTwoDecimalsAndZeroWithoutOkDetections)
{
    const RateCase cases[] = {
        {3, 1, "66.66"}, {8, 1, "87.50"}, {0, 0, "0"},   {5, 5, "0"},
        {2, 9, "0"},     {10, 0, "100"},  {1, 0, "100"}, {10000, 1, "99.99"},
        {100000, 1, "99.99"}, {7, 6, "14.28"},
    };
    for (const RateCase& c : cases) {
        EXPECT_EQ(COKRateLabel::FormatRate(c.total, c.ng), QString::fromLatin1(c.text)) << c.total << "/" << c.ng;
        COKRateLabel ring(6);
        ring.SetValue(c.total, c.ng);
        EXPECT_EQ(ring.RateText(), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(COKRateLabel(1).RateText(), "0") << "before any value";
}

TEST(OKRate, TheRingTakesThePictureOfItsDivision)
{
    const QString resources = QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc");
    ASSERT_TRUE(QResource::registerResource(resources));
    EXPECT_EQ(COKRateLabel(1).size(), QSize(220, 220));
    EXPECT_EQ(COKRateLabel(2).size(), QSize(146, 146));
    EXPECT_EQ(COKRateLabel(4).size(), QSize(120, 120));
    EXPECT_TRUE(COKRateLabel(4).HasPicture());
    EXPECT_FALSE(COKRateLabel(9).HasPicture());
    EXPECT_EQ(COKRateLabel(9).maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    ASSERT_TRUE(QResource::unregisterResource(resources));
    // Without its picture the ring is nothing to see.
    EXPECT_FALSE(COKRateLabel(1).HasPicture());
    EXPECT_EQ(COKRateLabel(1).maximumSize(), QSize(0, 0));
}

// The ring's green part runs clockwise from the top as far as the rate:
// none at 0 %, the right half at 50 %, all of it at 100 %.
TEST(OKRate, TheRingsGreenPartIsTheRate)
{
    const QString resources = QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc");
    ASSERT_TRUE(QResource::registerResource(resources));
    const auto green = [](const QImage& picture, QPoint at) {
        const QColor c = picture.pixelColor(at);
        return c.green() > 150 && c.red() < 100 && c.blue() < 120;
    };
    struct {
        quint64 total, ng;
        bool top, right, bottom, left;
    } const cases[] = {{0, 0, false, false, false, false},
                       {4, 4, false, false, false, false},
                       {2, 1, true, true, false, false},
                       {4, 0, true, true, true, true}};
    for (const auto& c : cases) {
        COKRateLabel ring(1);
        ring.SetValue(c.total, c.ng);
        const QImage picture = ring.grab().toImage();
        ASSERT_EQ(picture.size(), QSize(220, 220));
        // On the track (radius 45 % of the side), clear of the half's round ends.
        EXPECT_EQ(green(picture, {113, 11}), c.top) << c.total << "/" << c.ng;
        EXPECT_EQ(green(picture, {209, 110}), c.right) << c.total << "/" << c.ng;
        EXPECT_EQ(green(picture, {95, 208}), c.bottom) << c.total << "/" << c.ng;
        EXPECT_EQ(green(picture, {11, 110}), c.left) << c.total << "/" << c.ng;
    }
    ASSERT_TRUE(QResource::unregisterResource(resources));
}

struct DivisionCase {
    int division;
    int fixedWidth;  // 0: none
    int fixedHeight; // 0: none
    QSizePolicy::Policy horizontal;
    QSizePolicy::Policy vertical;
    bool names; // camera and scheme name, time cost and ring
    bool textButtons;
};

void PrintTo(const DivisionCase& c, std::ostream* os) { *os << "division " << c.division; }

class PanelDivisions : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(PanelDivisions, HaveTheirSizeSizePolicyAndChildren)
{
    const DivisionCase& c = GetParam();
    COneRenderRunInfoWidget panel(c.division);
    EXPECT_EQ(panel.GetDivision(), c.division);
    if (c.fixedWidth) {
        EXPECT_EQ(panel.minimumWidth(), c.fixedWidth);
        EXPECT_EQ(panel.maximumWidth(), c.fixedWidth);
        EXPECT_EQ(panel.maximumHeight(), QWIDGETSIZE_MAX);
    }
    if (c.fixedHeight) {
        EXPECT_EQ(panel.minimumHeight(), c.fixedHeight);
        EXPECT_EQ(panel.maximumHeight(), c.fixedHeight);
        EXPECT_EQ(panel.maximumWidth(), QWIDGETSIZE_MAX);
    }
    EXPECT_EQ(panel.sizePolicy().horizontalPolicy(), c.horizontal);
    EXPECT_EQ(panel.sizePolicy().verticalPolicy(), c.vertical);
    EXPECT_EQ(panel.CameraNameLabel() != nullptr, c.names);
    EXPECT_EQ(panel.SchemeNameLabel() != nullptr, c.names);
    EXPECT_EQ(panel.TimeCostNameLabel() != nullptr, c.names);
    EXPECT_EQ(panel.TimeCostValueLabel() != nullptr, c.names);
    EXPECT_EQ(panel.OKRateLabel() != nullptr, c.names);
    ASSERT_NE(panel.NGValueLabel(), nullptr);
    ASSERT_NE(panel.TotalValueLabel(), nullptr);
    ASSERT_NE(panel.SwitchButton(), nullptr);
    ASSERT_NE(panel.EditButton(), nullptr);
    ASSERT_NE(panel.ResetButton(), nullptr);
    EXPECT_EQ(panel.layout() != nullptr, c.fixedWidth || c.fixedHeight);
    // Text buttons in 1 and 4, picture buttons with tool tips elsewhere.
    EXPECT_EQ(panel.EditButton()->text(), c.textButtons ? "Edit" : "");
    EXPECT_EQ(panel.EditButton()->toolTip(), c.textButtons ? "" : "Edit");
    EXPECT_EQ(panel.SwitchButton()->text(), c.textButtons ? "Switch Project" : "");
    EXPECT_EQ(panel.ResetButton()->toolTip(), "Reset");
    EXPECT_EQ(panel.NGNameLabel()->text(), "Total NGs");
    EXPECT_EQ(panel.TotalNameLabel()->text(), "Total Detections");
    EXPECT_EQ(panel.NGValueLabel()->text(), "0");
    EXPECT_EQ(panel.TotalValueLabel()->text(), "0");
    if (panel.TimeCostValueLabel()) {
        EXPECT_EQ(panel.TimeCostNameLabel()->text(), "Time Cost (ms)");
        EXPECT_EQ(panel.TimeCostValueLabel()->text(), "--");
    }
    if (c.division == 6) {
        EXPECT_FALSE(panel.OKRateLabel()->HasPicture());
        EXPECT_EQ(panel.OKRateLabel()->minimumSize(), QSize(156, 24));
        EXPECT_EQ(panel.OKRateLabel()->maximumSize(), QSize(156, 24));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RunInfoPanel, PanelDivisions,
    ::testing::Values(DivisionCase{1, 368, 0, QSizePolicy::Fixed, QSizePolicy::Expanding, true, true},
                      DivisionCase{2, 0, 217, QSizePolicy::Expanding, QSizePolicy::Fixed, true, false},
                      DivisionCase{4, 216, 0, QSizePolicy::Fixed, QSizePolicy::Expanding, true, true},
                      DivisionCase{6, 0, 128, QSizePolicy::Expanding, QSizePolicy::Fixed, true, false},
                      DivisionCase{9, 0, 40, QSizePolicy::Expanding, QSizePolicy::Fixed, false, false},
                      DivisionCase{3, 0, 0, QSizePolicy::Preferred, QSizePolicy::Preferred, true, false}));

TEST(RunInfoPanel, ResetZeroesTheCountsAndKeepsTheRing)
{
    COneRenderRunInfoWidget panel(1);
    panel.SetNGCount(1);
    panel.SetTotalCount(3);
    panel.SetTimeCost(42);
    panel.SetOKRate(3, 1);
    EXPECT_EQ(panel.GetNGCount(), 1);
    EXPECT_EQ(panel.GetTotalCount(), 3);
    panel.Reset();
    EXPECT_EQ(panel.NGValueLabel()->text(), "0");
    EXPECT_EQ(panel.TotalValueLabel()->text(), "0");
    EXPECT_EQ(panel.TimeCostValueLabel()->text(), "--");
    EXPECT_EQ(panel.OKRateLabel()->RateText(), "66.66");
}

TEST(RunInfoPanel, NineSkipsWhatItLacks)
{
    COneRenderRunInfoWidget panel(9);
    panel.SetCameraName(QStringLiteral("Line 1 (SIM0002)"));
    panel.SetSchemeName(QStringLiteral("Inspect"));
    panel.SetTimeCost(7);
    panel.SetOKRate(3, 1);
    panel.SetTotalCount(12);
    panel.Reset();
    EXPECT_EQ(panel.SchemeName(), "Inspect");
    EXPECT_EQ(panel.TotalValueLabel()->text(), "0");
}

TEST(RunInfoPanel, CountsThatAreNoNumbersReadAsZero)
{
    COneRenderRunInfoWidget panel(2);
    panel.TotalValueLabel()->setText(QStringLiteral("12a"));
    panel.NGValueLabel()->setText(QString());
    EXPECT_EQ(panel.GetTotalCount(), 0);
    EXPECT_EQ(panel.GetNGCount(), 0);
    panel.SetTotalCount(-5);
    EXPECT_EQ(panel.GetTotalCount(), -5);
}

TEST(RunInfoPanel, CopyValuesFromAnotherDivision)
{
    COneRenderRunInfoWidget one(1);
    one.SetTotalCount(8);
    one.SetNGCount(1);
    one.SetTimeCost(17);

    COneRenderRunInfoWidget six(6);
    six.CopyValuesFrom(one);
    EXPECT_EQ(six.TotalValueLabel()->text(), "8");
    EXPECT_EQ(six.NGValueLabel()->text(), "1");
    EXPECT_EQ(six.TimeCostValueLabel()->text(), "17");
    EXPECT_EQ(six.OKRateLabel()->RateText(), "87.50");

    COneRenderRunInfoWidget nine(9);
    nine.CopyValuesFrom(six);
    EXPECT_EQ(nine.TotalValueLabel()->text(), "8");
    EXPECT_EQ(nine.NGValueLabel()->text(), "1");

    // From a panel without time cost or ring: the new one keeps its own.
    COneRenderRunInfoWidget four(4);
    four.SetOKRate(3, 1);
    four.SetTimeCost(5);
    nine.SetTotalCount(4);
    four.CopyValuesFrom(nine);
    EXPECT_EQ(four.TotalValueLabel()->text(), "4");
    EXPECT_EQ(four.TimeCostValueLabel()->text(), "5");
    EXPECT_EQ(four.OKRateLabel()->RateText(), "66.66");

    // A total that is not positive gives the rate of nothing.
    COneRenderRunInfoWidget two(2);
    two.SetOKRate(3, 1);
    COneRenderRunInfoWidget empty(1);
    two.CopyValuesFrom(empty);
    EXPECT_EQ(two.OKRateLabel()->RateText(), "0");
}

TEST(RunInfoPanel, ALongSchemeNameIsElidedWithTheFullNameAsToolTip)
{
    COneRenderRunInfoWidget panel(2);
    panel.resize(400, 217);
    panel.show(); // a hidden widget hears of its size only when shown
    const QString name = QStringLiteral("A scheme name far too long for the panel of two tiles");
    panel.SetSchemeName(name);
    const QString cut = panel.SchemeNameLabel()->text();
    EXPECT_NE(cut, name);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    // Division 2 leaves the name the panel's width less 260 pixels.
    const QFontMetrics metrics(panel.SchemeNameLabel()->font());
    EXPECT_LE(metrics.horizontalAdvance(cut), 400 - 260);
    EXPECT_GT(metrics.horizontalAdvance(cut), 400 - 260 - 3 * metrics.averageCharWidth());
    EXPECT_EQ(panel.SchemeNameLabel()->toolTip(), name);
    EXPECT_EQ(panel.SchemeName(), name);

    panel.resize(520, 217); // the resize elides the kept name again
    const QString wider = panel.SchemeNameLabel()->text();
    EXPECT_GT(wider.size(), cut.size());
    EXPECT_EQ(panel.SchemeNameLabel()->toolTip(), name);

    panel.resize(1400, 217);
    EXPECT_EQ(panel.SchemeNameLabel()->text(), name);
    EXPECT_TRUE(panel.SchemeNameLabel()->toolTip().isEmpty());

    panel.SetSchemeName(QStringLiteral("Short"));
    EXPECT_EQ(panel.SchemeNameLabel()->text(), "Short");
    EXPECT_TRUE(panel.SchemeNameLabel()->toolTip().isEmpty());
}

TEST(RunInfoPanel, TheCameraNameIsElidedInOneAndFour)
{
    const QString name = QStringLiteral("A camera with a user name much longer than the label (SIM0002)");
    for (int division : {1, 4}) {
        COneRenderRunInfoWidget panel(division);
        panel.SetCameraName(name);
        EXPECT_NE(panel.CameraNameLabel()->text(), name) << division;
        EXPECT_EQ(panel.CameraNameLabel()->toolTip(), name);
    }
    COneRenderRunInfoWidget six(6);
    six.SetCameraName(name);
    EXPECT_EQ(six.CameraNameLabel()->text(), name);
}

class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "TqLoMultiOneRender") == 0 ? QStringLiteral("[zh] ") + QString::fromUtf8(source)
                                                          : QString();
    }
};

TEST(RunInfoPanel, RetranslationFillsOnlyEmptyValues)
{
    COneRenderRunInfoWidget panel(1);
    panel.SetTotalCount(5);
    panel.NGValueLabel()->clear();
    panel.TimeCostValueLabel()->clear();
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents(); // the language change is posted to the windows
    EXPECT_EQ(panel.EditButton()->text(), "[zh] Edit");
    EXPECT_EQ(panel.TotalNameLabel()->text(), "[zh] Total Detections");
    EXPECT_EQ(panel.ResetButton()->toolTip(), "[zh] Reset");
    EXPECT_EQ(panel.TotalValueLabel()->text(), "5");
    EXPECT_EQ(panel.NGValueLabel()->text(), "0");
    EXPECT_EQ(panel.TimeCostValueLabel()->text(), "--");
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.EditButton()->text(), "Edit");
}

} // namespace
