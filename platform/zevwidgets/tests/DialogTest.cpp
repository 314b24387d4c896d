// Dialog base, message boxes and the modal test hook, loading dialog, hint dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "ZEVCustom.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSaveDoneHintDlg.h"

namespace {

// Stands in for the desktop's handler of local files.
class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& target) { url = target; }

public:
    QUrl url;
};

// A dialog whose OK refuses an empty field, as input dialogs do.
class NameDialog : public ZEVCustomMainWindow
{
public:
    NameDialog()
    {
        cTitleBar()->cSetTitleText(QStringLiteral("Rename"));
        edit = new QLineEdit;
        cSetCentralWidget(edit);
    }
    void cOnOKClicked() override
    {
        if (edit->text().isEmpty()) {
            ZEVCustomMessageBox::error(this, QStringLiteral("Name is required."), QStringLiteral("Prompt"));
            return;
        }
        ZEVCustomMainWindow::cOnOKClicked();
    }
    QLineEdit* edit;
};

TEST(ZevDialog, RealExecReturnsOneWhenOkIsClicked)
{
    ZEVCustomMainWindow dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.cButton(ZEVCustomMainWindow::OkIndex)->click(); });
    EXPECT_EQ(dialog.exec(), 1);
}

TEST(ZevDialog, RealExecReturnsZeroOnCancelAndEscape)
{
    ZEVCustomMainWindow dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.cButton(ZEVCustomMainWindow::CancelIndex)->click(); });
    EXPECT_EQ(dialog.exec(), 0);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    EXPECT_EQ(dialog.exec(), 0);
}

TEST(ZevDialog, ButtonBarAndButtonsFollowFlags)
{
    ZEVCustomMainWindow dialog;
    dialog.cSetButtons(ZEVCustomMainWindow::OkButton);
    EXPECT_FALSE(dialog.cButton(ZEVCustomMainWindow::CancelIndex)->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.cButton(ZEVCustomMainWindow::OkIndex)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.cButton(5), nullptr);
    dialog.cSetEnableButtonBar(false);
    EXPECT_FALSE(dialog.cButton(ZEVCustomMainWindow::OkIndex)->isVisibleTo(&dialog));
    int clicked = -1;
    QObject::connect(&dialog, &ZEVCustomMainWindow::cSigButtonClick, [&clicked](int i) { clicked = i; });
    dialog.cButton(ZEVCustomMainWindow::CancelIndex)->click();
    EXPECT_EQ(clicked, 1);
}

TEST(ZevDialog, AMessageBoxShowsEveryLineOfAWrappedText)
{
    for (const QString& text : {QStringLiteral("Short."),
                                QStringLiteral("Set \"Count lower limit\" Failed : The lower limit must not be above "
                                               "the upper limit, and this sentence runs on over several lines.")}) {
        ZEVCustomMessageBox box;
        box.cSetHintStyle(ZEVCustomMessageBox::WarningHint);
        box.cSetText(text);
        box.cEndSetParameter();
        box.show();
        QApplication::processEvents();
        auto* label = box.findChild<QLabel*>(QStringLiteral("MessageText"));
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << text.toStdString();
    }
}

TEST(ZevModalHook, MessageBoxesAnswerWithoutBlockingAndAreRecorded)
{
    ZEVCustomModalHook hook;
    hook.queueAnswer(2);
    EXPECT_EQ(ZEVCustomMessageBox::ask(nullptr, QStringLiteral("Delete?"), QStringLiteral("Prompt")), 2);
    EXPECT_EQ(ZEVCustomMessageBox::ask(nullptr, QStringLiteral("Again?"), QString()), 1);
    EXPECT_EQ(ZEVCustomMessageBox::error(nullptr, QStringLiteral("Failed."), QStringLiteral("Prompt"), 1,
                                         QStringLiteral("code 5")), 1);
    ZEVCustomMessageBox::simple(nullptr, QStringLiteral("Password is required."), QStringLiteral("Login failed."),
                                QStringLiteral("Prompt"), 3, false);

    ASSERT_EQ(hook.count(), 4);
    const ZEVCustomModalRecord& ask = hook.records()[0];
    EXPECT_EQ(ask.kind, QStringLiteral("ask"));
    EXPECT_EQ(ask.text, QStringLiteral("Delete?"));
    EXPECT_EQ(ask.buttons, 3);
    EXPECT_EQ(ask.answer, 2);
    EXPECT_EQ(hook.records()[1].title, QString());
    const ZEVCustomModalRecord& error = hook.records()[2];
    EXPECT_EQ(error.kind, QStringLiteral("error"));
    EXPECT_EQ(error.detail, QStringLiteral("code 5"));
    EXPECT_EQ(error.buttons, 1);
    EXPECT_EQ(error.iconStyle, ZEVCustomMessageBox::ErrorHint);
    EXPECT_EQ(hook.last().kind, QStringLiteral("simple"));
    EXPECT_EQ(hook.last().detail, QStringLiteral("Login failed."));
    EXPECT_EQ(hook.last().iconStyle, 3);
}

TEST(ZevModalHook, DialogOkRunsValidationAndNestedBoxesAreAnswered)
{
    ZEVCustomModalHook hook;
    NameDialog dialog;
    EXPECT_EQ(dialog.exec(), 0); // empty name: OK refused, error box shown instead
    ASSERT_EQ(hook.count(), 2);
    EXPECT_EQ(hook.records()[0].kind, QStringLiteral("dialog"));
    EXPECT_EQ(hook.records()[0].title, QStringLiteral("Rename"));
    EXPECT_EQ(hook.records()[1].text, QStringLiteral("Name is required."));

    dialog.edit->setText(QStringLiteral("cam"));
    EXPECT_EQ(dialog.exec(), 1);
    hook.queueAnswer(0);
    EXPECT_EQ(dialog.exec(), 0);
}

TEST(ZevModalHook, HandlerDrivesTheDialogAndHooksNest)
{
    ZEVCustomModalHook outer(0);
    {
        ZEVCustomModalHook inner;
        inner.setDialogHandler([](ZEVCustomMainWindow* d) {
            static_cast<NameDialog*>(d)->edit->setText(QStringLiteral("typed"));
            d->cButton(ZEVCustomMainWindow::OkIndex)->click();
            return d->result();
        });
        NameDialog dialog;
        EXPECT_EQ(dialog.exec(), 1);
        EXPECT_EQ(dialog.edit->text(), QStringLiteral("typed"));
        EXPECT_EQ(ZEVCustomModalHook::active(), &inner);
    }
    EXPECT_EQ(ZEVCustomModalHook::active(), &outer);
    EXPECT_EQ(ZEVCustomMessageBox::information(nullptr, QStringLiteral("x")), 0);
    EXPECT_EQ(outer.count(), 1);
}

TEST(ZevModalHook, FileDialogsTakeQueuedPaths)
{
    ZEVCustomModalHook hook;
    hook.queueFileAnswer(QStringLiteral("/tmp/a.losln"));
    QString filter;
    EXPECT_EQ(ZEVCustom::getSaveFileName(nullptr, QStringLiteral("Save File"), QString(), QStringLiteral("a"),
                                         QStringLiteral("Project File(*.losln)"), QStringLiteral("losln"),
                                         QStringList(), &filter),
              QStringLiteral("/tmp/a.losln"));
    EXPECT_EQ(filter, QStringLiteral("Project File(*.losln)"));
    EXPECT_TRUE(ZEVCustom::getExistingDirectory(nullptr, QStringLiteral("Folder")).isEmpty());
    ASSERT_EQ(hook.count(), 2);
    EXPECT_EQ(hook.records()[0].kind, QStringLiteral("getSaveFileName"));
    EXPECT_EQ(hook.records()[1].answer, 0);
}

TEST(ZevModalHook, SaveDoneHintIsRecordedWithItsPath)
{
    ZEVCustomModalHook hook;
    ZEVCustomSaveDoneHintDlg hint(nullptr, QString(), QString());
    hint.SetMsgText(QStringLiteral("File exported."), QStringLiteral("/select,C:\\out\\rule.xml"), false);
    EXPECT_EQ(hint.exec(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("saveDoneHint"));
    EXPECT_EQ(hook.last().text, QStringLiteral("File exported."));
    EXPECT_EQ(hint.linkFolder(), QStringLiteral("C:/out"));
    hint.SetMsgText(QStringLiteral("Done"), QStringLiteral("/data/logs"), true);
    EXPECT_EQ(hint.linkFolder(), QStringLiteral("/data/logs"));
}

// "Open Folder" hands the folder to the desktop; when the desktop cannot
// open it, the user is told instead of the click doing nothing.
TEST(ZevModalHook, SaveDoneHintOpensItsFolderOrSaysItCannot)
{
    ZEVCustomModalHook hook;
    ZEVCustomSaveDoneHintDlg hint(nullptr, QStringLiteral("Done"), QStringLiteral("/data/logs"));
    hint.SetMsgText(QStringLiteral("Done"), QStringLiteral("/data/logs"), true);
    QPushButton* link = nullptr;
    for (QPushButton* button : hint.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Open Folder"))
            link = button;
    ASSERT_NE(link, nullptr);

    UrlCatcher desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    link->click();
    EXPECT_EQ(desktop.url, QUrl::fromLocalFile(QStringLiteral("/data/logs")));
    EXPECT_EQ(hook.count(), 0);

    QObject nobody; // no such handler slot: the desktop's open fails
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &nobody, "noSuchSlot");
    link->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("warning"));
    EXPECT_TRUE(hook.last().text.contains(QStringLiteral("/data/logs"))) << hook.last().text.toStdString();
}

// Shown over its owner's window, the hint keeps every line of a long path
// above "Open Folder".
TEST(ZevModalHook, SaveDoneHintShowsAWrappedPathWholeOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(300, 200, 900, 600);
    owner.show();
    const QString path = QStringLiteral("/home/operator/exports/acquired_images_of_line_1/"
                                        "first_shift_of_the_week/camera_SIM0002_station_3/Image_20261201_080000_001.jpg");
    ZEVCustomSaveDoneHintDlg hint(&owner, QStringLiteral("Exporting acquired image(s) succeed."), path);
    hint.show();
    QApplication::processEvents();
    QLabel* shownPath = nullptr;
    QPushButton* link = nullptr;
    for (QLabel* label : hint.findChildren<QLabel*>())
        if (QString(label->text()).remove(QChar(0x200B)) == path)
            shownPath = label;
    for (QPushButton* button : hint.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Open Folder"))
            link = button;
    ASSERT_TRUE(shownPath && link);
    EXPECT_LE(hint.width(), 560) << "wrapped, not widened";
    EXPECT_LE(shownPath->minimumSizeHint().width(), shownPath->width()) << "broken at its separators";
    EXPECT_GE(shownPath->height(), shownPath->heightForWidth(shownPath->width())) << "every line of the path";
    EXPECT_LE(shownPath->mapTo(&hint, QPoint(0, shownPath->height())).y(), link->mapTo(&hint, QPoint()).y());
    EXPECT_LE((hint.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 4)
        << "over its owner";
}

TEST(ZevLoading, ShowReplaceAndHidePerId)
{
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(4112));
    ZEVCustomLoadingDialog::initLoading(4112);
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(4112));
    ZEVCustomLoadingDialog::showLoading(QStringLiteral("Feature Setting..."), 4112);
    EXPECT_TRUE(ZEVCustomLoadingDialog::isLoading(4112));
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0));
    ZEVCustomLoadingDialog::showLoading(QStringLiteral("Switching camera..."), 4112);
    EXPECT_EQ(ZEVCustomLoadingDialog::loadingDialog(4112)->labelText(), QStringLiteral("Switching camera..."));
    ZEVCustomLoadingDialog::hideLoading(4112);
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(4112));
    ZEVCustomLoadingDialog::hideLoading(77); // never shown: nothing happens
}

// The platform may activate a busy display while it shows, or only once a
// brief one is hidden already; either way the keys go back to the window
// that had them, or to a modal dialog opened while it showed.
TEST(ZevLoading, HiddenItLeavesTheKeysToTheWindowThatHadThem)
{
    const struct {
        const char* name;
        bool settleWhileShown;
        bool modalOpened;
    } cases[] = {{"activated while shown", true, false},
                 {"activated once hidden", false, false},
                 {"a modal dialog opened meanwhile", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* edit = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QDialog modal;
        auto* modalEdit = new QLineEdit(&modal);
        modal.setWindowModality(Qt::ApplicationModal);
        ZEVCustomLoadingDialog::showLoading(QStringLiteral("Loading..."), 4113);
        if (c.settleWhileShown)
            QApplication::processEvents();
        if (c.modalOpened)
            modal.show();
        ZEVCustomLoadingDialog::hideLoading(4113);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // As the window system does: to the window with the focus.
        QWindow* focus = QGuiApplication::focusWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_A);
        EXPECT_EQ((c.modalOpened ? modalEdit : edit)->text(), QStringLiteral("a"));
    }
}

TEST(ZevDialog, LanguageSwitchRetranslatesDialogButtons)
{
    ZEVCustomMainWindow dialog;
    ZEVCustom::setLanguage(0);
    QApplication::processEvents();
    EXPECT_EQ(dialog.cButton(ZEVCustomMainWindow::OkIndex)->text(), QStringLiteral("确定"));
    ZEVCustom::setLanguage(1);
    QApplication::processEvents();
    EXPECT_EQ(dialog.cButton(ZEVCustomMainWindow::OkIndex)->text(), QStringLiteral("OK"));
}

} // namespace

namespace {

TEST(ZevTitleBar, CustomWidgetTakesThePlaceOfTheToolArea)
{
    ZEVCustomMainWindow window;
    ZEVCustomTitleBar* bar = window.cTitleBar();
    auto* tool = new QLineEdit;
    auto* strip = new QLineEdit;
    bar->cAddToolWidget(tool);
    bar->cAddCustomWidget(strip);
    bar->cSetCustomTitleWidgetVisible(strip, true); // run page: tools shown
    EXPECT_TRUE(tool->isVisibleTo(&window));
    EXPECT_FALSE(strip->isVisibleTo(&window));
    bar->cSetCustomTitleWidgetVisible(strip, false); // edit page: the strip instead
    EXPECT_FALSE(tool->isVisibleTo(&window));
    EXPECT_TRUE(strip->isVisibleTo(&window));

    bar->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    EXPECT_FALSE(bar->cControlButton(ZEVCustomTitleBar::MaxButton)->isVisibleTo(&window));
    EXPECT_TRUE(bar->cControlButton(ZEVCustomTitleBar::CloseButton)->isVisibleTo(&window));
    bar->cSetTitleText(QStringLiteral("About"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About"));
    window.cSetTitleVisible(false);
    EXPECT_FALSE(bar->isVisibleTo(&window));
}

TEST(ZevTitleBar, CloseButtonRejectsTheDialog)
{
    ZEVCustomMainWindow dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.cTitleBar()->cControlButton(ZEVCustomTitleBar::CloseButton)->click();
    });
    EXPECT_EQ(dialog.exec(), 0);
}

TEST(ZevTitleBar, DoubleClickOnTheBarMaximisesAndRestores)
{
    ZEVCustomMainWindow window;
    window.resize(600, 300);
    ZEVCustomTitleBar* bar = window.cTitleBar();
    bar->cSetTitleControls(ZEVCustomTitleBar::MinButton | ZEVCustomTitleBar::MaxButton | ZEVCustomTitleBar::CloseButton);
    window.show();
    const QPoint empty(bar->width() / 2, bar->height() / 2);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }, 10000));
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }, 10000));

    // Without the maximise control a double click changes nothing.
    bar->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, empty);
    QApplication::processEvents();
    EXPECT_FALSE(window.isMaximized());
}

// A dialog or a menu opened by a click holds the pointer while it is away,
// so the button never sees it leave; the hover look must end all the same,
// and stay while the pointer is still over the button when a menu closes.
struct HoverCase {
    const char* name;
    bool menu;           // a title-bar menu button, else a button opening a dialog
    bool pointerStays;   // the pointer is over the button when it closes
};

void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.name; }

class ZevHoverEnds : public ::testing::TestWithParam<HoverCase> {};

TEST_P(ZevHoverEnds, WhenWhatTheClickOpenedCloses)
{
    const HoverCase& c = GetParam();
    ZEVCustomMainWindow window;
    window.resize(600, 300);
    window.cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton | ZEVCustomTitleBar::MenuArea);
    QMenu menu;
    menu.addAction(QStringLiteral("About"));
    ZEVCustomPushButton* button = nullptr;
    if (c.menu) {
        button = window.cTitleBar()->cAddMenuButton(QStringLiteral("More"), &menu, Qt::AlignRight);
    } else {
        button = new ZEVCustomPushButton(QStringLiteral("Add"));
        window.cSetCentralWidget(button);
        QObject::connect(button, &QPushButton::clicked, [&] {
            ZEVCustomMainWindow dialog(&window);
            QTimer::singleShot(0, &dialog, &QDialog::reject);
            dialog.exec();
        });
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint inside = button->mapToGlobal(button->rect().center());
    QCursor::setPos(c.pointerStays ? inside : window.geometry().bottomRight() + QPoint(200, 200));
    QApplication::processEvents();
    button->setAttribute(Qt::WA_UnderMouse, true); // as the pointer left it

    QTest::mouseClick(button, Qt::LeftButton);
    if (c.menu) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 10000));
        menu.hide();
    }
    QApplication::processEvents();
    EXPECT_EQ(button->underMouse(), c.pointerStays);
}

INSTANTIATE_TEST_SUITE_P(Opened, ZevHoverEnds,
    ::testing::Values(HoverCase{"MenuPointerAway", true, false}, HoverCase{"MenuPointerStays", true, true},
                      HoverCase{"DialogPointerAway", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "DialogTest.moc"
