// The central window's layout and page switching, and the main window's
// IO settings bridge against a recording IO settings plugin.
#include <QStackedWidget>

#include "ListenRegistry.h"
#include "MainWindowFixture.h"
#include "SchemeEditWidget.h"
#include "SchemeRunWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoCentralWindow.h"
#include "ZEVCustomPushButton.h"

namespace lotqr::test {
namespace {

TEST(CentralWindow, RunPageFirstAndPreviewToTheRight)
{
    TqLoCentralWindow central;
    ASSERT_TRUE(central.Init());
    EXPECT_EQ(central.Pages()->count(), 2);
    EXPECT_EQ(central.Pages()->currentWidget(), central.RunPage());
    central.resize(1400, 700);
    central.show();
    QApplication::processEvents();
    EXPECT_EQ(central.Preview()->width(), 906);
    EXPECT_GT(central.Preview()->x(), central.Pages()->x());
}

TEST(CentralWindow, EditPageKeepsTheRenderModeForTheReturn)
{
    TqLoCentralWindow central;
    ASSERT_TRUE(central.Init());
    SetRenderMode(1, false);
    central.ShowEditPage(false);
    EXPECT_EQ(GetRenderMode(), 0);
    EXPECT_EQ(central.Pages()->currentWidget(), static_cast<QWidget*>(central.EditPage()));
    central.ShowRunPage(true);
    EXPECT_EQ(GetRenderMode(), 1);
    EXPECT_EQ(central.Pages()->currentWidget(), central.RunPage());
}

// Hears the add-tool dialog's last view as the tool lists do.
class BranchStateListener : public ITqLoListen {
public:
    BranchStateListener() { ListenRegistry::GetInstance()->Register(this, 1); }
    ~BranchStateListener() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        if (msg == NOTIFY_BRANCH_STATE)
            views << *static_cast<int*>(arg);
    }
    QList<int> views;
};

TEST(CentralWindow, PreviewPassesTheAddToolDialogsViewOnToTheToolLists)
{
    TmLoRenderWidget preview(0);
    BranchStateListener lists;
    for (int action : {15, 16, 14, 1, 17})
        TmLoRenderWidget::OnToolBoxAction(action, nullptr, &preview);
    TmLoRenderWidget::OnToolBoxAction(16, nullptr, nullptr);
    EXPECT_EQ(lists.views, (QList<int>{0, 1}));
}

// Records what the bridge hands the IO settings plugin.
class RecordingIOSetting : public TqLoIOSettingInterface {
public:
    void CreateWidget(QWidget*) override {}
    QWidget* GetWidget() override { return nullptr; }
    void SetLineInfoList(QList<IOLineInfo> list) override { lines = list; ++lineLists; }
    void SetOutputTypeItems(const QStringList& list, const QString& current) override
    {
        outputItems = list;
        outputCurrent = current;
        ++outputCalls;
    }
    int GetOutputTypeIndex(int*) override { return 0; }
    void SetSyncTimeInfo(QStringList range, QString value) override { syncRange = range, syncValue = value; }
    void SetOption7(QStringList, QString) override {}
    void SetOption8(QStringList, QString) override {}
    void SetOption9(QStringList, QString) override {}
    void SetLineCount(int lines) override { lineCount = lines, ++lineCounts; }
    void SetNodeValueCallback(IONodeValueCallback, void*) override {}
    void DeleteWidget() override {}
    void CancelTrigger() override {}

    QList<IOLineInfo> lines;
    int lineLists = 0;
    QStringList outputItems{"unset"};
    QString outputCurrent;
    int outputCalls = 0;
    QStringList syncRange;
    QString syncValue;
    int lineCount = -1;
    int lineCounts = 0;
};

class IOBridgeTest : public MainWindowTest {
protected:
    FakeControl* Camera(int series)
    {
        FakeControl* camera = Login(81);
        camera->SetDeviceSeries(series);
        camera->SetIntNode("LineBackTime", 20, 0, 1000, 5);
        camera->SetIntNode("LineTotalNum", 2);
        camera->SetEnumNode("IOPolarity", 1, {0, 1});
        camera->SetEnumNode("Line0Mode", 0, {0, 2});
        camera->SetEnumNode("Line0TriggerActivation", 1, {0, 1});
        camera->SetIntNode("Line0DebouncerTime", 50, 1, 5000, 1);
        camera->SetEnumNode("Line1Mode", 2, {0, 2});
        window->SetIOSettingPlugin(&plugin);
        return camera;
    }

    void TearDown() override
    {
        window->SetIOSettingPlugin(nullptr);
        MainWindowTest::TearDown();
    }

    RecordingIOSetting plugin;
};

TEST_F(IOBridgeTest, SeriesWithoutPolaritySkipIt)
{
    for (int series : {5, 6}) {
        FakeControl* camera = Camera(series);
        camera->ClearCallLog();
        ASSERT_TRUE(window->ReloadIOSetting()) << series;
        EXPECT_TRUE(plugin.outputItems.isEmpty());
        EXPECT_TRUE(plugin.outputCurrent.isEmpty());
        EXPECT_TRUE(camera->CallLog().filter("IOPolarity").isEmpty());
        window->OnSigLogout(81);
    }
}

TEST_F(IOBridgeTest, ReadsEveryLine)
{
    FakeControl* camera = Camera(1);
    ASSERT_TRUE(window->ReloadIOSetting());
    EXPECT_FALSE(camera->CallLog().filter("IOPolarity").isEmpty());
    EXPECT_EQ(plugin.syncRange, QStringList({"0", "1000", "5"}));
    EXPECT_EQ(plugin.syncValue, "20");
    EXPECT_EQ(plugin.lineCount, 2);
    ASSERT_EQ(plugin.lines.size(), 2);
    EXPECT_EQ(plugin.lines[0].strLineName, "LINE0");
    EXPECT_EQ(plugin.lines[0].strDebouncerTime, "50");
    EXPECT_EQ(plugin.lines[0].listDebouncerRange, QStringList({"1", "5000", "1"}));
    EXPECT_EQ(plugin.lines[1].strLineName, "LINE1");
    EXPECT_TRUE(plugin.lines[1].strDebouncerTime.isEmpty()); // an output line
}

TEST_F(IOBridgeTest, NoLinesGivesAnEmptyList)
{
    FakeControl* camera = Camera(1);
    camera->SetIntNode("LineTotalNum", 0);
    ASSERT_TRUE(window->ReloadIOSetting());
    EXPECT_EQ(plugin.lineCount, 0);
    EXPECT_TRUE(plugin.lines.isEmpty());
}

TEST_F(IOBridgeTest, UnreadableLineAbortsWithItsMessage)
{
    FakeControl* camera = Camera(1);
    camera->FailCall("GetEnumNodeValue");
    EXPECT_FALSE(window->ReloadIOSetting());
    EXPECT_EQ(hook.last().text, "Getting I/O polarity failed.");
    EXPECT_EQ(plugin.lineLists, 0);
}

TEST_F(IOBridgeTest, WritesReloadWhenNeeded)
{
    FakeControl* camera = Camera(1);
    EXPECT_TRUE(window->WriteIONode(PARAM_TYPE_INT, "Line0DebouncerTime", 70));
    EXPECT_EQ(camera->NodeValue("Line0DebouncerTime").toLongLong(), 70);
    EXPECT_EQ(plugin.lineCounts, 0); // an integer write reads nothing back

    EXPECT_TRUE(window->WriteIONode(PARAM_TYPE_ENUM, "Line0Mode", 2));
    EXPECT_EQ(plugin.lineCounts, 1);

    // A refused write shows the camera's text and shows the camera's value again.
    camera->FailCall("SetIntegerNodeValue", 0x900061FFu);
    EXPECT_FALSE(window->WriteIONode(PARAM_TYPE_INT, "LineBackTime", 99999));
    EXPECT_EQ(hook.last().text, camera->GetLastErrorString());
    EXPECT_EQ(plugin.lineCounts, 2);
    EXPECT_EQ(plugin.syncValue, "20");
}

// The page sends list positions for the output type and the trigger
// activation; the camera gets the entry value at that position of the list
// the page was given, whatever the values are.
TEST_F(IOBridgeTest, ListPositionsWriteTheEntryValuesTheyShow)
{
    FakeControl* camera = Camera(1);
    camera->SetEnumEntries("IOPolarity", {{"NPN", 2}, {"PNP", 5}});
    camera->SetEnumNode("IOPolarity", 2, {2, 5});
    camera->SetEnumEntries("Line0TriggerActivation", {{"RisingEdge", 0}, {"FallingEdge", 1}, {"AnyEdge", 3}});
    camera->SetEnumNode("Line0TriggerActivation", 0, {0, 1, 3});
    ASSERT_TRUE(window->ReloadIOSetting());
    EXPECT_TRUE(window->WriteIONode(PARAM_TYPE_ENUM, "Line0TriggerActivation", 2));
    EXPECT_EQ(camera->NodeValue("Line0TriggerActivation").toUInt(), 3u);
    EXPECT_TRUE(window->WriteIONode(PARAM_TYPE_ENUM, "IOPolarity", 1));
    EXPECT_EQ(camera->NodeValue("IOPolarity").toUInt(), 5u);

    // Outside the list, or a line that was given none: nothing written, the page refilled.
    for (const char* node : {"IOPolarity", "Line0TriggerActivation", "Line1TriggerActivation", "Line7TriggerActivation"}) {
        SCOPED_TRACE(node);
        camera->ClearCallLog();
        const int fills = plugin.lineCounts;
        EXPECT_FALSE(window->WriteIONode(PARAM_TYPE_ENUM, node, 3));
        EXPECT_TRUE(camera->CallLog().filter("SetEnumNodeValue").isEmpty());
        EXPECT_EQ(plugin.lineCounts, fills + 1);
    }
    EXPECT_EQ(camera->NodeValue("IOPolarity").toUInt(), 5u);
}

} // namespace
} // namespace lotqr::test
