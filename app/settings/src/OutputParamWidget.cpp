#include "OutputParamWidget.h"

#include <QEvent>
#include <QVBoxLayout>

#include "AppPlugins.h"
#include "ITqLoParseUIXmlInterface.h"
#include "OutputState.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomWidget.h"

namespace {

TqLoControlInterface* ControlOfOutput()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

} // namespace

OutputParamWidget::OutputParamWidget(QWidget* parent, const QString& moduleName)
    : OutputBaseWidget(parent, moduleName), m_moduleName(moduleName)
{
    InitPanel();
}

OutputParamWidget::~OutputParamWidget()
{
    if (!m_panel)
        return;
    if (ITqLoParseUIXmlInterface* parser = GetParseUIXmlPlugin())
        parser->DestroyParamWidget(m_panel);
}

void OutputParamWidget::InitPanel()
{
    // Without a host the editor stays empty and keeps the library's title bar to be closed by.
    cSetTitleVisible(!HasHost());
    ITqLoParseUIXmlInterface* parser = GetParseUIXmlPlugin();
    TqLoControlInterface* control = ControlOfOutput();
    if (parser && control) {
        TqLoControlInterface::Module module = control->FindModuleByName(m_moduleName);
        if (!control->IsValidModule(module))
            module = control->AddModule(m_moduleName, -1);
        if (control->IsValidModule(module)) {
            m_moduleId = module.id;
            if (m_panel)
                parser->DestroyParamWidget(m_panel);
            m_panel = parser->CreateParamWidget(control, m_moduleId, true, this);
            if (m_panel) {
                m_panel->cSetBackgroundColor(QStringLiteral("#393D47"));
                auto* container = new QWidget(this);
                auto* layout = new QVBoxLayout(container);
                layout->addWidget(m_panel);
                SetContentWidget(container);
                cSetBackgroundColor(QStringLiteral("#31343b"));
            }
        }
    }
    RetranslateUi();
}

int OutputParamWidget::GetOutputState()
{
    TqLoControlInterface* control = ControlOfOutput();
    if (!control)
        return OUTPUT_STATE_UNFINISHED;
    if (GetTestState() > 1)
        return GetTestState();
    bool complete = false;
    return control->GetModuleIntegrity(m_moduleName, &complete) && complete ? OUTPUT_STATE_FINISHED
                                                                                     : OUTPUT_STATE_UNFINISHED;
}

void OutputParamWidget::changeEvent(QEvent* event)
{
    OutputBaseWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void OutputParamWidget::RetranslateUi()
{
    if (m_moduleName == QLatin1String("saveimage"))
        SetTitleText(tr("Save Image"));
    else if (m_moduleName == QLatin1String("iomodule"))
        SetTitleText(tr("IO Output"));
}
