// The tool box against a simulated camera through the real control chain:
// the camera's catalogue with its Chinese names and pictures, the add-tool
// dialog driven offscreen, duplicate, delete and result drawing.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QImage>
#include <QTest>

#include "ControlChainFixture.h"
#include "ModuleTools.h"
#include "TqLoAddToolDialog.h"
#include "TqLoAddToolOnePage.h"
#include "TqLoAddToolOneItem.h"
#include "TqLoAddToolTabWidget.h"
#include "TqLoToolBoxInterface.h"
#include "TqLoToolCatalogue.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomModalHook.h"

using TqLoToolBox::BaseToolInfo;
using Module = TqLoControlInterface::Module;

namespace {

class ToolBoxChain : public lotqr::chain::ControlChainFixture {
protected:
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        ASSERT_NE(control(), nullptr);
        box.SetControl(control());
    }

    // Runs the add-tool dialog and double-clicks the tool `moduleName` on its
    // category's tab, as the operator would.
    BaseToolInfo AddThroughDialog(int parentModuleId, const QString& moduleName, QStringList* tabs = nullptr)
    {
        ZEVCustomModalHook hook;
        hook.setDialogHandler([&](ZEVCustomMainWindow* window) {
            auto* dialog = qobject_cast<TqLoAddToolDialog*>(window);
            if (!dialog)
                return 0;
            dialog->show();
            for (int tab = 0; tab < dialog->ToolList()->count(); ++tab) {
                if (tabs)
                    *tabs << dialog->ToolList()->tabText(tab);
                auto* page = qobject_cast<TqLoAddToolOnePage*>(dialog->ToolList()->widget(tab));
                for (int i = 0; page && i < page->Items().size(); ++i) {
                    if (qobject_cast<TqLoAddToolOneItem*>(page->Items()[i])->Tool().strModuleName != moduleName)
                        continue;
                    dialog->ToolList()->setCurrentIndex(tab);
                    QListWidget* grid = page->Grid();
                    const QPoint at = grid->visualItemRect(grid->item(i)).center();
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                }
            }
            return dialog->result();
        });
        return box.ExecAddToolDialog(1, nullptr, parentModuleId);
    }

    // The module as the camera's module list now has it.
    Module OnCamera(int id)
    {
        EXPECT_TRUE(control()->RefreshModuleList()) << lastError();
        return control()->FindModuleByID(id);
    }

    TqLoToolBoxInterface box;
};

TEST_F(ToolBoxChain, CatalogueHoldsTheCamerasToolsWithTheirChineseNamesAndPictures)
{
    QStringList kinds;
    for (const QList<BaseToolInfo>& tools : box.Catalogue().categories) {
        for (const BaseToolInfo& tool : tools) {
            kinds << tool.strModuleName;
            EXPECT_FALSE(tool.strDisplayNameCn.isEmpty()) << tool.strModuleName.toStdString();
            EXPECT_NE(tool.strDisplayNameCn, tool.strDisplayName) << tool.strModuleName.toStdString();
            for (const char* prefix : {":Client/ToolBox/popup_ic_", ":Client/ToolBox/popup_ic_black_",
                                       ":Client/ToolBox/picture_", ":Client/ToolBox/en_picture_",
                                       ":Client/ToolBox/toolbar_popovers_ic_"})
                EXPECT_FALSE(QImage(prefix + tool.strModuleName + ".png").isNull())
                    << prefix << tool.strModuleName.toStdString();
            EXPECT_FALSE(QImage(":Client/ToolBox/popup_ic_" + tool.strModuleName + "_bg.png").isNull());
            EXPECT_FALSE(GetToolCategoryInfo(tool.strClassfyName).strDescriptionCn.isEmpty())
                << "tab text of " << tool.strClassfyName.toStdString();
            if (!tool.strClassfyFeature.isEmpty()) {
                EXPECT_FALSE(QImage(GetToolFeatureInfo(tool.strClassfyFeature).strImage).isNull())
                    << "picture of " << tool.strClassfyFeature.toStdString();
            }
        }
    }
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"anomalydetect", "blobcount", "calculator", "coderecog", "colorarea", "colormatch",
                                  "colorrecognition", "combinationjudge", "conditionjudge", "edgefind", "ifmodule",
                                  "intensitymeasure", "logicjudge", "matchcalib", "ocr", "patternmatch", "script"}));
    const BaseToolInfo blob = box.Catalogue().categories.value("Count").value(0);
    EXPECT_EQ(blob.strDisplayName, "Blob count");
    EXPECT_EQ(blob.strDisplayNameCn, QString::fromUtf8("斑点计数"));
    EXPECT_EQ(box.Catalogue().features.value("Appearance").size(), 3);
    EXPECT_EQ(box.Catalogue().features.value(QString()).size(), 7)
        << "the calibration, the branch, the judgements, the calculator and the script";
}

TEST_F(ToolBoxChain, DialogAddsAToolAtTheTopAndOneIntoABranch)
{
    QStringList topTabs;
    const BaseToolInfo branch = AddThroughDialog(0, "ifmodule", &topTabs);
    ASSERT_TRUE(branch.IsValid()) << lastError();
    EXPECT_EQ(branch.nParentModuleID, 0);
    EXPECT_TRUE(topTabs.contains("Logic"));
    EXPECT_EQ(OnCamera(branch.nModuleID).name, "ifmodule");
    EXPECT_EQ(OnCamera(branch.nModuleID).parentId, -1);

    QStringList branchTabs;
    const BaseToolInfo blob = AddThroughDialog(branch.nModuleID, "blobcount", &branchTabs);
    ASSERT_TRUE(blob.IsValid()) << lastError();
    EXPECT_EQ(blob.nParentModuleID, branch.nModuleID);
    EXPECT_TRUE(branchTabs.contains("Logic")) << "the judgements; no branch in a branch (ToolMaps)";
    const Module onCamera = OnCamera(blob.nModuleID);
    EXPECT_EQ(onCamera.name, "blobcount");
    EXPECT_EQ(onCamera.parentId, branch.nModuleID) << "the camera's module list has it inside the branch";

    const BaseToolInfo listed = TqLoToolBox::FindToolInfo(box.GetModuleToolList(false), branch.nModuleID);
    ASSERT_EQ(listed.subTools.size(), 1);
    EXPECT_EQ(listed.subTools[0].nModuleID, blob.nModuleID);
    EXPECT_EQ(listed.strDisplayNameCn, QString::fromUtf8("分支"));
}

TEST_F(ToolBoxChain, DuplicateDeleteAndResultDrawingReachTheCamera)
{
    const Module branch = control()->AddModule("ifmodule", 0);
    const Module edge = control()->AddModule("edgefind", branch.id);
    ASSERT_TRUE(control()->IsValidModule(edge)) << lastError();
    box.GetModuleToolList(true);

    const BaseToolInfo copy = box.DuplicateModule(qint16(branch.id));
    ASSERT_TRUE(copy.IsValid()) << lastError();
    EXPECT_NE(copy.nModuleID, branch.id);
    ASSERT_EQ(copy.subTools.size(), 1);
    EXPECT_EQ(copy.subTools[0].nModuleID, edge.id) << "the original's sub-tools";
    const Module copied = OnCamera(copy.nModuleID);
    ASSERT_EQ(copied.subModules.size(), 1);
    EXPECT_NE(copied.subModules[0].id, edge.id);

    const BaseToolInfo edgeCopy = box.DuplicateModule(qint16(edge.id));
    ASSERT_TRUE(edgeCopy.IsValid()) << "a tool inside a branch: " << lastError();
    EXPECT_EQ(OnCamera(edgeCopy.nModuleID).parentId, branch.id);

    box.DeleteModule(qint16(copy.nModuleID), true);
    EXPECT_FALSE(control()->IsValidModule(OnCamera(copy.nModuleID)));
    EXPECT_FALSE(TqLoToolBox::FindToolInfo(box.GetModuleToolList(false), copy.nModuleID).IsValid());

    ASSERT_TRUE(box.SetModuleResultDrawEnable({{edge.id, false}})) << lastError();
    EXPECT_EQ(OnCamera(edge.id).resultDrawEnable, 0);
    EXPECT_FALSE(TqLoToolBox::FindToolInfo(box.GetModuleToolList(false), edge.id).bResultDrawEnable);
    EXPECT_TRUE(TqLoToolBox::FindToolInfo(box.GetModuleToolList(false), branch.id).bResultDrawEnable);
}

} // namespace
