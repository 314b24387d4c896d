// The preview's histogram windows over the fake UI-XML plugin: the scale
// and threshold band a histogram gets, the key mapping, the lines dragged
// and written back into the histogram node, closing, and the windows'
// place over their host.
#include <QMouseEvent>
#include <QTest>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "RunPageFixture.h"
#include "TmNeInterCustomHistogramGraphic.h"
#include "TqLoDeviceValues.h"
#include "TqLoHisrogramGrphic.h"
#include "TqLoInterTitleHisrogramWidget.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"
#include "lotqr/testsupport/FakeParseUIXml.h"

namespace lotqr::test {
namespace {

using TqLoParseUIXml::HistDataParamValue;
using TqLoParseUIXml::Node;

std::unique_ptr<Node> HistogramNode(const QMap<int, int>& counts, int threshold = -1)
{
    auto node = std::make_unique<Node>();
    node->nType = TqLoParseUIXml::NODE_TYPE_HIST_EDIT;
    auto* value = new HistDataParamValue;
    node->pValue.reset(value);
    value->mapHistogram = counts;
    value->nThreshold = threshold;
    value->bEditorVisible = true;
    return node;
}

HistDataParamValue& ValueOf(const std::unique_ptr<Node>& node)
{
    return *node->valueAs<HistDataParamValue>();
}

// Counts 10, 20, ... over the keys 0 to 100.
QMap<int, int> Ramp(int high = 20)
{
    QMap<int, int> counts;
    for (int key = 0; key <= 100; ++key)
        counts[key] = 1 + key * (high - 1) / 100;
    return counts;
}

class HistogramWindowsTest : public PreviewPanelTest {
protected:
    void SetUp() override
    {
        PreviewPanelTest::SetUp();
        panel = MakePanel(9);
        main.resize(800, 600);
        SetMainWindow(&main);
        host = new QWidget(&main);
        host->setGeometry(0, 40, 640, 480);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        windows = std::make_unique<TqLoHisrogramGrphic>(host);
        uixml->ClearCallLog();
    }
    void TearDown() override
    {
        windows.reset();
        SetMainWindow(nullptr);
        PreviewPanelTest::TearDown();
    }
    QStringList Applied() const { return uixml->CallLog().filter(QStringLiteral("ApplyNodeValue")); }
    TmNeInterCustomHistogramGraphic* Graphic(int index) const { return windows->Panel(index)->Graphic(); }

    ZEVCustomWidget* panel = nullptr;
    QWidget main;
    QWidget* host = nullptr;
    std::unique_ptr<TqLoHisrogramGrphic> windows;
};

TEST_F(HistogramWindowsTest, TheScaleAndBandFollowCountsAndThreshold)
{
    struct Case {
        const char* name;
        QMap<int, int> counts;
        int threshold;
        int lower, upper, bandStart, bandEnd;
    };
    const Case cases[] = {
        {"small positive counts", {{0, 10}, {5, 20}}, 20, 0, 25, 20, 100},
        {"both signs", {{0, -10}, {5, 20}}, 10, -25, 25, 30, 70},
        {"only negative counts", {{0, -10}, {5, -5}}, 10, -25, 0, 0, 40},
        {"a threshold of 26 widens to 100", {{0, 10}, {5, 20}}, 26, 0, 100, 74, 100},
        {"counts above 25", {{0, 10}, {5, 26}}, 50, 0, 100, 50, 100},
        {"a threshold above 100", {{0, 10}, {5, 20}}, 150, 0, 255, 42, 100},
        {"counts above 100", {{0, 101}, {5, 20}}, 0, 0, 255, 100, 100},
    };
    for (const Case& c : cases) {
        auto node = HistogramNode(c.counts, c.threshold);
        TmNeInterCustomHistogramGraphic graphic;
        graphic.LoadHistogram(panel, node.get());
        int lower = 0, upper = 0;
        graphic.GetValueRange(&lower, &upper);
        EXPECT_EQ(lower, c.lower) << c.name;
        EXPECT_EQ(upper, c.upper) << c.name;
        EXPECT_EQ(graphic.BandStart(), c.bandStart) << c.name;
        EXPECT_EQ(graphic.BandEnd(), c.bandEnd) << c.name;
        EXPECT_TRUE(ValueOf(node).bShownByHost) << c.name;
    }

    // Fewer than two keys: no lines, a band of no height, an empty range.
    auto single = HistogramNode({{7, 3}}, 10);
    TmNeInterCustomHistogramGraphic graphic;
    graphic.LoadHistogram(panel, single.get());
    EXPECT_FALSE(graphic.StartLineShown());
    EXPECT_FALSE(graphic.EndLineShown());
    EXPECT_EQ(graphic.BandStart(), 0);
    EXPECT_EQ(graphic.BandEnd(), 0);
    EXPECT_EQ(graphic.ValueToX(7), 0);
    EXPECT_EQ(graphic.XToValue(50), 0);
}

TEST_F(HistogramWindowsTest, KeysMapAcrossTheBarAreaWithoutOverflow)
{
    auto node = HistogramNode({{0, 1}, {1000000000, 2}});
    TmNeInterCustomHistogramGraphic graphic;
    graphic.LoadHistogram(panel, node.get());
    const QRect r = graphic.GetHistogramRect();
    EXPECT_EQ(graphic.ValueToX(0), r.left() + 1) << "clamped inside";
    EXPECT_EQ(graphic.ValueToX(1000000000), r.right());
    EXPECT_EQ(graphic.ValueToX(500000000), r.left() + r.width() / 2);
    EXPECT_EQ(graphic.XToValue(r.left() - 10), 0);
    EXPECT_EQ(graphic.XToValue(r.right() + 50), 1000000000);
}

TEST_F(HistogramWindowsTest, AReleasedLineWritesStartAndWidth)
{
    auto node = HistogramNode(Ramp(), 5);
    ValueOf(node).nFirstSetValue = 20;
    ValueOf(node).nSecondSetValue = 30;
    windows->ShowHistogram(panel, node.get());
    TmNeInterCustomHistogramGraphic* graphic = Graphic(0);
    ASSERT_TRUE(windows->Panel(0)->isVisible());
    ASSERT_EQ(graphic->StartKey(), 20);
    ASSERT_EQ(graphic->EndKey(), 50);
    const auto drag = [&](int fromKey, int toKey) {
        const int y = graphic->height() / 2;
        QTest::mousePress(graphic, Qt::LeftButton, Qt::NoModifier, QPoint(graphic->ValueToX(fromKey), y));
        // QTest moves the cursor for a widget; the graphic wants the event.
        QMouseEvent move(QEvent::MouseMove, QPointF(graphic->ValueToX(toKey), y), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(graphic, &move);
        QTest::mouseRelease(graphic, Qt::LeftButton, Qt::NoModifier, QPoint(graphic->ValueToX(toKey), y));
    };

    drag(50, 10); // the end line left of the start: swapped on release
    EXPECT_EQ(graphic->StartKey(), graphic->XToValue(graphic->ValueToX(10)));
    EXPECT_EQ(ValueOf(node).nFirstSetValue, graphic->StartKey());
    EXPECT_EQ(ValueOf(node).nSecondSetValue, 20 - graphic->StartKey());
    EXPECT_EQ(ValueOf(node).nWriteMode, 1);
    EXPECT_EQ(Applied(), QStringList{"ApplyNodeValue(panel9, node)"});

    uixml->ClearCallLog();
    const QPoint onStart(graphic->ValueToX(graphic->StartKey()), graphic->height() / 2);
    QTest::mousePress(graphic, Qt::LeftButton, Qt::NoModifier, onStart);
    QTest::mouseRelease(graphic, Qt::LeftButton, Qt::NoModifier, onStart); // released where pressed
    EXPECT_TRUE(Applied().isEmpty());

    drag(graphic->StartKey(), graphic->EndKey()); // onto the end: no width stored as 1
    EXPECT_EQ(ValueOf(node).nSecondSetValue, 1);
    EXPECT_EQ(Applied().size(), 1);
}

TEST_F(HistogramWindowsTest, OnlyAShownWindowsCloseTellsThePanel)
{
    auto first = HistogramNode(Ramp());
    auto second = HistogramNode(Ramp());
    ValueOf(second).nIndex = 1;
    windows->ShowHistogram(panel, first.get());
    windows->ShowHistogram(panel, second.get());
    ASSERT_TRUE(windows->Panel(0)->isVisible());
    ASSERT_TRUE(windows->Panel(1)->isVisible()) << "the second histogram in window 2";

    windows->CloseHistogram(second.get());
    EXPECT_FALSE(windows->Panel(1)->isVisible());
    EXPECT_TRUE(Applied().isEmpty()) << "closed by the host: nothing to tell";
    EXPECT_FALSE(ValueOf(second).bShownByHost);

    windows->Panel(0)->CloseButton()->click();
    EXPECT_FALSE(windows->Panel(0)->isVisible());
    EXPECT_EQ(ValueOf(first).nWriteMode, 0);
    EXPECT_EQ(Applied(), QStringList{"ApplyNodeValue(panel9, node)"});
    windows->HideAll();
    EXPECT_EQ(Applied().size(), 1) << "hidden windows tell nothing";
}

TEST_F(HistogramWindowsTest, WindowsKeepTheirPlaceOverTheHost)
{
    auto node = HistogramNode(Ramp());
    windows->ShowHistogram(panel, node.get());
    TqLoInterTitleHisrogramWidget* window = windows->Panel(0);
    EXPECT_EQ(window->size(), QSize(200, 230));
    EXPECT_EQ(window->Offset(), QPoint(640 - 1 - 200, 0));
    EXPECT_EQ(window->pos(), host->mapToGlobal(QPoint(0, 0)) + window->Offset());

    main.move(main.pos() + QPoint(50, 30));
    QTest::qWait(50);
    EXPECT_EQ(window->pos(), host->mapToGlobal(QPoint(0, 0)) + window->Offset()) << "follows the main window";

    host->resize(150, 300); // narrower than a window
    EXPECT_EQ(window->width(), 150);
    EXPECT_EQ(window->height(), 150);
    EXPECT_EQ(window->Offset(), QPoint(0, 0)) << "x -1 clamped to 0";

    // A host lower than two title rows leaves the histogram no room, and
    // Qt nothing to warn about.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && !text.startsWith(QLatin1String("This plugin does not support")))
                warnings << text; // but the offscreen platform's own
        });
    host->resize(640, 20);
    qInstallMessageHandler(before);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Graphic(0)->height(), 0);
}

} // namespace
} // namespace lotqr::test
