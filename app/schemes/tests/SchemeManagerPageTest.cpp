// The scheme manager page against the scripted camera: what each card
// request and button starts on the camera, how each operation's end is
// answered, the page of a multi-camera cell, and a logout at any moment.
#include <QSignalSpy>
#include <QTimer>

#include "AsyncOperateType.h"
#include "PageDialogAnswers.h"
#include "ListenRegistry.h"
#include "SchemeExhibitWidget.h"
#include "SchemeFakeFixture.h"
#include "SchemeListRefreshThread.h"
#include "SchemeListWidget.h"
#include "SchemeManagerWidget.h"
#include "SchemeNameDialogs.h"
#include "SchemeSwitchCfgWidget.h"
#include "SwitchLineCfgRefreshThread.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevToolsDialogs.h"

namespace lotqr::test {
namespace {

class SchemePageTest : public SchemeFakeTest {
protected:
    void SetUp() override
    {
        SchemeFakeTest::SetUp();
        camera->SetIntNode("LoPushRate", 100);
        camera->SetIntNode("LoProjErrorCode", 0);
        camera->SetResult("GetCurrentSolutionName", "A");
        camera->SetDeviceFile("GetProjectList", ProjectList({{"A"}, {"B"}}));
        page = std::make_unique<SchemeManagerWidget>(-1, 0);
        TqLoAsyncOperateThread::Timing fast;
        fast.pollIntervalMs = 5;
        fast.completionWaitMs = 5;
        page->AsyncThread()->SetTiming(fast);
        AnswerPageDialogs(hook, page, onDialog);
        Refresh();
        page->show();
    }
    void TearDown() override
    {
        TQRInterface::setFileDialogAnswer(nullptr);
        page.reset();
        SchemeFakeTest::TearDown();
    }
    void Refresh()
    {
        ASSERT_TRUE(page->StartRefreshThread());
        ASSERT_TRUE(page->RefreshThread()->wait(5000));
        Settle();
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& r : hook.records())
            texts << r.text;
        return texts;
    }

    std::unique_ptr<SchemeManagerWidget> page;
    std::function<int(ZEVCustomMainWindow*)> onDialog;
};

TEST_F(SchemePageTest, ARefreshFillsTheCardsAndMarksTheCurrentScheme)
{
    EXPECT_EQ(page->GetSchemeNames(), (QStringList{"A", "B"}));
    EXPECT_FALSE(page->SchemeList()->Card("A")->SwitchButton()->isEnabled());
    QSignalSpy refresh(page.get(), &SchemeManagerWidget::SigUpdateScheme);
    page->RefreshButton()->click();
    EXPECT_EQ(refresh.size(), 1);
}

struct ImportCase {
    const char* name;
    const char* path;
    bool imported;
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class ImportEndings : public SchemePageTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportEndings, OnlySchemeFilesAreImported)
{
    const ImportCase& c = GetParam();
    TQRInterface::FileDialogRequest asked{};
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest& r) {
        asked = r;
        return QString::fromUtf8(c.path);
    });
    page->ImportButton()->click();
    ProcessEventsUntil([&] { return !page->FileThread()->isRunning() && !page->AsyncThread()->isRunning(); });
    EXPECT_EQ(asked.caption, "Select Project File");
    EXPECT_EQ(asked.filter, "Project File(*.losln *.zip)");
    EXPECT_EQ(camera->CallCount("ImportSolution"), c.imported ? 1 : 0);
    for (const auto& r : hook.records())
        EXPECT_EQ(r.kind, "dialog") << "no message either way: " << r.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, ImportEndings,
    ::testing::Values(ImportCase{"Losln", "/tmp/line.losln", true}, ImportCase{"Zip", "/tmp/line.zip", true},
                      ImportCase{"UpperCase", "/tmp/line.LOSLN", false}, ImportCase{"UpperZip", "/tmp/l.ZIP", false},
                      ImportCase{"Other", "/tmp/line.txt", false}, ImportCase{"Cancelled", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchemePageTest, AnImportRunsTheFileJobThenTheCamerasImportThenARefresh)
{
    TQRInterface::setFileDialogAnswer([](const auto&) { return QStringLiteral("/tmp/line.losln"); });
    const int listsBefore = camera->CallCount("GetProjectList");
    page->ImportButton()->click();
    ProcessEventsUntil([&] { return camera->CallCount("GetProjectList") > listsBefore; });
    EXPECT_TRUE(camera->CallLog().contains("ImportSolution(/tmp/line.losln)"));
    EXPECT_EQ(page->AsyncThread()->OperateType(), ASYNC_OP_IMPORT_LOHEME);

    camera->FailCall("ImportSolution");
    page->ImportButton()->click();
    ProcessEventsUntil([&] { return hook.count() > 0; });
    EXPECT_EQ(hook.last().text, "Importing project file failed.");
}

TEST_F(SchemePageTest, AnExportProposesASafeNameAndReportsWhereItWent)
{
    camera->SetResult("GetSolutionFileSize", 1234);
    page->OnExportScheme("a/b"); // cancelled
    EXPECT_EQ(hook.last().kind, "getSaveFileName");
    EXPECT_EQ(hook.last().text, "a_b");
    EXPECT_EQ(hook.last().detail, "Project File(*.losln)");
    EXPECT_EQ(camera->CallCount("ExportSolution"), 0);

    hook.queueFileAnswer("/tmp/out/a.losln");
    page->OnExportScheme("a/b");
    ProcessEventsUntil([&] { return hook.last().kind == "saveDoneHint" || hook.last().kind == "error"; });
    EXPECT_TRUE(camera->CallLog().contains("ExportSolution(a/b, /tmp/out/a.losln, 1234)"));
    EXPECT_EQ(hook.last().className, "ZEVCustomSaveDoneHintDlg");

    camera->FailCall("ExportSolution");
    hook.queueFileAnswer("/tmp/out/a.losln");
    page->OnExportScheme("a/b");
    ProcessEventsUntil([&] { return hook.last().kind == "error"; });
    EXPECT_EQ(hook.last().text, "Exporting failed.");
}

TEST_F(SchemePageTest, CreateStopsTheRunStartsTheOperationAndHidesThePage)
{
    BusRecorder bus;
    QSignalSpy created(page.get(), &SchemeManagerWidget::SigCreateScheme);
    camera->FailCall("CreateProject", FakeControl::kDefaultFailure, 1);
    page->CreateButton()->click();
    EXPECT_EQ(hook.last().text, "Creating project failed.");
    EXPECT_TRUE(page->isVisible());
    page->CreateButton()->click();
    EXPECT_EQ(created.size(), 1);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(camera->CallCount("UpdateModuleList"), 1);
    EXPECT_EQ(bus.messages.count(NOTIFY_STOP_FOR_DEVICE_OPERATION), 2);
}

struct EndCase {
    const char* name;
    int type;
    bool ok;
    const char* text;
    const char* shown;       // the error box, or null
    int switchSignals;
    int createSignals;
    int runInfoSignals;
    bool refreshes;
    bool hides;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class OperationEnds : public SchemePageTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OperationEnds, AreAnsweredByType)
{
    const EndCase& c = GetParam();
    QSignalSpy switched(page.get(), &SchemeManagerWidget::SigSwitchScheme);
    QSignalSpy created(page.get(), &SchemeManagerWidget::SigCreateScheme);
    QSignalSpy runInfo(page.get(), &SchemeManagerWidget::SigUpdateRunInfo);
    const int lists = camera->CallCount("GetProjectList");
    page->OnSigEndAsyncOperate(c.type, QString::fromUtf8(c.text), c.ok);
    page->RefreshThread()->wait(5000);
    Settle();
    if (c.shown) {
        EXPECT_EQ(hook.last().kind, "error");
        EXPECT_EQ(hook.last().text, c.shown);
    } else {
        EXPECT_EQ(hook.count(), 0);
    }
    EXPECT_EQ(switched.size(), c.switchSignals);
    EXPECT_EQ(created.size(), c.createSignals);
    EXPECT_EQ(runInfo.size(), c.runInfoSignals);
    EXPECT_EQ(camera->CallCount("GetProjectList") > lists, c.refreshes);
    EXPECT_EQ(page->isVisible(), !c.hides);
}

INSTANTIATE_TEST_SUITE_P(Table, OperationEnds,
    ::testing::Values(
        EndCase{"SwitchDone", ASYNC_OP_SWITCH_LOHEME, true, "Executed.", nullptr, 1, 0, 0, false, false},
        EndCase{"SwitchFailed", ASYNC_OP_SWITCH_LOHEME, false, "Busy", "Busy", 0, 0, 0, false, false},
        EndCase{"SwitchAndBackFailed", ASYNC_OP_SWITCH_LOHEME, false, "Switch Project Failed And Back Failed",
                "Switch Project Failed And Back Failed", 1, 0, 0, true, false},
        EndCase{"CreateDone", ASYNC_OP_CREATE_LOHEME, true, "Executed.", nullptr, 0, 1, 0, false, true},
        EndCase{"CreateFailed", ASYNC_OP_CREATE_LOHEME, false, "Full", "Full", 0, 0, 0, false, false},
        EndCase{"ImportDone", ASYNC_OP_IMPORT_LOHEME, true, "Executed.", nullptr, 0, 0, 0, true, false},
        EndCase{"ImportFailed", ASYNC_OP_IMPORT_LOHEME, false, "x", "Importing project failed.", 0, 0, 0, false,
                false},
        EndCase{"CopyDone", ASYNC_OP_COPY_LOHEME, true, "Executed.", nullptr, 0, 0, 1, true, false},
        EndCase{"CopyFailed", ASYNC_OP_COPY_LOHEME, false, "Taken", "Taken", 0, 0, 0, false, false},
        EndCase{"Other", ASYNC_OP_SAVE_LOHEME, false, "x", nullptr, 0, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchemePageTest, ACardSwitchLoadsMarksTheTargetAndHidesThePage)
{
    BusRecorder bus;
    QSignalSpy switched(page.get(), &SchemeManagerWidget::SigSwitchScheme);
    page->SchemeList()->Card("B")->SwitchButton()->click();
    EXPECT_TRUE(camera->CallLog().contains("LoadProject(B)"));
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_LOHEME_SWITCH_STARTED});
    EXPECT_EQ(bus.cameraIds, QList<int>{-1});
    ASSERT_EQ(switched.size(), 1);
    EXPECT_FALSE(switched[0][0].toBool());
    EXPECT_FALSE(page->SchemeList()->Card("B")->SwitchButton()->isEnabled());
    EXPECT_TRUE(page->SchemeList()->Card("A")->SwitchButton()->isEnabled());
    EXPECT_FALSE(page->isVisible());

    // Hidden even when the camera refuses at once.
    page->show();
    camera->FailCall("LoadProject");
    page->SchemeList()->Card("A")->SwitchButton()->click();
    EXPECT_EQ(hook.last().text, "Switching project failed.");
    EXPECT_FALSE(page->isVisible());
}

TEST_F(SchemePageTest, EditingTheCurrentSchemeAsksNothingAndCallsNothing)
{
    QSignalSpy edits(page.get(), &SchemeManagerWidget::SigEditScheme);
    camera->ClearCallLog();
    page->SchemeList()->Card("A")->IconButtons().at(0)->click();
    EXPECT_EQ(edits.size(), 1);
    EXPECT_EQ(hook.count(), 0);
    EXPECT_TRUE(camera->CallLog().isEmpty());
    EXPECT_FALSE(page->isVisible());
}

TEST_F(SchemePageTest, EditingAnotherSchemeAsksThenSwitchesForEditing)
{
    QSignalSpy switched(page.get(), &SchemeManagerWidget::SigSwitchScheme);
    hook.queueAnswer(2);
    page->SchemeList()->Card("B")->IconButtons().at(0)->click();
    EXPECT_EQ(hook.last().kind, "information");
    EXPECT_EQ(hook.last().text, "Switch to the project and edit it?");
    EXPECT_EQ(camera->CallCount("LoadProject"), 0);
    EXPECT_TRUE(page->isVisible());

    page->SchemeList()->Card("B")->IconButtons().at(0)->click();
    ASSERT_EQ(switched.size(), 1);
    EXPECT_TRUE(switched[0][0].toBool());
    EXPECT_FALSE(page->isVisible());

    // A later card switch clears the wish to edit.
    page->show();
    page->SchemeList()->Card("A")->SwitchButton()->click();
    ASSERT_EQ(switched.size(), 2);
    EXPECT_FALSE(switched[1][0].toBool());
}

TEST_F(SchemePageTest, ACopyRunsInsideItsDialogAndRefreshes)
{
    QSignalSpy runInfo(page.get(), &SchemeManagerWidget::SigUpdateRunInfo);
    bool dialogOpenDuringCopy = false;
    camera->SetCallHook("CopyProject", [&] { dialogOpenDuringCopy = page->OpenCopyDialog() != nullptr; });
    page->SchemeList()->Card("B")->IconButtons().at(1)->click();
    EXPECT_TRUE(camera->CallLog().contains("CopyProject(B, B_Copy)"));
    EXPECT_TRUE(dialogOpenDuringCopy);
    EXPECT_EQ(page->OpenCopyDialog(), nullptr);
    EXPECT_GE(runInfo.size(), 1);

    camera->FailCall("CopyProject");
    page->SchemeList()->Card("B")->IconButtons().at(1)->click();
    EXPECT_TRUE(Texts().contains("Copying project failed."));
}

TEST_F(SchemePageTest, SwitchingSettingsReachTheCard)
{
    camera->SetEnumEntries("SolutionSwitchMode", {{"DISwitch", 2}, {"CommSwitch", 1}, {"Off", 0}});
    camera->SetDeviceFile("GetDISwitchSrcList", R"(["DI0","DI1"])");
    onDialog = [](ZEVCustomMainWindow* dialog) {
        auto* settings = qobject_cast<SchemeSwitchCfgWidget*>(dialog);
        if (settings) {
            settings->LineThread()->wait(5000);
            ProcessEventsUntil([&] { return settings->SourceBox()->count() > 0; });
        }
        dialog->cOnOKClicked();
        return dialog->result();
    };
    page->SchemeList()->Card("B")->TriggerSettingButton()->click();
    EXPECT_TRUE(page->SchemeList()->Card("B")->TriggerSettingButton()->toolTip().contains("Auto-Switch: Off"));
    EXPECT_EQ(page->OpenSwitchDialog(), nullptr);
    EXPECT_TRUE(camera->CallLog().contains("SwitchSolutionParam(B)"));
}

TEST_F(SchemePageTest, AMultiCameraPageOffersOnlyRefreshAndSwitching)
{
    SchemeManagerWidget multi(kCameraId, 1);
    multi.show();
    EXPECT_FALSE(multi.CreateButton()->isVisible());
    EXPECT_FALSE(multi.ImportButton()->isVisible());
    EXPECT_TRUE(multi.RefreshButton()->isVisible());
    multi.StartRefreshThread();
    multi.RefreshThread()->wait(5000);
    Settle();
    ASSERT_NE(multi.SchemeList()->Card("B"), nullptr);
    EXPECT_FALSE(multi.SchemeList()->Card("B")->IconButtons().at(0)->isVisible());
}

TEST_F(SchemePageTest, ALogoutClosesThePageAndItsOpenDialog)
{
    camera->SetEnumEntries("SolutionSwitchMode", {{"Off", 0}});
    QPointer<SchemeSwitchCfgWidget> seen;
    onDialog = [&](ZEVCustomMainWindow* dialog) {
        seen = qobject_cast<SchemeSwitchCfgWidget*>(dialog);
        EXPECT_EQ(page->OpenSwitchDialog(), seen.data());
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
        return dialog->result();
    };
    page->SchemeList()->Card("B")->TriggerSettingButton()->click();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(page->OpenSwitchDialog(), nullptr);
    FlushDeletes();
    EXPECT_TRUE(seen.isNull()) << "closed and deleted later";
}

TEST_F(SchemePageTest, ALogoutDuringACopyClosesTheDialogOnlyAfterTheCopy)
{
    QPointer<SchemeCopyWidget> copyDialog;
    bool aliveAfterCopy = false;
    camera->SetCallHook("CopyProject", [&] {
        copyDialog = page->OpenCopyDialog();
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
        // Events of the logout, as a nested loop would deliver them.
        FlushDeletes();
        aliveAfterCopy = !copyDialog.isNull();
    });
    page->SchemeList()->Card("B")->IconButtons().at(1)->click();
    EXPECT_TRUE(aliveAfterCopy) << "not deleted while its OK handling runs";
    EXPECT_FALSE(page->isVisible());
    FlushDeletes();
    EXPECT_TRUE(copyDialog.isNull());
}

} // namespace
} // namespace lotqr::test
