// The judgements' panels against the simulated camera through the real
// control plugin: what a new judgement starts from, the outputs its menu
// offers, and what the camera holds after an edit.
#include "ChainToolPanel.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

#include <memory>

#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "SubscribeMenu.h"
#include "TqLoCombinationEditDlg.h"
#include "TqLoCombinationJudgeParamWidget.h"
#include "TqLoJudgeItemWidgets.h"
#include "TqLoOperatorJudgeParamWidget.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTextEdit.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::WaitFor;

using JudgeChainPanel = chaintools::ShownPanel;

// The outputs a menu offers, by their references.
QStringList Offered(const QMenu* menu)
{
    QStringList out;
    for (QAction* module : menu->actions())
        for (QAction* a : module->menu() ? module->menu()->actions() : QList<QAction*>())
            out << a->data().value<ACTION_DATA>().refName;
    return out;
}

QAction* OutputOf(const QMenu* menu, const QString& reference)
{
    return chaintools::MenuOutput(menu, reference);
}

class JudgeChain : public chaintools::ToolPanelChain {
protected:
    std::unique_ptr<JudgeChainPanel> show(int moduleId) { return showPanel(moduleId, 420); }

    editortest::LanguageScope english{false};
    ZEVCustomModalHook dialogs;
};

TEST_F(JudgeChain, AConditionJudgementJudgesEachEarlierToolUntilEditedAndTakesItsMode)
{
    const int blob = add("blobcount");
    const int edge = add("edgefind");
    const int judge = add("conditionjudge");
    bool complete = false;
    ASSERT_TRUE(control()->GetModuleIntegrity("conditionjudge", &complete)) << lastError();
    EXPECT_TRUE(complete) << "its default rows are a whole list";

    auto p = show(judge);
    auto* editor = p->editor<TqLoOperatorJudgeParamWidget>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->ItemList()->count(), 2) << "the two tools' statuses";
    EXPECT_EQ(editor->ItemAt(0)->GetItemData(),
              (QStringList{QStringLiteral("%1 斑点计数.状态").arg(blob), QStringLiteral("%1 Blob count.Status").arg(blob),
                           QStringLiteral("%1 blobcount.ModuleStatus").arg(blob), "int", "1", "1"}));
    EXPECT_EQ(editor->ItemAt(1)->GetItemData()[2], QStringLiteral("%1 edgefind.ModuleStatus").arg(edge));
    EXPECT_TRUE(Offered(editor->OutputMenu()).contains(QStringLiteral("%1 edgefind.EdgePosition").arg(edge)))
        << "int and float outputs";

    editor->OperatorButton(2)->click(); // Any Match
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 1; }));
    EXPECT_EQ(dialogs.count(), 0) << "no failure";
    int mode = 0;
    QVector<QStringList> rows;
    ASSERT_TRUE(control()->getOperatorExitedEditList(judge, &mode, &rows)) << lastError();
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(rows.size(), 2);
}

TEST_F(JudgeChain, ALogicJudgementOffersWholeOutputsOnly)
{
    const int blob = add("blobcount");
    const int edge = add("edgefind");
    const int logic = add("logicjudge");
    auto p = show(logic);
    auto* editor = p->editor<TqLoOperatorJudgeParamWidget>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ItemList()->count(), 0);
    const QStringList offered = Offered(editor->OutputMenu());
    EXPECT_TRUE(offered.contains(QStringLiteral("%1 blobcount.BlobCount").arg(blob)));
    EXPECT_TRUE(offered.contains(QStringLiteral("%1 edgefind.ModuleStatus").arg(edge)));
    EXPECT_FALSE(offered.contains(QStringLiteral("%1 edgefind.EdgePosition").arg(edge)));

    editor->OnMenuListClicked(OutputOf(editor->OutputMenu(), QStringLiteral("%1 blobcount.ModuleStatus").arg(blob)));
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 1; }));
    editor->OperatorButton(4)->click(); // NAND
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 2; }));
    int mode = 0;
    QVector<QStringList> rows;
    ASSERT_TRUE(control()->getOperatorExitedEditList(logic, &mode, &rows)) << lastError();
    EXPECT_EQ(mode, 4);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][2], QStringLiteral("%1 blobcount.ModuleStatus").arg(blob));
}

TEST_F(JudgeChain, ACombinationTableReachesTheCameraWithStringValues)
{
    const int blob = add("blobcount");
    const int edge = add("edgefind");
    const int combination = add("combinationjudge");
    auto p = show(combination);
    auto* editor = p->editor<TqLoCombinationJudgeParamWidget>();
    ASSERT_NE(editor, nullptr);
    const QString count = QStringLiteral("%1 blobcount.BlobCount").arg(blob);
    const QString position = QStringLiteral("%1 edgefind.EdgePosition").arg(edge);
    dialogs.setDialogHandler([&](ZEVCustomMainWindow* w) {
        auto* dlg = dynamic_cast<TqLoCombinationEditDlg*>(w);
        dlg->OnMenuListClicked(OutputOf(dlg->OutputMenu(), count));
        dlg->OnMenuListClicked(OutputOf(dlg->OutputMenu(), position));
        dlg->AddRangeButton()->click();
        dlg->AddRangeButton()->click();
        dlg->RangeRow(0)->ResultEdit()->setPlainText("few");
        dlg->RangeRow(1)->ResultEdit()->setPlainText("many");
        return 1;
    });
    editor->EditButton()->click();
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 1; }));

    QJsonObject doc;
    ASSERT_TRUE(control()->getCombinationJudgeExitedEditList(combination, &doc)) << lastError();
    EXPECT_EQ(doc["ModuleName"].toString(), "combinationjudge") << "the camera's default document, edited";
    const QJsonArray conditions = doc["SubSourceList"].toArray();
    ASSERT_EQ(conditions.size(), 2);
    EXPECT_EQ(conditions[0].toObject()["ParamValue"].toString(), count);
    EXPECT_EQ(conditions[1].toObject()["DataType"].toString(), "float");
    const QJsonArray entries = doc["JudgeList"].toArray();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].toObject()["Result"].toString(), "many");
    const QJsonObject pair = entries[0].toObject()["Range"].toArray()[1].toObject();
    EXPECT_TRUE(pair["LowRange"].isString());
    EXPECT_EQ(pair["HighRange"].toString(), "1000.00");
}

} // namespace
