// Saving the running camera's result pictures from the title bar: the
// Save Image button against the recording tool's state, the drop-down, the
// folder dialog and the progress dialog.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "CSaveImageInfoDlg.h"
#include "CSaveImagePath.h"
#include "CSaveSettingButton.h"
#include "DrawZoomShapeWidget.h"
#include "PluginLoader.h"
#include "QLocalCfg.h"
#include "QPrevTitleBar.h"
#include "TmLoRenderWidget.h"
#include "RunPageFixture.h"
#include "TqLoControlManager.h"
#include "ZEVCustomFolderSelectWidget.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::test {
namespace {

const QString kNormal = QStringLiteral(":/Client/Button/saveImgBtn.png");
const QString kSelected = QStringLiteral(":/Client/Button/saveImgBtn_sel.png");
const QString kDisabled = QStringLiteral(":/Client/Button/saveImgBtn_dis.png");

class ImageSavingTest : public RunPageTest {
protected:
    void SetUp() override
    {
        RunPageTest::SetUp();
        page.reset();
    }
    FakeControlFactory& tool() { return FakeControlFactory::Instance(); }
    static QString Look(QWidget* button, int state)
    {
        return static_cast<ZEVCustomPushButton*>(button)->cAttributeValue(QStringLiteral("BackgroundImage"), state);
    }
};

TEST_F(ImageSavingTest, TheSaveButtonShowsWhoRecords)
{
    const struct {
        const char* name;
        int saving;
        QStringList looks; // states 0, 1, 2, 3
        bool enabled;
    } cases[] = {
        {"idle", -2, {kNormal, kSelected, "", kDisabled}, true},
        {"this camera", kCameraId, {kSelected, kSelected, kNormal, ""}, true},
        {"another camera", 9, {kNormal, kSelected, "", kDisabled}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPrevTitleBar bar(0);
        tool().SetSaveImageDeviceId(c.saving);
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOGIN_DONE, nullptr);
        for (int state = 0; state < 4; ++state) {
            if (!c.looks[state].isEmpty()) {
                EXPECT_EQ(Look(bar.SaveButton(), state), c.looks[state]) << state;
            }
        }
        EXPECT_EQ(bar.SaveButton()->isEnabled(), c.enabled);
    }
}

TEST_F(ImageSavingTest, SaveImageStartsRecordingAndASecondClickStopsIt)
{
    QPrevTitleBar bar(0);
    bar.SaveButton()->click();
    EXPECT_EQ(camera->CallCount("StartSaveImage"), 1);

    tool().SetSaveImageDeviceId(kCameraId); // the tool records this camera now
    bar.UpdateSaveButton();
    EXPECT_EQ(Look(bar.SaveButton(), 0), kSelected);
    QString lookWhileWaiting;
    hook.setDialogHandler([&](ZEVCustomMainWindow*) {
        lookWhileWaiting = Look(bar.SaveButton(), 0);
        return 0;
    });
    bar.SaveButton()->click();
    EXPECT_EQ(tool().SaveImageStops(), (QList<QPair<int, int>>{{kCameraId, 1}})) << "the queued frames are kept";
    EXPECT_EQ(hook.last().className, "CSaveImageInfoDlg");
    EXPECT_EQ(lookWhileWaiting, kNormal) << "the button turns back before the progress shows";
}

// A start the recording tool refuses with nothing recording (its folder
// cannot be made or written) is told to the user, not left unanswered.
TEST_F(ImageSavingTest, ARefusedStartIsToldToTheUser)
{
    QPrevTitleBar bar(0);
    camera->FailCall("StartSaveImage");
    bar.SaveButton()->click();
    EXPECT_EQ(camera->CallCount("StartSaveImage"), 1);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_TRUE(hook.last().text.contains("Path Setting")) << hook.last().text.toStdString();
    EXPECT_EQ(Look(bar.SaveButton(), 0), kNormal);
    EXPECT_TRUE(bar.SaveButton()->isEnabled());
}

TEST_F(ImageSavingTest, SavingStatusIsOfferedOnlyWhileBusy)
{
    CSaveSettingButton button;
    EXPECT_EQ(button.size(), QSize(8, 34));
    EXPECT_TRUE(button.UpdateMenu());
    EXPECT_FALSE(button.SavingStatusAction()->isVisible());
    EXPECT_TRUE(button.PathSettingAction()->isVisible());
    tool().SetSaveImageBusy(true);
    button.UpdateMenu();
    EXPECT_TRUE(button.SavingStatusAction()->isVisible());

    BusRecorder bus;
    button.SavingStatusAction()->trigger();
    EXPECT_EQ(hook.last().className, "CSaveImageInfoDlg");
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_STOP_RUN_FOR_EDIT});
}

TEST_F(ImageSavingTest, TheProgressDialogClosesTwoSecondsAfterTheCountersMeet)
{
    CSaveImageInfoDlg dialog(kCameraId);
    dialog.show();
    QElapsedTimer timer;
    timer.start();
    ProcessEventsUntil([&] { return !dialog.ProgressText().isEmpty(); }, 2000);
    EXPECT_EQ(dialog.ProgressText(), "0/0");
    EXPECT_FALSE(dialog.cButton(CSaveImageInfoDlg::CancelSavingButton)->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    ProcessEventsUntil([&] { return !dialog.isVisible(); }, 6000);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_GE(timer.elapsed(), CSaveImageInfoDlg::kCloseDelayMs);
}

TEST_F(ImageSavingTest, TheProgressDialogWaitsWhileTheCameraRecords)
{
    tool().SetSaveImageDeviceId(kCameraId);
    tool().SetSaveImageProgress(3, 5);
    CSaveImageInfoDlg dialog(kCameraId);
    dialog.show();
    ProcessEventsUntil([&] { return !dialog.ProgressText().isEmpty(); }, 2000);
    EXPECT_EQ(dialog.ProgressText(), "3/5");
    QTest::qWait(3 * CSaveImageInfoDlg::kPollMs);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.cButton(CSaveImageInfoDlg::CancelSavingButton)->isEnabled());

    dialog.cButton(CSaveImageInfoDlg::CancelSavingButton)->click();
    EXPECT_EQ(tool().SaveImageStops(), (QList<QPair<int, int>>{{kCameraId, 0}})) << "queued frames dropped";
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ImageSavingTest, ThePathDialogHandsTheFolderOnAndTheSettingsKeepIt)
{
    QLocalCfg* settings = QLocalCfg::GetInstance();
    ASSERT_NE(settings, nullptr);
    settings->SetSaveImgPath(QString());
    TempDir folder;
    {
        CSaveImagePath dialog;
        EXPECT_EQ(dialog.FolderSelector()->cFolder(), TQRInterface::userDataPath()) << "nothing stored yet";
        dialog.FolderSelector()->cSetFolder(folder.path());
        dialog.cOnOKClicked();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(tool().SaveImagePaths(), QStringList{folder.path()});
    QLocalCfg::DestroyInstance(); // the program's exit writes the file
    QSettings file(TQRInterface::programDataPath() + QStringLiteral("/LocalConfig.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Common/SaveImgPath")).toString(), folder.path());
    CSaveImagePath again;
    EXPECT_EQ(again.FolderSelector()->cFolder(), folder.path());
}

// A process in which the control plugin was never loaded (ctest runs every
// case in one of its own).
TEST(ImageSavingWithoutPlugin, NothingHappens)
{
    TempDir empty;
    lotqr::SetApplicationDirectory(empty.path());
    if (TqLoControlManager::Instance()->GetPlugin())
        GTEST_SKIP() << "the control plugin was loaded earlier in this process";
    ZEVCustomModalHook hook;
    QPrevTitleBar bar(0);
    bar.SaveButton()->click();
    bar.UpdateSaveButton();
    CSaveSettingButton button;
    EXPECT_FALSE(button.UpdateMenu()) << "no menu without the recording tool";
    CSaveImagePath path;
    path.show();
    path.cOnOKClicked();
    EXPECT_TRUE(path.isVisible()) << "the folder dialog stays open";
    CSaveImageInfoDlg progress(-1);
    progress.show();
    progress.OnButtonClicked(CSaveImageInfoDlg::CancelSavingButton);
    EXPECT_TRUE(progress.isVisible());
    QTest::qWait(2 * CSaveImageInfoDlg::kPollMs);
    EXPECT_TRUE(progress.ProgressText().isEmpty());
    EXPECT_EQ(hook.count(), 0);
}

// Esc in either dialog of the drop-down, with the pointer then over the image
// view (which grabs the keyboard for its Delete key) and no leave reported
// after it, as a window system may do when the dialog goes: typing still
// reaches a line edit of another window, and one of the same window.
TEST_F(ImageSavingTest, EscInTheDropDownsDialogsLeavesTheKeyboardToEveryWindow)
{
    const QPoint pointer = QCursor::pos();
    const auto putBack = qScopeGuard([pointer] { QCursor::setPos(pointer); });
    tool().SetSaveImageBusy(true); // "Saving Status" is offered too
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* sameWindowEdit = new QLineEdit(&window);
    auto* preview = new TmLoRenderWidget(0, &window);
    layout->addWidget(sameWindowEdit);
    layout->addWidget(preview);
    window.resize(900, 700);
    window.show();
    QLineEdit otherWindowEdit;
    otherWindowEdit.move(1000, 0);
    otherWindowEdit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = preview->findChild<DrawZoomShapeWidget*>();
    ASSERT_NE(view, nullptr);
    CSaveSettingButton* dropDown = preview->TitleBar()->SaveSettingButton();

    const auto escapeFromDropDown = [&](QAction* action) {
        QApplication::setActiveWindow(&window);
        int result = -1;
        hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
            QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); });
            result = dialog->QDialog::exec(); // the real modal run
            return result;
        });
        // The menu runs its own loop; its entry is clicked from inside it.
        QTimer::singleShot(0, [action] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        QTest::mousePress(dropDown, Qt::LeftButton);
        QTest::mouseRelease(dropDown, Qt::LeftButton);
        hook.setDialogHandler(nullptr);
        EXPECT_EQ(result, 0) << "the dialog was not closed by Esc";
        // The dialog gone, the pointer is found over the image view.
        QApplication::setActiveWindow(&window);
        QCursor::setPos(view->mapToGlobal(view->rect().center()));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(view, &enter);
        EXPECT_EQ(QWidget::keyboardGrabber(), view) << "the view takes the keys while the pointer is over it";
    };
    const auto typeInto = [](QLineEdit& edit, const char* text) {
        edit.clear();
        QCursor::setPos(edit.mapToGlobal(edit.rect().center()));
        QApplication::setActiveWindow(edit.window());
        edit.setFocus();
        for (const char* c = text; *c; ++c)
            QTest::keyClick(edit.window()->windowHandle(), *c); // through the window system
        return edit.text();
    };

    for (QAction* action : {dropDown->PathSettingAction(), dropDown->SavingStatusAction()}) {
        SCOPED_TRACE(action->text().toStdString());
        escapeFromDropDown(action);
        EXPECT_EQ(typeInto(otherWindowEdit, "abc"), "abc");
        escapeFromDropDown(action);
        EXPECT_EQ(typeInto(*sameWindowEdit, "xyz"), "xyz");
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    }
}

} // namespace
} // namespace lotqr::test
