// Where the session meets the result stream, the event channel and the
// firmware upgrade channel.
#include <cstring>

#include "CameraModule/DeviceManager.h"
#include "Log/SdkLog.h"
#include "SdkResult.h"
#include "TqVisionSensorControl.h"

namespace tqvs {

int DeviceManager::StartStreamServer(uint32_t hostIp)
{
    if (!m_stream)
        m_stream = std::make_unique<GVMPModule>(m_devId);
    // Only the camera itself may connect to the stream server.
    m_stream->SetCameraIp(m_deviceIp);
    if (int ret = m_stream->SetupServer(hostIp); ret != 0) {
        m_stream.reset();
        return Code(TQ_VS_E_NET_ERROR);
    }
    m_streamIp = m_stream->ServerIp() ? m_stream->ServerIp() : hostIp;
    m_streamPort = m_stream->ServerPort();
    return 0;
}

void DeviceManager::StopStreamServer()
{
    m_events.reset(); // its thread reads the event socket
    m_stream.reset();
    m_upgrade.reset();
}

int DeviceManager::PrepareStream(uint32_t bufferCount, uint32_t payloadSize)
{
    return m_stream ? m_stream->CreateBuffers(bufferCount, payloadSize) : Code(TQ_VS_E_SDK_CALLORDER);
}

int DeviceManager::StartStreamReceive()
{
    return m_stream ? m_stream->StartGrabbing() : Code(TQ_VS_E_SDK_CALLORDER);
}

void DeviceManager::StopStreamReceive()
{
    if (m_stream)
        m_stream->Stop();
}

void DeviceManager::PauseStream(bool pause)
{
    if (m_stream)
        m_stream->Pause(pause);
}

void DeviceManager::AbortWaits(int flag)
{
    if (m_stream)
        m_stream->Abort(flag != 0);
}

int DeviceManager::StartEventChannel()
{
    if (!m_events)
        m_events = std::make_unique<MsgChannelModule>(m_devId);
    m_events->SetSocket(m_eventSocket.get());
    m_events->SetDeviceIp(m_deviceIp);
    return m_events->Start();
}

namespace {
int ToEntries(const EventSelectorList& source, std::vector<EventSelectorEntry>& list)
{
    for (uint32_t i = 0; i < source.count && i < EventSelectorList::kMaxEntries; ++i)
        list.push_back({std::string(source.entries[i].name, strnlen(source.entries[i].name, 128)),
                        source.entries[i].eventId});
    return 0;
}
} // namespace

int DeviceManager::RegisterAllEvents(TQ_VS_EventCallBack callback, void* user)
{
    if (!m_xml)
        return Code(TQ_VS_E_SDK_CALLORDER);
    auto source = std::make_unique<EventSelectorList>();
    if (int ret = m_xml->GetEventSelectorList(source.get()); ret != 0)
        return ret;
    std::vector<EventSelectorEntry> list;
    ToEntries(*source, list);
    return m_events ? m_events->RegisterAll(callback, user, &list) : Code(TQ_VS_E_SDK_NOT_SUPPORT);
}

int DeviceManager::RegisterEvent(const char* name, TQ_VS_EventCallBack callback, void* user)
{
    if (!m_xml)
        return Code(TQ_VS_E_SDK_CALLORDER);
    auto source = std::make_unique<EventSelectorList>();
    if (int ret = m_xml->GetEventSelectorList(source.get()); ret != 0)
        return ret;
    std::vector<EventSelectorEntry> list;
    ToEntries(*source, list);
    return m_events ? m_events->RegisterOne(name, callback, user, &list) : Code(TQ_VS_E_SDK_NOT_SUPPORT);
}

int DeviceManager::StartUpgradeMonitor()
{
    if (!m_upgrade)
        m_upgrade = std::make_unique<UpgradeProc>(m_devId);
    m_upgrade->Reset();
    m_upgrade->SetDeviceIp(m_deviceIp);
    return m_upgrade->Start(m_hostIp, m_deviceIp, UpgradeProc::kPollOnly);
}

int DeviceManager::StartUpgradeChannel(const char* firmwarePath)
{
    if (!m_upgrade)
        m_upgrade = std::make_unique<UpgradeProc>(m_devId);
    if (m_upgrade->Busy()) {
        SDK_LOG(kLogError, m_devId.c_str(), "Upgrading fail [0x%x]", TQ_VS_E_NET_BUSY);
        return Code(TQ_VS_E_NET_BUSY);
    }
    m_upgrade->Reset();
    m_upgrade->SetDeviceIp(m_deviceIp);
    m_upgrade->SetFirmwarePath(firmwarePath);
    m_upgrade->SetPacketSize(gvcp::kMaxPacketSize);
    return m_upgrade->Start(m_hostIp, m_deviceIp, UpgradeProc::kSendFile);
}

int DeviceManager::UpgradeChannelProgress(uint32_t& percent)
{
    percent = 0;
    return m_upgrade ? m_upgrade->Progress(&percent) : Code(TQ_VS_E_SDK_CALLORDER);
}

} // namespace tqvs
