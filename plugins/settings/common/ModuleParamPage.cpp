#include "ModuleParamPage.h"

#include <QFileInfo>
#include <QPluginLoader>
#include <QVBoxLayout>
#include <dlfcn.h>

#include "ITqLoParseUIXmlInterface.h"
#include "TqLoControlInterface.h"

namespace {

// The folder this plugin was loaded from: the application's plugin folder,
// where the UI-XML plugin stands beside it.
QString OwnFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

ITqLoParseUIXmlInterface* LoadParser()
{
    // The loader goes out of scope without unload(): the library stays and
    // every load hands out the process's one instance.
    QPluginLoader loader(OwnFolder() + QStringLiteral("/TqLoParseUIXml"));
    QObject* instance = loader.instance();
    return instance ? qobject_cast<ITqLoParseUIXmlInterface*>(instance) : nullptr;
}

} // namespace

ModuleParamPage::ModuleParamPage(const QString& moduleName, int preModuleId, QWidget* parent)
    : ZEVCustomWidget(parent), m_moduleName(moduleName), m_preModuleId(preModuleId), m_layout(new QVBoxLayout(this))
{
    m_parser = LoadParser();
    if (!m_parser)
        return;
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

ModuleParamPage::~ModuleParamPage()
{
    // The panel's last actions would reach a page that is no longer whole.
    if (m_panel && m_parser)
        m_parser->SetActionCallback(m_panel, nullptr, nullptr);
    ReleasePanel();
}

void ModuleParamPage::RebuildPanel(TqLoControlInterface* control)
{
    m_control = control;
    if (!m_parser || !m_control)
        return;
    TqLoControlInterface::Module module = m_control->FindModuleByName(m_moduleName);
    if (!m_control->IsValidModule(module))
        module = m_control->AddModule(m_moduleName, m_preModuleId);
    if (!m_control->IsValidModule(module))
        return;
    m_moduleId = module.id;
    ReleasePanel();
    m_panel = m_parser->CreateParamWidget(m_control, m_moduleId, true, this);
    if (!m_panel)
        return;
    m_panel->cSetBackgroundColor(QStringLiteral("#31343b"), 0);
    m_parser->SetActionCallback(m_panel, &ModuleParamPage::OnPanelAction, this);
    PanelBuilt();
    m_layout->addWidget(m_panel);
}

void ModuleParamPage::ReleasePanel()
{
    if (!m_panel || !m_parser)
        return;
    m_parser->DestroyParamWidget(m_panel);
    m_panel = nullptr;
}

void ModuleParamPage::OnPanelAction(int nAction, TqLoParseUIXml::Node* pNode, void* pUser, TqLoControlInterface*)
{
    if (auto* page = static_cast<ModuleParamPage*>(pUser))
        page->Relay(nAction, pNode);
}
