// The logic and condition judge editor and its rows: mode buttons, items
// picked from the menu of earlier outputs, their numbers, the limits of a
// condition row and what the node's value holds after each.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QPushButton>

#include "EditorTestSupport.h"
#include "lotqr/testsupport/Contrast.h"
#include "SubscribeMenu.h"
#include "TqLoJudgeItemWidgets.h"
#include "TqLoLogicValues.h"
#include "TqLoOperatorJudgeParamWidget.h"
#include "TqLoParamAction.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSpinBox.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::MakeRow;
using editortest::Row;

constexpr char kJudgeSources[] = R"({"data": [
  {"ModuleID": 2, "ModuleName": "blobcount",
   "SubObject": [{"PubName": "ModuleStatus", "PubNameType": "int"}, {"PubName": "BlobCount", "PubNameType": "int"}]},
  {"ModuleID": 3, "ModuleName": "edgefind", "SubObject": [{"PubName": "EdgePosition", "PubNameType": "float"}]}]})";

struct OperatorJudge {
    std::unique_ptr<Row> row;
    TqLoOperatorJudgeParamWidget* editor = nullptr;
    OperatorJudgeParamValue* value = nullptr;

    // The panel's read: the value filled, then the editor refreshed.
    void read(int mode, const QVector<QStringList>& rows, bool withSources = true)
    {
        value->Clear();
        if (withSources)
            value->jsonSources = QJsonDocument::fromJson(kJudgeSources).object();
        value->nJudgeMode = mode;
        value->listRows = rows;
        editor->UpdateWidget();
        QApplication::processEvents();
    }
    QAction* output(const QString& reference) const
    {
        for (QAction* module : editor->OutputMenu()->actions())
            for (QAction* a : module->menu() ? module->menu()->actions() : QList<QAction*>())
                if (a->data().value<ACTION_DATA>().refName == reference)
                    return a;
        ADD_FAILURE() << "no output " << reference.toStdString();
        return nullptr;
    }
    void pick(const QString& reference) { editor->OnMenuListClicked(output(reference)); }
    int items() const { return editor->ItemList()->count(); }
    template <class T>
    T* item(int i) const
    {
        return qobject_cast<T*>(editor->ItemAt(i));
    }
    QStringList labels() const
    {
        QStringList out;
        for (int i = 0; i < items(); ++i)
            out << item<LogicItemWidget>(i)->DataLabel()->text();
        return out;
    }
    int changes() const { return row->reported().count(qMakePair(int(PARAM_ACTION_VALUE_CHANGED), row->node)); }
};

OperatorJudge MakeOperatorJudge(const char* displayType)
{
    OperatorJudge j;
    j.row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="%1" ui_display_en_name="Judgement"
        ui_display_cn_name="判断" ui_param_sub_type="int,float"/>)")
                        .arg(QLatin1String(displayType)));
    j.editor = dynamic_cast<TqLoOperatorJudgeParamWidget*>(j.row->editor);
    j.value = j.row->node->valueAs<OperatorJudgeParamValue>();
    EXPECT_NE(j.editor, nullptr);
    EXPECT_NE(j.value, nullptr);
    return j;
}

QStringList Row6(const char* cn, const char* en, const char* ref, const char* type, const char* low, const char* high)
{
    return {cn, en, ref, type, low, high};
}

QString OperatorBackground(QPushButton* b)
{
    return dynamic_cast<ZEVCustomPushButton*>(b)->cAttributeValue(QStringLiteral("BackgroundColor"));
}

TEST(OperatorJudgeEditor, ButtonsAndHeadersFollowTheKind)
{
    const struct {
        const char* display;
        QStringList buttons;
        QSize size;
        const char* header1;
        const char* header2;
    } cases[] = {
        {"logicjudge_ctrl", {"AND", "OR", "NOR", "NAND"}, QSize(70, 36), "Operation Data", " "},
        {"conditionjudge_ctrl", {"All Match", "Any Match"}, QSize(90, 36), "Condition", "Valid Range"},
    };
    for (const auto& c : cases) {
        OperatorJudge j = MakeOperatorJudge(c.display);
        QStringList texts;
        for (int id = 1; j.editor->OperatorButton(id); ++id) {
            texts << j.editor->OperatorButton(id)->text();
            EXPECT_EQ(j.editor->OperatorButton(id)->size(), c.size) << c.display;
        }
        EXPECT_EQ(texts, c.buttons);
        EXPECT_EQ(j.editor->HeaderLabel(1)->text(), c.header1);
        EXPECT_EQ(j.editor->HeaderLabel(2)->text(), c.header2) << "the logic judgement's second header is a blank";
    }
}

TEST(OperatorJudgeEditor, ModeZeroHighlightsTheFirstButtonAndAClickSetsTheMode)
{
    OperatorJudge j = MakeOperatorJudge("conditionjudge_ctrl");
    j.read(0, {});
    EXPECT_EQ(OperatorBackground(j.editor->OperatorButton(1)), "#F76400");
    EXPECT_EQ(OperatorBackground(j.editor->OperatorButton(2)), "#25272E");
    EXPECT_EQ(j.value->nJudgeMode, 0) << "kept until a button is clicked";
    EXPECT_EQ(j.changes(), 0);

    j.editor->OperatorButton(2)->click();
    EXPECT_EQ(j.value->nJudgeMode, 2);
    EXPECT_EQ(OperatorBackground(j.editor->OperatorButton(2)), "#F76400");
    EXPECT_EQ(OperatorBackground(j.editor->OperatorButton(1)), "#25272E");
    EXPECT_EQ(j.changes(), 1);

    j.read(1, {});
    EXPECT_EQ(OperatorBackground(j.editor->OperatorButton(1)), "#F76400") << "a re-read shows the camera's mode";
}

TEST(OperatorJudgeEditor, NewConditionsStartFromOneToAThousandInTheirTypesForm)
{
    OperatorJudge j = MakeOperatorJudge("conditionjudge_ctrl");
    j.read(1, {});
    j.pick("3 edgefind.EdgePosition");
    j.pick("2 blobcount.BlobCount");
    ASSERT_EQ(j.items(), 2);
    EXPECT_EQ(j.changes(), 2);
    EXPECT_EQ(j.value->listRows,
              (QVector<QStringList>{Row6("3 edgefind.EdgePosition", "3 edgefind.EdgePosition", "3 edgefind.EdgePosition",
                                         "float", "1.00", "1000.00"),
                                    Row6("2 blobcount.BlobCount", "2 blobcount.BlobCount", "2 blobcount.BlobCount", "int",
                                         "1.00", "1000.00")}));
    auto* decimal = j.item<ConditionItemWidget>(0);
    ASSERT_NE(decimal->LowEdit(), nullptr);
    EXPECT_EQ(decimal->LowSpinBox(), nullptr);
    EXPECT_EQ(decimal->LowEdit()->text(), "1.00");
    EXPECT_EQ(decimal->HighEdit()->text(), "1000.00");
    EXPECT_EQ(decimal->LowEdit()->toolTip(), "Min:-1e+09; Max:1e+09");
    auto* whole = j.item<ConditionItemWidget>(1);
    ASSERT_NE(whole->LowSpinBox(), nullptr);
    EXPECT_EQ(whole->LowSpinBox()->text(), "1");
    EXPECT_EQ(whole->HighSpinBox()->text(), "1000");
    EXPECT_EQ(whole->HighSpinBox()->toolTip(), "Min:-100000; Max:100000; Step Value:1");

    // The first accepted commit writes the whole form.
    emit whole->LowSpinBox()->editingFinished();
    EXPECT_EQ(j.value->listRows[1][4], "1");
    EXPECT_EQ(j.value->listRows[1][5], "1000.00") << "the other limit untouched";
    EXPECT_EQ(j.changes(), 3);
}

// A condition row fits the editor's column with its delete button whole,
// and a name longer than its box is cut with an ellipsis, whole in its tip.
TEST(ConditionItem, TheRowFitsItsColumnAndALongNameIsCutVisibly)
{
    OperatorJudge j = MakeOperatorJudge("conditionjudge_ctrl");
    const QString longName = QStringLiteral("5 Blob count.Blob count of the left field");
    j.read(1, {Row6("5 short", "5 short", "5 b.S", "int", "1", "5"),
               {longName, longName, "5 b.C", "float", "1.00", "1000.00"}});
    for (int i = 0; i < 2; ++i) {
        auto* row = j.item<ConditionItemWidget>(i);
        ASSERT_NE(row, nullptr);
        row->resize(row->sizeHint());
        QApplication::processEvents();
        const QRect button = row->DeleteButton()->geometry();
        // The panel's column is 412 wide, 402 beside its scroll bar.
        EXPECT_LE(button.right() + 1, 397);
    }
    ZEVCustomLineEdit* shortName = j.item<ConditionItemWidget>(0)->NameEdit();
    EXPECT_EQ(shortName->text(), "5 short");
    ZEVCustomLineEdit* cut = j.item<ConditionItemWidget>(1)->NameEdit();
    EXPECT_TRUE(cut->text().endsWith(QChar(0x2026))) << cut->text().toStdString();
    EXPECT_LE(cut->fontMetrics().horizontalAdvance(cut->text()), cut->width());
    EXPECT_EQ(cut->toolTip(), longName);
    EXPECT_EQ(j.value->listRows[1][1], longName) << "the row keeps the whole reference";
    EXPECT_EQ(j.editor->HeaderLabel(1)->width(), ConditionItemWidget::kLimitsOffset);
}

// A row's reference is shown, not typed, yet reads clearly (a text's
// contrast, 4.5 at least), and its delete icon looks enabled (a graphic's, 3).
TEST(OperatorJudgeEditor, ARowsReferenceAndDeleteIconStandOut)
{
    for (const char* kind : {"logicjudge_ctrl", "conditionjudge_ctrl"}) {
        OperatorJudge j = MakeOperatorJudge(kind);
        j.read(1, {Row6("2 Blob count.Status", "2 Blob count.Status", "2 blobcount.ModuleStatus", "int", "1", "1")});
        j.editor->window()->show();
        QApplication::processEvents();
        const bool logic = QByteArray(kind) == "logicjudge_ctrl";
        ZEVCustomLineEdit* reference =
            logic ? j.item<LogicItemWidget>(0)->TextEdit() : j.item<ConditionItemWidget>(0)->NameEdit();
        ZEVCustomPushButton* remove =
            logic ? j.item<LogicItemWidget>(0)->DeleteButton() : j.item<ConditionItemWidget>(0)->DeleteButton();
        ASSERT_FALSE(reference->isEnabled()) << kind << ": no typing into it";
        EXPECT_GE(lotqr::test::InkContrast(lotqr::test::ShotInWindow(reference)), 4.5) << kind;
        EXPECT_GE(lotqr::test::InkContrast(lotqr::test::ShotInWindow(remove)), 3.0) << kind;
    }
}

// A limit typed into a condition row, as the row keeps it.
TEST(ConditionItem, LimitsAreClampedAndACrossedLimitGoesBack)
{
    const struct {
        const char* type;
        bool low;
        double typed;
        const char* kept;
        bool reported;
    } cases[] = {
        {"int", false, 4, "50", false},              // high below the low: back
        {"int", true, 60, "10", false},              // low above the high: back
        {"int", true, 50, "50", true},               // equal limits are taken
        {"int", true, 7.9, "7", true},               // whole numbers truncate
        {"float", true, 50, "50.00", true},          // low equal to the high
        {"float", true, 50.01, "10.00", false},      // low above the high
        {"float", false, 9.99, "50.00", false},      // high below the low
        {"float", false, 5e9, "999999999.00", true}, // clamped above
        {"float", true, -1e10, "-999999999.00", true},
        {"float", false, 5, "50.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.low ? " low " : " high ") << c.typed);
        const bool decimal = QLatin1String(c.type) == QLatin1String("float");
        QWidget host;
        ConditionItemWidget item(Row6("cn", "en", "2 t.V", c.type, decimal ? "10.00" : "10", decimal ? "50.00" : "50"),
                                 &host);
        QSignalSpy changed(&item, &ConditionItemWidget::SigDataChanged);
        if (decimal) {
            ZEVCustomLineEdit* edit = c.low ? item.LowEdit() : item.HighEdit();
            edit->setText(QString::number(c.typed, 'f', 2));
            emit edit->editingFinished();
            EXPECT_EQ(edit->text(), c.kept);
        } else {
            ZEVCustomDoubleSpinBox* box = c.low ? item.LowSpinBox() : item.HighSpinBox();
            box->setDecimals(2);
            box->setValue(c.typed);
            emit box->SigSaveParam();
            EXPECT_EQ(box->value(), QString::fromLatin1(c.kept).toDouble());
        }
        EXPECT_EQ(item.GetItemData()[c.low ? 4 : 5], c.kept);
        EXPECT_EQ(changed.count(), c.reported ? 1 : 0);
    }
}

// A condition's limits from the camera beyond its boxes are clamped, never
// cast, and the operator's entry is taken against them.
TEST(ConditionItem, CameraLimitsBeyondTheBoxesAreClampedAndAnEntryIsTaken)
{
    QWidget host;
    ConditionItemWidget whole(Row6("cn", "en", "2 t.V", "int", "-1e300", "3e9"), &host);
    EXPECT_EQ(whole.GetItemData()[4], "-100000");
    EXPECT_EQ(whole.GetItemData()[5], "100000");
    whole.LowSpinBox()->setValue(5);
    emit whole.LowSpinBox()->SigSaveParam();
    EXPECT_EQ(whole.GetItemData()[4], "5");
    ConditionItemWidget decimal(Row6("cn", "en", "2 t.V", "float", "nan", "inf"), &host);
    EXPECT_EQ(decimal.GetItemData()[4], "0.00");
    EXPECT_EQ(decimal.GetItemData()[5], "999999999.00");
    EXPECT_EQ(decimal.HighEdit()->text(), "999999999.00");
    decimal.HighEdit()->setText("7.00");
    emit decimal.HighEdit()->editingFinished();
    EXPECT_EQ(decimal.GetItemData()[5], "7.00");
}

TEST(ConditionItem, ARowOfFewerThanSixTextsGivesSixEmptyOnes)
{
    QWidget host;
    ConditionItemWidget condition({"cn", "en", "ref"}, &host);
    EXPECT_EQ(condition.GetItemData(), QStringList({"", "", "", "", "", ""}));
    EXPECT_NE(condition.LowSpinBox(), nullptr) << "an empty type is a whole-number condition";
    LogicItemWidget logic(1, {"cn"}, &host);
    EXPECT_EQ(logic.GetItemData(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(logic.height(), 44);
}

TEST(OperatorJudgeEditor, LogicItemsTakeTheSmallestFreeNumberUntilReRead)
{
    OperatorJudge j = MakeOperatorJudge("logicjudge_ctrl");
    j.read(1, {});
    for (int i = 0; i < 3; ++i)
        j.pick("2 blobcount.ModuleStatus");
    EXPECT_EQ(j.labels(), (QStringList{"Data1", "Data2", "Data3"}));
    j.item<LogicItemWidget>(1)->DeleteButton()->click();
    EXPECT_EQ(j.labels(), (QStringList{"Data1", "Data3"}));
    EXPECT_EQ(j.value->listRows.size(), 2);
    j.pick("3 edgefind.EdgePosition");
    EXPECT_EQ(j.labels(), (QStringList{"Data1", "Data3", "Data2"})) << "the freed number, at the end";
    EXPECT_EQ(j.value->listRows.last()[2], "3 edgefind.EdgePosition");
    EXPECT_EQ(j.changes(), 5);

    const QVector<QStringList> stored = j.value->listRows;
    j.read(1, stored);
    EXPECT_EQ(j.labels(), (QStringList{"Data1", "Data2", "Data3"})) << "numbered in stored order";
    EXPECT_EQ(j.item<LogicItemWidget>(2)->TextEdit()->text(), "3 edgefind.EdgePosition");
}

TEST(OperatorJudgeEditor, HeightGrowsByARowPerItem)
{
    OperatorJudge j = MakeOperatorJudge("logicjudge_ctrl");
    for (int n : {0, 1, 3}) {
        j.read(1, QVector<QStringList>(n, Row6("c", "e", "2 t.V", "int", "", "")));
        EXPECT_EQ(j.editor->height(), 302 + 44 * n) << n;
        EXPECT_EQ(j.editor->ItemList()->height(), 44 * n);
    }
}

TEST(OperatorJudgeEditor, TheThirtyThirdItemIsRefusedWithAnAlarm)
{
    ZEVCustomModalHook boxes;
    OperatorJudge j = MakeOperatorJudge("logicjudge_ctrl");
    j.read(1, QVector<QStringList>(32, Row6("c", "e", "2 t.V", "int", "", "")));
    EXPECT_FALSE(j.editor->OutputMenu()->isEmpty()) << "the add button still opens the menu";
    j.pick("2 blobcount.BlobCount");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().kind, "warning");
    EXPECT_EQ(boxes.last().title, "Alarm");
    EXPECT_EQ(boxes.last().text, "The maximum number of data items is 32.");
    EXPECT_EQ(j.items(), 32);
    EXPECT_EQ(j.changes(), 0);
}

TEST(OperatorJudgeEditor, WithoutOutputsTheAddButtonWarns)
{
    ZEVCustomModalHook boxes;
    OperatorJudge j = MakeOperatorJudge("conditionjudge_ctrl");
    j.read(1, {}, false);
    j.editor->AddButton()->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Prompt");
    EXPECT_EQ(boxes.last().text, "No measurement item.");
}

TEST(OperatorJudgeEditor, ALanguageSwitchShowsTheOtherReferences)
{
    OperatorJudge j = MakeOperatorJudge("logicjudge_ctrl");
    j.read(1, {Row6("2 斑点计数.状态", "2 Blob count.Status", "2 blobcount.ModuleStatus", "int", "", "")});
    EXPECT_EQ(j.item<LogicItemWidget>(0)->TextEdit()->text(), "2 Blob count.Status");
    {
        editortest::LanguageScope chinese(true);
        QApplication::processEvents();
        EXPECT_EQ(j.item<LogicItemWidget>(0)->TextEdit()->text(), "2 斑点计数.状态");
        EXPECT_EQ(j.item<LogicItemWidget>(0)->DataLabel()->text(), "数据1");
        EXPECT_EQ(j.editor->OperatorButton(1)->text(), "与");
    }
    QApplication::processEvents();
    EXPECT_EQ(j.item<LogicItemWidget>(0)->TextEdit()->text(), "2 Blob count.Status");
}

} // namespace
