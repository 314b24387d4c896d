// The tool edit dialog over a scripted control object and the fake UI-XML
// plugin: what reaches the host for each panel action and each way of
// closing, the test run, renaming, the branch image settings, the
// calibration tool's Execute, and how it follows the host widget.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "ToolBoxTestSupport.h"
#include "TqLoLabelEdit.h"
#include "TqLoToolBoxInterface.h"
#include "TqLoToolEditDialog.h"
#include "UiXmlPlugin.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/FakeControl.h"
#include "lotqr/testsupport/FakeParseUIXml.h"

using lotqr::test::FakeParseUIXml;
using toolboxtest::Module;

namespace {

struct HostActions {
    QList<int> codes;
    QList<TqLoParseUIXml::Node*> nodes;
};

void Record(int action, TqLoParseUIXml::Node* node, void* user)
{
    auto* host = static_cast<HostActions*>(user);
    host->codes << action;
    host->nodes << node;
}

TqLoParseUIXml::Node* SomeNode()
{
    static int anchor = 0;
    return reinterpret_cast<TqLoParseUIXml::Node*>(&anchor);
}

class ToolEditDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        TqLoToolBox::SetUiXmlApplicationDir(lotqr::test::FakeUiXmlAppDir());
        control.SetAbilities(2, {toolboxtest::Ability("blobcount", "Count", "Presence"),
                                 toolboxtest::Ability("ifmodule", "Logic", ""),
                                 toolboxtest::Ability("matchcalib", "Calibration", "")});
        const QList<TqLoControlInterface::Module> modules = {
            Module(1, "blobcount", "Blob count"), Module(2, "ifmodule", "Branch", {Module(3, "edgefind")}),
            Module(5, "matchcalib", "Match calibration")};
        control.SetModules(modules);
        control.SetClassfyModules(2, modules);
        control.SetStringNode("IfmoduleExternAlgoRunImgName", "branch_base.bmp");
        box.SetControl(&control);
        box.SetActionCallback(&Record, &host);

        window.resize(1000, 700);
        page = new QWidget(&window);
        page->setGeometry(40, 60, 600, 500);
        window.show();
        uiXml()->ClearCallLog();
        control.ClearCallLog();
    }

    void TearDown() override
    {
        box.CloseToolEditDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TqLoToolBox::SetUiXmlApplicationDir(QString());
    }

    // Loaded by the first dialog; the same instance afterwards.
    static FakeParseUIXml* uiXml()
    {
        TqLoToolBox::LoadUiXmlPlugin();
        return FakeParseUIXml::Current();
    }

    TqLoToolEditDialog* Open(int moduleId, bool saveMode = false)
    {
        auto* dialog = qobject_cast<TqLoToolEditDialog*>(box.OpenToolEditDialog(qint16(moduleId), saveMode, false, page));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    static void Click(QPushButton* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    lotqr::test::FakeControl control;
    TqLoToolBoxInterface box;
    HostActions host;
    ZEVCustomMainWindow window;
    QWidget* page = nullptr;
};

TEST_F(ToolEditDialog, PassesOnTheHostsPanelActionsRenumbered)
{
    TqLoToolEditDialog* dialog = Open(1);
    ASSERT_NE(box.GetEditParamWidget(), nullptr);
    EXPECT_EQ(box.GetEditModuleID(), 1);
    EXPECT_EQ(uiXml()->CallLog().first(), "CreateParamWidget(1, dark)");

    const QList<QPair<int, int>> table = {{4, 17}, {8, 12}, {9, 13}, {10, 4}, {11, 1}, {12, 5},
                                          {13, 3}, {15, 2}, {24, 9}, {25, 10}, {26, 11}, {40, 20}};
    for (const auto& [panelAction, hostAction] : table) {
        host = HostActions();
        ASSERT_TRUE(uiXml()->FireAction(dialog->findChild<ZEVCustomWidget*>("FakeParamPanel"), panelAction, SomeNode()));
        EXPECT_EQ(host.codes, QList<int>{hostAction}) << "panel action " << panelAction;
        EXPECT_EQ(host.nodes.value(0), SomeNode());
    }
    host = HostActions();
    for (int dropped : {3, 5, 6, 7, 14, 39, 41})
        uiXml()->FireAction(qobject_cast<ZEVCustomWidget*>(box.GetEditParamWidget()), dropped, SomeNode());
    EXPECT_TRUE(host.codes.isEmpty());
}

struct CloseCase {
    bool saveMode;
    bool testRunning;
    QList<int> expected;
};

class ToolEditDialogClose : public ToolEditDialog, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ToolEditDialogClose, SendsTheClosingSequence)
{
    const CloseCase c = GetParam();
    TqLoToolEditDialog* dialog = Open(1, c.saveMode);
    EXPECT_EQ(dialog->CloseButton()->isVisibleTo(dialog), !c.saveMode);
    EXPECT_EQ(dialog->SaveButton()->isVisibleTo(dialog), c.saveMode);
    if (c.testRunning)
        Click(dialog->TestRunButton());
    host = HostActions();
    QPointer<TqLoToolEditDialog> alive(dialog);
    Click(c.saveMode ? dialog->SaveButton() : dialog->CloseButton());
    EXPECT_EQ(host.codes, c.expected);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "a closed dialog deletes itself";
    EXPECT_EQ(box.GetEditModuleID(), -1);
    EXPECT_TRUE(uiXml()->CallLog().contains("DestroyParamWidget(panel1)"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ToolEditDialogClose,
                         ::testing::Values(CloseCase{false, false, {10, 5, 13, 14}},
                                           CloseCase{false, true, {10, 5, 13, 8, 14}},
                                           CloseCase{true, false, {19, 10, 5, 13, 6, 14}},
                                           CloseCase{true, true, {19, 10, 5, 13, 6, 14}}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.saveMode ? "Save" : "Close") +
                                    (info.param.testRunning ? "WhileTesting" : "Idle");
                         });

TEST_F(ToolEditDialog, TheHostsCloseDropsThePanelWithoutTheClosingSteps)
{
    Open(3);
    control.ClearCallLog();
    host = HostActions();
    box.CloseToolEditDialog();
    EXPECT_EQ(host.codes, (QList<int>{10, 5}));
    EXPECT_EQ(box.GetEditModuleID(), -1);
    EXPECT_EQ(box.GetEditParamWidget(), nullptr);
    EXPECT_EQ(control.CallCount("SetIntegerNodeValue"), 0) << "no close, so the branch image mode stays";
}

TEST_F(ToolEditDialog, TestRunStartsAndStopsWithTheExecuteButtonDisabledMeanwhile)
{
    TqLoToolEditDialog* dialog = Open(5);
    ASSERT_NE(dialog->ExecuteButton(), nullptr);
    ZEVCustomWidget* panel = qobject_cast<ZEVCustomWidget*>(dialog->GetParamWidget());
    control.ClearCallLog();

    Click(dialog->TestRunButton());
    EXPECT_EQ(host.codes, (QList<int>{7, 10}));
    EXPECT_EQ(control.CallLog(), QStringList{"SetCurrentModule(5)"});
    EXPECT_FALSE(dialog->ExecuteButton()->isEnabled());
    EXPECT_TRUE(uiXml()->IsRunning(panel));
    EXPECT_EQ(dialog->TestRunButton()->text(), "Stop Running");

    Click(dialog->TestRunButton());
    EXPECT_EQ(host.codes, (QList<int>{7, 10, 8}));
    EXPECT_TRUE(dialog->ExecuteButton()->isEnabled());
    EXPECT_FALSE(uiXml()->IsRunning(panel));
    EXPECT_EQ(dialog->TestRunButton()->text(), "Test Running");
}

TEST_F(ToolEditDialog, WithoutACallbackTheTestRunOnlyFlipsItsState)
{
    box.SetActionCallback(nullptr, nullptr);
    TqLoToolEditDialog* dialog = Open(1);
    control.ClearCallLog();
    Click(dialog->TestRunButton());
    EXPECT_TRUE(dialog->IsTestRunning());
    EXPECT_TRUE(control.CallLog().isEmpty());
    EXPECT_FALSE(uiXml()->CallLog().join(' ').contains("SetRunningState"));
}

TEST_F(ToolEditDialog, TheCalibrationToolExecutesOnItsModule)
{
    TqLoToolEditDialog* dialog = Open(5);
    // Test run, Execute, Close from left to right.
    const auto x = [dialog](QWidget* w) { return w->mapTo(dialog, QPoint(0, 0)).x(); };
    EXPECT_LT(x(dialog->TestRunButton()), x(dialog->ExecuteButton()));
    EXPECT_LT(x(dialog->ExecuteButton()), x(dialog->CloseButton()));
    EXPECT_EQ(dialog->ExecuteButton()->text(), "Execute");

    control.ClearCallLog();
    Click(dialog->ExecuteButton());
    EXPECT_EQ(control.CallLog(), QStringList{"SetCurrentModule(5)"});
    EXPECT_EQ(host.codes, QList<int>{18});

    EXPECT_EQ(Open(1)->ExecuteButton(), nullptr) << "other tools have no Execute button";
}

TEST_F(ToolEditDialog, RenamesOnlyAChangedNameCutToSixtyThreeBytes)
{
    TqLoToolEditDialog* dialog = Open(1);
    TqLoLabelEdit* label = dialog->NameLabel();
    EXPECT_EQ(label->GetText(), "Blob count");
    control.ClearCallLog();

    label->SetEditVisible(true);
    label->OnEditFinished();
    EXPECT_EQ(control.CallCount("SetModuleCustomName"), 0) << "an unchanged name is not written";

    // 30 ideographs are 90 bytes: 21 of them fit.
    const QString longName = QString(30, QChar(0x68C0));
    label->SetEditVisible(true);
    label->Edit()->setText(longName);
    label->OnEditFinished();
    EXPECT_EQ(control.CallLog(), QStringList{"SetModuleCustomName(1, " + QString(21, QChar(0x68C0)) + ")"});
    EXPECT_EQ(label->GetText(), QString(21, QChar(0x68C0)));

    control.FailCall("SetModuleCustomName");
    label->SetEditVisible(true);
    label->Edit()->setText("Refused");
    label->OnEditFinished();
    EXPECT_EQ(label->GetText(), QString(21, QChar(0x68C0))) << "a refused name gives way to the previous one";
}

// The device calls of a test, without the lookups that send nothing.
QStringList DeviceCalls(const lotqr::test::FakeControl& control)
{
    return control.CallLog().filter(QRegularExpression("^(?!FindModuleByID)"));
}

TEST_F(ToolEditDialog, ABranchToolRunsOnTheBranchImageWhileEdited)
{
    TqLoToolEditDialog* dialog = Open(3);
    EXPECT_EQ(DeviceCalls(control),
              (QStringList{"SetCurrentModule(2)", "GetStringNodeValue(IfmoduleExternAlgoRunImgName)",
                           "SetIntegerNodeValue(ExternAlgoRunMode, 1)",
                           "SetQStringNodeValue(ExternAlgoRunImgName, branch_base.bmp)", "ClearRender()",
                           "SetCurrentModule(3)"}));
    control.ClearCallLog();
    dialog->close();
    EXPECT_EQ(DeviceCalls(control), QStringList{"SetIntegerNodeValue(ExternAlgoRunMode, 0)"});

    control.ClearCallLog();
    Open(1)->close();
    EXPECT_TRUE(DeviceCalls(control).isEmpty()) << "a top-level tool leaves the image mode alone";
}

TEST_F(ToolEditDialog, FollowsTheHostWidgetWithTheCodeWindowBesideIt)
{
    uiXml()->SetWithCodeWindow(true);
    TqLoToolEditDialog* dialog = Open(1);
    uiXml()->SetWithCodeWindow(false);
    ASSERT_NE(dialog->CodeWindow(), nullptr);
    EXPECT_EQ(dialog->parentWidget(), &window) << "it lies inside the host's window";
    EXPECT_EQ(dialog->geometry(), QRect(40, 60, 600, 500));
    EXPECT_EQ(dialog->CodeWindow()->parentWidget(), &window);
    EXPECT_EQ(dialog->CodeWindow()->geometry(), QRect(640, 60, 360, 500));

    page->resize(500, 400);
    EXPECT_EQ(dialog->geometry(), QRect(40, 60, 500, 400));
    EXPECT_EQ(dialog->CodeWindow()->geometry(), QRect(540, 60, 460, 400));
    page->move(10, 10);
    EXPECT_EQ(dialog->geometry(), QRect(40, 60, 500, 400)) << "a move alone does not follow";
}

TEST_F(ToolEditDialog, WithoutTheUiXmlPluginThereIsNoPanelButTheHostCanClose)
{
    TqLoToolBox::SetUiXmlApplicationDir(QStringLiteral("/nonexistent"));
    TqLoToolEditDialog* dialog = Open(1);
    EXPECT_EQ(dialog->GetParamWidget(), nullptr);
    EXPECT_EQ(dialog->NameLabel(), nullptr);
    box.CloseToolEditDialog();
    EXPECT_EQ(box.GetEditModuleID(), -1);
}

TEST_F(ToolEditDialog, OpensNothingWithoutAControl)
{
    TqLoToolBoxInterface fresh;
    EXPECT_EQ(fresh.OpenToolEditDialog(1, false, false, page), nullptr);
    EXPECT_EQ(fresh.GetEditModuleID(), -1);
}

} // namespace
