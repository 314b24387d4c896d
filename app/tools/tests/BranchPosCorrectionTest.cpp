// The branch position correction over the fake camera and panel: the
// camera's image mode around the dialog, the test run, every way of
// closing, the panel's actions as the preview hears them, and the
// go-between's open dialog.
#include <QTest>
#include <QTimer>

#include "BranchBaseImgInstance.h"
#include "BranchPosCorrectionWidget.h"
#include "BranchToolsFixture.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

namespace branchtest {
namespace {

constexpr int kCorrectionBranch = 6;

struct PreviewCalls {
    QList<int> codes;
    QList<TqLoParseUIXml::Node*> nodes;
    QList<void*> users;
};

void RecordPreview(int action, TqLoParseUIXml::Node* node, void* user)
{
    PreviewCalls* calls = *static_cast<PreviewCalls**>(user);
    calls->codes << action;
    calls->nodes << node;
    calls->users << user;
}

TqLoParseUIXml::Node* SomeNode()
{
    static int anchor = 0;
    return reinterpret_cast<TqLoParseUIXml::Node*>(&anchor);
}

class PosCorrection : public BranchToolsTest {
protected:
    void SetUp() override
    {
        BranchToolsTest::SetUp();
        camera->SetStringNode("IfmoduleExternAlgoRunImgName", "fixture_base.bmp");
        camera->SetCurrentModule(kCorrectionBranch);
        camera->ClearCallLog();
    }

    std::unique_ptr<BranchPosCorrectionWidget> Make()
    {
        auto dialog = std::make_unique<BranchPosCorrectionWidget>(kCorrectionBranch, host);
        camera->ClearCallLog();
        bus.messages.clear();
        return dialog;
    }

    BusRecorder bus;
};

TEST_F(PosCorrection, TurnsTheBranchImageOnBeforeBuildingAnything)
{
    QStringList panelCallsAtBroadcast;
    bus.onMessage = [&](int msg) {
        if (msg == NOTIFY_RUN_BASE_IMAGE)
            panelCallsAtBroadcast = uiXml->CallLog();
    };
    BranchPosCorrectionWidget dialog(kCorrectionBranch, host);
    EXPECT_EQ(camera->CallLog(),
              (QStringList{"GetStringNodeValue(IfmoduleExternAlgoRunImgName)",
                           "SetIntegerNodeValue(ExternAlgoRunMode, 1)",
                           "SetQStringNodeValue(ExternAlgoRunImgName, fixture_base.bmp)", "ClearRender()"}));
    EXPECT_EQ(bus.messages, QStringList{"29(true)"});
    EXPECT_TRUE(panelCallsAtBroadcast.isEmpty()) << "the panel comes after the camera is set";
    EXPECT_EQ(uiXml->CallLog().first(), "CreateParamWidget(6, dark)");
    EXPECT_NE(dialog.GetParamPanel(), nullptr);
    EXPECT_EQ(dialog.TitleLabel()->text(), "Fixture");
    EXPECT_EQ(dialog.parentWidget(), &window) << "it lies inside the window over the page";
    EXPECT_EQ(dialog.geometry(), QRect(30, 50, 700, 600));
    page->resize(640, 480);
    EXPECT_EQ(dialog.geometry(), QRect(30, 50, 640, 480));
}

TEST_F(PosCorrection, AFailedImageNameReadWritesAnEmptyName)
{
    camera->FailCall("GetStringNodeValue");
    BranchPosCorrectionWidget dialog(kCorrectionBranch, host);
    EXPECT_TRUE(camera->CallLog().contains("SetQStringNodeValue(ExternAlgoRunImgName, )"));
}

TEST_F(PosCorrection, TestRunsTheCurrentModuleAloneAndStopsBackToTheBaseImage)
{
    auto dialog = Make();
    ZEVCustomPushButton* test = dialog->TestButton();
    EXPECT_EQ(test->text(), "Test");

    QTest::mouseClick(test, Qt::LeftButton);
    EXPECT_EQ(GetCurrentModuleId(), kCorrectionBranch) << "the device's current module becomes the application's";
    EXPECT_EQ(bus.messages, (QStringList{"26", "33"}));
    EXPECT_EQ(test->text(), "Stop");
    EXPECT_FALSE(dialog->GetParamPanel()->isEnabled());
    EXPECT_FALSE(dialog->IsTestIdle());

    bus.messages.clear();
    QTest::mouseClick(test, Qt::LeftButton);
    EXPECT_EQ(bus.messages, QStringList{"29(null)"});
    EXPECT_EQ(test->text(), "Test");
    EXPECT_TRUE(dialog->GetParamPanel()->isEnabled());
    EXPECT_TRUE(dialog->IsTestIdle());
}

class PosCorrectionClose : public PosCorrection, public ::testing::WithParamInterface<int> {};

TEST_P(PosCorrectionClose, EveryWayOfClosingResetsTheCamera)
{
    auto dialog = Make();
    QTest::mouseClick(dialog->TestButton(), Qt::LeftButton);
    ASSERT_EQ(GetCurrentModuleId(), kCorrectionBranch);
    camera->ClearCallLog();
    bus.messages.clear();
    switch (GetParam()) {
    case 0: QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton); break;
    case 1: QTest::mouseClick(dialog->CloseMark(), Qt::LeftButton); break;
    case 2: emit dialog->SigTestStatus(true); break;
    default: dialog->close(); break;
    }
    EXPECT_EQ(camera->CallLog(), QStringList{"SetIntegerNodeValue(ExternAlgoRunMode, 0)"});
    EXPECT_EQ(GetCurrentModuleId(), -1);
    EXPECT_EQ(bus.messages, (QStringList{"26", "29(true)"}));
    EXPECT_TRUE(dialog->IsTestIdle());
    EXPECT_EQ(dialog->TestButton()->text(), "Test");
}

std::string WayName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"CloseButton", "CloseMark", "TestStatus", "Close"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Ways, PosCorrectionClose, ::testing::Values(0, 1, 2, 3), WayName);

TEST_F(PosCorrection, HandsThePanelsActionsToThePreviewRenumbered)
{
    PreviewCalls calls;
    PreviewCalls* user = &calls;
    auto dialog = Make();
    dialog->SetCallback(&RecordPreview, &user);
    const QList<QPair<int, int>> table = {{3, 1}, {4, 2}, {5, 3}, {11, 4}, {15, 5}, {13, 6},
                                          {10, 7}, {12, 8}, {6, 0}, {25, 0}};
    for (const auto& [panelAction, previewAction] : table) {
        calls = PreviewCalls();
        ASSERT_TRUE(uiXml->FireAction(dialog->GetParamPanel(), panelAction, SomeNode()));
        EXPECT_EQ(calls.codes, QList<int>{previewAction}) << "panel action " << panelAction;
        EXPECT_EQ(calls.nodes.value(0), SomeNode());
        EXPECT_EQ(calls.users.value(0), &user);
    }
    calls = PreviewCalls();
    uiXml->FireAction(dialog->GetParamPanel(), 11, nullptr);
    EXPECT_TRUE(calls.codes.isEmpty()) << "an action without a node reaches nothing";
}

TEST_F(PosCorrection, WithoutTheCameraNothingIsWrittenOrBuilt)
{
    TqLoControlManager::Instance()->ReleaseControlByID(kCameraId);
    BranchPosCorrectionWidget dialog(kCorrectionBranch, host);
    EXPECT_EQ(dialog.GetParamPanel(), nullptr);
    EXPECT_EQ(dialog.TestButton(), nullptr);
    EXPECT_TRUE(uiXml->CallLog().isEmpty());
    dialog.close();
    EXPECT_EQ(GetCurrentModuleId(), -2) << "closing leaves the application as it was";
}

TEST_F(PosCorrection, TheGoBetweenRunsOneDialogThatABusMessageCanClose)
{
    BranchBaseImgInstance* instance = BranchBaseImgInstance::GetInstance();
    PreviewCalls calls;
    PreviewCalls* user = &calls;
    instance->SetCallback(&RecordPreview, &user);
    ZEVCustomWidget* panelWhileOpen = nullptr;
    QTimer::singleShot(0, [&] {
        panelWhileOpen = instance->GetParamPanel();
        uiXml->FireAction(panelWhileOpen, 15, SomeNode());
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    });
    bus.onMessage = [&](int msg) {
        if (msg == NOTIFY_CAMERA_LOGGED_OUT)
            instance->CloseDialog();
    };
    instance->Open(kCorrectionBranch, host);
    EXPECT_NE(panelWhileOpen, nullptr);
    EXPECT_EQ(calls.codes, QList<int>{5}) << "the stored handler reaches the dialog";
    EXPECT_EQ(instance->GetParamPanel(), nullptr);
    EXPECT_EQ(instance->GetDialog(), nullptr);
    EXPECT_TRUE(camera->CallLog().contains("SetIntegerNodeValue(ExternAlgoRunMode, 0)"));
    EXPECT_TRUE(uiXml->CallLog().contains("DestroyParamWidget(panel6)"));
    instance->SetCallback(nullptr, nullptr);
}

} // namespace
} // namespace branchtest
