// The password change dialog against the scripted fake camera: strength
// rating, the order of the checks, what reaches the camera, and the order of
// the effects of a change.
#include <QSignalSpy>

#include "CurrentFakeCamera.h"
#include "MaintenanceTestSupport.h"
#include "ModifyPassword.h"
#include "PasswordStrengthWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVPasswordLineEdit.h"

namespace lotqr::connection::test {
namespace {

constexpr const char* kGrey = "#E5E5E5";
constexpr const char* kRed = "#FF1A1A";
constexpr const char* kOrange = "#FF8800";
constexpr const char* kGreen = "#0DE10D";

class PasswordDialog : public CurrentFakeCamera {
protected:
    void Type(const QString& oldPassword, const QString& newPassword, const QString& confirm)
    {
        dialog.OldEdit()->setText(oldPassword);
        dialog.NewEdit()->setText(newPassword);
        dialog.ConfirmEdit()->setText(confirm);
    }
    bool EditsEmpty() const
    {
        return dialog.OldEdit()->text().isEmpty() && dialog.NewEdit()->text().isEmpty()
            && dialog.ConfirmEdit()->text().isEmpty();
    }

    ModifyPassword dialog;
};

TEST_F(PasswordDialog, StrengthFollowsTheNewPasswordWithItsBars)
{
    struct Case {
        const char* password;
        int level;
        QStringList bars;
    };
    const QString grey = kGrey;
    const Case cases[] = {
        {"abcde", 0, {grey, grey, grey}},           // too short
        {"abcdef", 0, {grey, grey, grey}},          // one class
        {"abc123", 1, {kRed, grey, grey}},          // digits and a letter case
        {"abcDEF", 2, {kOrange, kOrange, grey}},    // two letter cases
        {"ab$123", 3, {kGreen, kGreen, kGreen}},    // three classes
        {"ABC$$$", 2, {kOrange, kOrange, grey}},    // a letter case and specials
        {"aB3$aB3$aB3$aB3$aB3$", 3, {kGreen, kGreen, kGreen}}, // no upper limit in the rating
    };
    for (const Case& c : cases) {
        const QString password = QString::fromLatin1(c.password);
        EXPECT_EQ(ModifyPassword::GetPasswordStrength(password), c.level) << c.password;
        dialog.StrengthWidget()->onPwdChanged(password);
        EXPECT_EQ(dialog.StrengthWidget()->BarColors(), c.bars) << c.password;
    }
    dialog.NewEdit()->setText(QStringLiteral("ab$123"));
    EXPECT_EQ(dialog.StrengthWidget()->Strength(), 3) << "the edit drives the bars";
}

TEST_F(PasswordDialog, ChecksRunInOrderAndNothingReachesTheCameraBeforeTheRules)
{
    struct Case {
        const char* oldPassword;
        const char* newPassword;
        const char* confirm;
        bool cameraRefuses;
        const char* warning;
        bool cleared;
    };
    const Case cases[] = {
        {"wrong", "abc12", "abc12", false, "Password should be constituted by 6-15 numbers and characters", false},
        {"wrong", "abcdefgh", "abcdefgh", false,
         "Please choose 2 out of 4 for upper and lower case letters, numbers and special characters", false},
        {"wrong", "abc123", "abc123", false, "Incorrect old password.", true},
        {kLoginPassword, "abc123", "abc124", false, "Confirm password is not the same as the new password.", true},
        {kLoginPassword, "abc123", "abc123", true, "Resetting password failed.", true},
    };
    BusLog bus;
    QSignalSpy logouts(&dialog, &ModifyPassword::sigLogout);
    for (const Case& c : cases) {
        camera->ClearCallLog();
        camera->FailCall(QStringLiteral("ChangePassword"), 0xA000A001u, c.cameraRefuses ? 1 : 0);
        hook.clear();
        Type(QString::fromLatin1(c.oldPassword), QString::fromLatin1(c.newPassword), QString::fromLatin1(c.confirm));
        dialog.cOnOKClicked();
        ASSERT_EQ(hook.count(), 1) << c.warning;
        EXPECT_EQ(hook.last().kind, QStringLiteral("warning"));
        EXPECT_EQ(hook.last().text, QString::fromLatin1(c.warning));
        EXPECT_EQ(hook.last().title, QStringLiteral("Alarm"));
        EXPECT_EQ(hook.last().buttons, 3);
        EXPECT_EQ(EditsEmpty(), c.cleared) << c.warning;
        EXPECT_EQ(camera->CallCount(QStringLiteral("ChangePassword")), c.cameraRefuses ? 1 : 0) << c.warning;
    }
    EXPECT_EQ(logouts.count(), 0);
    EXPECT_TRUE(bus.messages.isEmpty());
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(PasswordDialog, AChangeLogsOutThenTellsTheBusThenTheUserThenCloses)
{
    BusLog bus([this] { return hook.count(); });
    int boxesAtLogout = -1;
    int busAtLogout = -1;
    QObject::connect(&dialog, &ModifyPassword::sigLogout, [&] {
        boxesAtLogout = hook.count();
        busAtLogout = bus.messages.size();
    });
    Type(QString::fromLatin1(kLoginPassword), QStringLiteral("New$Pass1"), QStringLiteral("New$Pass1"));
    dialog.cOnOKClicked();
    EXPECT_EQ(boxesAtLogout, 0);
    EXPECT_EQ(busAtLogout, 0);
    ASSERT_EQ(bus.messages, QList<int>{NOTIFY_PASSWORD_CHANGED});
    EXPECT_EQ(bus.probes, QList<int>{0}) << "the bus hears of it before the box";
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, QStringLiteral("Change password success! Please login again"));
    EXPECT_EQ(hook.last().title, QStringLiteral("Alarm"));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(camera->CallCount(QStringLiteral("ChangePassword")), 1);
    EXPECT_TRUE(EditsEmpty()) << "no password stays in the reused dialog";
}

TEST_F(PasswordDialog, WithoutACameraNothingHappens)
{
    ForgetCamera();
    Type(QString::fromLatin1(kLoginPassword), QStringLiteral("abc"), QStringLiteral("abc"));
    dialog.cOnOKClicked();
    EXPECT_EQ(hook.count(), 0);
    EXPECT_EQ(camera->CallLog(), QStringList());
}

TEST_F(PasswordDialog, TheHintShowsWhileTheNewPasswordHasFocusWideEnoughForTheLanguage)
{
    const int language = ZEVCustom::language();
    for (const auto& [lang, width] : {std::pair{1, 250}, std::pair{0, 172}}) {
        ZEVCustom::setLanguage(lang);
        emit dialog.NewEdit()->sigFocusIn();
        EXPECT_FALSE(dialog.HintBox()->isHidden());
        EXPECT_EQ(dialog.HintBox()->width(), width);
        EXPECT_EQ(dialog.HintBox()->height(), 60);
        EXPECT_EQ(dialog.HintBox()->y(), 52);
        EXPECT_EQ(dialog.HintBox()->x(), dialog.NewEdit()->mapTo(&dialog, QPoint(0, 0)).x() + 2);
        EXPECT_TRUE(dialog.HintBox()->text().startsWith(QStringLiteral("6-15 characters\n")));
        emit dialog.NewEdit()->sigFocusOut();
        EXPECT_TRUE(dialog.HintBox()->isHidden());
    }
    ZEVCustom::setLanguage(language);
}

} // namespace
} // namespace lotqr::connection::test
