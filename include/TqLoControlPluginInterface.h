#pragma once
// The device control plugin: makes and destroys one control object per
// camera and fronts the process-wide image-recording tool.
#include <QtPlugin>

#include "TqLoControlInterface.h"

class QImage;
class QString;

class TqLoControlPluginInterface {
public:
    // result points to a SOLUTION_RESULT; every argument is valid only during the call.
    typedef void (*SaveImageCallback)(const QString& jpgPath, const QImage& image, const void* result,
                                      void* user);

    virtual ~TqLoControlPluginInterface() = default;
    // false when out is null; *out receives the new object.
    virtual bool CreateControl(TqLoControlInterface** out, int deviceId) = 0;
    // false when control is null; otherwise destroys it.
    virtual bool ReleaseControl(TqLoControlInterface* control) = 0;
    virtual void SetSaveImagePath(const QString& rootDir) = 0;
    // keepQueued 1: frames already received are still converted.
    virtual void StopSaveImage(int deviceId, int keepQueued) = 0;
    virtual void SetSaveImageCallback(SaveImageCallback fn, void* user) = 0;
    virtual int GetSaveImageDeviceID() = 0;
    virtual bool IsSaveImageBusy(int deviceId) = 0;
    virtual void GetSaveImageProgress(int deviceId, int* converted, int* received) = 0;
};

#define TqLoControlPluginInterface_iid "org.zevnautics.lotqr.TqLoControlPluginInterface"
Q_DECLARE_INTERFACE(TqLoControlPluginInterface, TqLoControlPluginInterface_iid)
