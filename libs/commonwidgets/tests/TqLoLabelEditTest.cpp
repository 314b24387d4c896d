#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "TqLoLabelEdit.h"
#include "lotqr/testsupport/LibraryEventsProbe.h"

namespace {

struct NameCase {
    const char* what;
    QString text;
    bool accepted;
};

class LabelEditNameRule : public ::testing::TestWithParam<NameCase> {};

TEST_P(LabelEditNameRule, ValidatorFollowsTheSchemeNameRule)
{
    TqLoLabelEdit widget;
    const QValidator* validator = widget.Edit()->validator();
    ASSERT_NE(validator, nullptr);
    QString text = GetParam().text;
    int position = text.size();
    EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LabelEditNameRule,
    ::testing::Values(NameCase{"Untitled", QStringLiteral("Untitled"), true},
                      NameCase{"Max58", QString(58, QLatin1Char('a')), true},
                      NameCase{"Over58", QString(59, QLatin1Char('a')), false},
                      NameCase{"Empty", QString(), false},
                      NameCase{"Punctuation", QStringLiteral("_.!@#^-=+,"), true},
                      NameCase{"Digits", QStringLiteral("Scheme01"), true},
                      NameCase{"CjkFirst", QString(QChar(0x4E00)), true},
                      NameCase{"CjkLast", QString(QChar(0x9FA5)), true},
                      NameCase{"BelowCjk", QString(QChar(0x4DFF)), false},
                      NameCase{"AboveCjk", QString(QChar(0x9FA6)), false},
                      NameCase{"Space", QStringLiteral("a b"), false},
                      NameCase{"Slash", QStringLiteral("a/b"), false},
                      NameCase{"Accented", QStringLiteral("caf\u00e9"), false}),
    [](const auto& info) { return std::string(info.param.what); });

// Return confirms the typed name in the field itself; a dialog around it
// (the main window is one) never sees it to click its default button. The
// field, hidden with the keyboard, confirms nothing more.
TEST(LabelEdit, ReturnConfirmsTheNameAndStopsThere)
{
    QDialog dialog;
    auto* widget = new TqLoLabelEdit(&dialog);
    auto* defaultButton = new QPushButton(QStringLiteral("Next"), &dialog);
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(widget);
    layout->addWidget(defaultButton);
    defaultButton->setDefault(true);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy clicked(defaultButton, &QPushButton::clicked);
    QSignalSpy visible(widget, &TqLoLabelEdit::cSigEditVisible);
    widget->SetText(QStringLiteral("Old"));
    widget->SetEditVisible(true);
    ASSERT_TRUE(widget->Edit()->hasFocus());
    widget->Edit()->clear();
    QTest::keyClicks(widget->Edit(), QStringLiteral("New"));
    QTest::keyClick(widget->Edit(), Qt::Key_Return);
    EXPECT_EQ(widget->GetText(), QStringLiteral("New"));
    ASSERT_EQ(visible.count(), 1);
    EXPECT_EQ(visible.last().at(0).toBool(), false);
    EXPECT_EQ(clicked.count(), 0) << "Return went on to the dialog's default button";
}

TEST(LabelEdit, TypingRefusesCharactersOutsideTheRule)
{
    TqLoLabelEdit widget;
    widget.SetEditVisible(true);
    QTest::keyClicks(widget.Edit(), QStringLiteral("a b/c"));
    EXPECT_EQ(widget.Edit()->text(), QStringLiteral("abc"));
    widget.Edit()->clear();
    QTest::keyClicks(widget.Edit(), QString(60, QLatin1Char('x')));
    EXPECT_EQ(widget.Edit()->text().size(), 58);
}

TEST(LabelEdit, LongTextIsElidedAtTheRightWithTheWholeTextAsTooltip)
{
    TqLoLabelEdit widget;
    const QString text = QString(200, QLatin1Char('W'));
    widget.SetText(text);
    EXPECT_EQ(widget.width(), 250);
    EXPECT_EQ(widget.Label()->width(), 250);
    EXPECT_TRUE(widget.Label()->text().endsWith(QChar(0x2026))) << widget.Label()->text().toStdString();
    EXPECT_EQ(widget.Label()->toolTip(), text);
    EXPECT_EQ(widget.GetText(), text);
}

TEST(LabelEdit, SwitchingBackWithoutCommitKeepsTheStoredText)
{
    TqLoLabelEdit widget;
    widget.SetText(QStringLiteral("Untitled"));
    QSignalSpy switched(&widget, &TqLoLabelEdit::cSigEditVisible);
    widget.SetEditVisible(true);
    EXPECT_EQ(widget.Edit()->text(), QStringLiteral("Untitled"));
    widget.Edit()->setText(QStringLiteral("Other"));
    widget.SetEditVisible(false);
    EXPECT_EQ(widget.GetText(), QStringLiteral("Untitled"));
    EXPECT_TRUE(widget.Edit()->isHidden());
    EXPECT_FALSE(widget.Label()->isHidden());
    EXPECT_EQ(switched.count(), 0);
}

TEST(LabelEdit, OkButtonCommitsTheTypedText)
{
    TqLoLabelEdit widget;
    widget.SetText(QStringLiteral("Untitled"));
    widget.show();
    widget.SetEditVisible(true);
    QSignalSpy switched(&widget, &TqLoLabelEdit::cSigEditVisible);
    widget.Edit()->setText(QStringLiteral("Line_A"));
    auto* button = widget.Edit()->findChild<QAbstractButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(widget.GetText(), QStringLiteral("Line_A"));
    EXPECT_FALSE(widget.IsEditVisible());
    ASSERT_GE(switched.count(), 1);
    EXPECT_EQ(switched.first().first().toBool(), false);
}

// Leaving edit mode commits once, also when the keyboard leaves the hidden
// field for another control of the window.
TEST(LabelEdit, ClickTogglesTheModeAndCommitsOnTheWayBack)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* widgetOwned = new TqLoLabelEdit(&window);
    layout->addWidget(widgetOwned);
    layout->addWidget(new QPushButton(QStringLiteral("Next"), &window));
    TqLoLabelEdit& widget = *widgetOwned;
    widget.SetText(QStringLiteral("Untitled"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    widget.SetEditVisible(false);
    QSignalSpy switched(&widget, &TqLoLabelEdit::cSigEditVisible);
    QTest::mouseClick(widget.Label(), Qt::LeftButton);
    EXPECT_TRUE(widget.IsEditVisible());
    EXPECT_TRUE(widget.Edit()->hasFocus());
    widget.Edit()->setText(QStringLiteral("Renamed"));
    // The click that leaves edit mode lands on the owner itself.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
    EXPECT_FALSE(widget.IsEditVisible());
    EXPECT_EQ(widget.GetText(), QStringLiteral("Renamed"));
    ASSERT_EQ(switched.count(), 2);
    EXPECT_TRUE(switched.at(0).first().toBool());
    EXPECT_FALSE(switched.at(1).first().toBool());
}

TEST(LabelEdit, LanguageChangeTranslatesTheButton)
{
    QTranslator translator;
    if (!translator.load(QString::fromUtf8(LOTQR_TEST_APP_DIR "/translation/Client_zh_CN.qm")))
        GTEST_SKIP() << "Client_zh_CN.qm is not built";
    TqLoLabelEdit widget;
    EXPECT_EQ(widget.Edit()->ButtonText(), QStringLiteral("OK"));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(widget.Edit()->ButtonText(), QString::fromUtf8("\xe7\xa1\xae\xe5\xae\x9a"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(widget.Edit()->ButtonText(), QStringLiteral("OK"));
}

} // namespace

// Both join the widget library themselves: each must hand its events to it.
TEST(LabelEdit, BothPartsFollowTheLibrarysSheetAtPolishAndForANewLanguage)
{
    EXPECT_TRUE(lotqr::test::FollowsTheLibrarysLanguageSheet([](QWidget* p) { return new TqLoLabelEdit(p); }));
    EXPECT_TRUE(
        lotqr::test::FollowsTheLibrarysLanguageSheet([](QWidget* p) { return new TqLoLineEditWithButton(p); }));
}
