#include "lotqr/testsupport/ScriptedCamera.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace lotqr::test {

namespace {

std::string DottedText(uint32_t ip)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
    return text;
}

// Camera records of other transports keep their address at GigE position 16.
uint32_t CurrentIp(const OXA_STRUCT_CAMERA_INFO& info)
{
    if (info.nTLayerType == OXA_TLAYER_VS)
        return info.SpecialInfo.stVsInfo.nCurrentIp;
    uint32_t ip = 0;
    std::memcpy(&ip, info.SpecialInfo.chReserved + OXA_GIGE_POS_CURRENT_IP, sizeof ip);
    return ip;
}

std::string Serial(const OXA_STRUCT_CAMERA_INFO& info)
{
    return std::string(info.chSerialNumber, strnlen(info.chSerialNumber, sizeof info.chSerialNumber));
}

template <size_t N>
void Copy(char (&target)[N], const char* text)
{
    std::snprintf(target, N, "%s", text);
}

} // namespace

uint32_t Ipv4(const char* dotted)
{
    in_addr address{};
    return inet_pton(AF_INET, dotted, &address) == 1 ? ntohl(address.s_addr) : 0;
}

OXA_STRUCT_CAMERA_INFO VisionSensorInfo(const char* serial, const char* ip, const char* hostIp, const char* model,
                                        const char* userName)
{
    OXA_STRUCT_CAMERA_INFO info{};
    info.nTLayerType = OXA_TLAYER_VS;
    Copy(info.chModelName, model);
    Copy(info.chDeviceVersion, "1.0.0");
    Copy(info.chSerialNumber, serial);
    OXA_STRUCT_VS_INFO& vs = info.SpecialInfo.stVsInfo;
    vs.nCurrentIp = Ipv4(ip);
    vs.nCurrentSubNetMask = 0xFFFFFF00u;
    vs.nDefaultGateWay = (vs.nCurrentIp & 0xFFFFFF00u) | 1;
    vs.nMacAddrHigh = 0x0011;
    vs.nMacAddrLow = 0x22334400u | (vs.nCurrentIp & 0xFF);
    vs.nNetExport = Ipv4(hostIp);
    Copy(vs.chManufacturerName, "LOTQR");
    Copy(vs.chUserDefinedName, userName);
    return info;
}

struct ScriptedCameraNetwork::State {
    mutable std::mutex mutex;
    std::vector<ScriptedDevice> devices;
    int enumResult = 0;
    std::chrono::milliseconds enumDelay{0};
    int queryFlagResult = OXA_E_CAM_NOT_SUPPORT;
    bool queryFlag = false;
    int openResult = 0;
    int interfacesResult = 0;
    std::vector<OXA_STRUCT_GENTL_INTERFACE> interfaces;
    std::map<void*, std::pair<int, std::vector<OXA_STRUCT_CAMERA_INFO>>> genTLDevices;
    std::vector<std::string> calls;
    int live = 0;

    void Record(std::string call)
    {
        calls.push_back(std::move(call));
    }
    const ScriptedDevice* BySerial(const std::string& serial) const
    {
        for (const ScriptedDevice& device : devices) {
            if (Serial(device.info) == serial)
                return &device;
        }
        return nullptr;
    }
    const ScriptedDevice* ByAddress(uint32_t ip) const
    {
        for (const ScriptedDevice& device : devices) {
            if (CurrentIp(device.info) == ip)
                return &device;
        }
        return nullptr;
    }
};

ScriptedCameraNetwork& ScriptedCameraNetwork::Instance()
{
    static ScriptedCameraNetwork* const network = new ScriptedCameraNetwork();
    return *network;
}

ScriptedCameraNetwork::State& ScriptedCameraNetwork::state() const
{
    // Never destroyed: enumeration threads may ask it while the test exits.
    static State* const shared = new State();
    return *shared;
}

void ScriptedCameraNetwork::Reset()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.devices.clear();
    s.enumResult = 0;
    s.enumDelay = std::chrono::milliseconds(0);
    s.queryFlagResult = OXA_E_CAM_NOT_SUPPORT;
    s.queryFlag = false;
    s.openResult = 0;
    s.interfacesResult = 0;
    s.interfaces.clear();
    s.genTLDevices.clear();
    s.calls.clear();
}

void ScriptedCameraNetwork::AddDevice(const ScriptedDevice& device)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.devices.push_back(device);
}

bool ScriptedCameraNetwork::ChangeDevice(const std::string& serial, const std::function<void(ScriptedDevice&)>& change)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    bool changed = false;
    for (ScriptedDevice& device : s.devices) {
        if (Serial(device.info) == serial) {
            change(device);
            changed = true;
        }
    }
    return changed;
}

void ScriptedCameraNetwork::RemoveDevice(const std::string& serial)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.devices.erase(std::remove_if(s.devices.begin(), s.devices.end(),
                                   [&](const ScriptedDevice& d) { return Serial(d.info) == serial; }),
                    s.devices.end());
}

void ScriptedCameraNetwork::SetEnumResult(int code)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.enumResult = code;
}

void ScriptedCameraNetwork::SetEnumDelay(std::chrono::milliseconds delay)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.enumDelay = delay;
}

void ScriptedCameraNetwork::SetQueryDeviceFlag(int code, bool flag)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queryFlagResult = code;
    s.queryFlag = flag;
}

void ScriptedCameraNetwork::SetOpenResult(int code)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.openResult = code;
}

void ScriptedCameraNetwork::SetGenTLInterfaces(int code, const std::vector<OXA_STRUCT_GENTL_INTERFACE>& interfaces)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.interfacesResult = code;
    s.interfaces = interfaces;
}

void ScriptedCameraNetwork::SetGenTLDevices(void* interfaceHandle, int code,
                                            const std::vector<OXA_STRUCT_CAMERA_INFO>& devices)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.genTLDevices[interfaceHandle] = {code, devices};
}

std::vector<std::string> ScriptedCameraNetwork::Calls() const
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls;
}

int ScriptedCameraNetwork::CountCalls(const std::string& prefix) const
{
    const std::vector<std::string> calls = Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
}

void ScriptedCameraNetwork::ClearCalls()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
}

int ScriptedCameraNetwork::LiveInterfaces() const
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.live;
}

// The camera interface ------------------------------------------------------

ScriptedCameraNetwork::State& ScriptedCamera::Shared()
{
    return ScriptedCameraNetwork::Instance().state();
}

ScriptedCamera::ScriptedCamera()
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    ++Shared().live;
}

ScriptedCamera::~ScriptedCamera()
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    --Shared().live;
}

int ScriptedCamera::EnumDevices(unsigned int nTLayerType, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList, int nReserved)
{
    std::chrono::milliseconds delay{0};
    {
        std::lock_guard<std::mutex> lock(Shared().mutex);
        Shared().Record("EnumDevices " + std::to_string(nTLayerType) + " " + std::to_string(nReserved));
        delay = Shared().enumDelay;
    }
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
    if (pstDevList == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    if (Shared().enumResult != 0)
        return Shared().enumResult;
    m_listed.clear();
    for (const ScriptedDevice& device : Shared().devices) {
        if (device.listed && m_listed.size() < OXA_MAX_DEVICE_NUM)
            m_listed.push_back(device.info);
    }
    pstDevList->nDeviceNum = static_cast<uint32_t>(m_listed.size());
    for (size_t i = 0; i < m_listed.size(); ++i)
        pstDevList->pDeviceInfo[i] = &m_listed[i];
    return 0;
}

int ScriptedCamera::IsDeviceAccessable(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, unsigned int nAccessMode,
                                       bool* pbAccessable)
{
    if (pstDevInfo == nullptr || pbAccessable == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    const std::string serial = Serial(*pstDevInfo);
    Shared().Record("IsDeviceAccessable " + serial + " " + std::to_string(nAccessMode));
    const ScriptedDevice* device = Shared().BySerial(serial);
    *pbAccessable = device != nullptr && device->accessible;
    return 0;
}

int ScriptedCamera::QueryDeviceFlag(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, bool* pbFlag)
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("QueryDeviceFlag " + (pstDevInfo ? Serial(*pstDevInfo) : std::string()));
    if (Shared().queryFlagResult == 0 && pbFlag)
        *pbFlag = Shared().queryFlag;
    return Shared().queryFlagResult;
}

int ScriptedCamera::SetDeviceInfo(const OXA_STRUCT_CAMERA_INFO* pstDevInfo, int)
{
    if (pstDevInfo == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("SetDeviceInfo " + DottedText(CurrentIp(*pstDevInfo)));
    m_kept = *pstDevInfo;
    return 0;
}

int ScriptedCamera::GetDeviceInfo(OXA_STRUCT_CAMERA_INFO* pstDevInfo)
{
    if (pstDevInfo == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    const uint32_t ip = CurrentIp(m_kept);
    Shared().Record("GetDeviceInfo " + DottedText(ip));
    const ScriptedDevice* device = Shared().ByAddress(ip);
    if (device == nullptr || !device->answersUnicast)
        return ScriptedCameraNetwork::kNoAnswer;
    *pstDevInfo = device->info;
    return 0;
}

int ScriptedCamera::OpenDevice(unsigned int nAccessMode)
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("OpenDevice " + std::to_string(nAccessMode));
    m_open = Shared().openResult == 0;
    return Shared().openResult;
}

int ScriptedCamera::CloseDevice(int)
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("CloseDevice");
    m_open = false;
    return 0;
}

int ScriptedCamera::GetIntegerNodeValue(const char* pNodeName, OXA_STRUCT_INTVALUE* pstValue, int)
{
    if (pNodeName == nullptr || pstValue == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    const std::string name = pNodeName;
    Shared().Record("GetIntegerNodeValue " + name);
    const ScriptedDevice* device = Shared().ByAddress(CurrentIp(m_kept));
    if (!m_open || device == nullptr)
        return OXA_E_CAM_CALLORDER;
    if (name == "GevSCDA")
        pstValue->nCurValue = device->streamDestination;
    else if (name == "GevSCPHostPort")
        pstValue->nCurValue = device->streamHostPort;
    else
        return OXA_E_CAM_NOT_SUPPORT;
    return 0;
}

int ScriptedCamera::EnumGenTLInterface(OXA_STRUCT_GENTL_INTERFACE_LIST* pstInterfaceList, const char* pCtiPath)
{
    if (pstInterfaceList == nullptr || pCtiPath == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record(std::string("EnumGenTLInterface ") + pCtiPath);
    if (Shared().interfacesResult != 0)
        return Shared().interfacesResult;
    m_interfaces = Shared().interfaces;
    if (m_interfaces.size() > OXA_MAX_DEVICE_NUM)
        m_interfaces.resize(OXA_MAX_DEVICE_NUM);
    pstInterfaceList->nInterfaceNum = static_cast<uint32_t>(m_interfaces.size());
    for (size_t i = 0; i < m_interfaces.size(); ++i)
        pstInterfaceList->pInterfaceInfo[i] = &m_interfaces[i];
    return 0;
}

int ScriptedCamera::EnumDevicesByGenTLEx(void* pInterface, OXA_STRUCT_CAMERA_INFO_LIST* pstDevList)
{
    if (pstDevList == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("EnumDevicesByGenTLEx");
    const auto found = Shared().genTLDevices.find(pInterface);
    if (found == Shared().genTLDevices.end())
        return OXA_E_CAM_PARAMETER;
    if (found->second.first != 0)
        return found->second.first;
    m_genTLListed = found->second.second;
    if (m_genTLListed.size() > OXA_MAX_DEVICE_NUM)
        m_genTLListed.resize(OXA_MAX_DEVICE_NUM);
    pstDevList->nDeviceNum = static_cast<uint32_t>(m_genTLListed.size());
    for (size_t i = 0; i < m_genTLListed.size(); ++i)
        pstDevList->pDeviceInfo[i] = &m_genTLListed[i];
    return 0;
}

int ScriptedCamera::ReleaseGenTLProducer(const char* pCtiPath)
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record(std::string("ReleaseGenTLProducer ") + (pCtiPath ? pCtiPath : ""));
    return 0;
}

} // namespace lotqr::test
