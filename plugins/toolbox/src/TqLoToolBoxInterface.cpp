#include "TqLoToolBoxInterface.h"

#include <QPointer>

#include "ModuleTools.h"
#include "OxaLog.h"
#include "TqLoAddToolDialog.h"
#include "TqLoToolEditDialog.h"

using TqLoToolBox::BaseToolInfo;

TqLoToolBoxInterface::~TqLoToolBoxInterface() = default;

TqLoToolBox::FeatureTranslations TqLoToolBoxInterface::Translations()
{
    // Without the translation file the device's own display names stay.
    TqLoToolBox::FeatureTranslations translations;
    m_control->GetFeatureTranslate(&translations);
    return translations;
}

void TqLoToolBoxInterface::BuildCatalogue()
{
    m_catalogue = TqLoToolBox::ToolMaps();
    const QList<TqLoControlInterface::ModuleAbility> abilities = m_control->GetClassfyAbilities2();
    m_catalogue = TqLoToolBox::BuildToolMaps(abilities, Translations());
}

void TqLoToolBoxInterface::RebuildModuleTools()
{
    if (!m_control)
        return;
    m_moduleTools.clear();
    const QList<TqLoControlInterface::Module> modules = m_control->GetClassfyModules2();
    m_moduleTools = TqLoToolBox::BuildModuleTools(modules, Translations());
}

void TqLoToolBoxInterface::SetControl(TqLoControlInterface* control)
{
    m_control = control;
    if (!m_control)
        return; // the last camera's catalogue and tools stay
    BuildCatalogue();
    RebuildModuleTools();
}

const QList<BaseToolInfo>& TqLoToolBoxInterface::GetModuleToolList(bool refresh)
{
    if (refresh && m_control) {
        m_control->RefreshModuleList();
        RebuildModuleTools();
    }
    return m_moduleTools;
}

bool TqLoToolBoxInterface::SetModuleResultDrawEnable(QMap<int, bool> enable)
{
    if (!m_control || !m_control->SetModuleResultDrawEnable(enable))
        return false;
    RebuildModuleTools();
    return true;
}

BaseToolInfo TqLoToolBoxInterface::ExecAddToolDialog(int page, QWidget* parent, int parentModuleId)
{
    if (!m_control)
        return BaseToolInfo();
    // A dialog the operator closed earlier is not shown again.
    DeleteAddToolDialog();
    QPointer<TqLoAddToolDialog> dialog = new TqLoAddToolDialog(page, parentModuleId, parent);
    TqLoToolBox::ToolMaps offered = m_catalogue;
    TqLoToolBox::FilterForAddTool(offered, parentModuleId);
    dialog->SetTools(m_control, offered.categories, offered.features);
    dialog->SetActionCallback(m_callback, m_user);
    // The dialog may be deleted while it runs (DeleteAddToolDialog).
    if (dialog->exec() != 1 || !dialog)
        return BaseToolInfo();
    const BaseToolInfo added = dialog->GetToolInfo();
    RebuildModuleTools();
    dialog->deleteLater();
    return added;
}

void TqLoToolBoxInterface::DeleteAddToolDialog()
{
    delete TqLoAddToolDialog::Current();
}

BaseToolInfo TqLoToolBoxInterface::DuplicateModule(qint16 moduleId)
{
    if (!m_control)
        return BaseToolInfo();
    // The list is searched with the id's 16 bits unsigned: a negative id finds nothing.
    BaseToolInfo original = TqLoToolBox::FindToolInfo(m_moduleTools, quint16(moduleId));
    if (!original.IsValid())
        return BaseToolInfo();
    const TqLoControlInterface::Module copy = m_control->DuplicateModule(moduleId);
    if (!m_control->IsValidModule(copy)) {
        LOTQR_LOG(oxalog::Error, "DuplicateModule %d Failed; error code : %x", int(moduleId),
                  m_control->GetLastErrorCode());
        return BaseToolInfo();
    }
    RebuildModuleTools();
    original.nModuleID = copy.id;
    return original;
}

void TqLoToolBoxInterface::DeleteModule(qint16 moduleId, bool refresh)
{
    if (!m_control)
        return;
    m_control->DeleteModule(moduleId);
    if (refresh)
        RebuildModuleTools();
}

QWidget* TqLoToolBoxInterface::OpenToolEditDialog(qint16 moduleId, bool saveMode, bool activateRoi, QWidget* parent)
{
    if (!m_control)
        return nullptr;
    // A module that is not in the list opens on the empty record.
    const BaseToolInfo tool = TqLoToolBox::FindToolInfo(m_moduleTools, quint16(moduleId));
    auto* dialog = new TqLoToolEditDialog(m_control, saveMode, activateRoi, tool, parent);
    dialog->SetActionCallback(m_callback, m_user);
    dialog->show();
    return dialog;
}

int TqLoToolBoxInterface::GetEditModuleID()
{
    TqLoToolEditDialog* dialog = TqLoToolEditDialog::Current();
    return dialog ? dialog->GetModuleID() : -1;
}

void TqLoToolBoxInterface::CloseToolEditDialog()
{
    TqLoToolEditDialog* dialog = TqLoToolEditDialog::Current();
    if (!dialog)
        return;
    dialog->DestroyParamPanel();
    delete dialog;
}

QWidget* TqLoToolBoxInterface::GetEditParamWidget()
{
    TqLoToolEditDialog* dialog = TqLoToolEditDialog::Current();
    return dialog ? dialog->GetParamWidget() : nullptr;
}

void TqLoToolBoxInterface::SetActionCallback(ToolBoxActionCallback fn, void* user)
{
    m_callback = fn;
    m_user = user;
}
