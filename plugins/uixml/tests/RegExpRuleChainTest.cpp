// Filter rules of the simulated camera's code-reading tool through the real
// control plugin: rules composed in the builder and the dialog reach the
// camera's "AlgoRegExp" as the editor wrote them and come back in the table.
#include "ControlChainFixture.h"

#include <QTemporaryDir>

#include <memory>

#include "CameraTools.h"
#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "QAddRegularRuleWidget.h"
#include "QRegularRuleListWidget.h"
#include "RegularExpressionRulesWidget.h"
#include "RegularRuleData.h"
#include "TqLoLogicValues.h"
#include "TqLoRegExpRuleEditWidget.h"
#include "TqLoSummaryParamWidget.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomTableWidget.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::WaitFor;

class RegExpRuleChain : public lotqr::chain::ControlChainFixture {};

TEST_F(RegExpRuleChain, RulesFromTheBuilderReachTheCameraAndComeBackInTheTable)
{
    editortest::LanguageScope english(false);
    ASSERT_TRUE(uixmltest::SelectTool(control(), "coderecog")) << lastError();
    const int id = control()->FindModuleByName("coderecog").id;
    TqLoSummaryParamWidget panel(control(), id, true);
    panel.resize(420, 800);
    panel.show();
    // The row is locked until the panel's first read has been reported; an
    // operator reaches its button only then.
    TqLoRegExpRuleEditWidget* editor = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (TqLoOneParamWidget* e : panel.Editors())
            editor = editor ? editor : dynamic_cast<TqLoRegExpRuleEditWidget*>(e);
        return editor != nullptr && editor->isEnabled();
    }));
    auto* table = editor->findChild<ZEVCustomTableWidget*>();
    EXPECT_TRUE(table->isHidden()) << "a new module has no rules";

    ZEVCustomModalHook hook;
    hook.setDialogHandler([](ZEVCustomMainWindow* w) {
        if (auto* builder = qobject_cast<QAddRegularRuleWidget*>(w)) {
            builder->findChild<ZEVCustomCheckBox*>("digit")->setChecked(true);
            builder->findChild<ZEVCustomSpinBox*>("minLength")->setValue(4);
            builder->findChild<ZEVCustomSpinBox*>("maxLength")->setValue(4);
            builder->findChild<ZEVCustomLineEdit*>("startWith")->setText("10;20");
        } else if (auto* dialog = qobject_cast<RegularExpressionRulesWidget*>(w)) {
            dialog->OnAddRegularFilterRule();
            dialog->AddRuleToList("Rule&2", "<x>");
        }
        w->cOnOKClicked();
        return w->result();
    });
    editor->OnEditBtnClicked();
    const QList<RegularRuleData> rules{{"Rule1", "^((?=[0-9]+$)(?=(^10|20).*)(.{4,4}))$"}, {"Rule&2", "<x>"}};
    ASSERT_TRUE(WaitFor([&] { return table->rowCount() == 2; })) << lastError();
    QString kept;
    ASSERT_TRUE(control()->GetRegExpRule(id, &kept)) << lastError();
    EXPECT_EQ(kept, RegularRuleXml::BuildNodeValue(rules)) << "the editor's text, byte for byte";
    EXPECT_EQ(static_cast<ZEVCustomLabel*>(table->cellWidget(1, 1))->text(), "<x>");

    // Exported and imported into an empty dialog, the camera's rules stay the same.
    QTemporaryDir folder;
    const QString path = folder.filePath("RegularRule.xml");
    QList<RegularRuleData> fromCamera;
    ASSERT_TRUE(RegularRuleXml::ParseNodeValue(kept, &fromCamera));
    RegularExpressionRulesWidget exporter(nullptr);
    ASSERT_TRUE(exporter.ExportRuleFile(fromCamera, path));
    RegularExpressionRulesWidget importer(nullptr);
    importer.SetRules({}, 10);
    ASSERT_TRUE(importer.ImportRuleFile(path));
    EXPECT_EQ(importer.GetRules(), rules);

    EXPECT_FALSE(control()->SetRegExpRule(
        id, RegularRuleXml::BuildNodeValue({{"Bad", "(a"}})))
        << "the camera refuses what the expression syntax rejects";
    ASSERT_TRUE(control()->GetRegExpRule(id, &kept));
    EXPECT_EQ(kept, RegularRuleXml::BuildNodeValue(rules));
}

} // namespace
