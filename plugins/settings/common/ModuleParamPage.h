#pragma once
// What the camera-settings and base-image pages share: the parameter panel
// of one device module of the current scheme, built by the UI-XML plugin,
// with the panel's actions handed to the page's Relay.
#include "ZEVCustomWidget.h"

class ITqLoParseUIXmlInterface;
class QVBoxLayout;
class TqLoControlInterface;
namespace TqLoParseUIXml {
class Node;
}

class ModuleParamPage : public ZEVCustomWidget
{
    Q_OBJECT
public:
    ~ModuleParamPage() override;

    // Builds the panel of the module for control; adds the module after
    // preModuleId when the scheme lacks it. An old panel stays when control
    // is null or the module can be neither found nor added.
    void RebuildPanel(TqLoControlInterface* control);
    // The UI-XML plugin drops the panel; the page forgets it.
    void ReleasePanel();
    ZEVCustomWidget* Panel() const { return m_panel; }
    int ModuleId() const { return m_moduleId; }

protected:
    ModuleParamPage(const QString& moduleName, int preModuleId, QWidget* parent);

    // A panel action, with the panel's own action code.
    virtual void Relay(int nAction, TqLoParseUIXml::Node* pNode) = 0;
    // Called once a new panel stands, before it is laid out.
    virtual void PanelBuilt() {}

    ITqLoParseUIXmlInterface* Parser() const { return m_parser; }
    TqLoControlInterface* Control() const { return m_control; }

private:
    static void OnPanelAction(int nAction, TqLoParseUIXml::Node* pNode, void* pUser, TqLoControlInterface*);

    const QString m_moduleName;
    const int m_preModuleId;
    int m_moduleId = -1;
    QVBoxLayout* m_layout;
    ITqLoParseUIXmlInterface* m_parser = nullptr;
    TqLoControlInterface* m_control = nullptr;
    ZEVCustomWidget* m_panel = nullptr;
};
