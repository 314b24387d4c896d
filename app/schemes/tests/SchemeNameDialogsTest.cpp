// The three scheme name dialogs: their checks in their own order, the byte
// limit against the character rule, and how each reports its name.
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

#include "SchemeFakeFixture.h"
#include "SchemeNameDialogs.h"
#include "ZEVCustomLineEdit.h"

namespace lotqr::test {
namespace {

const QString k58Ascii(58, QLatin1Char('a'));
const QString k20Chinese = QString::fromUtf8("检测方案检测方案检测方案检测方案检测方案"); // 60 bytes

enum Kind { Copy, Naming, SaveAs };

std::unique_ptr<SchemeNameDialog> MakeDialog(Kind kind, const QString& given, const QStringList& existing)
{
    std::unique_ptr<SchemeNameDialog> dialog;
    if (kind == Copy) {
        auto* copy = new SchemeCopyWidget;
        copy->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
        copy->SetSourceName(given);
        dialog.reset(copy);
    } else {
        dialog.reset(kind == Naming ? static_cast<SchemeNameDialog*>(new SchemeNamingWidget)
                                    : new SchemeSaveAsWidget);
        EXPECT_TRUE(dialog->InitUi());
        dialog->SetSchemeName(given);
    }
    dialog->SetExistingSchemeNames(existing);
    return dialog;
}

struct NameCase {
    const char* name;
    Kind kind;
    QString typed;
    const char* refusal; // null: accepted
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameChecks : public SchemeFakeTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameChecks, RefuseInTheDialogsOwnOrderAndKeepTheEdit)
{
    const NameCase& c = GetParam();
    // "Line" exists; "Untitled" exists too, so the order of the two checks shows.
    auto dialog = MakeDialog(c.kind, "Line", {"Line", "Untitled", "Other"});
    dialog->NameEdit()->setText(c.typed);
    dialog->cOnOKClicked();
    if (c.refusal) {
        ASSERT_EQ(hook.count(), 1);
        EXPECT_EQ(hook.last().kind, "error");
        EXPECT_EQ(hook.last().title, "Prompt");
        EXPECT_EQ(hook.last().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(dialog->GetSchemeName(), c.typed);
    } else {
        EXPECT_EQ(hook.count(), 0) << hook.last().text.toStdString();
        EXPECT_EQ(dialog->result(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, NameChecks,
    ::testing::Values(
        NameCase{"CopyEmpty", Copy, "", "Project name can not be empty."},
        NameCase{"CopyTooLong", Copy, k20Chinese, "Project name exceeded 58 characters."},
        NameCase{"CopyExistingAndUntitled", Copy, "Untitled", "Project name already exists."},
        NameCase{"CopyExisting", Copy, "Other", "Project name already exists."},
        NameCase{"Copy58Bytes", Copy, k58Ascii, nullptr},
        NameCase{"CopyLowerCaseUntitled", Copy, "untitled", nullptr},
        NameCase{"NamingEmpty", Naming, "", "Project name can't be empty"},
        NameCase{"NamingTooLong", Naming, k20Chinese, "Project name size is larger than 58"},
        NameCase{"NamingUntitledBeforeExisting", Naming, "Untitled", "Project name can't be named as Untitled"},
        NameCase{"NamingExisting", Naming, "Line", "Project name conflicted."},
        NameCase{"Naming58Bytes", Naming, k58Ascii, nullptr},
        NameCase{"SaveAsEmpty", SaveAs, "", "Project name is required."},
        NameCase{"SaveAsTooLong", SaveAs, k20Chinese, "Project name exceeded 58 characters."},
        NameCase{"SaveAsUntitled", SaveAs, "Untitled", "Project name can't be named as Untitled"},
        NameCase{"SaveAsOtherExisting", SaveAs, "Other", "Project name already exists."},
        NameCase{"SaveAsOwnName", SaveAs, "Line", nullptr},
        NameCase{"SaveAsLowerCaseUntitled", SaveAs, "untitled", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchemeFakeTest, CopyProposesTheSourceWithSuffixAndReportsBeforeClosing)
{
    auto dialog = MakeDialog(Copy, "Line", {"Line"});
    EXPECT_EQ(dialog->GetSchemeName(), "Line_Copy");
    QSignalSpy copies(static_cast<SchemeCopyWidget*>(dialog.get()), &SchemeCopyWidget::SigCopyScheme);
    bool openWhenReported = false;
    QObject::connect(static_cast<SchemeCopyWidget*>(dialog.get()), &SchemeCopyWidget::SigCopyScheme,
                     [&] { openWhenReported = dialog->result() == 0; });
    dialog->cOnOKClicked();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0][0].toString(), "Line");
    EXPECT_EQ(copies[0][1].toString(), "Line_Copy");
    EXPECT_TRUE(openWhenReported);
    EXPECT_EQ(dialog->result(), 1);

    auto taken = MakeDialog(Copy, "Line", {"Line", "Line_Copy"});
    taken->cOnOKClicked();
    EXPECT_EQ(hook.last().text, "Project name already exists.");
}

TEST_F(SchemeFakeTest, ReturnRunsTheChecksOnce)
{
    auto dialog = MakeDialog(Naming, "", {});
    dialog->show();
    QTest::keyClick(dialog->NameEdit(), Qt::Key_Return);
    EXPECT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Project name can't be empty");
    dialog->NameEdit()->setText("Fresh");
    QTest::keyClick(dialog->NameEdit(), Qt::Key_Enter);
    EXPECT_EQ(hook.count(), 1);
    EXPECT_EQ(dialog->result(), 1);
}

// Opened, the name field has the keyboard with the proposed name selected:
// a typed name replaces it.
TEST_F(SchemeFakeTest, TypingGoesToTheNameFieldOnceOpened)
{
    for (Kind kind : {Copy, Naming, SaveAs}) {
        SCOPED_TRACE(kind);
        auto dialog = MakeDialog(kind, "Untitled", {});
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // As the window system does: to the window with the focus.
        QWindow* focus = QGuiApplication::focusWindow();
        ASSERT_NE(focus, nullptr);
        QCoreApplication::processEvents(); // the field selects its text once it has the keyboard
        for (Qt::Key key : {Qt::Key_L, Qt::Key_I, Qt::Key_N, Qt::Key_E})
            QTest::keyClick(focus, key);
        EXPECT_EQ(dialog->GetSchemeName(), "line");
    }
}

TEST_F(SchemeFakeTest, TheEditTakesOnlyTheNameCharacters)
{
    auto dialog = MakeDialog(Naming, "", {});
    dialog->show();
    QTest::keyClicks(dialog->NameEdit(), "a b/c");
    EXPECT_EQ(dialog->GetSchemeName(), "abc");
    dialog->NameEdit()->clear();
    // Typed as an input method would deliver it.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("方案"));
    QCoreApplication::sendEvent(dialog->NameEdit(), &typed);
    QTest::keyClicks(dialog->NameEdit(), "_1.!@#^-=+,");
    EXPECT_EQ(dialog->GetSchemeName(), QString::fromUtf8("方案_1.!@#^-=+,"));
}

TEST_F(SchemeFakeTest, DialogsCarryTheirTitlesAndNames)
{
    struct Expected {
        Kind kind;
        const char* title;
        const char* objectName;
    };
    for (const Expected& e : {Expected{Copy, "Copy Project", "SchemeCopyWidget"},
                              Expected{Naming, "Saving Project", "SchemeNamingWidget"},
                              Expected{SaveAs, "Save As", "SchemeSaveAsWidget"}}) {
        auto dialog = MakeDialog(e.kind, "Line", {});
        EXPECT_EQ(dialog->cTitleBar()->cTitleText(), e.title);
        EXPECT_EQ(dialog->objectName(), e.objectName);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    }
}

} // namespace
} // namespace lotqr::test
