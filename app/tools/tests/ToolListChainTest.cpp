// The edit tool list against the simulated camera through the whole chain
// and the real tool box plugin: the scheme's tools with a branch, drops that
// reorder the camera's module list (inside the branch too), deletions, and
// a series that cannot reorder.
#include "ToolsChainFixture.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidgetItem>

#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ToolBranchItemWidget.h"
#include "ToolDragTree.h"
#include "ToolItemListWidget.h"
#include "ToolItemWidget.h"

namespace lotqr::chain {
namespace {

using Module = TqLoControlInterface::Module;

class ToolListChain : public ToolsChainFixture {
protected:
    void SetUp() override
    {
        ToolsChainFixture::SetUp();
        if (HasFatalFailure())
            return;
        blob = camera->AddModule("blobcount", 0).id;
        branch = camera->AddModule("ifmodule", 0).id;
        edge = camera->AddModule("edgefind", branch).id;
        brightness = camera->AddModule("intensitymeasure", branch).id;
        code = camera->AddModule("coderecog", 0).id;
        ASSERT_GE(code, 0) << describeLastError(camera);
        toolBox = GetToolBoxPlugin();
        ASSERT_NE(toolBox, nullptr);
        toolBox->SetControl(camera);
        list = std::make_unique<ToolItemListWidget>(false, &host);
        list->resize(400, 900);
        list->RefreshToolList();
    }

    void TearDown() override
    {
        list.reset();
        if (toolBox)
            toolBox->SetControl(nullptr);
        ToolsChainFixture::TearDown();
    }

    // The camera's tools (class 2) and a branch's sub-modules, in its order.
    QList<int> CameraOrder(int parent = -1)
    {
        EXPECT_TRUE(camera->RefreshModuleList());
        QList<int> ids;
        for (const Module& module : camera->GetClassfyModules2()) {
            if (parent < 0)
                ids << module.id;
            else if (module.id == parent)
                for (const Module& sub : module.subModules)
                    ids << sub.id;
        }
        return ids;
    }

    QList<int> ListOrder() const
    {
        QList<int> ids;
        for (int row = 0; row < list->count(); ++row)
            ids << list->CardAt(row)->GetModuleId();
        return ids;
    }

    ToolBranchItemWidget* BranchCard() const { return qobject_cast<ToolBranchItemWidget*>(list->CardAt(1)); }

    ITqLoToolBoxInterface* toolBox = nullptr;
    int blob = -1, branch = -1, edge = -1, brightness = -1, code = -1;
    QWidget host;
    std::unique_ptr<ToolItemListWidget> list;
};

TEST_F(ToolListChain, TheListShowsTheCamerasToolsWithTheBranchsSubTools)
{
    EXPECT_EQ(ListOrder(), (QList<int>{blob, branch, code}));
    ASSERT_NE(BranchCard(), nullptr);
    ASSERT_EQ(BranchCard()->SubToolCount(), 2);
    EXPECT_EQ(BranchCard()->SubCard(0)->GetModuleId(), edge);
    EXPECT_EQ(BranchCard()->SubCard(1)->GetModuleId(), brightness);
    EXPECT_EQ(BranchCard()->SubCard(1)->GetParentModuleId(), branch);
    EXPECT_TRUE(list->dragEnabled());
}

TEST_F(ToolListChain, DropsReorderTheCamerasModuleList)
{
    list->show();
    list->setCurrentItem(list->item(2));
    QMimeData data;
    data.setData(ToolItemListWidget::kDragFormat, QByteArray(8, '\0'));
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    EXPECT_EQ(ListOrder(), (QList<int>{code, blob, branch}));
    EXPECT_EQ(CameraOrder(), ListOrder());

    list->MoveTool(list->item(0), 2);
    EXPECT_EQ(CameraOrder(), (QList<int>{blob, branch, code}));

    ToolBranchItemWidget* card = qobject_cast<ToolBranchItemWidget*>(list->CardAt(1));
    ASSERT_NE(card, nullptr);
    card->Tree()->MoveSubTool(card->RootItem()->child(1), 0);
    EXPECT_EQ(CameraOrder(branch), (QList<int>{brightness, edge}));
    EXPECT_EQ(card->SubCard(0)->GetModuleId(), brightness);
}

TEST_F(ToolListChain, DeletionsReachTheCamera)
{
    BranchCard()->OnItemClicked(BranchCard()->RootItem()->child(0), 0);
    list->DeleteCurrentTool(nullptr);
    EXPECT_EQ(CameraOrder(branch), (QList<int>{brightness}));
    list->SelectTool(list->item(0), false);
    list->DeleteCurrentTool(nullptr);
    EXPECT_EQ(CameraOrder(), (QList<int>{branch, code}));
    EXPECT_EQ(ListOrder(), CameraOrder());
    int branchId = -1;
    list->SelectTool(list->item(0), false);
    list->DeleteCurrentTool(&branchId);
    EXPECT_EQ(branchId, branch);
    EXPECT_EQ(CameraOrder(), (QList<int>{code}));
}

class SeriesSevenChain : public ToolListChain {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = ToolsChainFixture::firstChainOptions();
        o.camera.deviceSeries = "VK710";
        return o;
    }
};

TEST_F(SeriesSevenChain, NoDragStarts)
{
    EXPECT_EQ(camera->GetDeviceSeries(), 6);
    EXPECT_FALSE(list->dragEnabled());
    EXPECT_FALSE(list->acceptDrops());
    ASSERT_NE(BranchCard(), nullptr);
    EXPECT_FALSE(BranchCard()->Tree()->dragEnabled());
}

} // namespace
} // namespace lotqr::chain
