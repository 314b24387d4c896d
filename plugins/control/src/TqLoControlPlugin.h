#pragma once
// The plugin object: makes and destroys control objects.
#include <QObject>

#include "TqLoControlPluginInterface.h"

class TqLoControlPlugin : public QObject, public TqLoControlPluginInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TqLoControlPluginInterface_iid FILE "TqLoControl.json")
    Q_INTERFACES(TqLoControlPluginInterface)

public:
    bool CreateControl(TqLoControlInterface** out, int deviceId) override;
    bool ReleaseControl(TqLoControlInterface* control) override;
    // Front the process-wide recording tool.
    void SetSaveImagePath(const QString& rootDir) override;
    void StopSaveImage(int deviceId, int keepQueued) override;
    void SetSaveImageCallback(SaveImageCallback fn, void* user) override;
    int GetSaveImageDeviceID() override;
    bool IsSaveImageBusy(int deviceId) override;
    void GetSaveImageProgress(int deviceId, int* converted, int* received) override;
};
