// Branch cards over the real tool box: their heights, the three layers of
// sub-tool selection, deleting and reordering sub-tools on the camera, the
// condition line, the add dialog's page and the run page's branch result.
#include <QJsonArray>
#include <QJsonObject>

#include "ToolBranchItemWidget.h"
#include "ToolBranchRootWidget.h"
#include "ToolDragTree.h"
#include "ToolItemWidget.h"
#include "ToolListFixture.h"
#include "ZEVCustomLabel.h"

namespace toollisttest {
namespace {

class BranchCardTest : public ToolListTest {
protected:
    static constexpr int kBranch = 6;

    void SetUp() override
    {
        ToolListTest::SetUp();
        abc = MakeModule(kBranch, "ifmodule",
                         {MakeModule(7, "blobcount"), MakeModule(8, "edgefind"), MakeModule(9, "coderecog")});
        Scheme({MakeModule(1, "blobcount"), abc});
    }

    TqLoToolBox::BaseToolInfo BranchRecord() const
    {
        for (const TqLoToolBox::BaseToolInfo& tool : toolBox->GetModuleToolList(false))
            if (tool.nModuleID == kBranch)
                return tool;
        return {};
    }

    std::unique_ptr<ToolBranchItemWidget> Make(int flags, TqLoToolBox::BaseToolInfo record = {})
    {
        if (record.nModuleID < 0)
            record = BranchRecord();
        return std::make_unique<ToolBranchItemWidget>(record, host, flags);
    }

    static QList<int> SubIds(const ToolBranchItemWidget& card)
    {
        QList<int> ids;
        for (int row = 0; row < card.SubToolCount(); ++row)
            ids << card.SubCard(row)->GetModuleId();
        return ids;
    }

    static QList<int> RecordIds(const ToolBranchItemWidget& card)
    {
        QList<int> ids;
        for (const TqLoToolBox::BaseToolInfo& sub : card.GetToolInfo().subTools)
            ids << sub.nModuleID;
        return ids;
    }

    Module abc;
};

TEST_F(BranchCardTest, HeightsFollowTheRowsAndTheRootItem)
{
    auto empty = Make(TOOL_CARD_EDIT, Tool(kBranch, "ifmodule"));
    EXPECT_EQ(empty->GetCardFlags(), TOOL_CARD_EDIT | TOOL_CARD_BRANCH);
    EXPECT_EQ(empty->ItemSizeHint(), QSize(366, 81));
    TqLoToolBox::BaseToolInfo one = Tool(kBranch, "ifmodule");
    one.subTools << Tool(7, "blobcount", kBranch);
    auto card = Make(TOOL_CARD_EDIT, one);
    EXPECT_EQ(card->ItemSizeHint(), QSize(366, 169));
    EXPECT_EQ(card->height(), 169);
    QSignalSpy sized(card.get(), &ToolBasicItem::SigSizeChanged);
    card->RootItem()->setExpanded(false);
    EXPECT_EQ(card->ItemSizeHint().height(), 81);
    EXPECT_EQ(sized.count(), 1);

    auto run = Make(TOOL_CARD_RUN, one);
    EXPECT_EQ(run->ItemSizeHint(), QSize(446, 165));
    EXPECT_EQ(run->Tree()->property("ToolType").toString(), "Run");
    EXPECT_FALSE(run->Tree()->itemsExpandable());
    EXPECT_EQ(Make(TOOL_CARD_RUN, Tool(kBranch, "ifmodule"))->Tree()->property("ToolType").toString(),
              "RunButNoItem");

    camera->FailCall("GetSubscribeSourceByID");
    auto untitled = Make(TOOL_CARD_EDIT, one);
    EXPECT_EQ(untitled->Title(), nullptr);
    EXPECT_EQ(untitled->ItemSizeHint().height(), 63);
    EXPECT_EQ(untitled->SubToolCount(), 0);
}

TEST_F(BranchCardTest, SelectionKeepsCardTreeAndCurrentModuleInStep)
{
    for (int flags : {TOOL_CARD_EDIT, TOOL_CARD_RUN}) {
        SetCurrentModuleId(1);
        auto card = Make(flags);
        branchtest::BusRecorder bus;
        QSignalSpy child(card.get(), &ToolBranchItemWidget::SigSelectBranchChildItem);
        QSignalSpy title(card.get(), &ToolBranchItemWidget::SigSelectBranchTitle);
        QTreeWidgetItem* b = card->RootItem()->child(1);
        card->OnItemClicked(b, 0);
        EXPECT_TRUE(card->SubCard(1)->IsSelected());
        EXPECT_EQ(card->Tree()->currentItem(), b);
        EXPECT_EQ(GetCurrentModuleId(), 8);
        EXPECT_EQ(child.takeLast().at(0).toBool(), true);
        EXPECT_EQ(bus.messages.contains(QString("%1(true)").arg(NOTIFY_RUN_BASE_IMAGE)), flags == TOOL_CARD_EDIT);

        card->OnItemClicked(b, 0);
        EXPECT_FALSE(card->SubCard(1)->IsSelected());
        EXPECT_EQ(GetCurrentModuleId(), flags == TOOL_CARD_EDIT ? -1 : -2);
        EXPECT_EQ(child.takeLast().at(0).toBool(), false);

        card->OnItemClicked(card->RootItem()->child(2), 0);
        card->OnItemClicked(card->RootItem(), 0);
        EXPECT_EQ(title.count(), 1);
        EXPECT_FALSE(card->HasSelectedSubTool());
        EXPECT_EQ(GetCurrentModuleId(), 9) << "the title leaves the current module";
    }
}

TEST_F(BranchCardTest, ASubToolWithItsDialogOpenIgnoresClicks)
{
    auto card = Make(TOOL_CARD_EDIT);
    card->SubCard(0)->OpenEdit(false);
    ASSERT_TRUE(card->SubCard(0)->IsEditLocked());
    card->SubCard(0)->SetSelected(false);
    card->OnItemClicked(card->RootItem()->child(0), 0);
    EXPECT_FALSE(card->SubCard(0)->IsSelected());
}

TEST_F(BranchCardTest, DeletingTheSelectedSubToolSelectsTheRowAbove)
{
    struct Case {
        int selected;
        QList<int> left;
        int current;
    } cases[] = {{1, {7, 9}, 7}, {0, {8, 9}, 8}};
    for (const Case& c : cases) {
        Scheme({abc});
        auto card = Make(TOOL_CARD_EDIT);
        card->OnItemClicked(card->RootItem()->child(c.selected), 0);
        ASSERT_TRUE(card->HasSelectedSubTool());
        camera->ClearCallLog();
        card->DeleteSelectedSubTool();
        EXPECT_EQ(SubIds(*card), c.left);
        EXPECT_EQ(RecordIds(*card), c.left);
        EXPECT_EQ(GetCurrentModuleId(), c.current);
        EXPECT_EQ(Calls({"DeleteModule"}), QStringList{QString("DeleteModule(%1)").arg(abc.subModules[c.selected].id)});
    }
    TqLoToolBox::BaseToolInfo one = Tool(kBranch, "ifmodule");
    one.subTools << Tool(7, "blobcount", kBranch);
    auto single = Make(TOOL_CARD_EDIT, one);
    single->OnItemClicked(single->RootItem()->child(0), 0);
    single->DeleteSelectedSubTool();
    EXPECT_EQ(single->SubToolCount(), 0);
    EXPECT_EQ(GetCurrentModuleId(), 7) << "nothing is selected in place of the only row";
    EXPECT_EQ(single->ItemSizeHint().height(), 81);
}

TEST_F(BranchCardTest, ReorderingInsideTheTreeReachesTheCamera)
{
    struct Case {
        int from;
        int to;
        QList<int> order;
        int by;
    } cases[] = {{0, 2, {8, 9, 7}, 2}, {2, 0, {9, 7, 8}, -2}};
    for (const Case& c : cases) {
        auto card = Make(TOOL_CARD_EDIT);
        MODULE_RESULT moved = Result(abc.subModules[c.from].id, STATISTIC_EXIST, 1, 0);
        card->SubCard(c.from)->SetRunResult(moved);
        camera->ClearCallLog();
        card->Tree()->MoveSubTool(card->RootItem()->child(c.from), c.to);
        EXPECT_EQ(SubIds(*card), c.order);
        EXPECT_EQ(RecordIds(*card), c.order);
        EXPECT_EQ(card->SubCard(c.to)->ResultText(), "NG") << "the moved card keeps its result";
        const int id = abc.subModules[c.from].id;
        EXPECT_EQ(Calls({"SetIntegerNodeValue", "SetCommandNodeValue"}),
                  (QStringList{QString("SetIntegerNodeValue(LoAdjustModuleSeq, %1)").arg(c.by),
                               "SetCommandNodeValue(CommandAdjustModule)"}));
        EXPECT_EQ(Calls({"SetCurrentModule"}).last(), QString("SetCurrentModule(%1)").arg(id));

        // Re-created cards are wired like added ones.
        card->SubCard(0)->OpenEdit(false);
        EXPECT_TRUE(card->SubCard(0)->IsSelected());
        toolBox->CloseToolEditDialog();
    }
    auto card = Make(TOOL_CARD_EDIT);
    card->Tree()->MoveSubTool(card->RootItem()->child(1), 1);
    card->Tree()->MoveSubTool(card->RootItem()->child(1), -1);
    EXPECT_EQ(SubIds(*card), (QList<int>{7, 8, 9})) << "its own row and the title row";

    camera->FailCall("SetCommandNodeValue");
    card->Tree()->MoveSubTool(card->RootItem()->child(0), 2);
    EXPECT_EQ(SubIds(*card), (QList<int>{7, 8, 9})) << "a refused move shows the camera's order";
}

TEST_F(BranchCardTest, TheConditionLineNamesSourceAndResult)
{
    const QJsonArray outputs = {QJsonObject{{"PubName", "BlobCount"}, {"PubNameType", "int"}}};
    const QJsonArray data = {QJsonObject{{"ModuleID", 7}, {"ModuleName", "blobcount"}, {"SubObject", outputs}}};
    camera->SetResult("GetSubscribeSourceByID", QJsonObject{{"data", data}}.toVariantMap());
    camera->SetFeatureTranslate({{"blobcount", {"Blob count", "Blob count cn", "", ""}},
                                 {"BlobCount", {"Count", "Count cn", "", ""}}});
    const IF_MODULE_STATUS status = OkConditionStatus("7 blobcount.BlobCount");

    auto card = Make(TOOL_CARD_EDIT);
    const QString none = "Add a condition for running the branch.";
    EXPECT_EQ(card->Title()->ConditionText(), none) << "no status entry";
    GetIfModuleStatusMap()[kBranch] = status;
    card->Title()->SlotUpdateBranchCondition();
    const QString sentence = card->Title()->ConditionText();
    EXPECT_TRUE(sentence.startsWith("Running the branch when the result of condition ")) << qPrintable(sentence);
    EXPECT_TRUE(sentence.endsWith(" is OK")) << qPrintable(sentence);
    EXPECT_TRUE(sentence.contains("Count")) << qPrintable(sentence);
    EXPECT_EQ(card->Title()->ConditionLabel()->toolTip(), sentence);

    GetIfModuleStatusMap()[kBranch].judgeCondition.nCurValue = 5;
    EXPECT_EQ(card->Title()->ConditionText(), none) << "a value without an entry";
    GetIfModuleStatusMap()[kBranch].judgeCondition.nCurValue = 1;
    GetIfModuleStatusMap()[kBranch].subStatus = "3 edgefind.Edge";
    EXPECT_EQ(card->Title()->ConditionText(), none) << "a source the menu lacks";
    SetIfModuleStatusMap({});
}

TEST_F(BranchCardTest, TheBranchStateMessageSetsTheNextAddDialogsPage)
{
    auto card = Make(TOOL_CARD_EDIT);
    EXPECT_EQ(card->AddDialogPage(), 1);
    int page = 0;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_BRANCH_STATE, &page);
    EXPECT_EQ(card->AddDialogPage(), 0);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_BRANCH_STATE, nullptr);
    EXPECT_EQ(card->AddDialogPage(), 0);
}

TEST_F(BranchCardTest, RunPageBranchResultsAndSubToolResults)
{
    auto card = Make(TOOL_CARD_RUN);
    struct Case {
        int singleStatus;
        int ok;
        QString text;
        QColor colour;
    } cases[] = {{1, 1, "OK", Qt::green}, {1, 0, "NG", Qt::red}, {2, 1, "--", Qt::red}, {0, 0, "--", Qt::lightGray}};
    for (const Case& c : cases) {
        card->SetRunResult(Result(kBranch, STATISTIC_NONE, c.singleStatus, c.ok));
        EXPECT_EQ(card->Title()->ResultLabel()->text(), c.text) << c.singleStatus << c.ok;
        EXPECT_EQ(QColor(card->Title()->ResultLabel()->cAttributeValue("FontColor")), c.colour)
            << c.singleStatus << c.ok;
    }
    card->SetSubToolResults({Result(7, STATISTIC_EXIST), Result(8, STATISTIC_EXIST, 1, 0)});
    EXPECT_EQ(card->SubCard(1)->ResultText(), "NG");
    card->SetSubToolResults({Result(7, STATISTIC_EXIST)});
    EXPECT_EQ(card->SubCard(1)->ResultText(), "") << "the run page resets a sub-tool without a result";
    card->Reset();
    EXPECT_EQ(card->SubCard(0)->ResultText(), "");
    EXPECT_EQ(card->Title()->ResultLabel()->text(), "--");

    auto edit = Make(TOOL_CARD_EDIT);
    edit->SetSubToolResults({Result(8, STATISTIC_EXIST, 1, 0)});
    edit->SetSubToolResults({});
    EXPECT_EQ(edit->SubCard(1)->ResultText(), "NG") << "the tool step keeps it";
    EXPECT_FALSE(edit->Title()->ResultLabel()->isVisibleTo(edit.get()));
}

} // namespace
} // namespace toollisttest
