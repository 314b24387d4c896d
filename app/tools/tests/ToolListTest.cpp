// The edit tool list over the real tool box: building cards from the
// camera's tools, selection with the copy and delete buttons, moves sent to
// the camera, deletions, results by list, and drag and drop switched off
// for the series that cannot reorder.
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTreeWidgetItem>

#include "ToolBranchItemWidget.h"
#include "ToolItemListWidget.h"
#include "ToolItemWidget.h"
#include "ToolListFixture.h"

namespace toollisttest {
namespace {

class ToolListWidgetTest : public ToolListTest {
protected:
    std::unique_ptr<ToolItemListWidget> Make(bool runPage)
    {
        auto list = std::make_unique<ToolItemListWidget>(runPage, host);
        list->resize(400, 600);
        list->RefreshToolList();
        return list;
    }

    void FiveTools()
    {
        Scheme({MakeModule(1, "blobcount"), MakeModule(2, "edgefind"), MakeModule(3, "coderecog"),
                MakeModule(4, "colormatch"), MakeModule(5, "patternmatch")});
    }

    static QList<int> Ids(const ToolItemListWidget& list)
    {
        QList<int> ids;
        for (int row = 0; row < list.count(); ++row)
            ids << (list.CardAt(row) ? list.CardAt(row)->GetModuleId() : -99);
        return ids;
    }

    // A drop of `format` data at a point of the list's viewport (the drop
    // goes where the drag entered).
    static void Drop(ToolItemListWidget& list, const QPoint& at, const char* format)
    {
        QMimeData data;
        data.setData(QString::fromLatin1(format), QByteArray(8, '\0'));
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &drop);
    }
};

TEST_F(ToolListWidgetTest, AnEmptySchemeSelectsNothing)
{
    for (bool runPage : {true, false}) {
        SetCurrentModuleId(3);
        auto list = std::make_unique<ToolItemListWidget>(runPage, host);
        QSignalSpy copy(list.get(), &ToolItemListWidget::SigCopyToolBtnEnable);
        QSignalSpy remove(list.get(), &ToolItemListWidget::SigDelToolBtnEnable);
        list->RefreshToolList();
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(GetCurrentModuleId(), runPage ? -2 : -1);
        EXPECT_EQ(copy.takeLast().at(0).toBool(), false);
        EXPECT_EQ(remove.takeLast().at(0).toBool(), false);
    }
}

TEST_F(ToolListWidgetTest, CardsFollowTheCamerasToolsAndTheCurrentModule)
{
    Scheme({MakeModule(1, "blobcount"), MakeModule(6, "ifmodule", {MakeModule(7, "edgefind")}),
            MakeModule(2, "edgefind")});
    SetCurrentModuleId(2);
    auto list = Make(false);
    EXPECT_EQ(Ids(*list), (QList<int>{1, 6, 2}));
    EXPECT_TRUE(qobject_cast<ToolBranchItemWidget*>(list->CardAt(1)));
    EXPECT_EQ(list->CardAt(0)->GetCardFlags(), TOOL_CARD_EDIT);
    EXPECT_EQ(list->CardAt(1)->GetCardFlags(), TOOL_CARD_EDIT | TOOL_CARD_BRANCH);
    EXPECT_TRUE(list->CardAt(2)->IsSelected());
    EXPECT_EQ(list->GetCurrentToolId(), 2);
    EXPECT_EQ(list->item(0)->sizeHint(), QSize(366, 92));

    SetCurrentModuleId(9);
    list->RefreshToolList();
    EXPECT_EQ(GetCurrentModuleId(), -1) << "a current module not in the list";
}

TEST_F(ToolListWidgetTest, CopyAndDeleteApplyToTheSelection)
{
    Scheme({MakeModule(1, "blobcount"), MakeModule(6, "ifmodule", {MakeModule(7, "edgefind")})});
    auto list = Make(false);
    QSignalSpy copy(list.get(), &ToolItemListWidget::SigCopyToolBtnEnable);
    QSignalSpy remove(list.get(), &ToolItemListWidget::SigDelToolBtnEnable);
    list->OnItemClicked(list->item(0));
    EXPECT_TRUE(copy.takeLast().at(0).toBool());
    EXPECT_TRUE(remove.takeLast().at(0).toBool());
    list->OnItemClicked(list->item(1));
    EXPECT_FALSE(copy.takeLast().at(0).toBool()) << "a branch is not copied";
    EXPECT_TRUE(remove.takeLast().at(0).toBool());

    auto* branch = qobject_cast<ToolBranchItemWidget*>(list->CardAt(1));
    branch->OnItemClicked(branch->RootItem()->child(0), 0);
    EXPECT_FALSE(copy.takeLast().at(0).toBool()) << "a sub-tool is not copied";
    EXPECT_TRUE(remove.takeLast().at(0).toBool());
    EXPECT_EQ(GetCurrentModuleId(), 7);
}

TEST_F(ToolListWidgetTest, AClickOnTheSelectedCardDeselectsItAndALockedCardIgnoresClicks)
{
    FiveTools();
    for (bool runPage : {true, false}) {
        auto list = Make(runPage);
        list->OnItemClicked(list->item(1));
        EXPECT_EQ(GetCurrentModuleId(), 2);
        list->OnItemClicked(list->item(1));
        EXPECT_FALSE(list->CardAt(1)->IsSelected());
        EXPECT_EQ(GetCurrentModuleId(), runPage ? -2 : -1);
        EXPECT_EQ(list->currentRow(), 1) << "the current item stays";
    }
    auto list = Make(false);
    list->CardAt(2)->OpenEdit(false);
    ASSERT_TRUE(list->CardAt(2)->IsEditLocked());
    list->OnItemClicked(list->item(2));
    EXPECT_TRUE(list->CardAt(2)->IsSelected()) << "clicks on an open card do nothing";
    EXPECT_EQ(GetCurrentModuleId(), 3);
}

TEST_F(ToolListWidgetTest, MovesReachTheCameraInOrder)
{
    FiveTools();
    struct Case {
        int from;
        int to;
        QList<int> order;
        QString by;
    } cases[] = {
        {4, 1, {1, 5, 2, 3, 4}, "-3"},
        {1, 4, {1, 3, 4, 5, 2}, "3"},
        {2, 2, {1, 2, 3, 4, 5}, ""},
    };
    for (const Case& c : cases) {
        auto list = Make(false);
        camera->ClearCallLog();
        list->MoveTool(list->item(c.from), c.to);
        EXPECT_EQ(Ids(*list), c.order) << c.from << "->" << c.to;
        const QStringList expected =
            c.by.isEmpty() ? QStringList()
                           : QStringList{QString("SetCurrentModule(%1)").arg(c.order[c.to]), // the selection
                                         QString("SetCurrentModule(%1)").arg(c.order[c.to]),
                                         QString("SetIntegerNodeValue(LoAdjustModuleSeq, %1)").arg(c.by),
                                         "SetCommandNodeValue(CommandAdjustModule)"};
        EXPECT_EQ(Calls({"SetCurrentModule", "SetIntegerNodeValue", "SetCommandNodeValue"}), expected);
        if (!c.by.isEmpty()) {
            EXPECT_TRUE(list->CardAt(c.to)->IsSelected());
        }
    }
}

TEST_F(ToolListWidgetTest, DropsMoveTheCurrentToolAndADropBelowTheLastRowMovesItLast)
{
    FiveTools();
    auto list = Make(false);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    list->setCurrentItem(list->item(0));
    Drop(*list, list->visualItemRect(list->item(2)).center(), "text/plain");
    EXPECT_EQ(Ids(*list), (QList<int>{1, 2, 3, 4, 5})) << "another format";
    Drop(*list, list->visualItemRect(list->item(2)).center(), ToolItemListWidget::kDragFormat);
    EXPECT_EQ(Ids(*list), (QList<int>{2, 3, 1, 4, 5}));
    list->setCurrentItem(list->item(1));
    Drop(*list, QPoint(10, list->viewport()->height() - 2), ToolItemListWidget::kDragFormat);
    EXPECT_EQ(Ids(*list), (QList<int>{2, 1, 4, 5, 3}));
}

TEST_F(ToolListWidgetTest, AMoveTheCameraRefusesShowsTheCamerasOrderAgain)
{
    FiveTools();
    auto list = Make(false);
    camera->FailCall("SetCommandNodeValue");
    list->MoveTool(list->item(0), 3);
    EXPECT_EQ(Ids(*list), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(ToolListWidgetTest, ResultsReachTheCardsByList)
{
    Scheme({MakeModule(1, "blobcount"), MakeModule(2, "edgefind")});
    for (bool runPage : {true, false}) {
        auto list = Make(runPage);
        SetCurrentModuleId(1);
        SOLUTION_RESULT first;
        first.vecModuleResult << Result(1, STATISTIC_EXIST) << Result(2, STATISTIC_EXIST, 1, 0);
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &first);
        EXPECT_EQ(list->CardAt(1)->ResultText(), "NG");
        SOLUTION_RESULT second;
        second.vecModuleResult << Result(1, STATISTIC_EXIST);
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &second);
        EXPECT_EQ(list->CardAt(1)->ResultText(), runPage ? "" : "NG") << "a card without a result";
        list->SetRunning(false);
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &first);
        EXPECT_EQ(list->CardAt(1)->ResultText(), runPage ? "" : "NG") << "not running";
    }
    auto edit = Make(false);
    SetCurrentModuleId(-1);
    SOLUTION_RESULT result;
    result.vecModuleResult << Result(1, STATISTIC_EXIST);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &result);
    EXPECT_EQ(edit->CardAt(0)->ResultText(), "") << "the tool step shows results only with a current tool";
}

TEST_F(ToolListWidgetTest, DeletingSelectsTheRowAboveAndTheCameraDecides)
{
    FiveTools();
    auto list = Make(false);
    list->SelectTool(list->item(3), false);
    list->DeleteCurrentTool(nullptr);
    EXPECT_EQ(Ids(*list), (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(GetCurrentModuleId(), 3);

    camera->FailCall("DeleteModule");
    list->DeleteCurrentTool(nullptr);
    EXPECT_EQ(Ids(*list), (QList<int>{1, 2, 3, 5})) << "the camera kept the module";
    camera->FailCall("DeleteModule", 0, 0);

    list->SelectTool(list->item(0), false);
    list->DeleteCurrentTool(nullptr);
    EXPECT_EQ(GetCurrentModuleId(), 2) << "the new first row";
    Scheme({MakeModule(1, "blobcount")});
    list->RefreshToolList();
    list->SelectTool(list->item(0), false);
    list->DeleteCurrentTool(nullptr);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(GetCurrentModuleId(), -1);
}

TEST_F(ToolListWidgetTest, DeletingABranchDeletesItsSubToolsFirstUnlessOneIsSelected)
{
    Scheme({MakeModule(6, "ifmodule", {MakeModule(7, "edgefind"), MakeModule(8, "blobcount")})});
    auto list = Make(false);
    auto* branch = qobject_cast<ToolBranchItemWidget*>(list->CardAt(0));
    branch->OnItemClicked(branch->RootItem()->child(1), 0);
    int branchId = -1;
    camera->ClearCallLog();
    list->DeleteCurrentTool(&branchId);
    EXPECT_EQ(Calls({"DeleteModule"}), QStringList{"DeleteModule(8)"});
    EXPECT_EQ(branchId, -1);
    EXPECT_EQ(list->count(), 1);

    list->SelectTool(list->item(0), false);
    branch->SetSelected(false);
    camera->ClearCallLog();
    list->DeleteCurrentTool(&branchId);
    EXPECT_EQ(Calls({"DeleteModule"}), (QStringList{"DeleteModule(7)", "DeleteModule(6)"}));
    EXPECT_EQ(branchId, 6);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(ToolListWidgetTest, ClearingAllDeletesSubToolsLastFirstAndRefreshesOnlyAtTheEnd)
{
    Scheme({MakeModule(1, "blobcount"), MakeModule(6, "ifmodule", {MakeModule(7, "edgefind"), MakeModule(8, "blobcount")}),
            MakeModule(2, "edgefind")});
    auto list = Make(false);
    camera->ClearCallLog();
    list->DeleteAllTools();
    EXPECT_EQ(Calls({"DeleteModule", "GetClassfyModules2"}),
              (QStringList{"DeleteModule(1)", "DeleteModule(8)", "GetClassfyModules2()", "DeleteModule(7)",
                           "GetClassfyModules2()", "DeleteModule(6)", "DeleteModule(2)", "GetClassfyModules2()"}));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(GetCurrentModuleId(), -1);
}

TEST_F(ToolListWidgetTest, SeriesFiveAndSixCannotReorder)
{
    FiveTools();
    for (int series : {5, 6}) {
        camera->SetDeviceSeries(series);
        auto list = Make(false);
        EXPECT_FALSE(list->dragEnabled()) << series;
        EXPECT_FALSE(list->acceptDrops()) << series;
    }
    camera->SetDeviceSeries(3);
    EXPECT_TRUE(Make(false)->dragEnabled());
    EXPECT_FALSE(Make(true)->dragEnabled()) << "the run page never drags";
}

TEST_F(ToolListWidgetTest, ShowingTheToolStepListForgetsResultsOfUnselectedCards)
{
    Scheme({MakeModule(1, "blobcount"), MakeModule(2, "edgefind")});
    auto list = Make(false);
    SetCurrentModuleId(2);
    SOLUTION_RESULT result;
    result.vecModuleResult << Result(1, STATISTIC_EXIST) << Result(2, STATISTIC_EXIST);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &result);
    list->show();
    EXPECT_EQ(list->CardAt(0)->ResultText(), "");
    EXPECT_EQ(list->CardAt(1)->ResultText(), "OK");
    EXPECT_TRUE(list->CardAt(1)->IsSelected());
}

} // namespace
} // namespace toollisttest
