// The single-camera main window, offscreen, over the fake control plugin.
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <thread>

#include "AsyncOperateType.h"
#include "MainWindowFixture.h"
#include "SchemeListRefreshThread.h"
#include "SchemeEditWidget.h"
#include "SchemeManagerWidget.h"
#include "SchemeEditWidget.h"
#include "SchemeNameDialogs.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoCentralWindow.h"
#include "TqLoLabelEdit.h"
#include "TqLoLoginWindow.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPushButton.h"

namespace lotqr::test {
namespace {

struct GeometryCase {
    const char* name;
    QSize available;
    QRect expected;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

// The text of the application-wide loading dialog the login window's
// logouts show.
QString LoadingText()
{
    ZEVCustomLoadingDialog* loading = ZEVCustomLoadingDialog::loadingDialog(0);
    return loading ? loading->labelText() : QString();
}

class WindowGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(WindowGeometry, FollowsTheAvailableArea)
{
    const GeometryCase& c = GetParam();
    EXPECT_EQ(TqSmartCamClient::GeometryFor(c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rule, WindowGeometry,
    ::testing::Values(
        GeometryCase{"Small", {1280, 720}, QRect(QPoint(140, 18), QPoint(998, 684))},
        GeometryCase{"FullHd", {1920, 1080}, QRect(277, 156, 1367, 769)},
        GeometryCase{"ExactMinimum", {1366, 768}, QRect(0, 0, 1367, 769)},
        GeometryCase{"NarrowButTall", {1365, 1000}, QRect(QPoint(150, 25), QPoint(1064, 950))}),
    [](const auto& info) { return std::string(info.param.name); });

void ExpectToolsEnabled(TqSmartCamClient& window, bool enabled)
{
    for (int id : {0, 2, 3, 4})
        EXPECT_EQ(window.ToolButton(id)->isEnabled(), enabled) << "tool " << id;
    EXPECT_EQ(window.EditStrip()->isEnabled(), enabled);
    for (int id : {5, 6})
        EXPECT_TRUE(window.ToolButton(id)->isEnabled()) << "tool " << id;
}

TEST_F(MainWindowTest, ToolsFollowTheCameras)
{
    ExpectToolsEnabled(*window, false);
    EXPECT_FALSE(window->CameraCombo()->isEnabled());
    EXPECT_EQ(window->CameraCombo()->placeholderText(), "Not Connect Camera");
    EXPECT_TRUE(window->CentralWindow()->isHidden());

    Login(11);
    ExpectToolsEnabled(*window, true);
    EXPECT_TRUE(window->CameraCombo()->isEnabled());
    EXPECT_EQ(window->CameraCombo()->currentData().toInt(), 11);
    EXPECT_FALSE(window->CentralWindow()->isHidden());

    window->OnSigLogout(11);
    ExpectToolsEnabled(*window, false);
    EXPECT_EQ(window->CameraCombo()->count(), 0);
    EXPECT_EQ(window->CameraCombo()->placeholderText(), "Not Connect Camera");
    EXPECT_TRUE(window->CentralWindow()->isHidden());
    EXPECT_EQ(GetCurrentCameraId(), -1);
}

TEST_F(MainWindowTest, LanguageMenuChecksOneLanguage)
{
    QAction* english = window->LanguageAction(1);
    QAction* chinese = window->LanguageAction(2);
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(chinese->isChecked());

    chinese->trigger();
    EXPECT_EQ(TQRInterface::language(), "CH");
    EXPECT_FALSE(english->isChecked());
    EXPECT_TRUE(chinese->isChecked());

    // About leaves the checks alone.
    QAction* about = window->findChild<QAction*>("AboutAction");
    ASSERT_NE(about, nullptr);
    about->trigger();
    EXPECT_EQ(hook.last().className, "QAboutDlg");
    EXPECT_TRUE(chinese->isChecked());
    EXPECT_FALSE(english->isChecked());

    english->trigger();
    EXPECT_EQ(TQRInterface::language(), "ENG");
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(chinese->isChecked());
    EXPECT_EQ(window->ToolButton(0)->toolTip(), "Project");
}

// The manual of the chosen language opens; a missing one is named to the
// user instead of nothing happening.
TEST_F(MainWindowTest, UserManualOpensOrItsPathIsNamed)
{
    QTemporaryDir appDir;
    ASSERT_TRUE(appDir.isValid());
    lotqr::SetApplicationDirectory(appDir.path());
    const QString chinese = appDir.path() + "/doc/User_Manual_LOTQR_Chinese/index.html";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(chinese).path()));
    QFile page(chinese);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>LOTQR</body></html>");
    page.close();
    QTextBrowser opened; // stands in for the desktop's handler of local files
    QDesktopServices::setUrlHandler("file", &opened, "setSource");
    QAction* manual = window->findChild<QAction*>("UserManualAction");
    ASSERT_NE(manual, nullptr);

    manual->trigger(); // English: not there
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, "warning");
    EXPECT_TRUE(hook.last().text.contains(appDir.path() + "/doc/User_Manual_LOTQR_English/index.html"))
        << hook.last().text.toStdString();
    EXPECT_TRUE(opened.source().isEmpty());

    window->LanguageAction(2)->trigger();
    manual->trigger();
    EXPECT_EQ(hook.count(), 1);
    EXPECT_EQ(opened.source(), QUrl::fromLocalFile(chinese));

    // A desktop with no program for the page: the open fails and says so.
    QObject nobody;
    QDesktopServices::setUrlHandler("file", &nobody, "noSuchSlot");
    manual->trigger();
    ASSERT_EQ(hook.count(), 2);
    EXPECT_EQ(hook.last().kind, "warning");
    EXPECT_TRUE(hook.last().text.contains("could not be opened")) << hook.last().text.toStdString();
    EXPECT_TRUE(hook.last().text.contains(chinese)) << hook.last().text.toStdString();
    QDesktopServices::unsetUrlHandler("file");
    window->LanguageAction(1)->trigger();
}

TEST_F(MainWindowTest, ClosesAtOnceWithoutCameras)
{
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(hook.count(), 0);
}

TEST_F(MainWindowTest, ClosingWithTwoCamerasAsksAndLogsBothOut)
{
    Login(21);
    Login(22);
    window->show();

    hook.queueAnswer(2);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(hook.last().text, "Exit now?");
    EXPECT_EQ(TqLoControlManager::Instance()->GetControlIDs().size(), 2);
    EXPECT_TRUE(window->isVisible());

    hook.queueAnswer(1);
    EXPECT_FALSE(window->close()); // closes itself after the last logout
    EXPECT_EQ(LoadingText(), "Logging out all cameras...");
    ProcessEventsUntil([&] { return !window->isVisible(); });
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(TqLoControlManager::Instance()->GetControlIDs().isEmpty());
}

TEST_F(MainWindowTest, SecondLoginSwitchesBeforeItIsDone)
{
    FakeControl* first = Login(31);
    BusRecorder bus;
    Login(32);
    const int before = bus.messages.indexOf(NOTIFY_BEFORE_LOGIN_SWITCH);
    const int done = bus.messages.indexOf(NOTIFY_LOGIN_DONE);
    ASSERT_NE(before, -1);
    ASSERT_NE(done, -1);
    EXPECT_LT(before, done);
    EXPECT_EQ(window->CameraCombo()->count(), 2);
    EXPECT_EQ(window->CameraCombo()->currentData().toInt(), 32);
    EXPECT_EQ(GetCurrentCameraId(), 32);
    // The camera that stopped being current loses its event callback.
    EXPECT_TRUE(first->CallLog().contains("SetEventCallback(false)"));

    // Logging out the camera that is not current keeps the current one.
    bus.messages.clear();
    window->OnSigLogout(31);
    EXPECT_FALSE(bus.messages.contains(NOTIFY_CAMERA_LOGGED_OUT));
    EXPECT_EQ(GetCurrentCameraId(), 32);
    EXPECT_EQ(window->CameraCombo()->count(), 1);
}

TEST_F(MainWindowTest, DisconnectLogsTheCameraOutAsOffline)
{
    FakeControl* camera = Login(41);
    std::thread device([camera] { camera->FireException(0x8001); });
    device.join();
    ProcessEventsUntil([&] { return GetCurrentCameraId() == -1; });
    // The camera list of this fixture finds no cameras: the item text is empty.
    EXPECT_EQ(LoadingText(), " : the camera is offline.");
    EXPECT_EQ(GetCurrentCameraId(), -1);
    EXPECT_TRUE(TqLoControlManager::Instance()->GetControlIDs().isEmpty());
}

TEST_F(MainWindowTest, OtherExceptionsAreIgnored)
{
    FakeControl* camera = Login(42);
    camera->FireException(0x8002);
    QApplication::processEvents();
    EXPECT_EQ(GetCurrentCameraId(), 42);
}

struct SwitchCase {
    const char* name;
    std::vector<const char*> events;
    bool waitingShown;      // after the events
    int hints;              // success hints shown
    const char* errorText;  // or null
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SchemeSwitchEvents : public MainWindowTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SchemeSwitchEvents, FollowTheSequence)
{
    const SwitchCase& c = GetParam();
    FakeControl* camera = Login(51);
    hook.clear();
    std::thread device([&] {
        for (const char* event : c.events)
            camera->FireEvent(event);
    });
    device.join();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(ZEVCustomLoadingDialog::isLoading(), c.waitingShown);
    int hints = 0;
    QString error;
    for (const auto& record : hook.records()) {
        if (record.className == "ZEVCustomSaveDoneHintDlg")
            ++hints;
        if (record.kind == "error")
            error = record.text;
    }
    EXPECT_EQ(hints, c.hints);
    EXPECT_EQ(error, c.errorText ? QString(c.errorText) : QString());
    ZEVCustomLoadingDialog::hideLoading();
}

INSTANTIATE_TEST_SUITE_P(DISwitch, SchemeSwitchEvents,
    ::testing::Values(
        SwitchCase{"ResultWithoutStart", {"DISwitch_OK"}, false, 0, nullptr},
        SwitchCase{"StartTwice", {"DISwitch", "DISwitch"}, true, 0, nullptr},
        SwitchCase{"Success", {"DISwitch", "DISwitch_OK"}, false, 1, nullptr},
        SwitchCase{"Failure", {"DISwitch", "DISwitch_NG"}, false, 0, "Scheme Switch failed."},
        SwitchCase{"SecondResultIgnored", {"DISwitch", "DISwitch_OK", "DISwitch_OK"}, false, 1, nullptr},
        SwitchCase{"UnknownEvent", {"DISwitchSomething"}, false, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, EventsOfOtherCamerasAndInMultiCameraModeAreDropped)
{
    FakeControl* other = Login(52);
    FakeControl* current = Login(53);
    // The switch cleared the old camera's callback; a late event is dropped too.
    TqSmartCamClient::OnCameraEventCallBack(nullptr, 52, window.get());
    OXA_STRUCT_EVENT_INFO info{};
    std::strcpy(info.chEventName, "DISwitch");
    TqSmartCamClient::OnCameraEventCallBack(&info, 52, window.get());
    SetMultiCameraMode(1);
    current->FireEvent("DISwitch");
    SetMultiCameraMode(0);
    QApplication::processEvents();
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading());
    Q_UNUSED(other);
}

// Rename: the scheme on the camera is "Inspect" unless the case says it is unnamed.
struct RenameCase {
    const char* name;
    bool unnamed;
    QString typed;
    const char* error;     // box text, or null
    QString editorAfter;
    bool sentToCamera;
};

void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

class RenameScheme : public MainWindowTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameScheme, AcceptsOnlyNamesTheCameraTakes)
{
    const RenameCase& c = GetParam();
    FakeControl* camera = Login(61);
    if (c.unnamed)
        camera->SetResult("GetCurrentSolutionName", QStringLiteral("Untitled"));
    window->TurnToSchemeEditWidget(false);
    ASSERT_EQ(window->CurrentSchemeName(), c.unnamed ? "Untitled" : "Inspect");
    hook.clear();
    camera->ClearCallLog();

    window->OnBtnRename();
    EXPECT_TRUE(window->RenameButton()->isHidden());
    window->NameEditor()->SetText(c.typed);
    window->OnSigEditVisible(false);

    EXPECT_FALSE(window->RenameButton()->isHidden());
    if (c.error) {
        ASSERT_EQ(hook.count(), 1 + (c.sentToCamera ? 1 : 0));
        EXPECT_EQ(hook.records().first().text, c.error);
        EXPECT_EQ(hook.records().first().title, "Prompt");
    }
    EXPECT_EQ(window->NameEditor()->GetText(), c.editorAfter);
    EXPECT_EQ(camera->CallCount("RenameProject"), c.sentToCamera ? 1 : 0);
}

const QString k58Bytes = QString(58, QLatin1Char('a'));
const QString k59Bytes = QString(59, QLatin1Char('a'));
const QString k20Chinese = QString(20, QChar(0x4E2D)); // 60 bytes of UTF-8

INSTANTIATE_TEST_SUITE_P(Names, RenameScheme,
    ::testing::Values(
        RenameCase{"Valid", false, "Line_2", nullptr, "Line_2", true},
        RenameCase{"Exactly58Bytes", false, k58Bytes, nullptr, k58Bytes, true},
        RenameCase{"Over58Bytes", false, k59Bytes, "Project name size is larger than 58", "Inspect", false},
        RenameCase{"TwentyChineseCharacters", false, k20Chinese, "Project name size is larger than 58", "Inspect", false},
        RenameCase{"Space", false, "a b", "Project name is not supported by camera.", "Inspect", false},
        RenameCase{"Slash", false, "a/b", "Project name is not supported by camera.", "Inspect", false},
        RenameCase{"Empty", false, "", "Project name can't be empty", "Inspect", false},
        RenameCase{"Untitled", false, "Untitled", "Project name can't be named as Untitled", "Inspect", false},
        RenameCase{"SameName", false, "Inspect", nullptr, "Inspect", false},
        RenameCase{"UnnamedKeepsValidName", true, "Fresh", nullptr, "Fresh", false},
        RenameCase{"UnnamedTooLong", true, k59Bytes, "Project name size is larger than 58", "Untitled", false},
        RenameCase{"UnnamedUnsupported", true, "a b", "Project name is not supported by camera.", "Untitled", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The rename field by key events, as the operator types: it has the keys
// as soon as it opens, each time, and Return confirms the name without
// moving the wizard on.
TEST_F(MainWindowTest, TheRenameFieldTakesTheKeysAndReturnConfirmsTheName)
{
    FakeControl* camera = Login(63);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    window->TurnToSchemeEditWidget(false);
    SchemeEditWidget* wizard = window->CentralWindow()->EditPage();
    const int step = wizard->CurrentStep();
    wizard->NextButton()->setFocus(); // where a click on it leaves the focus
    camera->ClearCallLog();
    QWindow* keys = window->windowHandle();

    for (const char* name : {"Line_2", "Line_3"}) {
        SCOPED_TRACE(name);
        window->RenameButton()->click();
        EXPECT_EQ(window->focusWidget(), window->NameEditor()->Edit());
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        for (const char* c = name; *c; ++c)
            QTest::keyClick(keys, *c);
        QTest::keyClick(keys, Qt::Key_Return);
        EXPECT_EQ(window->NameEditor()->GetText(), name);
        EXPECT_FALSE(window->NameEditor()->IsEditVisible());
        EXPECT_EQ(wizard->CurrentStep(), step) << "Return moved the wizard";
        EXPECT_EQ(window->CentralWindow()->Pages()->currentWidget(), wizard);
    }
    EXPECT_EQ(camera->CallCount("RenameProject"), 2);
}

TEST_F(MainWindowTest, RefusedRenameShowsTheOldName)
{
    FakeControl* camera = Login(62);
    window->TurnToSchemeEditWidget(false);
    camera->FailCall("RenameProject");
    window->NameEditor()->SetText("Other");
    window->OnSigEditVisible(false);
    EXPECT_EQ(hook.last().text, "Renaming project failed.");
    EXPECT_EQ(window->NameEditor()->GetText(), "Inspect");
    EXPECT_EQ(window->CurrentSchemeName(), "Inspect");
}

TEST_F(MainWindowTest, CancelledNamingDialogSavesNothingAndStaysInTheWizard)
{
    FakeControl* camera = Login(71);
    camera->SetResult("GetCurrentSolutionName", QStringLiteral("Untitled"));
    window->TurnToSchemeEditWidget(false);
    ASSERT_EQ(window->NameEditor()->GetText(), "Untitled");
    BusRecorder bus;
    hook.queueAnswer(2); // the naming dialog
    window->OnSigRunScheme();
    EXPECT_EQ(hook.last().className, "SchemeNamingWidget");
    EXPECT_EQ(camera->CallCount("SaveProject"), 0);
    EXPECT_FALSE(bus.messages.contains(NOTIFY_RUN_PAGE_SHOWN));
    EXPECT_EQ(window->CentralWindow()->Pages()->currentWidget(), window->CentralWindow()->EditPage());
    EXPECT_EQ(window->NameEditor()->GetText(), "Untitled");
}

// Lets the operation thread run while the progress dialog is "shown".
void AnswerProgressByWaiting(ZEVCustomModalHook& hook, TqSmartCamClient& window)
{
    hook.setDialogHandler([&window](ZEVCustomMainWindow* dialog) {
        if (!qobject_cast<TqLoProgressWidget*>(dialog))
            return 1;
        ProcessEventsUntil([&] { return window.AsyncThread()->isFinished(); }, 10000);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return 1;
    });
}

TEST_F(MainWindowTest, SaveCountsOnlyWhatTheCameraConfirmed)
{
    FakeControl* camera = Login(72);
    window->TurnToSchemeEditWidget(false);
    camera->SetIntNode("LoPushRate", 100);
    camera->SetIntNode("LoProjErrorCode", 0);
    AnswerProgressByWaiting(hook, *window);

    window->NameEditor()->SetText("Renamed");
    camera->SetIntNode("LoPushState", 1);
    EXPECT_FALSE(window->OnBtnSave());
    EXPECT_EQ(hook.last().text, "Unknown error.");
    EXPECT_EQ(window->CurrentSchemeName(), "Inspect");
    EXPECT_EQ(window->NameEditor()->GetText(), "Inspect");

    window->NameEditor()->SetText("Inspect");
    camera->SetIntNode("LoPushState", 0);
    EXPECT_TRUE(window->OnBtnSave());
    EXPECT_TRUE(camera->CallLog().contains("SaveProject(Inspect, ptr)") || camera->CallCount("SaveProject") == 2);
    EXPECT_EQ(window->CurrentSchemeName(), "Inspect");
}

// The tool bar's project button refreshes the scheme page and opens it; the
// name dialogs then check against the names the page shows.
TEST_F(MainWindowTest, TheProjectButtonOpensTheRefreshedSchemePage)
{
    FakeControl* camera = Login(74);
    camera->SetDeviceFile("GetProjectList", R"({"status":"Success","data":[{"Name":"Inspect"},{"Name":"Other"}]})");
    QStringList shown;
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        if (auto* page = qobject_cast<SchemeManagerWidget*>(dialog)) {
            page->RefreshThread()->wait(5000);
            ProcessEventsUntil([&] { return page->GetSchemeNames().size() == 2; });
            shown = page->GetSchemeNames();
            return 0;
        }
        return dialog->cOnOKClicked(), dialog->result();
    });
    window->ToolButton(TqSmartCamClient::TOOL_PROJECT)->click();
    EXPECT_EQ(shown, (QStringList{"Inspect", "Other"}));

    window->TurnToSchemeEditWidget(false);
    hook.setDialogHandler([](ZEVCustomMainWindow* dialog) {
        if (auto* saveAs = qobject_cast<SchemeSaveAsWidget*>(dialog))
            saveAs->NameEdit()->setText("Other");
        dialog->cOnOKClicked();
        return dialog->result();
    });
    window->OnBtnSaveAs();
    EXPECT_EQ(hook.last().text, "Project name already exists.");
    EXPECT_EQ(camera->CallCount("SaveProjectAs"), 0);
}

TEST_F(MainWindowTest, RefusedSaveIsReported)
{
    FakeControl* camera = Login(73);
    window->TurnToSchemeEditWidget(false);
    camera->FailCall("SaveProject");
    EXPECT_FALSE(window->OnBtnSave());
    EXPECT_EQ(hook.last().text, "Saving project failed.");
}

} // namespace
} // namespace lotqr::test
