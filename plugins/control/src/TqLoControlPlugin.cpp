#include "TqLoControlPlugin.h"

#include <new>

#include "TqLoControl.h"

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

void TqLoControlPlugin::SetSaveImagePath(const QString&) {}
void TqLoControlPlugin::StopSaveImage(int, int) {}
void TqLoControlPlugin::SetSaveImageCallback(SaveImageCallback, void*) {}
int TqLoControlPlugin::GetSaveImageDeviceID() { return -1; }
bool TqLoControlPlugin::IsSaveImageBusy(int) { return false; }

void TqLoControlPlugin::GetSaveImageProgress(int, int* converted, int* received)
{
    if (converted)
        *converted = 0;
    if (received)
        *received = 0;
}
