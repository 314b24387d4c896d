// The variable calculator: its expression dialog (the check as typed, the
// limits at OK, the keypad), its entry rows and the editor that records one
// operation per user change for the panel to apply.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "EditorTestSupport.h"
#include "SubscribeMenu.h"
#include "TqLoFuncEditDlg.h"
#include "TqLoLogicValues.h"
#include "TqLoParamAction.h"
#include "TqLoVarCalcParamWidget.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTextEdit.h"

namespace {

using namespace TqLoParseUIXml;
using Item = VarCalcParamValue::DataItem;
using editortest::MakeRow;
using editortest::Row;

constexpr char kCalcSources[] = R"({"data": [
  {"ModuleID": 2, "ModuleName": "blobcount", "SubObject": [{"PubName": "BlobCount", "PubNameType": "int"}]},
  {"ModuleID": 3, "ModuleName": "edgefind", "SubObject": [{"PubName": "EdgePosition", "PubNameType": "float"}]}]})";
constexpr char kLaterSources[] = R"({"data": [
  {"ModuleID": 2, "ModuleName": "blobcount", "SubObject": [{"PubName": "BlobCount", "PubNameType": "int"}]},
  {"ModuleID": 3, "ModuleName": "edgefind", "SubObject": [{"PubName": "EdgePosition", "PubNameType": "float"}]},
  {"ModuleID": 4, "ModuleName": "circlefind", "SubObject": [{"PubName": "Radius", "PubNameType": "float"}]}]})";

Item Entry(int index, const QString& name, int type = 1, const QString& shown = QString())
{
    Item item;
    item.nIndex = index;
    item.ParamName = name;
    item.OutputType = type;
    item.Accuracy = 2;
    item.ShowValue_EN = shown;
    item.ShowValue_CN = shown;
    return item;
}

QString FontColor(ZEVCustomTextEdit* edit)
{
    return edit->cAttributeValue(QStringLiteral("FontColor"));
}

// A dialog with the value's known variable "x" (display text "x" in both
// languages) and its limits.
struct ExpressionDialog {
    VarCalcParamValue value;
    TqLoFuncEditDlg dialog{nullptr, nullptr};

    explicit ExpressionDialog(int maxUses = 8, int maxLength = 256, bool withVariable = true)
    {
        value.nMaxChildDataSubNum = maxUses;
        value.nMaxChildDataLen = maxLength;
        if (withVariable)
            value.listVariables << VarCalcParamValue::VariableRef{"<2 blobcount.BlobCount(%d)>[0]", "x", "x"};
        dialog.SetCalcValue(&value);
    }
    // What OK does with the text: "" when accepted, else the box's text.
    QString ok(const QString& text)
    {
        dialog.SetExpression(text);
        ZEVCustomModalHook hook;
        dialog.setResult(0);
        dialog.cOnOKClicked();
        return hook.count() == 0 ? (dialog.result() == QDialog::Accepted ? QString() : QStringLiteral("?"))
                                 : hook.last().text;
    }
};

TEST(CalculatorExpressionDialog, ChecksTheTextAsTyped)
{
    ExpressionDialog d;
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"1+2*(3-4)/5", true},
        {"", false},          // the evaluator refuses an empty text
        {"1,5", false},       // passes the character test, not the evaluator
        {"1+a", false},       // a letter of no variable
        {"x/x", true},        // x counts as (-1)
        {"1/(x-x)", false},   // a division by zero
        {" 2 * x + 0.5 ", true},
        {"X+1", false},       // the substitution is case-sensitive
    };
    for (const auto& c : cases) {
        d.dialog.SetExpression(QString::fromUtf8(c.text));
        EXPECT_EQ(d.dialog.IsExpressionValid(), c.valid) << c.text;
        EXPECT_EQ(FontColor(d.dialog.ExpressionEdit()), c.valid ? "#131313" : "#FF0000") << c.text;
    }
}

TEST(CalculatorExpressionDialog, OkRefusesInvalidTextAndTextsOverTheLimits)
{
    ExpressionDialog d;
    EXPECT_EQ(d.ok(""), "Illegal expression");
    EXPECT_EQ(d.ok("1,5"), "Illegal expression");
    EXPECT_EQ(d.ok("1+2"), "");

    ExpressionDialog twoUses(2);
    twoUses.dialog.SetExpression("x+x*x");
    EXPECT_TRUE(twoUses.dialog.IsExpressionValid()) << "typing shows no error";
    EXPECT_EQ(twoUses.ok("x+x*x"), "The count of subscription var is over 2");
    EXPECT_EQ(twoUses.ok("x+x"), "");
    EXPECT_EQ(twoUses.ok("x+x"), "") << "counted afresh at each OK";

    // The length is that of the identifier form, tested after each known
    // variable, whether the text uses it or not.
    const int limit = int(QStringLiteral("<2 blobcount.BlobCount(%d)>[0]+1").size());
    const QString tooLong = QStringLiteral("The length of expression is over %1").arg(limit);
    ExpressionDialog shortLimit(8, limit);
    EXPECT_EQ(shortLimit.ok("x+1"), "") << "exactly at the limit";
    EXPECT_EQ(shortLimit.ok("x+10"), tooLong);
    EXPECT_EQ(shortLimit.ok(QString(limit, QLatin1Char('1'))), "");
    EXPECT_EQ(shortLimit.ok(QString(limit + 1, QLatin1Char('1'))), tooLong);

    ExpressionDialog noVariables(0, 1, false);
    EXPECT_EQ(noVariables.ok("123456+7"), "") << "without variables no limits apply";

    TqLoFuncEditDlg unbound(nullptr, nullptr);
    unbound.SetExpression("1,5");
    ZEVCustomModalHook hook;
    unbound.cOnOKClicked();
    EXPECT_EQ(hook.count(), 0);
    EXPECT_EQ(unbound.result(), QDialog::Accepted) << "without a value the dialog accepts at once";
}

// The expression is one line: Return and Enter confirm as OK does (refused
// while the text is invalid) and never break the line.
TEST(CalculatorExpressionDialog, ReturnConfirmsAndTheExpressionStaysOneLine)
{
    const struct {
        const char* text;
        Qt::Key key;
        bool accepted;
    } cases[] = {
        {"1+2", Qt::Key_Return, true},
        {"x*2", Qt::Key_Enter, true},
        {"1+", Qt::Key_Return, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpressionDialog d;
        d.dialog.SetExpression(QString::fromUtf8(c.text));
        d.dialog.ExpressionEdit()->moveCursor(QTextCursor::End);
        d.dialog.setResult(0);
        ZEVCustomModalHook hook;
        QTest::keyClick(d.dialog.ExpressionEdit(), c.key);
        EXPECT_EQ(d.dialog.ExpressionEdit()->toPlainText(), QString::fromUtf8(c.text)) << "no line break";
        EXPECT_EQ(d.dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(hook.count() == 1 && hook.last().text == "Illegal expression", !c.accepted);
    }
}

TEST(CalculatorExpressionDialog, KeypadInsertsAndDeleteActsAsBackspace)
{
    ExpressionDialog d;
    const QList<ZEVCustomPushButton*>& keys = d.dialog.KeypadButtons();
    ASSERT_EQ(keys.size(), 18);
    EXPECT_EQ(keys.last()->text(), "delete");
    EXPECT_EQ(keys.last()->width(), 165);
    d.dialog.SetExpression("12");
    QTextCursor cursor = d.dialog.ExpressionEdit()->textCursor();
    cursor.setPosition(1);
    d.dialog.ExpressionEdit()->setTextCursor(cursor);
    keys.at(10)->click(); // "+"
    EXPECT_EQ(d.dialog.GetExpression(), "1+2");
    keys.last()->click();
    EXPECT_EQ(d.dialog.GetExpression(), "12") << "the character before the cursor";
    keys.last()->click();
    keys.last()->click();
    EXPECT_EQ(d.dialog.GetExpression(), "2") << "nothing before the cursor: nothing removed";
}

TEST(CalculatorExpressionDialog, TheDeleteKeyFollowsTheLanguageAndStillDeletes)
{
    ExpressionDialog d;
    ZEVCustomPushButton* key = d.dialog.KeypadButtons().last();
    {
        editortest::LanguageScope chinese(true);
        QApplication::processEvents();
        EXPECT_EQ(key->text(), QString::fromUtf8("删除"));
        d.dialog.SetExpression("12");
        d.dialog.ExpressionEdit()->moveCursor(QTextCursor::End);
        key->click();
        EXPECT_EQ(d.dialog.GetExpression(), "1") << "the Chinese key still acts as Backspace";
    }
    QApplication::processEvents();
    EXPECT_EQ(key->text(), "delete");
    EXPECT_EQ(d.dialog.KeypadButtons().at(10)->text(), "+") << "the other keys keep their symbols";
}

TEST(CalculatorExpressionDialog, APickedVariableIsInsertedInTheLanguageShown)
{
    ZEVCustomMenu menu;
    FillModuleSubscribeMenu(QString(), QJsonDocument::fromJson(kCalcSources).object(), &menu, {}, true, true, false);
    TqLoFuncEditDlg dialog(&menu, nullptr);
    ACTION_DATA data{QStringLiteral("2 斑点.数"), QStringLiteral("2 Blob.Count"), QStringLiteral("2 blobcount.BlobCount"),
                     QStringLiteral("int")};
    QAction action(QStringLiteral("Count"));
    action.setData(QVariant::fromValue(data));
    dialog.OnMenuClicked(&action);
    EXPECT_EQ(dialog.ExpressionEdit()->toPlainText(), " 2 Blob.Count ");
    {
        editortest::LanguageScope chinese(true);
        dialog.SetExpression(QString());
        dialog.OnMenuClicked(&action);
        EXPECT_EQ(dialog.ExpressionEdit()->toPlainText(), " 2 斑点.数 ");
    }
}

// --- The editor and its rows --------------------------------------------------------------

struct Calculator {
    std::unique_ptr<Row> row;
    TqLoVarCalcParamWidget* editor = nullptr;
    VarCalcParamValue* value = nullptr;

    // The panel's read: the value filled, then the editor refreshed.
    void read(const QList<Item>& items, int maxItems = 4, const char* sources = kCalcSources)
    {
        value->jsonSources = sources ? QJsonDocument::fromJson(sources).object() : QJsonObject();
        value->nMaxDataListNum = maxItems;
        value->listItems = items;
        editor->UpdateWidget();
        QApplication::processEvents();
    }
    int rows() const { return editor->ItemList()->count(); }
    TqLoFuncItemWidget* item(int i) const { return editor->ItemAt(i); }
    int changes() const { return row->reported().count(qMakePair(int(PARAM_ACTION_VALUE_CHANGED), row->node)); }
    QStringList menuTitles() const
    {
        QStringList out;
        for (QAction* a : editor->OutputMenu()->actions())
            out << a->text();
        return out;
    }
};

Calculator MakeCalculator()
{
    Calculator c;
    c.row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="calculator_ctrl" ui_display_en_name="Variables"
        ui_display_cn_name="变量" ui_param_sub_type="int,float"/>)"));
    c.editor = dynamic_cast<TqLoVarCalcParamWidget*>(c.row->editor);
    c.value = c.row->node->valueAs<VarCalcParamValue>();
    EXPECT_NE(c.editor, nullptr);
    EXPECT_NE(c.value, nullptr);
    return c;
}

TEST(CalculatorEntryRow, ShowsItsEntryAndReportsEachUserChangeOnce)
{
    TqLoFuncItemWidget row(nullptr, nullptr);
    QSignalSpy info(&row, &TqLoFuncItemWidget::SigModifyFuncInfo);
    Item e = Entry(0, "var0", 0, "1+2");
    e.ShowValue_CN = QStringLiteral("1+二");
    row.SetItemData(e);
    row.show();
    EXPECT_EQ(row.NameEdit()->text(), "var0");
    EXPECT_EQ(row.ExpressionEdit()->text(), "1+2");
    EXPECT_EQ(row.ExpressionEdit()->toolTip(), "1+2");
    EXPECT_EQ(row.ExpressionEdit()->width(), 200);
    EXPECT_FALSE(row.AccuracyCombo()->isVisible()) << "int has no decimals";

    e.OutputType = 1;
    e.Accuracy = 3;
    row.SetItemData(e);
    EXPECT_EQ(row.ExpressionEdit()->width(), 150);
    EXPECT_TRUE(row.AccuracyCombo()->isVisible());
    EXPECT_EQ(row.AccuracyCombo()->currentText(), "3");
    EXPECT_EQ(info.count(), 0) << "a refresh reports nothing";
    {
        editortest::LanguageScope chinese(true);
        row.RefreshItem();
        EXPECT_EQ(row.ExpressionEdit()->text(), "1+二");
    }

    row.AccuracyCombo()->setCurrentIndex(4);
    EXPECT_EQ(info.count(), 1);
    EXPECT_EQ(row.ItemData().Accuracy, 5);
    row.TypeCombo()->setCurrentIndex(0);
    EXPECT_EQ(info.count(), 2);
    EXPECT_EQ(row.ItemData().OutputType, 0);
    row.NameEdit()->setText("total");
    emit row.NameEdit()->editingFinished();
    EXPECT_EQ(info.count(), 3);
    EXPECT_EQ(row.ItemData().ParamName, "total");
}

TEST(CalculatorEditor, AddFollowsTheLimitAndTheLastEntryCannotGo)
{
    Calculator c = MakeCalculator();
    c.read({Entry(0, "var0"), Entry(1, "var1"), Entry(2, "var2"), Entry(3, "var3")});
    EXPECT_EQ(c.rows(), 4);
    EXPECT_FALSE(c.editor->AddButton()->isEnabled());
    EXPECT_EQ(c.editor->ItemList()->height(), 4 * 44);
    EXPECT_EQ(c.editor->height(), 100 + 4 * 44);
    EXPECT_TRUE(c.item(0)->DeleteButton()->isEnabled());

    c.item(1)->DeleteButton()->click();
    EXPECT_EQ(c.value->nPendingOp, 1);
    EXPECT_EQ(c.value->editItem.ParamName, "var1");
    EXPECT_EQ(c.changes(), 1);
    EXPECT_EQ(c.rows(), 4) << "the editor never changes the list itself";

    c.read({Entry(0, "var0"), Entry(2, "var2"), Entry(3, "var3")});
    EXPECT_EQ(c.rows(), 3);
    EXPECT_TRUE(c.editor->AddButton()->isEnabled());
    EXPECT_EQ(c.item(1)->NameEdit()->text(), "var2");

    c.read({Entry(0, "var0")});
    EXPECT_EQ(c.rows(), 1);
    EXPECT_FALSE(c.item(0)->DeleteButton()->isEnabled());
    EXPECT_EQ(c.editor->height(), 100 + 44);

    c.read({Entry(0, "var0")}, 0);
    EXPECT_FALSE(c.editor->AddButton()->isEnabled()) << "no limit in the data: no adding";
}

TEST(CalculatorEditor, EachOperationIsRecordedWithItsEntryAndReportedOnce)
{
    Calculator c = MakeCalculator();
    c.read({Entry(0, "var0"), Entry(1, "var1")});
    c.value->editItem = Entry(7, "kept");
    c.editor->AddButton()->click();
    EXPECT_EQ(c.value->nPendingOp, 2);
    EXPECT_EQ(c.value->editItem.ParamName, "kept") << "add has no operand";
    EXPECT_EQ(c.changes(), 1);

    c.item(1)->TypeCombo()->setCurrentIndex(0);
    EXPECT_EQ(c.value->nPendingOp, 4);
    EXPECT_EQ(c.value->editItem.nIndex, 1);
    EXPECT_EQ(c.value->editItem.OutputType, 0);
    EXPECT_EQ(c.changes(), 2);

    // A click on the expression runs the dialog; OK takes the typed text.
    ZEVCustomModalHook hook;
    hook.setDialogHandler([](ZEVCustomMainWindow* window) {
        auto* dialog = qobject_cast<TqLoFuncEditDlg*>(window);
        dialog->SetExpression(QStringLiteral(" x * 2 "));
        dialog->cOnOKClicked();
        return dialog->result();
    });
    c.value->listVariables = {{"<2 blobcount.BlobCount(%d)>[0]", "x", "x"}};
    c.value->nMaxChildDataSubNum = 4;
    c.value->nMaxChildDataLen = 256;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c.item(0)->ExpressionEdit(), &release);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().title, "Function Edit");
    EXPECT_EQ(c.value->nPendingOp, 3);
    EXPECT_EQ(c.value->editItem.nIndex, 0);
    EXPECT_EQ(c.value->editItem.ParamValue, "x * 2");
    EXPECT_EQ(c.changes(), 3);

    hook.setDialogHandler([](ZEVCustomMainWindow*) { return 0; });
    QApplication::sendEvent(c.item(0)->ExpressionEdit(), &release);
    EXPECT_EQ(c.changes(), 3) << "a cancelled dialog changes nothing";

    c.editor->SetParamEnabled(false);
    hook.clear();
    QApplication::sendEvent(c.item(0)->ExpressionEdit(), &release);
    EXPECT_EQ(hook.count(), 0) << "a disabled row opens no dialog";
}

TEST(CalculatorEditor, APanelDestroyedWhileTheExpressionDialogRunsWritesNothing)
{
    Calculator c = MakeCalculator();
    c.read({Entry(0, "var0")});
    c.value->nMaxChildDataSubNum = 4;
    c.value->nMaxChildDataLen = 256;
    QSignalSpy actions(c.editor, &TqLoOneParamWidget::sigAction);
    QSignalSpy gone(c.editor, &QObject::destroyed);
    QPointer<TqLoFuncItemWidget> row = c.item(0);
    ZEVCustomModalHook hook;
    hook.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* dialog = qobject_cast<TqLoFuncEditDlg*>(window);
        dialog->SetExpression(QStringLiteral("1+2"));
        dialog->cOnOKClicked();
        const int result = dialog->result();
        c.row.reset(); // a logout takes the panel, the row and its dialog
        return result;
    });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row->ExpressionEdit(), &release);
    ASSERT_EQ(hook.count(), 1) << "accepted at once";
    EXPECT_EQ(gone.count(), 1);
    EXPECT_TRUE(row.isNull());
    EXPECT_EQ(actions.count(), 0) << "an accepted dialog of a panel that went reports nothing";
}

TEST(CalculatorEditor, DisablingClosesAnOpenExpressionDialog)
{
    Calculator c = MakeCalculator();
    c.read({Entry(0, "var0")});
    ZEVCustomModalHook hook;
    hook.setDialogHandler([](ZEVCustomMainWindow* window) {
        window->show();
        return 0;
    });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c.item(0)->ExpressionEdit(), &release);
    ASSERT_NE(c.item(0)->EditDialog(), nullptr);
    EXPECT_TRUE(c.item(0)->EditDialog()->isVisible());
    c.editor->SetParamEnabled(false);
    EXPECT_FALSE(c.item(0)->EditDialog()->isVisible());
}

TEST(CalculatorEditor, VariablesAreCollectedOnceAndTheMenuFollowsSourcesAndLanguage)
{
    Calculator c = MakeCalculator();
    c.read({Entry(0, "var0", 1, "1+2")}, 4, nullptr);
    EXPECT_TRUE(c.value->listVariables.isEmpty());
    EXPECT_FALSE(c.value->bMenuCollected) << "no sources yet";

    c.read({Entry(0, "var0", 1, "1+2")});
    EXPECT_TRUE(c.value->bMenuCollected);
    ASSERT_EQ(c.value->listVariables.size(), 2);
    EXPECT_EQ(c.value->listVariables.at(0).strName, "<2 blobcount.BlobCount(%0d)>[0]");
    EXPECT_EQ(c.menuTitles().size(), 2);

    c.read({Entry(0, "var0", 1, "1+2")}, 4, kLaterSources);
    EXPECT_EQ(c.menuTitles().size(), 3) << "a later tool reaches the menu";
    EXPECT_EQ(c.value->listVariables.size(), 2) << "but not the variables of this value";

    Item both = Entry(0, "var0", 1, "x+1");
    both.ShowValue_CN = QStringLiteral("甲+1");
    c.read({both}, 4, kLaterSources);
    EXPECT_EQ(c.item(0)->ExpressionEdit()->text(), "x+1");
    {
        editortest::LanguageScope chinese(true);
        QApplication::processEvents();
        EXPECT_EQ(c.item(0)->ExpressionEdit()->text(), "甲+1");
        EXPECT_EQ(c.menuTitles().size(), 3) << "refilled, not appended";
    }
}

} // namespace
