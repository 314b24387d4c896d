#pragma once
// The camera-settings plugin object: keeps the control object and the host
// callbacks and hands them to its page.
#include <QList>
#include <QObject>

#include "CameraParamsWidget.h"
#include "TqLoCamSettingInterface.h"

class TqLoCamSettingPlugin : public QObject, public TqLoCamSettingInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TqLoCamSettingInterface_iid FILE "TqLoCamSetting.json")
    Q_INTERFACES(TqLoCamSettingInterface)
public:
    void SetControl(TqLoControlInterface* control) override;
    void CreateWidget(QWidget* parent) override;
    QWidget* GetWidget() override;
    void ReleaseParamPanel() override;
    QWidget* GetParamPanel() override;
    void AddActionCallback(ToolBoxActionCallback fn, void* pUser) override;
    void RemoveActionCallback(ToolBoxActionCallback fn) override;
    void SyncTriggerDelay() override;

private:
    TqLoControlInterface* control = nullptr;
    QList<ActionCallbackEntry> callbacks;
};
