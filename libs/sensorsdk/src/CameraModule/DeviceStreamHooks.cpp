// Where the session meets the result stream, the event channel and the
// firmware upgrade channel. Those modules are not part of the library yet:
// until they are, the stream and event calls are least forms that let the
// run control and login work without them, and the upgrade monitor reports
// that it is not supported.
#include "CameraModule/DeviceManager.h"
#include "SdkResult.h"

namespace tqvs {

int DeviceManager::StartStreamServer(uint32_t hostIp)
{
    m_streamIp = hostIp;
    m_streamPort = 0;
    return 0;
}

int DeviceManager::PrepareStream(uint32_t, uint32_t) { return 0; }

int DeviceManager::StartStreamReceive() { return 0; }

void DeviceManager::StopStreamReceive() {}

void DeviceManager::PauseStream(bool) {}

void DeviceManager::AbortWaits(int) {}

int DeviceManager::StartEventChannel() { return 0; }

int DeviceManager::StartUpgradeMonitor() { return Code(TQ_VS_E_SDK_NOT_SUPPORT); }

int DeviceManager::UpgradeChannelProgress(uint32_t& percent)
{
    percent = 0;
    return Code(TQ_VS_E_SDK_NOT_SUPPORT);
}

} // namespace tqvs
