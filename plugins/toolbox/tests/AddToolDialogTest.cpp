// The add-tool dialog offscreen over a scripted control object: the view it
// opens on and the action codes it sends, its tabs and feature cards in
// device order, adding at the top level and into a branch, refusals, and
// the selected tab's look.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "ToolBoxTestSupport.h"
#include "TqLoAddToolDialog.h"
#include "TqLoAddToolListWidget.h"
#include "TqLoAddToolOnePage.h"
#include "TqLoAddToolTabWidget.h"
#include "TqLoFeatureWidget.h"
#include "TqLoToolBoxInterface.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/FakeControl.h"

using TqLoToolBox::BaseToolInfo;
using toolboxtest::Ability;
using toolboxtest::Module;

namespace {

void RecordAction(int action, TqLoParseUIXml::Node* node, void* user)
{
    EXPECT_EQ(node, nullptr);
    static_cast<QList<int>*>(user)->append(action);
}

QStringList TabTexts(const TqLoAddToolDialog& dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.ToolList()->count(); ++i)
        texts << dialog.ToolList()->tabText(i);
    return texts;
}

QStringList FeatureCards(const TqLoAddToolDialog& dialog)
{
    QStringList names;
    QListWidget* grid = dialog.FeatureSelector()->FeatureGrid();
    for (int i = 0; i < grid->count(); ++i)
        names << grid->itemWidget(grid->item(i))->objectName();
    return names;
}

TqLoAddToolOnePage* CategoryPage(const TqLoAddToolDialog& dialog, int index)
{
    return qobject_cast<TqLoAddToolOnePage*>(dialog.ToolList()->widget(index));
}

// A double-click on the page's tool at `index`, where the operator would make
// it: press and release, then the second press.
void DoubleClickTool(TqLoAddToolOnePage* page, int index)
{
    QListWidget* grid = page->Grid();
    const QPoint at = grid->visualItemRect(grid->item(index)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

class AddToolDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        control.SetAbilities(2, {Ability("blobcount", "Count", "Presence"), Ability("edgefind", "Measure", "Position"),
                                 Ability("intensitymeasure", "Measure", "Measure"), Ability("ifmodule", "Logic", ""),
                                 Ability("colormatch", "Match", "Appearance"),
                                 Ability("patternmatch", "Match", "Appearance"),
                                 Ability("matchcalib", "Calibration", "")});
        control.SetModules({Module(1, "image"), Module(2, "ifmodule")});
        control.SetClassfyModules(2, {Module(2, "ifmodule")});
        box.SetControl(&control);
        box.SetActionCallback(&RecordAction, &actions);
    }

    // A dialog filled as the plugin fills it.
    std::unique_ptr<TqLoAddToolDialog> MakeDialog(int page, int parentModuleId)
    {
        auto dialog = std::make_unique<TqLoAddToolDialog>(page, parentModuleId);
        TqLoToolBox::ToolMaps offered = box.Catalogue();
        TqLoToolBox::FilterForAddTool(offered, parentModuleId);
        dialog->SetTools(&control, offered.categories, offered.features);
        dialog->SetActionCallback(&RecordAction, &actions);
        return dialog;
    }

    lotqr::test::FakeControl control;
    TqLoToolBoxInterface box;
    QList<int> actions;
};

TEST_F(AddToolDialog, OpensOnTheViewItIsGivenAndSaysWhichOne)
{
    struct Case {
        int page;
        QList<int> codes;
        int view;
        bool titleShown;
    } const cases[] = {{0, {15}, 0, false}, {1, {16}, 1, true}, {2, {}, 0, false}};
    for (const Case& c : cases) {
        actions.clear();
        auto dialog = MakeDialog(c.page, 0);
        EXPECT_EQ(TqLoAddToolDialog::Current(), dialog.get());
        dialog->show();
        EXPECT_EQ(actions, c.codes) << "page " << c.page;
        EXPECT_EQ(dialog->Views()->currentIndex(), c.view) << "page " << c.page;
        if (c.page != 2) {
            EXPECT_EQ(dialog->TitleLabel()->isVisible(), c.titleShown) << "page " << c.page;
            EXPECT_EQ(dialog->BackButton()->isVisible(), !c.titleShown) << "page " << c.page;
        }
        EXPECT_EQ(dialog->TitleLabel()->text(), "Add Tool");
        EXPECT_EQ(dialog->BackButton()->text(), "< Back to Tool List");
        EXPECT_EQ(dialog->size(), QSize(772, 560));
    }
    EXPECT_EQ(TqLoAddToolDialog::Current(), nullptr) << "a destroyed dialog is no longer current";
}

TEST_F(AddToolDialog, SelectorAndBackAreReportedAndTheNextShowOpensOnTheLastView)
{
    auto dialog = MakeDialog(1, 0);
    dialog->show();
    QTest::mouseClick(CategoryPage(*dialog, 2)->SelectorButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->Views()->currentIndex(), 0);
    QTest::mouseClick(dialog->BackButton(), Qt::LeftButton);
    EXPECT_EQ(actions, (QList<int>{16, 15, 16}));
    EXPECT_EQ(dialog->Views()->currentIndex(), 1);

    dialog->hide();
    actions.clear();
    dialog->show();
    EXPECT_EQ(actions, QList<int>{16});
    EXPECT_EQ(dialog->Views()->currentIndex(), 1);

    QTest::mouseClick(CategoryPage(*dialog, 0)->SelectorButton(), Qt::LeftButton);
    dialog->hide();
    actions.clear();
    dialog->show();
    EXPECT_EQ(actions, QList<int>{15}) << "the selector was the last view";
}

TEST_F(AddToolDialog, TabsAndFeatureCardsFollowTheDevicesOrder)
{
    auto dialog = MakeDialog(1, 0);
    EXPECT_EQ(TabTexts(*dialog), (QStringList{"Count", "Measure", "Logic", "Match", "Calibration"}));
    EXPECT_EQ(CategoryPage(*dialog, 1)->Grid()->count(), 2) << "two abilities of a category share its tab";
    EXPECT_EQ(FeatureCards(*dialog), (QStringList{"Presence", "Position", "Measure", "Appearance"}))
        << "no card for tools without a feature group";

    auto inBranch = MakeDialog(1, 2);
    EXPECT_EQ(TabTexts(*inBranch), (QStringList{"Count", "Measure", "Match", "Calibration"}))
        << "the branch tool's category, emptied inside a branch, has no tab";
}

TEST_F(AddToolDialog, DoubleClickAddsTheToolIntoTheBranchItWasOpenedFor)
{
    auto dialog = MakeDialog(1, 2);
    dialog->ToolList()->setCurrentIndex(1);
    dialog->show();
    DoubleClickTool(CategoryPage(*dialog, 1), 1);
    EXPECT_EQ(control.CallLog().filter("AddModule"), QStringList{"AddModule(intensitymeasure, 2)"});
    EXPECT_EQ(dialog->result(), 1);
    const BaseToolInfo added = dialog->GetToolInfo();
    EXPECT_EQ(added.nModuleID, 3);
    EXPECT_EQ(added.nParentModuleID, 2);
    EXPECT_EQ(added.strModuleName, "intensitymeasure");
}

TEST_F(AddToolDialog, ARefusalShowsTheCamerasTextAndALaterChoiceStillCloses)
{
    ZEVCustomModalHook hook;
    control.FailCall("AddModule", 0xB004u, 1);
    auto dialog = MakeDialog(1, 0);
    dialog->show();
    DoubleClickTool(CategoryPage(*dialog, 0), 0);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(hook.last().text, control.GetLastErrorString());
    EXPECT_FALSE(hook.last().text.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), 1);
    EXPECT_FALSE(dialog->GetToolInfo().IsValid());
    EXPECT_EQ(dialog->GetToolInfo().nParentModuleID, -1) << "the chosen record is reset";

    DoubleClickTool(CategoryPage(*dialog, 0), 0);
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(dialog->GetToolInfo().nModuleID, 3);
    EXPECT_EQ(dialog->GetToolInfo().nParentModuleID, 0);
}

TEST_F(AddToolDialog, PluginRunsItModallyAndReturnsTheNewTool)
{
    ZEVCustomModalHook hook;
    QStringList offeredTabs;
    hook.setDialogHandler([&](ZEVCustomMainWindow* window) {
        auto* dialog = qobject_cast<TqLoAddToolDialog*>(window);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        offeredTabs = TabTexts(*dialog);
        dialog->ToolList()->setCurrentIndex(2);
        dialog->show();
        control.SetClassfyModules(2, {Module(2, "ifmodule", "Branch", {Module(3, "patternmatch")})});
        DoubleClickTool(CategoryPage(*dialog, 2), 1);
        return dialog->result();
    });
    const BaseToolInfo added = box.ExecAddToolDialog(1, nullptr, 2);
    EXPECT_FALSE(offeredTabs.contains("Logic"));
    EXPECT_EQ(added.strModuleName, "patternmatch");
    EXPECT_EQ(added.nModuleID, 3);
    EXPECT_EQ(added.nParentModuleID, 2);
    ASSERT_EQ(box.GetModuleToolList(false).size(), 1);
    EXPECT_EQ(box.GetModuleToolList(false).first().subTools.size(), 1) << "the list was rebuilt";
    EXPECT_TRUE(box.Catalogue().categories.contains("Logic"));

    hook.setDialogHandler([](ZEVCustomMainWindow*) { return 0; });
    EXPECT_FALSE(box.ExecAddToolDialog(0, nullptr, 0).IsValid()) << "closed without a choice";
    EXPECT_NE(TqLoAddToolDialog::Current(), nullptr) << "kept until DeleteAddToolDialog";
    box.DeleteAddToolDialog();
    EXPECT_EQ(TqLoAddToolDialog::Current(), nullptr);
}

TEST_F(AddToolDialog, SelectedTabCarriesTheOrangeBar)
{
    auto dialog = MakeDialog(1, 0);
    dialog->ToolList()->setCurrentIndex(1);
    dialog->show();
    QTabBar* bar = dialog->ToolList()->tabBar();
    EXPECT_EQ(bar->tabRect(0).size(), QSize(126, 40));
    const QImage shot = bar->grab().toImage();
    const QColor orange(QStringLiteral("#F76900"));
    const int selectedY = bar->tabRect(1).center().y();
    const int otherY = bar->tabRect(2).center().y();
    EXPECT_EQ(shot.pixelColor(124, selectedY), orange);
    EXPECT_EQ(shot.pixelColor(125, selectedY), orange);
    EXPECT_NE(shot.pixelColor(123, selectedY), orange);
    EXPECT_NE(shot.pixelColor(124, otherY), orange);
}

} // namespace
