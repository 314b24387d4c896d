// The combination judgement's edit dialog (conditions, entries, their
// limits and results) and its editor (the summary table, the dialog's
// confirmation and what the node's document holds afterwards).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollBar>
#include <QTextBrowser>

#include "EditorTestSupport.h"
#include "SubscribeMenu.h"
#include "TqLoCombinationEditDlg.h"
#include "TqLoCombinationJudgeParamWidget.h"
#include "TqLoLogicValues.h"
#include "TqLoParamAction.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomTableWidget.h"
#include "ZEVCustomTextEdit.h"

namespace {

using namespace TqLoParseUIXml;

constexpr char kCombinationSources[] = R"({"data": [
  {"ModuleID": 2, "ModuleName": "blobcount",
   "SubObject": [{"PubName": "ModuleStatus", "PubNameType": "int"}, {"PubName": "BlobCount", "PubNameType": "int"}]},
  {"ModuleID": 3, "ModuleName": "edgefind", "SubObject": [{"PubName": "EdgePosition", "PubNameType": "float"}]}]})";

const QMap<QString, QStringList> kCombinationNames = {
    {"blobcount", {"Blob count", "斑点计数", "", ""}},
    {"BlobCount", {"Blob count", "斑点数", "", ""}},
    {"edgefind", {"Edge position", "边缘位置", "", ""}},
    {"EdgePosition", {"Edge position", "边缘位置", "", ""}},
};

SubSourceItem CombinationCondition(const QString& ref, const QString& type)
{
    return {ref, QStringLiteral("中 ") + ref, QStringLiteral("en ") + ref, type};
}

RangeAndResult CombinationEntry(const QString& result, const QList<RangeCondition>& ranges)
{
    return {result, ranges};
}

struct CombinationDialog {
    QJsonObject sources = QJsonDocument::fromJson(kCombinationSources).object();
    QWidget host;
    std::unique_ptr<TqLoCombinationEditDlg> dlg;

    CombinationDialog() { dlg = std::make_unique<TqLoCombinationEditDlg>(&sources, &kCombinationNames, &host); }
    QAction* output(const QString& reference) const
    {
        for (QAction* module : dlg->OutputMenu()->actions())
            for (QAction* a : module->menu() ? module->menu()->actions() : QList<QAction*>())
                if (a->data().value<ACTION_DATA>().refName == reference)
                    return a;
        ADD_FAILURE() << "no output " << reference.toStdString();
        return nullptr;
    }
    void pick(const QString& reference) { dlg->OnMenuListClicked(output(reference)); }
    int conditions() const { return dlg->ConditionList()->count(); }
    int entries() const { return dlg->RangeList()->count(); }
    // The range rows of entry i as "n:low-high".
    QStringList rows(int i) const
    {
        QStringList out;
        for (RangeConditionItemWidget* r : dlg->RangeRow(i)->Rows())
            out << r->IndexLabel()->text() + ":" + r->GetData().lowRange + "-" + r->GetData().highRange;
        return out;
    }
};

CombinationJudgeData CombinationTable(int conditions, int entries)
{
    CombinationJudgeData d;
    d.moduleName = "combinationjudge";
    for (int c = 0; c < conditions; ++c)
        d.subSources << CombinationCondition(QStringLiteral("%1 tool.Value").arg(c + 2), c == 1 ? "float" : "int");
    for (int e = 0; e < entries; ++e) {
        RangeAndResult entry;
        entry.result = QStringLiteral("result %1").arg(e + 1);
        for (int c = 0; c < conditions; ++c)
            entry.ranges << RangeCondition{QString::number(c * 10 + e), QString::number(c * 10 + e + 5)};
        d.rangeAndResults << entry;
    }
    return d;
}

TEST(CombinationEditDialog, ConditionsStopAtFiveAndEntriesAtSixteen)
{
    CombinationDialog d;
    EXPECT_TRUE(d.dlg->AddRangeButton()->isHidden()) << "no entry without a condition";
    EXPECT_TRUE(d.dlg->RangeList()->isHidden());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(d.dlg->AddConditionButton()->isHidden()) << i;
        d.pick("2 blobcount.BlobCount"); // the same output may be picked again
    }
    EXPECT_EQ(d.conditions(), 5);
    EXPECT_TRUE(d.dlg->AddConditionButton()->isHidden());
    EXPECT_EQ(d.dlg->ConditionList()->height(), 5 * 56);
    d.dlg->ConditionRow(2)->DeleteButton()->click();
    EXPECT_EQ(d.conditions(), 4);
    EXPECT_FALSE(d.dlg->AddConditionButton()->isHidden());

    EXPECT_FALSE(d.dlg->AddRangeButton()->isHidden());
    for (int i = 0; i < 16; ++i)
        d.dlg->AddRangeButton()->click();
    EXPECT_EQ(d.entries(), 16);
    EXPECT_TRUE(d.dlg->AddRangeButton()->isHidden());
    EXPECT_EQ(d.dlg->GetData().rangeAndResults.size(), 16);
}

TEST(CombinationEditDialog, WithoutOutputsAddingAConditionWarns)
{
    ZEVCustomModalHook boxes;
    QJsonObject none;
    TqLoCombinationEditDlg dlg(&none, &kCombinationNames, nullptr);
    dlg.AddConditionButton()->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().kind, "warning");
    EXPECT_EQ(boxes.last().title, "Prompt");
    EXPECT_EQ(boxes.last().text, "No measurement item.");
}

TEST(CombinationEditDialog, ANewConditionGivesEveryEntryALastPairAndKeepsTheirValues)
{
    CombinationDialog d;
    d.dlg->SetData(CombinationTable(1, 2));
    d.dlg->RangeRow(0)->ResultEdit()->setPlainText("edited");
    d.pick("3 edgefind.EdgePosition");
    EXPECT_EQ(d.rows(0), (QStringList{"1:0-5", "2:1.00-1000.00"}));
    EXPECT_EQ(d.rows(1), (QStringList{"1:1-6", "2:1.00-1000.00"}));
    const CombinationJudgeData data = d.dlg->GetData();
    EXPECT_EQ(data.rangeAndResults[0].result, "edited");
    ASSERT_EQ(data.subSources.size(), 2);
    EXPECT_EQ(data.subSources[1].paramValue, "3 edgefind.EdgePosition");
    EXPECT_EQ(data.subSources[1].showValueEn, "3 Edge position.Edge position");
    EXPECT_EQ(data.subSources[1].showValueCn, "3 边缘位置.边缘位置");
    EXPECT_EQ(data.subSources[1].dataType, "float");
    EXPECT_NE(d.dlg->RangeRow(0)->Rows()[1]->LowEdit(), nullptr) << "a float condition gets decimal boxes";
}

TEST(CombinationEditDialog, DeletingAConditionRenumbersAndKeepsTheOtherLimits)
{
    CombinationDialog d;
    d.dlg->SetData(CombinationTable(3, 2));
    d.dlg->ConditionRow(1)->DeleteButton()->click();
    EXPECT_EQ(d.dlg->ConditionRow(1)->Index(), 2);
    EXPECT_EQ(d.dlg->ConditionRow(1)->NameEdit()->text(), "en 4 tool.Value");
    EXPECT_EQ(d.rows(0), (QStringList{"1:0-5", "2:20-25"}));
    EXPECT_EQ(d.rows(1), (QStringList{"1:1-6", "2:21-26"}));

    d.dlg->ConditionRow(0)->DeleteButton()->click();
    d.dlg->ConditionRow(0)->DeleteButton()->click();
    EXPECT_EQ(d.entries(), 0) << "no condition, no entry";
    EXPECT_TRUE(d.dlg->GetData().rangeAndResults.isEmpty());
    EXPECT_TRUE(d.dlg->RangeList()->isHidden());
    d.pick("2 blobcount.BlobCount");
    EXPECT_EQ(d.entries(), 0) << "a new condition starts without entries";
}

TEST(CombinationEditDialog, DeletingAnEntryKeepsTheOthers)
{
    CombinationDialog d;
    d.dlg->SetData(CombinationTable(1, 3));
    d.dlg->RangeRow(1)->DeleteButton()->click();
    const CombinationJudgeData data = d.dlg->GetData();
    ASSERT_EQ(data.rangeAndResults.size(), 2);
    EXPECT_EQ(data.rangeAndResults[1].result, "result 3");
}

TEST(CombinationEditDialog, TheEntryListShowsTheWholeEntriesThatFitSixHundredPixels)
{
    CombinationDialog d;
    const struct {
        int conditions, entries, height;
    } cases[] = {{3, 4, 564}, {1, 2, 152}, {1, 0, 0}, {2, 5, 528}};
    for (const auto& c : cases) {
        d.dlg->SetData(CombinationTable(c.conditions, c.entries));
        EXPECT_EQ(d.dlg->RangeList()->height(), c.height) << c.conditions << " x " << c.entries;
    }
}

TEST(CombinationEditDialog, RangeRowsClampKeepTheirFormAndRefuseCrossedLimits)
{
    const struct {
        const char* type;
        bool low;
        double typed;
        const char* kept;
    } cases[] = {
        {"int", true, 60, "10"},             // low above the high: back
        {"int", true, 5, "5"},               // a plain integer
        {"float", false, 5, "50.00"},        // high below the low: back
        {"float", true, 5, "5.00"},          // two decimals
        {"float", true, -1e10, "-999999999.00"},
        {"float", false, 2e9, "999999999.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.low ? " low " : " high ") << c.typed);
        const bool decimal = QLatin1String(c.type) == QLatin1String("float");
        RangeConditionItemWidget row(1, c.type, {decimal ? "10.00" : "10", decimal ? "50.00" : "50"}, nullptr);
        if (decimal) {
            ZEVCustomLineEdit* edit = c.low ? row.LowEdit() : row.HighEdit();
            edit->setText(QString::number(c.typed, 'f', 2));
            emit edit->editingFinished();
            EXPECT_EQ(edit->text(), c.kept);
        } else {
            ZEVCustomDoubleSpinBox* box = c.low ? row.LowSpinBox() : row.HighSpinBox();
            box->setValue(c.typed);
            emit box->SigSaveParam();
        }
        const RangeCondition kept = row.GetData();
        EXPECT_EQ(c.low ? kept.lowRange : kept.highRange, c.kept);
    }
}

// Limits the camera sends beyond what a box holds are clamped to its range
// (and logged), never cast: the operator's entry is then judged against the
// clamped limit and taken.
TEST(CombinationEditDialog, CameraLimitsBeyondTheBoxesAreClampedAndAnEntryIsTaken)
{
    const struct {
        const char* type;
        const char* low;
        const char* high;
        const char* heldLow;
        const char* heldHigh;
        bool typeLow;
        double typed;
        const char* kept;
    } cases[] = {
        {"int", "1e300", "inf", "100000", "100000", true, 5, "5"},
        {"int", "nan", "3e9", "0", "100000", true, 5, "5"},
        {"int", "-3e9", "-inf", "-100000", "-100000", false, 7, "7"},
        {"int", "12", "1000", "12", "1000", true, 5, "5"},
        {"float", "-1e300", "inf", "-999999999.00", "999999999.00", true, 5, "5.00"},
        {"float", "nan", "1e300", "0.00", "999999999.00", false, 7, "7.00"},
        {"float", "1.5", "2.5", "1.5", "2.5", false, 3, "3.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.low << " to " << c.high);
        const bool decimal = QLatin1String(c.type) == QLatin1String("float");
        RangeConditionItemWidget row(1, c.type, {c.low, c.high}, nullptr);
        EXPECT_EQ(row.GetData().lowRange, c.heldLow);
        EXPECT_EQ(row.GetData().highRange, c.heldHigh);
        if (decimal) {
            ZEVCustomLineEdit* edit = c.typeLow ? row.LowEdit() : row.HighEdit();
            edit->setText(QString::number(c.typed, 'f', 2));
            emit edit->editingFinished();
        } else {
            ZEVCustomDoubleSpinBox* box = c.typeLow ? row.LowSpinBox() : row.HighSpinBox();
            box->setValue(c.typed);
            emit box->SigSaveParam();
        }
        EXPECT_EQ(c.typeLow ? row.GetData().lowRange : row.GetData().highRange, c.kept);
    }
}

TEST(CombinationEditDialog, TheResultTakesAtMost127Characters)
{
    ZEVCustomModalHook boxes;
    CombinationDialog d;
    d.dlg->SetData(CombinationTable(1, 1));
    ZEVCustomTextEdit* edit = d.dlg->RangeRow(0)->ResultEdit();
    const QString full(127, QLatin1Char('x'));
    edit->setPlainText(full);
    EXPECT_EQ(boxes.count(), 0);
    edit->setPlainText(full + QLatin1Char('y'));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Prompt");
    EXPECT_EQ(boxes.last().text, "The length of output result is out of range.");
    EXPECT_EQ(edit->toPlainText(), full);
    EXPECT_EQ(d.dlg->GetData().rangeAndResults[0].result, full);
}

TEST(CombinationEditDialog, AnEntryWithoutRangesShowsNoRowsAndKeepsNoResult)
{
    CombinationDialog d;
    CombinationJudgeData table = CombinationTable(2, 2);
    table.rangeAndResults[1].ranges.clear();
    table.rangeAndResults[0].ranges.removeLast();
    d.dlg->SetData(table);
    EXPECT_TRUE(d.rows(1).isEmpty());
    EXPECT_EQ(d.dlg->RangeRow(1)->ResultEdit()->toPlainText(), "");
    EXPECT_EQ(d.rows(0), QStringList{"1:0-5"}) << "only the pairs it has";
    const CombinationJudgeData data = d.dlg->GetData();
    EXPECT_EQ(data.rangeAndResults[1].result, "");
    EXPECT_EQ(data.rangeAndResults[0].result, "result 1");
    EXPECT_EQ(data.rangeAndResults[0].ranges.size(), 1);
}

// --- The editor ---------------------------------------------------------------------------

struct CombinationEditor {
    std::unique_ptr<editortest::Row> row;
    TqLoCombinationJudgeParamWidget* editor = nullptr;
    CombinationJudgeParamValue* value = nullptr;

    void read(const CombinationJudgeData& table)
    {
        value->Clear();
        value->jsonSources = QJsonDocument::fromJson(kCombinationSources).object();
        value->jsonJudge = table.ToJson();
        editor->UpdateWidget();
    }
    QTextBrowser* cell(int r, int c) const
    {
        QWidget* w = editor->JudgeTable()->cellWidget(r, c);
        auto* browser = qobject_cast<QTextBrowser*>(w);
        return browser ? browser : w->findChild<QTextBrowser*>();
    }
    int changes() const { return row->reported().count(qMakePair(int(PARAM_ACTION_VALUE_CHANGED), row->node)); }
};

CombinationEditor MakeCombinationEditor()
{
    CombinationEditor e;
    e.row = editortest::MakeRow(QStringLiteral(R"(<Node ui_param_display_type="combinationjudge_ctrl"
        ui_display_en_name="Combination" ui_param_sub_type="int,float"/>)"));
    e.editor = dynamic_cast<TqLoCombinationJudgeParamWidget*>(e.row->editor);
    e.value = e.row->node->valueAs<CombinationJudgeParamValue>();
    EXPECT_NE(e.editor, nullptr);
    return e;
}

TEST(CombinationJudgeEditor, RowsAreAsHighAsTheirText)
{
    CombinationEditor e = MakeCombinationEditor();
    EXPECT_EQ(e.editor->JudgeTable()->height(), 36) << "empty before the first read";
    CombinationJudgeData one;
    one.subSources << SubSourceItem{"2 b.C", "2 数.量", "2 b.C", "int"};
    one.rangeAndResults << CombinationEntry("OK", {{"1", "5"}});
    e.read(one);
    EXPECT_EQ(e.cell(0, 0)->toPlainText(), "1. 2 b.C 1-5")
        << "blanks between the condition's number and its name, and between the name and its range";
    EXPECT_EQ(e.editor->JudgeTable()->rowHeight(0), 44) << "29 for a line, 15 more for the result";
    e.editor->window()->show();
    QApplication::processEvents();
    EXPECT_EQ(e.cell(0, 0)->verticalScrollBar()->value(), 0) << "the line's top not scrolled away";
    EXPECT_EQ(e.editor->JudgeTable()->height(), 36 + 44);
    EXPECT_EQ(e.editor->height(), e.editor->EditButton()->height() + e.editor->JudgeTable()->height() + 45);

    e.read(CombinationTable(3, 1));
    const QStringList lines = e.cell(0, 0)->toPlainText().split('\n');
    EXPECT_EQ(lines, (QStringList{"1. en 2 tool.Value 0-5", "2. en 3 tool.Value 10-15", "3. en 4 tool.Value 20-25"}));
    const int textHeight = e.cell(0, 0)->height();
    EXPECT_GT(textHeight, 29 * 2) << "three lines";
    EXPECT_EQ(e.editor->JudgeTable()->rowHeight(0), std::max(textHeight, 44));
    EXPECT_EQ(e.cell(0, 1)->toPlainText(), "result 1");
}

// A condition just narrower than the cell's width still wraps inside the
// document's margins: its cell grows rather than hiding the range.
TEST(CombinationJudgeEditor, AConditionCellShowsItsWholeText)
{
    CombinationEditor e = MakeCombinationEditor();
    e.editor->window()->show();
    for (int length = 4; length <= 40; ++length) {
        CombinationJudgeData one;
        const QString name = QStringLiteral("3 ") + QString(length, QLatin1Char('n'));
        one.subSources << SubSourceItem{name, name, name, "int"};
        one.rangeAndResults << CombinationEntry("OK", {{"1.00", "1000.00"}});
        e.read(one);
        QApplication::processEvents();
        QTextBrowser* cell = e.cell(0, 0);
        cell->document()->setTextWidth(cell->viewport()->width());
        const qreal textHeight = cell->document()->size().height(); // lays the text out
        int lines = 0;
        for (QTextBlock block = cell->document()->begin(); block.isValid(); block = block.next())
            lines += block.layout()->lineCount();
        if (cell->height() == 29) // a one-line cell
            EXPECT_EQ(lines, 1) << qPrintable(cell->toPlainText());
        else
            EXPECT_LE(textHeight, cell->height()) << qPrintable(cell->toPlainText());
    }
}

TEST(CombinationJudgeEditor, AnUnreadableOrConditionlessDocumentLeavesTheTable)
{
    CombinationEditor e = MakeCombinationEditor();
    e.read(CombinationTable(1, 2));
    ASSERT_EQ(e.editor->JudgeTable()->rowCount(), 2);
    e.value->jsonJudge = QJsonObject{{"SubSourceList", 3}};
    e.editor->UpdateWidget();
    EXPECT_EQ(e.editor->JudgeTable()->rowCount(), 2);
    e.read(CombinationTable(0, 0));
    EXPECT_EQ(e.editor->JudgeTable()->rowCount(), 2);
}

TEST(CombinationJudgeEditor, ALanguageSwitchRebuildsWithTheOtherReferences)
{
    CombinationEditor e = MakeCombinationEditor();
    e.read(CombinationTable(1, 1));
    EXPECT_EQ(e.cell(0, 0)->toPlainText(), "1. en 2 tool.Value 0-5");
    {
        editortest::LanguageScope chinese(true);
        QApplication::processEvents();
        EXPECT_EQ(e.cell(0, 0)->toPlainText(), "1. 中 2 tool.Value 0-5");
        EXPECT_EQ(e.editor->EditButton()->text(), "编辑");
    }
    QApplication::processEvents();
    EXPECT_EQ(e.cell(0, 0)->toPlainText(), "1. en 2 tool.Value 0-5");
}

TEST(CombinationJudgeEditor, CancelChangesNothingAndOkAlwaysReportsOnce)
{
    ZEVCustomModalHook dialogs;
    CombinationEditor e = MakeCombinationEditor();
    e.read(CombinationTable(2, 2));
    const QJsonObject before = e.value->jsonJudge;
    dialogs.setDialogHandler([](ZEVCustomMainWindow* w) {
        auto* dlg = dynamic_cast<TqLoCombinationEditDlg*>(w);
        EXPECT_NE(dlg, nullptr);
        dlg->AddRangeButton()->click();
        return 2;
    });
    e.editor->EditButton()->click();
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Edit");
    EXPECT_EQ(e.changes(), 0);
    EXPECT_EQ(e.value->jsonJudge, before);
    EXPECT_EQ(e.editor->JudgeTable()->rowCount(), 2);

    dialogs.setDialogHandler([](ZEVCustomMainWindow*) { return 1; });
    e.editor->EditButton()->click();
    EXPECT_EQ(e.changes(), 1) << "an unchanged table is written too";
    EXPECT_EQ(e.value->jsonJudge, before);
}

TEST(CombinationJudgeEditor, DeletingEveryConditionStoresEmptyLists)
{
    ZEVCustomModalHook dialogs;
    CombinationEditor e = MakeCombinationEditor();
    e.read(CombinationTable(2, 3));
    dialogs.setDialogHandler([](ZEVCustomMainWindow* w) {
        auto* dlg = dynamic_cast<TqLoCombinationEditDlg*>(w);
        while (dlg->ConditionList()->count() > 0)
            dlg->ConditionRow(0)->DeleteButton()->click();
        return 1;
    });
    e.editor->EditButton()->click();
    EXPECT_EQ(e.changes(), 1);
    EXPECT_EQ(e.value->jsonJudge["SubSourceList"].toArray().size(), 0);
    EXPECT_EQ(e.value->jsonJudge["JudgeList"].toArray().size(), 0);
    EXPECT_EQ(e.value->jsonJudge["ModuleName"].toString(), "combinationjudge");
    EXPECT_EQ(e.editor->JudgeTable()->rowCount(), 0);
    EXPECT_EQ(e.editor->JudgeTable()->height(), 36);
}

TEST(CombinationJudgeEditor, AnEditorDestroyedWhileTheDialogRunsWritesNothing)
{
    ZEVCustomModalHook dialogs;
    CombinationEditor e = MakeCombinationEditor();
    e.read(CombinationTable(1, 1));
    QSignalSpy reports(e.editor, &TqLoOneParamWidget::sigAction);
    TqLoCombinationJudgeParamWidget* editor = e.editor;
    dialogs.setDialogHandler([editor](ZEVCustomMainWindow* w) {
        QPointer<ZEVCustomMainWindow> dialog(w);
        delete editor; // the panel goes while the dialog is open (a logout)
        EXPECT_TRUE(dialog.isNull()) << "the dialog went with it";
        return 1;
    });
    editor->EditButton()->click();
    EXPECT_EQ(reports.count(), 0);
}

} // namespace
