#pragma once
// The base-image page: the parameter panel of the scheme's "baseimage"
// module (added after module 0 when missing), its actions passed to the one
// host callback with the host's codes.
#include "ITqLoToolBoxInterface.h"
#include "ModuleParamPage.h"

class TqLoBaseImageParamWidget : public ModuleParamPage
{
    Q_OBJECT
public:
    explicit TqLoBaseImageParamWidget(QWidget* parent = nullptr);

    void SetActionCallback(ToolBoxActionCallback fn, void* pUser);

public slots:
    void onParamChanged(int nAction, TqLoParseUIXml::Node* pNode);

protected:
    void Relay(int nAction, TqLoParseUIXml::Node* pNode) override { onParamChanged(nAction, pNode); }
    // The fixture hint shows only while the sub-fixture switch is off.
    void PanelBuilt() override;

private:
    ToolBoxActionCallback actionCallback = nullptr;
    void* callbackUser = nullptr;
};
