#pragma once
// The page of one communication module: the module's parameter panel, which
// the UI-XML plugin builds from the module's UI XML and which writes every
// change to the camera itself. The panel goes back to the plugin with the page.
#include "TqLoControlInterface.h"
#include "ZEVCustomWidget.h"

class CommunicationParamWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    CommunicationParamWidget(QWidget* parent, TqLoControlInterface::Module module);
    ~CommunicationParamWidget() override;

    const TqLoControlInterface::Module& GetModule() const { return m_module; }
    // Null when the module was not valid or the plugin is missing.
    ZEVCustomWidget* Panel() const { return m_panel; }

private:
    TqLoControlInterface::Module m_module;
    ZEVCustomWidget* m_panel = nullptr;
};
