#pragma once
// Process-wide state every panel shares: the device objects attached to a
// live panel (one entry per panel) and one mutex per module id. A device
// object may be called only while it is listed; workers check this and make
// their calls while holding the module's mutex, and a panel removes its
// entry while holding the same mutex, so a check and the call it guards
// never straddle a detach.
#include <QMutex>

class TqLoControlInterface;

namespace TqLoParseUIXml {

void AddLiveDevice(TqLoControlInterface* pDevice);
// Removes the first entry equal to pDevice.
void RemoveLiveDevice(TqLoControlInterface* pDevice);
bool IsLiveDevice(TqLoControlInterface* pDevice);
// The module's mutex, made on first request and kept for the process.
QMutex* GetModuleMutex(int nModuleId);
// The device's current module is one for all its panels: choosing it and
// the calls that rely on it are one step under this mutex, always taken
// inside a module's mutex. Made on first request and kept.
QMutex* GetDeviceMutex(TqLoControlInterface* pDevice);

} // namespace TqLoParseUIXml
