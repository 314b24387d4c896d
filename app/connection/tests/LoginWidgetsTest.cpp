// The login and password input widgets: what a password field admits, how
// a hidden one comes back, when the right button shows, and how the round
// login button looks.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <ostream>

#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoginButton.h"
#include "lotqr/testsupport/LibraryEventsProbe.h"
#include "ZEVCustomPushButton.h"
#include "ZEVPasswordLineEdit.h"

namespace {

struct TypedCase {
    const char* typed; // UTF-8
    const char* kept;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << '"' << c.typed << '"';
}

// One key press per character, as a keyboard of any layout delivers them.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        const int key = ch.unicode() < 0x80 ? ch.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
    }
}

class PasswordValidator : public ::testing::TestWithParam<TypedCase> {};

TEST_P(PasswordValidator, AdmitsFifteenCharactersOfTheSet)
{
    const TypedCase& c = GetParam();
    ZEVPasswordLineEdit field;
    Type(&field, QString::fromUtf8(c.typed));
    EXPECT_EQ(field.text().toStdString(), c.kept);
    ZEVCustomLineEditWithIcon withIcon;
    withIcon.setValidator(field.validator());
    Type(&withIcon, QString::fromUtf8(c.typed));
    EXPECT_EQ(withIcon.text().toStdString(), c.kept) << "the login panel's field has the same rule";
}

INSTANTIATE_TEST_SUITE_P(Typing, PasswordValidator,
                         ::testing::Values(TypedCase{"Abc$@!%*#_~?&123", "Abc$@!%*#_~?&12"}, // 16th refused
                                           TypedCase{"pass(word)", "password"},
                                           TypedCase{"with space", "withspace"},
                                           TypedCase{"\xc3\xa9t\xc3\xa9", "t"}));

TEST(PasswordLineEdit, AFieldHiddenInPlainTextComesBackMaskedAndEmpty)
{
    ZEVPasswordLineEdit field;
    field.show();
    QTest::keyClicks(&field, QStringLiteral("Secret_1"));
    field.onbtnClicked();
    EXPECT_EQ(field.echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(field.GetEyeButton()->cAttributeValue(QStringLiteral("BackgroundImage")).contains("ic_see_grey_normal"));
    field.hide();
    field.show();
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_TRUE(
        field.GetEyeButton()->cAttributeValue(QStringLiteral("BackgroundImage")).contains("ic_see_close_gery_normal"));
}

TEST(PasswordLineEdit, EyeButtonFlagAppliesWhenShown)
{
    ZEVPasswordLineEdit field;
    field.SetEyeButtonVisible(false);
    field.show();
    EXPECT_FALSE(field.GetEyeButton()->isVisible());
    field.hide();
    field.SetEyeButtonVisible(true);
    EXPECT_FALSE(field.GetEyeButton()->isVisible());
    field.show();
    EXPECT_TRUE(field.GetEyeButton()->isVisible());
}

TEST(LineEditWithIcon, RightButtonFlagAppliesWhenShown)
{
    ZEVCustomLineEditWithIcon edit;
    edit.show();
    EXPECT_FALSE(edit.GetRightButton()->isVisible()) << "hidden until asked for";
    edit.hide();
    edit.SetRightButtonVisible(true);
    edit.show();
    EXPECT_TRUE(edit.GetRightButton()->isVisible());
    int clicks = 0;
    QObject::connect(&edit, &ZEVCustomLineEditWithIcon::cSigRightBtnClicked, [&clicks] { ++clicks; });
    edit.GetRightButton()->click();
    EXPECT_EQ(clicks, 1);
}

struct LookCase {
    bool loginMode;
    bool mouseOver;
    bool enabled;
    const char* text;
    bool arrow;
};

void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << (c.loginMode ? "login" : "logout") << (c.mouseOver ? ", hover" : "") << (c.enabled ? "" : ", disabled");
}

class LoginButtonLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(LoginButtonLook, TextAndArrow)
{
    const LookCase& c = GetParam();
    const ZEVCustomLoginButton::Look look = ZEVCustomLoginButton::LookFor(c.loginMode, c.mouseOver, c.enabled);
    EXPECT_EQ(look.text.toStdString(), c.text);
    EXPECT_EQ(look.normalImage.contains(QLatin1String("ic_loginarrow_normal")), c.arrow);
    EXPECT_EQ(look.normalImage.isEmpty(), !c.arrow);
}

INSTANTIATE_TEST_SUITE_P(AllSituations, LoginButtonLook,
                         ::testing::Values(LookCase{true, false, true, "", true},
                                           LookCase{true, true, true, "Log In", false},
                                           LookCase{false, false, true, "Log Out", false},
                                           LookCase{false, true, true, "Log Out", false},
                                           LookCase{true, false, false, "", true},
                                           LookCase{false, false, false, "", false}));

TEST(LoginButton, PaintingFollowsTheMouseUnlessTheButtonHasItsOwnStyleSheet)
{
    ZEVCustomLoginButton button;
    button.resize(66, 66);
    button.cSetUserData(true);
    button.grab();
    EXPECT_TRUE(button.cAttributeValue(QStringLiteral("BackgroundImage")).contains("ic_loginarrow_normal"));
    button.setAttribute(Qt::WA_UnderMouse, true);
    button.grab();
    EXPECT_TRUE(button.cAttributeValue(QStringLiteral("BackgroundImage")).isEmpty()) << "hover: text, no arrow";
    EXPECT_TRUE(button.cAttributeValue(QStringLiteral("BackgroundImage"), 3).contains("ic_loginarrow_disable"));

    button.setAttribute(Qt::WA_UnderMouse, false);
    button.setStyleSheet(QStringLiteral("QPushButton{background:#123456;}"));
    button.grab();
    EXPECT_TRUE(button.cAttributeValue(QStringLiteral("BackgroundImage")).isEmpty())
        << "a plain push button: the library's look is left alone";
}

} // namespace

// Both join the widget library themselves: each must hand its events to it.
TEST(LoginWidgets, IconFieldAndLoginButtonFollowTheLibrarysSheetAtPolishAndForANewLanguage)
{
    EXPECT_TRUE(
        lotqr::test::FollowsTheLibrarysLanguageSheet([](QWidget* p) { return new ZEVCustomLineEditWithIcon(p); }));
    EXPECT_TRUE(lotqr::test::FollowsTheLibrarysLanguageSheet([](QWidget* p) { return new ZEVCustomLoginButton(p); }));
}
