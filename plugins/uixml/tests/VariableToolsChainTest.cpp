// The variable calculator's and the script's panels against the simulated
// camera through the real control plugin: what a new tool starts from, what
// the camera holds after an edit, and the camera's refusals.
#include "ChainToolPanel.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>

#include <memory>

#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "SubscribeMenu.h"
#include "TqLoFuncEditDlg.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoScriptParamWidget.h"
#include "TqLoSummaryParamWidget.h"
#include "ZEVCustomTextEdit.h"
#include "TqLoVarCalcParamWidget.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::WaitFor;

using ToolPanel = chaintools::ShownPanel;

using chaintools::MenuOutput;

class VariableToolsChain : public chaintools::ToolPanelChain {
protected:
    std::unique_ptr<ToolPanel> show(int moduleId) { return showPanel(moduleId, 480); }
    QJsonObject algoPrivate(int moduleId)
    {
        EXPECT_TRUE(control()->SetCurrentModule(moduleId)) << lastError();
        return QJsonDocument::fromJson(control()->GetAlgoPrivateA().toUtf8()).object();
    }

    editortest::LanguageScope english{false};
    ZEVCustomModalHook dialogs;
};

TEST_F(VariableToolsChain, ACalculatorKeepsIdentifierFormsAndTheCameraRefusesWhatItCannotUse)
{
    const int blob = add("blobcount");
    const int calc = add("calculator");
    auto p = show(calc);
    auto* editor = p->editor<TqLoVarCalcParamWidget>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->ItemList()->count(), 1);
    EXPECT_EQ(editor->ItemAt(0)->NameEdit()->text(), "var0");

    editor->AddButton()->click();
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 1 && editor->ItemList()->count() == 2; }));
    EXPECT_EQ(editor->ItemAt(1)->NameEdit()->text(), "var1");

    // An expression with a picked variable, typed in English.
    const QString reference = QStringLiteral("%1 blobcount.BlobCount").arg(blob);
    QAction* count = MenuOutput(editor->OutputMenu(), "<" + reference + "(%0d)>[0]");
    ASSERT_NE(count, nullptr);
    const ACTION_DATA data = count->data().value<ACTION_DATA>();
    dialogs.setDialogHandler([&](ZEVCustomMainWindow* w) {
        auto* dlg = qobject_cast<TqLoFuncEditDlg*>(w);
        dlg->SetExpression(QString());
        dlg->OnMenuClicked(count);
        dlg->ExpressionEdit()->insertPlainText(QStringLiteral("* 2"));
        dlg->cOnOKClicked();
        return dlg->result();
    });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->ItemAt(1)->ExpressionEdit(), &release);
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 2; }));
    EXPECT_EQ(dialogs.count(), 1) << "no refusal";
    QJsonObject doc = algoPrivate(calc);
    const QJsonObject second = doc["CurrentDataList"].toArray()[1].toObject();
    EXPECT_EQ(second["ParamValue"].toString(), QStringLiteral("%1 * 2").arg(data.refName));
    EXPECT_EQ(second["ShowValue_CN"].toString(), QStringLiteral("%1 * 2").arg(data.refSecondName));

    // A name another entry has, in other case: refused before anything is sent.
    dialogs.clear();
    editor->ItemAt(1)->NameEdit()->setText("VAR0");
    emit editor->ItemAt(1)->NameEdit()->editingFinished();
    // The warning follows the write's end from the writing thread: wait for both.
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 3 && dialogs.count() >= 1; }));
    EXPECT_EQ(dialogs.last().text, "The variable name already exists.");
    EXPECT_EQ(algoPrivate(calc)["CurrentDataList"].toArray()[1].toObject()["ParamName"].toString(), "var1");

    // Without the blob tool the camera refuses the list that names it.
    ASSERT_TRUE(control()->DeleteModule(blob)) << lastError();
    dialogs.clear();
    editor->OnAddClicked();
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 4 && dialogs.count() >= 1; }));
    EXPECT_FALSE(dialogs.last().text.isEmpty());
    EXPECT_EQ(algoPrivate(calc)["CurrentDataList"].toArray().size(), 2) << "the camera kept what it took";
    EXPECT_EQ(editor->ItemList()->count(), 2) << "and the panel shows it";
}

TEST_F(VariableToolsChain, AScriptTakesBoundInputsOutputsAndItsCodeAndRefusesABadOutputName)
{
    const int blob = add("blobcount");
    const int script = add("script");
    auto p = show(script);
    auto* editor = p->editor<TqLoScriptParamWidget>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->InputList()->Count(), 0);

    editor->InputEditButton()->click();
    editor->InputList()->OnAddClicked();
    QAction* count = MenuOutput(editor->TypeMenu("int"), QStringLiteral("%1 blobcount.BlobCount").arg(blob));
    ASSERT_NE(count, nullptr);
    editor->InputList()->ItemAt(0)->OnMenuTriggered(count);
    editor->InputEditButton()->click();
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 1; }));
    EXPECT_EQ(dialogs.count(), 0) << "taken";

    editor->OutputEditButton()->click();
    editor->OutputList()->OnAddClicked();
    editor->OutputEditButton()->click();
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 2; }));
    EXPECT_EQ(dialogs.count(), 0) << "taken";
    QJsonObject doc = algoPrivate(script);
    EXPECT_EQ(doc["InputList"].toArray()[0].toObject()["ParamValue"].toString(),
              QStringLiteral("%1 blobcount.BlobCount").arg(blob));
    EXPECT_EQ(doc["OutputList"].toArray()[0].toObject().keys(), (QStringList{"DataType", "VariableName"}));
    EXPECT_TRUE(doc.contains("ModuleID")) << "kept";

    const QString code = QStringLiteral("-- 计数加倍\nout0 = in0 * 2\n");
    editor->CodeWindow()->SetCode(code);
    editor->CodeWindow()->SaveButton()->click();
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 3; }));
    ASSERT_TRUE(control()->SetCurrentModule(script));
    EXPECT_EQ(control()->GetScriptFile().toUtf8(), code.toUtf8()) << "byte for byte";

    // An output name that is no identifier: the camera's text, and its list again.
    editor->OutputEditButton()->click();
    editor->OutputList()->ItemAt(0)->NameEdit()->setText("a b");
    emit editor->OutputList()->ItemAt(0)->NameEdit()->editingFinished();
    editor->OutputEditButton()->click();
    ASSERT_TRUE(WaitFor([&] { return p->writesDone == 4 && dialogs.count() >= 1; }));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_FALSE(dialogs.last().text.isEmpty());
    EXPECT_EQ(algoPrivate(script)["OutputList"].toArray()[0].toObject()["VariableName"].toString(), "out0");
    ASSERT_TRUE(WaitFor([&] {
        return editor->OutputList()->Count() == 1 &&
               editor->OutputList()->GetVarList().first().VariableName == QLatin1String("out0");
    })) << "the lists show what the camera kept";
}

} // namespace
