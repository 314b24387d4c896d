#pragma once
// The camera-settings page: the parameter panel of the scheme's "image"
// module, its actions passed to every host callback with the host's codes,
// and the device's trigger delay copied into the panel on request. At most
// one exists in the process.
#include <QList>

#include "ITqLoToolBoxInterface.h"
#include "ModuleParamPage.h"

struct ActionCallbackEntry {
    ToolBoxActionCallback fn = nullptr;
    void* pUser = nullptr;
};

class CameraParamsWidget : public ModuleParamPage
{
    Q_OBJECT
public:
    explicit CameraParamsWidget(QWidget* parent = nullptr);
    ~CameraParamsWidget() override;

    static CameraParamsWidget* Instance();
    void SetCallbacks(const QList<ActionCallbackEntry>& callbacks) { m_callbacks = callbacks; }
    // The panel's "TriggerDelay" row takes the camera's "LineTriggerDelay",
    // which another client or the IO settings may have changed.
    void SyncTriggerDelay();

public slots:
    void onParamChanged(int nAction, TqLoParseUIXml::Node* pNode);

protected:
    void Relay(int nAction, TqLoParseUIXml::Node* pNode) override { onParamChanged(nAction, pNode); }

private:
    QList<ActionCallbackEntry> m_callbacks;
};
