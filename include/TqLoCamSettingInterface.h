#pragma once
// The camera settings plugin: the parameter page of the scheme's "image"
// module, built by the UI-XML plugin, with its actions relayed to the host.
#include <QtPlugin>

#include "ITqLoToolBoxInterface.h"

class QWidget;
class TqLoControlInterface;

class TqLoCamSettingInterface {
public:
    virtual ~TqLoCamSettingInterface() = default;
    // null detaches the page from the camera.
    virtual void SetControl(TqLoControlInterface* control) = 0;
    virtual void CreateWidget(QWidget* parent) = 0;
    virtual QWidget* GetWidget() = 0;
    virtual void ReleaseParamPanel() = 0;
    virtual QWidget* GetParamPanel() = 0;
    // Action code 0 asks the host to show the IO settings.
    virtual void AddActionCallback(ToolBoxActionCallback fn, void* pUser) = 0;
    virtual void RemoveActionCallback(ToolBoxActionCallback fn) = 0;
    // Copies the device's "LineTriggerDelay" into the page's panel.
    virtual void SyncTriggerDelay() = 0;
};

#define TqLoCamSettingInterface_iid "org.zevnautics.lotqr.TqLoCamSettingInterface"
Q_DECLARE_INTERFACE(TqLoCamSettingInterface, TqLoCamSettingInterface_iid)
