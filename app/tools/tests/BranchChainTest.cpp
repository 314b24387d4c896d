// The tool edit dialog and the branch condition editor against the
// simulated camera through the whole chain, the camera logged in through
// the control-object registry. Panels come from the real UI-XML plugin.
#include "ToolsChainFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QResource>
#include <QTest>

#include "AppGlobals.h"
#include "BranchCtrConditionEditWindow.h"
#include "PluginLoader.h"
#include "SubscribeMenu.h"
#include "TqLoControlManager.h"
#include "TqLoLabelEdit.h"
#include "TqLoToolBoxInterface.h"
#include "TqLoToolEditDialog.h"
#include "UiXmlPlugin.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZevTools.h"

namespace lotqr::chain {
namespace {

using Module = TqLoControlInterface::Module;

QStringList LeafReferences(const QMenu* menu)
{
    QStringList references;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            references << LeafReferences(action->menu());
        else if (action->data().canConvert<ACTION_DATA>())
            references << action->data().value<ACTION_DATA>().refName;
    }
    return references;
}

class BranchChain : public ToolsChainFixture {
protected:
    void SetUp() override
    {
        ToolsChainFixture::SetUp();
        if (HasFatalFailure())
            return;
        TqLoToolBox::SetUiXmlApplicationDir(QStringLiteral(LOTQR_BRANCH_CHAIN_APP_DIR));
        blob = camera->AddModule("blobcount", 0);
        branch = camera->AddModule("ifmodule", 0);
        edge = camera->AddModule("edgefind", branch.id);
        ASSERT_GE(edge.id, 0) << describeLastError(camera);
        box.SetControl(camera);
        host.resize(800, 600);
    }

    void TearDown() override
    {
        box.CloseToolEditDialog();
        TqLoToolBox::SetUiXmlApplicationDir(QString());
        ToolsChainFixture::TearDown();
    }

    qint64 IntNode(int moduleId, const char* name)
    {
        camera->SetCurrentModule(moduleId);
        OXA_STRUCT_INTVALUE value{};
        EXPECT_TRUE(camera->GetIntegerNodeValue(name, &value, true)) << name << ": " << describeLastError(camera);
        return value.nCurValue;
    }
    QString TextNode(int moduleId, const char* name)
    {
        camera->SetCurrentModule(moduleId);
        QString value;
        EXPECT_TRUE(camera->GetStringNodeValue(name, &value, nullptr, true)) << name;
        return value;
    }

    Module blob, branch, edge;
    TqLoToolBoxInterface box;
    QWidget host;
};

TEST_F(BranchChain, TheEditDialogShowsTheToolsParametersAndRenamesIt)
{
    auto* dialog = qobject_cast<TqLoToolEditDialog*>(box.OpenToolEditDialog(qint16(blob.id), false, false, &host));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetParamWidget(), nullptr);
    // The panel shows the camera's parameters of the tool.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QLabel* label : dialog->GetParamWidget()->findChildren<QLabel*>()) {
                if (label->text() == QLatin1String("Threshold"))
                    return true;
            }
            return false;
        },
        10000));
    dialog->NameLabel()->SetEditVisible(true);
    dialog->NameLabel()->Edit()->setText(QString::fromUtf8("孔数"));
    dialog->NameLabel()->OnEditFinished();
    ASSERT_TRUE(camera->RefreshModuleList());
    EXPECT_EQ(camera->FindModuleByID(blob.id).customName, QString::fromUtf8("孔数"));
}

TEST_F(BranchChain, ABranchToolsDialogSetsAndClearsTheBranchImageMode)
{
    // Read before the dialog opens: its panel's worker then selects the
    // tool's module for each read, and a read of the branch's own node from
    // here would switch the module under it.
    const QString branchImage = TextNode(branch.id, "IfmoduleExternAlgoRunImgName");
    ASSERT_FALSE(branchImage.isEmpty());
    auto* dialog = qobject_cast<TqLoToolEditDialog*>(box.OpenToolEditDialog(qint16(edge.id), false, false, &host));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IntNode(edge.id, "ExternAlgoRunMode"), 1);
    EXPECT_EQ(TextNode(edge.id, "ExternAlgoRunImgName"), branchImage);
    dialog->close();
    EXPECT_EQ(IntNode(edge.id, "ExternAlgoRunMode"), 0);
}

TEST_F(BranchChain, TheConditionEditorWritesSourceResultAndFixture)
{
    TqLoToolBox::BaseToolInfo tool;
    tool.nModuleID = branch.id;
    tool.strModuleName = "ifmodule";
    tool.strDisplayName = "Branch";
    ZEVCustomModalHook hook;
    auto editor = std::make_unique<BranchCtrConditionEditWindow>(&tool, &host);
    const QStringList references = LeafReferences(editor->SourceMenu());
    const QString blobCount = QString::number(blob.id) + " blobcount.BlobCount";
    EXPECT_TRUE(references.contains(blobCount)) << references.join(", ").toStdString();
    EXPECT_FALSE(references.join(' ').contains("EdgePosition")) << "only integer values are offered";
    for (const QString& r : references)
        EXPECT_FALSE(r.startsWith(QString::number(edge.id) + ' ')) << "only modules that run before";

    for (QAction* a : editor->SourceMenu()->findChildren<QAction*>())
        if (a->data().canConvert<ACTION_DATA>() && a->data().value<ACTION_DATA>().refName == blobCount)
            a->trigger();
    EXPECT_EQ(TextNode(branch.id, "SINGLE_if_sub_status"), blobCount);

    const int ng = editor->ResultBox()->findText("NG");
    ASSERT_GE(ng, 0);
    editor->ResultBox()->setCurrentIndex(ng);
    editor->OnConditionResChanged();
    camera->SetCurrentModule(branch.id);
    OXA_STRUCT_ENUMVALUE judge{};
    ASSERT_TRUE(camera->GetEnumNodeValue("IfmoduleIfJudgeCondition", &judge, true));
    EXPECT_EQ(judge.nCurValue, 0u);

    editor->FixtureCheck()->setChecked(true);
    EXPECT_EQ(IntNode(branch.id, "IfmodulePriFixtureEnable"), 1);
    EXPECT_EQ(hook.count(), 0) << hook.last().text.toStdString();

    // A new editor reads back what the camera keeps.
    camera->SetCurrentModule(branch.id);
    BranchCtrConditionEditWindow again(&tool, &host);
    EXPECT_EQ(again.SourceEdit()->text(), QString::number(blob.id) + " Blob count.Blob count");
    EXPECT_EQ(again.ResultBox()->currentText(), "NG");
    EXPECT_TRUE(again.FixtureCheck()->isChecked());
}

} // namespace
} // namespace lotqr::chain
