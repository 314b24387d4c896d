// The tool results editor over one scripted camera: its menu and list as
// read, items added by menu, symbol, custom text and array, their
// separators and the prompt, row edits, clearing, writing (refused, the
// unread list's question) and languages.
#include <QAction>
#include <QJsonDocument>
#include <QLineEdit>
#include <QResource>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>

#include "AddArrayWidget.h"
#include "BtnWidget.h"
#include "CustomTableModel.h"
#include "CustomTableview.h"
#include "OutputEditTool.h"
#include "OutputTestSupport.h"
#include "OutputValueEditDlg.h"
#include "SubscribeMenu.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/LanguageScope.h"

namespace output_test {
namespace {

using FormatParam = TqLoControlInterface::FormatParam;
using FormatArrayParam = TqLoControlInterface::FormatArrayParam;
using FormatEditList = TqLoControlInterface::FormatEditList;

const char* const kToolResults = R"({"data":[{"ModuleID":3,"ModuleName":"blobcount","SubObject":[
    {"PubName":"BlobCount","PubNameType":"int"},
    {"PubName":"SINGLE_param_status_string","PubNameType":"string"}]}]})";

FormatParam Single(const QString& name, const QString& separator)
{
    FormatParam item;
    item.paramValue = QStringLiteral("<3 blobcount.%1(%0d)>[0]").arg(name);
    item.showValueCn = item.showValueEn = name;
    item.separator = separator;
    item.resultOkCustom = QStringLiteral("OK");
    item.resultNgCustom = QStringLiteral("NG");
    return item;
}

FormatParam LineEnd(const QString& symbol)
{
    FormatParam item;
    item.paramValue = item.showValueCn = item.showValueEn = symbol;
    return item;
}

FormatArrayParam ArrayOf(const QString& separator)
{
    FormatArrayParam array;
    array.items.insert(0, Single(QStringLiteral("X"), separator));
    array.separator = separator;
    return array;
}

QList<QAction*> Leaves(const QMenu* menu)
{
    QList<QAction*> leaves;
    for (QAction* action : menu->actions())
        leaves << (action->menu() ? Leaves(action->menu()) : QList<QAction*>{action});
    return leaves;
}

class ToolResultsEditor : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        camera->SetResult("GetSubscribeSourceByName", QJsonDocument::fromJson(kToolResults).object().toVariantMap());
        camera->SetFeatureTranslate({{"blobcount", {"Blob count", QString::fromUtf8("斑点计数"), "", ""}},
                                     {"BlobCount", {"Count", QString::fromUtf8("数量"), "", ""}},
                                     {"SINGLE_param_status_string", {"Status", QString::fromUtf8("状态"), "", ""}}});
        hook.setDialogHandler([this](ZEVCustomMainWindow* dialog) { return Answer(dialog); });
    }
    void TearDown() override
    {
        editor.reset();
        OutputFixture::TearDown();
    }

    OutputEditTool& Open()
    {
        editor.reset();
        editor = std::make_unique<OutputEditTool>(page);
        return *editor;
    }
    CustomTableview* Table() const { return editor->ItemTable(); }
    FormatEditList Items() const
    {
        FormatEditList list;
        Table()->GetItems(&list);
        return list;
    }
    int Rows() const { return Table()->Model()->rowCount(); }
    QString Prompt() const { return editor->PromptLabel()->text(); }
    QAction* CountAction() const { return Leaves(editor->DataMenu()).value(0); }
    QAction* StatusAction() const { return Leaves(editor->DataMenu()).value(1); }
    QAction* Symbol(const QString& text) const
    {
        for (QAction* action : editor->SymbolMenu()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    void AddCount() { editor->onMainMenuBtnClicked(CountAction()); }
    void AddArray(int items)
    {
        arrayItems = items;
        editor->onMainMenuBtnClicked(editor->ArrayAction());
    }
    // The modal dialogs, as the operator answers them.
    int Answer(ZEVCustomMainWindow* dialog)
    {
        if (auto* array = qobject_cast<AddArrayWidget*>(dialog)) {
            for (int i = 0; i < arrayItems; ++i)
                array->onMenuDataBtnClicked(Leaves(array->DataMenu()).value(0));
            if (!arrayOk)
                return 0;
            array->cOnOKClicked();
            return array->result();
        }
        if (auto* values = qobject_cast<OutputValueEditDlg*>(dialog)) {
            values->OkEdit()->setText(QStringLiteral("PASS"));
            values->NgEdit()->setText(QStringLiteral("FAIL"));
            if (!valuesOk)
                return 0;
            values->cOnOKClicked();
            return values->result();
        }
        return 0;
    }
    int Asked(const QString& text) const
    {
        return int(std::count_if(hook.records().begin(), hook.records().end(),
                                 [&](const ZEVCustomModalRecord& r) { return r.text == text; }));
    }

    ZEVCustomModalHook hook;
    BusRecorder bus;
    std::unique_ptr<OutputEditTool> editor;
    int arrayItems = 1;
    bool arrayOk = true;
    bool valuesOk = true;
};

const QString kUnreadQuestion =
    QStringLiteral("The output data could not be read from the camera. Replace it with this list?");

TEST_F(ToolResultsEditor, ReadsTheToolResultsAndTheListWhenItOpens)
{
    FormatEditList list;
    list.params.insert(0, Single("A", ","));
    list.params.insert(1, LineEnd("\\r\\n"));
    list.params[1].separator = QStringLiteral("|"); // a symbol's separator is never shown
    list.arrayParams.insert(2, ArrayOf(";"));
    camera->SetFormatList(list);
    Open();
    EXPECT_EQ(camera->CallLog().filter(QStringLiteral("GetSubscribeSourceByName(FILTER_NULL, format, ")).size(), 1);
    const QList<QAction*> leaves = Leaves(editor->DataMenu());
    ASSERT_EQ(leaves.size(), 2);
    EXPECT_EQ(leaves[0]->text(), "Count");
    EXPECT_EQ(leaves[0]->data().value<ACTION_DATA>().refName, "<3 blobcount.BlobCount(%0d)>[0]");
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(editor->SeparatorCombo()->currentText(), ",");
    EXPECT_EQ(Prompt(), "Result prompt:Data1,\\r\\nArray3;");
    // Read, the list is written without asking.
    editor->ConfirmSettings();
    EXPECT_EQ(Asked(kUnreadQuestion), 0);
    EXPECT_EQ(camera->CallCount("setFormatEditList"), 1);
}

TEST_F(ToolResultsEditor, TheLoadedSeparatorComesFromTheLowestSingleItemElseTheLowestArray)
{
    struct Case {
        const char* name;
        FormatEditList list;
        QString separator;
    };
    FormatEditList singles, arrays, symbolFirst;
    singles.arrayParams.insert(0, ArrayOf("|"));
    singles.params.insert(1, Single("A", "a"));
    singles.params.insert(2, Single("B", "b"));
    arrays.arrayParams.insert(0, ArrayOf("x"));
    arrays.arrayParams.insert(1, ArrayOf("y"));
    symbolFirst.params.insert(0, LineEnd("\\r"));
    symbolFirst.params.insert(1, Single("A", ","));
    const Case cases[] = {{"singles", singles, "a"},
                          {"arrays", arrays, "x"},
                          {"empty", FormatEditList(), ";"},
                          {"symbol first", symbolFirst, ""}};
    for (const Case& c : cases) {
        camera->SetFormatList(c.list);
        Open();
        EXPECT_EQ(editor->SeparatorCombo()->currentText(), c.separator) << c.name;
        EXPECT_EQ(Rows(), c.list.params.size() + c.list.arrayParams.size()) << c.name;
    }
}

TEST_F(ToolResultsEditor, ThePromptNamesEachRow)
{
    Open();
    EXPECT_EQ(Prompt(), "Result prompt:");
    AddCount();
    editor->onMainMenuBtnClicked(Symbol("\\r\\n"));
    editor->SeparatorCombo()->setCurrentText(QStringLiteral(","));
    AddArray(2);
    EXPECT_EQ(Prompt(), "Result prompt:Data1,\\r\\nArray3,");
    editor->SeparatorCombo()->setCurrentText(QStringLiteral(";"));
    EXPECT_EQ(Prompt(), "Result prompt:Data1;\\r\\nArray3;");
    // A custom text takes the separator of the moment and follows a change; "\\r" never has one.
    editor->onMainMenuBtnClicked(editor->CustomAction());
    editor->onMainMenuBtnClicked(Symbol("\\r"));
    EXPECT_EQ(Prompt(), "Result prompt:Data1;\\r\\nArray3;Data4;\\r");
    editor->SeparatorCombo()->setCurrentText(QStringLiteral(","));
    EXPECT_EQ(Prompt(), "Result prompt:Data1,\\r\\nArray3,Data4,\\r");
    // A delete renumbers the prompt too.
    Table()->onDeleteItem(0);
    EXPECT_EQ(Prompt(), "Result prompt:\\r\\nArray2,Data3,\\r");
}

TEST_F(ToolResultsEditor, NewItemsTakeTheSeparatorOfTheMomentAndAChangeReachesItemsNotSymbols)
{
    Open();
    AddCount();
    EXPECT_EQ(Items().params[0].separator, ";");
    editor->SeparatorCombo()->setCurrentIndex(1);
    AddCount();
    editor->onMainMenuBtnClicked(Symbol("\\r\\n"));
    editor->onMainMenuBtnClicked(editor->CustomAction());
    AddArray(2);
    FormatEditList list = Items();
    EXPECT_EQ(list.params[0].separator, ",") << "the change reached it";
    EXPECT_EQ(list.params[1].separator, ",");
    EXPECT_EQ(list.params[3].separator, ",") << "a custom text takes it too";
    EXPECT_EQ(list.params[0].resultOkCustom, "OK");
    EXPECT_EQ(list.params[0].resultNgCustom, "NG");
    EXPECT_EQ(list.params[0].showValueEn, "<3 Blob count.Count(%0d)>[0]");
    EXPECT_EQ(list.params[0].showValueCn, QString::fromUtf8("<3 斑点计数.数量(%0d)>[0]"));
    EXPECT_EQ(list.params[2].paramValue, "\\r\\n");
    EXPECT_TRUE(list.params[3].isCustomEdit);
    EXPECT_EQ(list.arrayParams[4].separator, ",");

    // Every keystroke in the box reaches the items at once.
    QLineEdit* box = editor->SeparatorCombo()->lineEdit();
    box->clear();
    for (const QString& typed : {QStringLiteral("a"), QStringLiteral("ab")}) {
        QTest::keyClick(box, typed.back().toLatin1());
        list = Items();
        for (int row : {0, 1, 3})
            EXPECT_EQ(list.params[row].separator, typed) << row;
        EXPECT_EQ(list.arrayParams[4].separator, typed);
        EXPECT_EQ(list.params[2].separator, "");
        EXPECT_EQ(list.arrayParams[4].items[0].separator, ";") << "the array's items keep the dialog's";
        EXPECT_EQ(Prompt(), QStringLiteral("Result prompt:Data1%1Data2%1\\r\\nData4%1Array5%1").arg(typed));
    }
}

TEST_F(ToolResultsEditor, StatusItemsAndArraysAreEditedInTheirDialogs)
{
    Open();
    editor->onMainMenuBtnClicked(StatusAction());
    AddArray(1);
    // Cancelled, nothing changes.
    valuesOk = arrayOk = false;
    arrayItems = 2;
    Table()->clickEdit(0);
    Table()->clickEdit(1);
    FormatEditList list = Items();
    EXPECT_EQ(list.params[0].resultOkCustom, "OK");
    EXPECT_EQ(list.arrayParams[1].items.size(), 1);
    // Confirmed, only the values change, and the array takes its new items.
    valuesOk = arrayOk = true;
    Table()->clickEdit(0);
    Table()->clickEdit(1);
    list = Items();
    EXPECT_EQ(list.params[0].resultOkCustom, "PASS");
    EXPECT_EQ(list.params[0].resultNgCustom, "FAIL");
    EXPECT_TRUE(list.params[0].paramValue.contains("SINGLE_param_status_string"));
    EXPECT_EQ(list.arrayParams[1].items.size(), 3);
    // A cancelled new array adds no row.
    arrayOk = false;
    AddArray(1);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(ToolResultsEditor, ClearingAsksAndWritesNothingUntilOk)
{
    Open();
    AddCount();
    hook.queueAnswer(2);
    editor->onBtnClearClicked();
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(hook.last().text, "Clear all data?");
    hook.queueAnswer(1);
    editor->onBtnClearClicked();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Prompt(), "Result prompt:");
    EXPECT_EQ(camera->CallCount("setFormatEditList"), 0);
}

TEST_F(ToolResultsEditor, ARefusedWriteWarnsAndKeepsTheRows)
{
    camera->SetFormatList([] {
        FormatEditList list;
        list.params.insert(0, Single("A", ";"));
        return list;
    }());
    Open();
    AddCount();
    camera->FailCall("setFormatEditList");
    editor->ConfirmSettings();
    EXPECT_EQ(hook.last().text, "Set output data failed!");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_EQ(Rows(), 2);
    EXPECT_NE(editor->result(), int(QDialog::Accepted));
    EXPECT_EQ(std::count(bus.messages.begin(), bus.messages.end(), int(NOTIFY_RUN_BASE_IMAGE)), 0);
}

TEST_F(ToolResultsEditor, OkWritesAnUnchangedListAndRunsTheBaseImage)
{
    FormatEditList list;
    list.params.insert(0, Single("A", ";"));
    list.arrayParams.insert(1, ArrayOf(","));
    camera->SetFormatList(list);
    Open();
    camera->SetFormatList(FormatEditList());
    editor->ConfirmSettings();
    EXPECT_EQ(editor->result(), int(QDialog::Accepted));
    EXPECT_EQ(std::count(bus.messages.begin(), bus.messages.end(), int(NOTIFY_RUN_BASE_IMAGE)), 1);
    EXPECT_EQ(bus.baseImageRunsAgain, 1) << "a run under way may have read the list before the write";
    const FormatEditList written = camera->FormatList();
    ASSERT_EQ(written.params.keys(), QList<int>{0});
    EXPECT_EQ(written.params[0].paramValue, list.params[0].paramValue);
    ASSERT_EQ(written.arrayParams.keys(), QList<int>{1});
    EXPECT_EQ(written.arrayParams[1].items[0].paramValue, list.arrayParams[1].items[0].paramValue);
}

TEST_F(ToolResultsEditor, AListThatWasNotReadIsReplacedOnlyAfterAskingOnce)
{
    struct Case {
        const char* name;
        const char* failing;
    };
    for (const Case c : {Case{"read failed", "getFormatEditList"}, Case{"no tool results", "GetSubscribeSourceByName"}}) {
        FormatEditList kept;
        kept.params.insert(0, Single("Kept", ";"));
        camera->SetFormatList(kept);
        camera->FailCall(c.failing);
        Open();
        camera->FailCall(c.failing, 0, 0);
        hook.clear();
        // No: nothing written, the editor stays, a test run stays idle.
        hook.queueAnswer(2);
        editor->ConfirmSettings();
        EXPECT_EQ(Asked(kUnreadQuestion), 1) << c.name;
        EXPECT_EQ(hook.last().title, "Prompt");
        EXPECT_NE(editor->result(), int(QDialog::Accepted)) << c.name;
        hook.queueAnswer(2);
        editor->onTestRunClicked();
        EXPECT_TRUE(editor->IsTestIdle()) << c.name;
        EXPECT_EQ(camera->CallCount("setFormatEditList"), 0) << c.name;
        EXPECT_EQ(camera->FormatList().params.value(0).showValueEn, "Kept");
        // Yes: written; asked no more.
        hook.queueAnswer(1);
        editor->ConfirmSettings();
        EXPECT_EQ(camera->CallCount("setFormatEditList"), 1) << c.name;
        EXPECT_TRUE(camera->FormatList().params.isEmpty()) << c.name;
        editor->SaveSettings();
        EXPECT_EQ(Asked(kUnreadQuestion), 3) << c.name;
        EXPECT_EQ(camera->CallCount("setFormatEditList"), 2) << c.name;
        camera->ClearCallLog();
    }
}

TEST_F(ToolResultsEditor, AClearedListSavedAndReopenedAsksAgain)
{
    // The camera reads an empty list as no list: the question follows it.
    FormatEditList list;
    list.params.insert(0, Single("A", ";"));
    camera->SetFormatList(list);
    Open();
    hook.queueAnswer(1);
    editor->onBtnClearClicked();
    editor->ConfirmSettings();
    EXPECT_EQ(Asked(kUnreadQuestion), 0);
    EXPECT_EQ(camera->CallCount("setFormatEditList"), 1);
    Open();
    hook.queueAnswer(1);
    editor->ConfirmSettings();
    EXPECT_EQ(Asked(kUnreadQuestion), 1);
    EXPECT_EQ(camera->CallCount("setFormatEditList"), 2);
}

TEST_F(ToolResultsEditor, ALanguageChangeRebuildsTheMenuAndThePrompt)
{
    Open();
    AddCount();
    const int reads = camera->CallCount("GetSubscribeSourceByName");
    lotqr::test::LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(editor.get(), &change);
    EXPECT_GT(camera->CallCount("GetSubscribeSourceByName"), reads);
    EXPECT_EQ(Leaves(editor->DataMenu()).value(0)->text(), QString::fromUtf8("数量"));
    EXPECT_EQ(Prompt(), QString::fromUtf8("结果提示:Data1;"));
}

TEST_F(ToolResultsEditor, AtItsSizeInTheHostEveryColumnAndTheSeparatorShow)
{
    ProgramStyle style;
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        lotqr::test::LanguageScope language(chinese, QStringLiteral("Client_zh_CN.qm"));
        Open();
        window->show();
        editor->show();
        editor->onMainMenuBtnClicked(StatusAction());
        AddArray(1);
        QApplication::processEvents();
        ASSERT_EQ(editor->size(), host->size()) << "the editor covers its host";

        CustomTableview* table = Table();
        const int last = CustomTableModel::COLUMN_EDIT;
        EXPECT_LE(table->columnViewportPosition(last) + table->columnWidth(last), table->viewport()->width());
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
        EXPECT_GE(table->columnWidth(CustomTableModel::COLUMN_DATA), 150) << "the Data column takes the rest";
        for (int row = 0; row < Rows(); ++row) {
            auto* buttons = qobject_cast<BtnWidget*>(table->indexWidget(table->Model()->index(row, last)));
            ASSERT_NE(buttons, nullptr) << row;
            const QRect edit(buttons->EditButton()->mapTo(table->viewport(), QPoint(0, 0)),
                             buttons->EditButton()->size());
            EXPECT_TRUE(table->viewport()->rect().contains(edit)) << row;
        }

        QLineEdit* separator = editor->SeparatorCombo()->lineEdit();
        EXPECT_TRUE(editor->SeparatorCombo()->rect().contains(separator->geometry()));
        for (const QString& text : {QStringLiteral(";"), QStringLiteral(","), QStringLiteral(";;")}) {
            separator->setText(text);
            EXPECT_LE(separator->fontMetrics().horizontalAdvance(text), ZEVCustom::lineEditTextRoom(separator)) << text.toStdString();
        }
        editor.reset();
    }
}

TEST_F(ToolResultsEditor, WithoutACameraNothingIsReadNorWritten)
{
    LogOut();
    Open();
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(editor->DataMenu()->actions().isEmpty());
    EXPECT_FALSE(editor->SaveSettings());
    EXPECT_EQ(hook.count(), 0);
    EXPECT_EQ(editor->GetOutputState(), 0);
}

} // namespace
} // namespace output_test
