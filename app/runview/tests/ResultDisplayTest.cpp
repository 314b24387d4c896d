// Choosing the tools whose results are drawn: the entries the run page
// makes of the tool box's tree, the dialog's rows and "Select All", and what
// OK sends; the run page's tool lists.
#include "CfgResultShowDialog.h"
#include "RunPageFixture.h"
#include "ToolBasicItem.h"
#include "ToolItemListWidget.h"
#include "ToolListWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomPushButton.h"

namespace lotqr::test {
namespace {

TqLoToolBox::BaseToolInfo Tool(int id, const QString& module, const QString& en, const QString& cn,
                               const QString& custom = QString(), bool drawn = false, int parent = -1)
{
    TqLoToolBox::BaseToolInfo tool;
    tool.nModuleID = id;
    tool.nParentModuleID = parent;
    tool.strModuleName = module;
    tool.strDisplayName = en;
    tool.strDisplayNameCn = cn;
    tool.strCustomName = custom;
    tool.bResultDrawEnable = drawn;
    return tool;
}

class ResultDisplayTest : public RunPageTest {
protected:
    void SetUp() override
    {
        RunPageTest::SetUp();
        TqLoToolBox::BaseToolInfo branch = Tool(3, "conditionjudge", "Judge", QStringLiteral("判断"), {}, true);
        branch.subTools << Tool(4, "blobcount", "Blob Count", QStringLiteral("斑点计数"), "Holes", false, 3);
        ToolBox().tools = {Tool(1, "image", "Image", QStringLiteral("图像"), {}, true), branch,
                           Tool(5, "edgefind", "Edge", QStringLiteral("边缘"), {}, true)};
    }
    static CfgSelectItemInfo Item(int id, bool selected)
    {
        CfgSelectItemInfo item;
        item.nModuleID = id;
        item.bSelected = selected;
        item.strText = QStringLiteral("Tool %1").arg(id);
        return item;
    }
    static void Click(CfgSelectItemWidget* row) { row->CheckBox()->click(); }
};

TEST_F(ResultDisplayTest, EntriesFollowTheToolTreeInTheLanguageOfTheWidgets)
{
    QList<CfgSelectItemInfo> items;
    ASSERT_TRUE(page->GetShowResultItems(items));
    EXPECT_TRUE(ToolBox().lastRefresh) << "the list is read from the camera first";
    ASSERT_EQ(items.size(), 4);
    const QStringList english = {"Image 1", "Judge 3", "Holes 4", "Edge 5"};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].strText, english[i]);
    EXPECT_EQ(items[2].nParentModuleID, 3);
    EXPECT_FALSE(items[2].bSelected);
    EXPECT_TRUE(items[1].bSelected);
    EXPECT_EQ(items[2].strIconPath, ":Client/ToolBox/popup_ic_black_blobcount.png");

    ZEVCustom::setLanguage(0);
    items.clear();
    ASSERT_TRUE(page->GetShowResultItems(items));
    EXPECT_EQ(items[0].strText, QStringLiteral("图像 1"));
    EXPECT_EQ(items[2].strText, "Holes 4") << "a custom name in every language";
    ZEVCustom::setLanguage(1);
}

TEST_F(ResultDisplayTest, SelectAllFollowsTheRows)
{
    const struct {
        QList<bool> initial;
        bool selectAll;
    } cases[] = {{{true, true}, true}, {{true, false}, false}, {{false, false}, false}, {{}, false}};
    for (const auto& c : cases) {
        CfgResultShowDialog dialog;
        QList<CfgSelectItemInfo> items;
        for (int i = 0; i < c.initial.size(); ++i)
            items << Item(i + 1, c.initial[i]);
        dialog.SetItems(items);
        EXPECT_EQ(dialog.SelectAllBox()->isChecked(), c.selectAll) << c.initial.size();
    }

    CfgResultShowDialog dialog;
    dialog.SetItems({Item(1, true), Item(2, true), Item(3, false)});
    const QList<CfgSelectItemWidget*> rows = dialog.Rows();
    ASSERT_EQ(rows.size(), 3);
    Click(rows[2]);
    EXPECT_TRUE(dialog.SelectAllBox()->isChecked()) << "the last unchecked row checked";
    Click(rows[0]);
    EXPECT_FALSE(dialog.SelectAllBox()->isChecked());
    EXPECT_TRUE(rows[1]->GetItemInfo().bSelected) << "the other rows stay";
    EXPECT_EQ(dialog.GetChangedItems(), (QMap<int, bool>{{1, false}, {3, true}}));
}

TEST_F(ResultDisplayTest, OkSendsOnlyWhatChanged)
{
    ToolBox().drawEnableAnswer = true;
    {
        CfgResultShowDialog dialog;
        dialog.SetItems({Item(1, true), Item(2, false)});
        Click(dialog.Rows()[0]);
        Click(dialog.Rows()[0]);
        dialog.cOnOKClicked();
        EXPECT_TRUE(ToolBox().drawEnableRequests.isEmpty()) << "toggled twice is no change";
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        CfgResultShowDialog dialog;
        dialog.SetItems({Item(1, true), Item(2, false), Item(3, true)});
        dialog.SelectAllBox()->click(); // all on
        dialog.SelectAllBox()->click(); // all off: nothing of the start comes back
        for (CfgSelectItemWidget* row : dialog.Rows())
            EXPECT_FALSE(row->GetItemInfo().bSelected);
        dialog.cOnOKClicked();
        ASSERT_EQ(ToolBox().drawEnableRequests.size(), 1);
        EXPECT_EQ(ToolBox().drawEnableRequests[0], (QMap<int, bool>{{1, false}, {3, false}}));
    }
}

TEST_F(ResultDisplayTest, ARefusalKeepsTheDialogOpenWithTheChoice)
{
    ToolBox().drawEnableAnswer = false;
    CfgResultShowDialog dialog;
    dialog.SetItems({Item(1, true)});
    dialog.show();
    Click(dialog.Rows()[0]);
    dialog.cOnOKClicked();
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(hook.last().text, "Configuring result display failed.");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Rows()[0]->GetItemInfo().bSelected);
    EXPECT_EQ(dialog.GetChangedItems(), (QMap<int, bool>{{1, false}}));
}

TEST_F(ResultDisplayTest, ALogoutClosesTheDialogWithoutApplying)
{
    ToolBox().drawEnableAnswer = true;
    CfgResultShowDialog dialog;
    dialog.SetItems({Item(1, true)});
    dialog.show();
    Click(dialog.Rows()[0]);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(ToolBox().drawEnableRequests.isEmpty());
}

TEST_F(ResultDisplayTest, TheEyeButtonOpensTheDialogWithTheSchemesTools)
{
    int rows = -1;
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        rows = static_cast<CfgResultShowDialog*>(dialog)->Rows().size();
        return 0;
    });
    page->ResultDisplayButton()->click();
    EXPECT_EQ(hook.last().className, "CfgResultShowDialog");
    EXPECT_EQ(rows, 4);
}

TEST_F(ResultDisplayTest, TheRunPagesToolListsShowTheToolsAndTheirResultsWhileRunning)
{
    page->RefreshToolLists();
    ToolItemListWidget* list = page->ToolResultList();
    ASSERT_EQ(list->count(), 3) << "one card per top-level tool";
    EXPECT_EQ(list->CardAt(2)->ToolTitle(), "Edge 5");
    EXPECT_EQ(list->CardAt(2)->GetCardFlags(), TOOL_CARD_RUN);
    EXPECT_EQ(page->StatisticsList()->count(), 3);

    SOLUTION_RESULT result;
    MODULE_RESULT module;
    module.nModuleID = 5;
    module.nSingleStatus = 1;
    module.nResultStatus = 0;
    module.resultData.nModuleType = STATISTIC_EXIST;
    result.vecModuleResult << module;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &result);
    EXPECT_EQ(list->CardAt(2)->ResultText(), "NG");
    list->ResetResults();
    EXPECT_EQ(list->CardAt(2)->ResultText(), "");
    list->SetRunning(false);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &result);
    EXPECT_EQ(list->CardAt(2)->ResultText(), "") << "no results while not running";
}

} // namespace
} // namespace lotqr::test
