// The device pass and the devices added or removed by address.
#include <algorithm>
#include <cstring>

#include "CDevicesEnum.h"
#include "CameraRecordFields.h"
#include "DeviceCollector.h"
#include "DeviceState.h"
#include "DevicesEnumLog.h"
#include "IdTables.h"

namespace devicesenum {

namespace {

constexpr uint32_t kRemoteLinkSpeed = 1000;

// A device that vanished counts for this enumerator only when its type is
// among the enumerated ones (an untyped one only when nothing is).
bool IsOwnType(unsigned int flags, uint32_t type)
{
    return (flags & type) == type && (type != 0 || flags == 0);
}

} // namespace

int CDevicesEnum::CollectDevices(std::vector<OXA_STRUCT_DEVICE_INFO>& collected)
{
    const PassAttachments attachments{&m_adapters, &m_usbControllers, &m_genTLInterfaces};
    DeviceCollector collector(m_filter, attachments, IsGenTL(), m_untypedAsGige);
    const auto addList = [&collector](const OXA_STRUCT_CAMERA_INFO_LIST& list) {
        const uint32_t count = std::min<uint32_t>(list.nDeviceNum, OXA_MAX_DEVICE_NUM);
        for (uint32_t i = 0; i < count; ++i) {
            if (list.pDeviceInfo[i] != nullptr)
                collector.Add(*list.pDeviceInfo[i]);
        }
    };
    if (IsGenTL()) {
        const int code = GenTLInterfacePass();
        if (code != 0)
            return code;
        for (const OXA_STRUCT_GENTL_INTERFACE& genTL : m_genTLInterfaces) {
            if (!m_camera)
                break;
            void* handle = nullptr;
            {
                std::lock_guard<std::mutex> lock(m_configMutex);
                const auto found = m_genTLHandles.find(genTL.nInterfaceIndex);
                if (found == m_genTLHandles.end())
                    continue;
                handle = found->second;
            }
            DEVENUM_LOG(oxalog::Trace, "before EnumDevicesByGenTLEx");
            OXA_STRUCT_CAMERA_INFO_LIST list{};
            const int listed = m_camera->EnumDevicesByGenTLEx(handle, &list);
            DEVENUM_LOG(oxalog::Trace, "After EnumDevicesByGenTLEx count :%u   ; nRet : %d", list.nDeviceNum, listed);
            if (listed == 0)
                addList(list);
        }
    } else {
        if (!m_camera)
            return OXA_E_DEVENUM_NO_INTERFACE;
        std::memset(&m_cameraList, 0, sizeof m_cameraList);
        const int code = m_camera->EnumDevices(m_transportFlags, &m_cameraList, m_untypedAsGige ? 1 : 0);
        if (code != 0)
            return code;
        addList(m_cameraList);
    }
    collected = std::move(collector.Collected());
    return 0;
}

int CDevicesEnum::DevicePass()
{
    std::vector<OXA_STRUCT_DEVICE_INFO> collected;
    const int code = CollectDevices(collected);
    if (code != 0)
        return code; // a failed enumeration changes nothing
    const DeviceStateRules rules(m_camera.get(), m_interfaceId);
    const std::set<int> before = m_devices.Snapshot();
    std::set<int> seen;
    if (m_reportFound) {
        for (OXA_STRUCT_DEVICE_INFO& record : collected) {
            record.nDeviceID = IdTables::Instance().DeviceId(record.stCameraInfo);
            record.nDeviceState = rules.StateOf(record);
            m_devices.Store(record.nDeviceID, record);
            seen.insert(record.nDeviceID);
            if (before.count(record.nDeviceID) != 0) {
                Report(nullptr, &record, OXA_DEVICESENUM_UPDATE_DEVICE, 0);
            } else {
                Report(nullptr, &record, OXA_DEVICESENUM_NEW_DEVICE, 0);
                m_devices.Insert(record.nDeviceID);
            }
        }
    }
    ProbeRemoteDevices(before, seen);
    for (const int id : before) {
        if (seen.count(id) != 0 || !m_devices.Contains(id))
            continue;
        std::optional<OXA_STRUCT_DEVICE_INFO> last = m_devices.Read(id);
        if (!last || !IsOwnType(m_transportFlags, last->stCameraInfo.nTLayerType))
            continue;
        Report(nullptr, &*last, OXA_DEVICESENUM_DELETE_DEVICE, 0);
        m_devices.Erase(id);
    }
    return 0;
}

void CDevicesEnum::ProbeRemoteDevices(const std::set<int>& before, std::set<int>& seen)
{
    const DeviceStateRules rules(m_camera.get(), m_interfaceId);
    for (const OXA_STRUCT_DEVICE_INFO& remote : m_devices.Remotes()) {
        if (before.count(remote.nDeviceID) == 0)
            continue;
        seen.insert(remote.nDeviceID);
        OXA_STRUCT_DEVICE_INFO copy = remote;
        if (rules.Probe(copy.stCameraInfo)) {
            copy.nDeviceState = rules.StateOf(copy);
            m_devices.ReplaceRemote(copy);
            m_devices.Store(copy.nDeviceID, copy);
            Report(nullptr, &copy, OXA_DEVICESENUM_UPDATE_DEVICE, 0);
        } else {
            m_devices.EraseRemote(copy.nDeviceID);
            Report(nullptr, &copy, OXA_DEVICESENUM_DELETE_DEVICE, 0);
            m_devices.Erase(copy.nDeviceID);
        }
    }
}

int CDevicesEnum::AddRemoteDevice(OXA_STRUCT_DEVICE_INFO& record)
{
    const uint32_t address = record.stCameraInfo.nTLayerType == OXA_TLAYER_VS
                                 ? record.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp
                                 : SpecialU32(record.stCameraInfo, OXA_GIGE_POS_CURRENT_IP);
    if (const int listed = m_devices.FindPresentByAddress(address))
        return listed;
    const DeviceStateRules rules(m_camera.get(), m_interfaceId);
    if (!rules.Probe(record.stCameraInfo))
        return -1;
    record.nDeviceID = IdTables::Instance().DeviceId(record.stCameraInfo);
    record.bRemote = 1;
    record.nDeviceState = rules.StateOf(record);
    record.stDeviceNetwork.nLinkSpeed = kRemoteLinkSpeed;
    m_devices.AppendRemote(record);
    m_devices.Store(record.nDeviceID, record);
    Report(nullptr, &record, OXA_DEVICESENUM_NEW_DEVICE, 0);
    m_devices.Insert(record.nDeviceID);
    return record.nDeviceID;
}

int CDevicesEnum::RemoveRemoteDevice(OXA_STRUCT_DEVICE_INFO& record)
{
    const int id = IdTables::Instance().DeviceId(record.stCameraInfo);
    m_devices.EraseRemote(id);
    Report(nullptr, &record, OXA_DEVICESENUM_DELETE_DEVICE, 0);
    m_devices.Erase(id);
    return 0;
}

} // namespace devicesenum
