#include "TqLoControlPlugin.h"

#include <new>

#include "TqLoControl.h"
#include "TqLoSaveImgTool.h"

bool TqLoControlPlugin::CreateControl(TqLoControlInterface** out, int deviceId)
{
    if (!out)
        return false;
    if (auto* control = new (std::nothrow) TqLoControl(deviceId))
        *out = control;
    return true;
}

bool TqLoControlPlugin::ReleaseControl(TqLoControlInterface* control)
{
    if (!control)
        return false;
    delete control;
    return true;
}

void TqLoControlPlugin::SetSaveImagePath(const QString& rootDir)
{
    TqLoSaveImgTool::Instance()->SetRootDirectory(rootDir);
}

void TqLoControlPlugin::StopSaveImage(int deviceId, int keepQueued)
{
    TqLoSaveImgTool::Instance()->Stop(deviceId, keepQueued == 1);
}

void TqLoControlPlugin::SetSaveImageCallback(SaveImageCallback fn, void* user)
{
    TqLoSaveImgTool::Instance()->SetCallback(fn, user);
}

int TqLoControlPlugin::GetSaveImageDeviceID()
{
    return TqLoSaveImgTool::Instance()->CurrentDeviceId();
}

bool TqLoControlPlugin::IsSaveImageBusy(int deviceId)
{
    return TqLoSaveImgTool::Instance()->IsBusy(deviceId);
}

void TqLoControlPlugin::GetSaveImageProgress(int deviceId, int* converted, int* received)
{
    TqLoSaveImgTool::Instance()->GetProgress(deviceId, converted, received);
}
