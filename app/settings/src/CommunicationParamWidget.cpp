#include "CommunicationParamWidget.h"

#include <QVBoxLayout>

#include "AppPlugins.h"
#include "ITqLoParseUIXmlInterface.h"
#include "TqLoControlManager.h"

CommunicationParamWidget::CommunicationParamWidget(QWidget* parent, TqLoControlInterface::Module module)
    : ZEVCustomWidget(parent), m_module(std::move(module))
{
    TqLoControlInterface* control = TqLoControlManager::Instance()->FindControl(-1);
    ITqLoParseUIXmlInterface* parser = GetParseUIXmlPlugin();
    if (!control || !parser || !control->IsValidModule(m_module))
        return;
    m_panel = parser->CreateParamWidget(control, m_module.id, false, this);
    if (!m_panel)
        return;
    m_panel->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
}

CommunicationParamWidget::~CommunicationParamWidget()
{
    if (!m_panel)
        return;
    if (ITqLoParseUIXmlInterface* parser = GetParseUIXmlPlugin())
        parser->DestroyParamWidget(m_panel);
}
