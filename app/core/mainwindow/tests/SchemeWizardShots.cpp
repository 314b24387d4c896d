// Writes pictures of the scheme edit wizard on each of its four steps, in
// English and Chinese, in the real main window against the simulated
// camera: a new scheme with a base image, a blob count, a branch with an
// edge tool and a code reader; then the output step with a custom logic,
// the logic editor with its rows and a test verdict, the IO output and
// image saving editors, and the tool results editor with every kind of row
// and its array, output value and failure prompt dialogs. Not run by ctest; needs a display and a
// private network namespace:
//   xvfb-run -a -s "-screen 0 1600x1000x24" scripts/netns-exec build/tests/controlchain/lotqr_wizard_shots OUTPUT_DIR
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdio>
#include <functional>

#include "AppPlugins.h"
#include "AddArrayWidget.h"
#include "CustomLogicSettingWidget.h"
#include "CustomTableModel.h"
#include "CustomTableview.h"
#include "NGSettingDlg.h"
#include "OutputEditTool.h"
#include "OutputValueEditDlg.h"
#include "SubscribeMenu.h"
#include "OutputMainWidget.h"
#include "OutputParamWidget.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ITqLoToolBoxInterface.h"
#include "SchemeEditSteps.h"
#include "SchemeEditWidget.h"
#include "SchemeRoadChain.h"
#include "ToolApplicateWidget.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"
#include "ToolBranchItemWidget.h"
#include "ToolBranchRootWidget.h"
#include "ToolItemListWidget.h"
#include "TqLoCentralWindow.h"
#include "ZEVCustom.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/Shots.h"

namespace {

using lotqr::chain::SchemeRoad;
using lotqr::chain::Settle;

void AddTool(SchemeRoad& road, const char* module, ZEVCustomPushButton* addButton)
{
    road.toolToAdd = QLatin1String(module);
    addButton->click();
    road.toolToAdd.clear();
    GetToolBoxPlugin()->CloseToolEditDialog();
    Settle();
}

void ShootSteps(SchemeRoad& road, const QString& out, const QString& language)
{
    TqSmartCamClient& window = road.Window();
    SchemeEditWidget* wizard = window.CentralWindow()->EditPage();
    window.TurnToSchemeEditWidget(false);
    for (int step = 0; step < SCHEME_STEP_COUNT; ++step) {
        wizard->StepList()->StepButton(step)->click();
        lotqr::chain::ProcessEventsUntil([] { return false; }, 600);
        window.grab().save(QStringLiteral("%1/wizard_step%2_%3.png").arg(out).arg(step + 1).arg(language));
        if (step != 0)
            continue;
        // The image panel's last rows: the trigger delay and "IO Settings".
        wizard->StepList()->StepButton(0)->click();
        if (QWidget* panel = GetCamSettingPlugin()->GetParamPanel())
            for (QScrollArea* area : panel->findChildren<QScrollArea*>())
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        lotqr::chain::ProcessEventsUntil([] { return false; }, 300);
        window.grab().save(QStringLiteral("%1/wizard_step1_end_%2.png").arg(out).arg(language));
    }
}

// Grabs the window while the editor an edit button opens is shown, then closes it.
void ShootEditor(SchemeRoad& road, ZEVCustomPushButton* edit, const QString& file,
                 const std::function<void(OutputBaseWidget*)>& prepare = nullptr)
{
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        auto* editor = qobject_cast<OutputBaseWidget*>(dialog);
        if (!editor)
            return false;
        editor->show();
        if (prepare)
            prepare(editor);
        lotqr::chain::ProcessEventsUntil([] { return false; }, 600);
        road.Window().grab().save(file);
        editor->CloseButton()->click();
        return true;
    };
    edit->click();
    road.otherDialog = nullptr;
}

QAction* FirstResult(const QMenu* menu, const QString& output)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            if (QAction* found = FirstResult(action->menu(), output))
                return found;
        } else if (action->data().value<ACTION_DATA>().refName.contains("." + output + "(")) {
            return action;
        }
    }
    return nullptr;
}

void Grab(QWidget* dialog, const QString& file)
{
    dialog->show();
    lotqr::chain::ProcessEventsUntil([] { return false; }, 400);
    dialog->grab().save(file);
}

// The tool results editor with a count, a line end, a custom text, a status
// item and an array; then its three dialogs, each with something in it.
void ShootToolResults(SchemeRoad& road, OutputMainWidget* page, const QString& out, const QString& language)
{
    page->ToolResultsSwitch()->setChecked(true);
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        if (auto* array = qobject_cast<AddArrayWidget*>(dialog)) {
            for (const char* output : {"BlobCount", "ModuleStatus"})
                if (QAction* result = FirstResult(array->DataMenu(), output))
                    array->onMenuDataBtnClicked(result);
            Grab(array, QStringLiteral("%1/toolresults_array_%2.png").arg(out, language));
            return false;
        }
        if (auto* values = qobject_cast<OutputValueEditDlg*>(dialog)) {
            values->OkEdit()->setText("PASS");
            values->NgEdit()->setText("FAIL");
            Grab(values, QStringLiteral("%1/toolresults_values_%2.png").arg(out, language));
            return false;
        }
        if (auto* prompt = qobject_cast<NGSettingDlg*>(dialog)) {
            prompt->EnableCheck()->setChecked(true);
            prompt->TextEdit()->setText("ERR");
            Grab(prompt, QStringLiteral("%1/toolresults_prompt_%2.png").arg(out, language));
            return false;
        }
        auto* editor = qobject_cast<OutputEditTool*>(dialog);
        if (!editor)
            return false;
        editor->show();
        editor->ClearButton()->click();
        if (QAction* count = FirstResult(editor->DataMenu(), "BlobCount"))
            editor->onMainMenuBtnClicked(count);
        for (QAction* symbol : editor->SymbolMenu()->actions())
            if (symbol->text() == "\\r\\n")
                editor->onMainMenuBtnClicked(symbol);
        editor->onMainMenuBtnClicked(editor->CustomAction());
        CustomTableview* table = editor->ItemTable();
        if (auto* custom = qobject_cast<QLineEdit*>(
                table->indexWidget(table->Model()->index(2, CustomTableModel::COLUMN_DATA)))) {
            custom->setText("ID");
            emit custom->editingFinished();
        }
        if (QAction* status = FirstResult(editor->DataMenu(), "SINGLE_param_status_string"))
            editor->onMainMenuBtnClicked(status);
        emit table->clickEdit(3);
        editor->onMainMenuBtnClicked(editor->ArrayAction());
        editor->SeparatorCombo()->setCurrentText(";");
        editor->SeparatorCombo()->setCurrentText(",");
        lotqr::chain::ProcessEventsUntil([] { return false; }, 600);
        road.Window().grab().save(QStringLiteral("%1/toolresults_editor_%2.png").arg(out, language));
        editor->SettingButton()->click();
        editor->CloseButton()->click();
        return true;
    };
    page->ToolResultsEditButton()->click();
    road.otherDialog = nullptr;
}

void ShootOutputs(SchemeRoad& road, const QString& out, const QString& language)
{
    TqSmartCamClient& window = road.Window();
    SchemeEditWidget* wizard = window.CentralWindow()->EditPage();
    wizard->StepList()->StepButton(SCHEME_STEP_OUTPUT)->click();
    OutputMainWidget* page = wizard->OutputPage();
    page->LogicTypeBox()->setCurrentIndex(2);
    page->IoSwitch()->setChecked(true);
    page->SaveImageSwitch()->setChecked(true);
    lotqr::chain::ProcessEventsUntil([] { return false; }, 600);
    window.grab().save(QStringLiteral("%1/output_step_%2.png").arg(out, language));
    ShootEditor(road, page->LogicEditButton(), QStringLiteral("%1/output_logic_%2.png").arg(out, language),
                [](OutputBaseWidget* base) {
                    auto* editor = static_cast<CustomLogicSettingWidget*>(base);
                    for (QAction* tool : editor->DataMenu()->actions())
                        if (tool->menu())
                            for (QAction* result : tool->menu()->actions())
                                if (editor->LogicRows().size() < 3)
                                    editor->onLBtnClicked(result);
                    editor->TypeButton(2)->click();
                    editor->TestRunButton()->click();
                    lotqr::chain::ProcessEventsUntil([editor] { return !editor->StatusLabel()->text().isEmpty(); },
                                                     5000);
                    editor->TestRunButton()->click();
                });
    ShootEditor(road, page->IoEditButton(), QStringLiteral("%1/output_io_%2.png").arg(out, language));
    ShootEditor(road, page->SaveImageEditButton(), QStringLiteral("%1/output_saveimage_%2.png").arg(out, language));
    ShootToolResults(road, page, out, language);
    lotqr::chain::ProcessEventsUntil([] { return false; }, 600);
    window.grab().save(QStringLiteral("%1/output_step_states_%2.png").arg(out, language));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = lotqr::test::StartShots(QStringLiteral(LOTQR_TEST_APP_DIR));
    lotqr::test::ShotsInEnglish();

    SchemeRoad road("VK310"); // a series with image saving
    const std::string error = road.Start();
    if (!error.empty()) {
        std::fprintf(stderr, "no camera: %s\n", error.c_str());
        return 1;
    }
    TqSmartCamClient& window = road.Window();
    window.resize(1440, 900);
    window.show();
    // A new scheme with its base image and a few tools.
    window.ToolButton(TqSmartCamClient::TOOL_PROJECT)->click();
    road.Manager().CreateButton()->click();
    road.Manager().hide();
    SchemeEditWidget* wizard = window.CentralWindow()->EditPage();
    wizard->NextButton()->click();
    if (QPushButton* current = lotqr::chain::PanelButton(GetBaseImagePlugin()->GetParamPanel(), "Current image")) {
        lotqr::chain::ProcessEventsUntil([current] { return current->isEnabled(); });
        current->click();
    }
    wizard->NextButton()->click();
    ToolApplicateWidget* step = wizard->ToolStep();
    AddTool(road, "blobcount", step->AddButton());
    AddTool(road, "ifmodule", step->AddButton());
    if (auto* branch = qobject_cast<ToolBranchItemWidget*>(step->ToolList()->CardAt(1)))
        AddTool(road, "edgefind", branch->Title()->AddButton());
    AddTool(road, "coderecog", step->AddButton());

    ShootSteps(road, out, QStringLiteral("en"));
    ShootOutputs(road, out, QStringLiteral("en"));

    lotqr::test::ShotsInChinese(appDir, QCoreApplication::applicationDirPath());
    window.RetranslateUi();
    ShootSteps(road, out, QStringLiteral("zh"));
    ShootOutputs(road, out, QStringLiteral("zh"));
    return 0;
}
