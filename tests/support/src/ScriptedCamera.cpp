#include "lotqr/testsupport/ScriptedCamera.h"

#include <arpa/inet.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <set>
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
    // Grabbing and nodes.
    std::deque<ScriptedFrame> frames;
    std::condition_variable frameQueued;
    std::function<bool(ScriptedFrame&)> frameSource;
    ScriptedDecode decode;
    std::map<std::string, int64_t> nodes;
    std::map<std::string, int> answers;
    std::set<ScriptedCamera*> cameras;
    int framesHeld = 0;      // by every camera's callers
    int mostFramesHeld = 0;  // since Reset
    int framesLeftHeld = 0;  // by cameras released since Reset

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
    s.frames.clear();
    s.frameSource = nullptr;
    s.decode = ScriptedDecode{};
    s.nodes.clear();
    s.answers.clear();
    s.mostFramesHeld = s.framesHeld;
    s.framesLeftHeld = 0;
}

void ScriptedCameraNetwork::QueueFrame(const ScriptedFrame& frame)
{
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.frames.push_back(frame);
    }
    s.frameQueued.notify_all();
}

void ScriptedCameraNetwork::SetFrameSource(std::function<bool(ScriptedFrame&)> source)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.frameSource = std::move(source);
}

void ScriptedCameraNetwork::SetDecode(const ScriptedDecode& decode)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.decode = decode;
}

void ScriptedCameraNetwork::SetNode(const std::string& name, int64_t value)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.nodes[name] = value;
}

int64_t ScriptedCameraNetwork::Node(const std::string& name) const
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto found = s.nodes.find(name);
    return found == s.nodes.end() ? 0 : found->second;
}

void ScriptedCameraNetwork::SetAnswer(const std::string& operation, int code)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.answers[operation] = code;
}

void ScriptedCameraNetwork::SendException(unsigned int message)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (ScriptedCamera* camera : s.cameras)
        camera->StartExceptionCall(message);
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

int ScriptedCameraNetwork::FramesHeld() const
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.framesHeld;
}

int ScriptedCameraNetwork::MostFramesHeld() const
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.mostFramesHeld;
}

int ScriptedCameraNetwork::FramesLeftHeld() const
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.framesLeftHeld;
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
    Shared().cameras.insert(this);
}

ScriptedCamera::~ScriptedCamera()
{
    {
        std::lock_guard<std::mutex> lock(Shared().mutex);
        --Shared().live;
        Shared().cameras.erase(this);
        Shared().framesHeld -= int(m_held.size());
        Shared().framesLeftHeld += int(m_held.size());
    }
    // As the SDK does, the release waits for an exception call in flight.
    for (std::thread& call : m_exceptionCalls)
        call.join();
}

// Under the shared lock.
void ScriptedCamera::StartExceptionCall(unsigned int message)
{
    if (m_exceptionCallback == nullptr)
        return;
    const OXA_CAM_EXCEPTION_CB callback = m_exceptionCallback;
    void* user = m_exceptionUser;
    m_exceptionCalls.emplace_back([callback, user, message] { callback(message, user); });
}

bool ScriptedCamera::Scripted(const std::string& call, int* code)
{
    const auto found = Shared().answers.find(call.substr(0, call.find(' ')));
    if (found == Shared().answers.end())
        return false;
    *code = found->second;
    return true;
}

int ScriptedCamera::Played(const std::string& call, int fallback)
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record(call);
    int code = fallback;
    Scripted(call, &code);
    return code;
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
    int code = 0;
    if (Scripted("GetIntegerNodeValue", &code))
        return code;
    const auto node = Shared().nodes.find(name);
    if (node != Shared().nodes.end()) {
        pstValue->nCurValue = node->second;
        return 0;
    }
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

// Grabbing -----------------------------------------------------------------

int ScriptedCamera::StartGrabbing()
{
    return Played("StartGrabbing", 0);
}

int ScriptedCamera::StopGrabbing()
{
    return Played("StopGrabbing", 0);
}

int ScriptedCamera::RegisterExceptionCallBack(OXA_CAM_EXCEPTION_CB cbException, void* pUser)
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("RegisterExceptionCallBack");
    int code = 0;
    if (Scripted("RegisterExceptionCallBack", &code))
        return code;
    m_exceptionCallback = cbException;
    m_exceptionUser = pUser;
    return 0;
}

int ScriptedCamera::GetResultData(OXA_STRUCT_RESULT_LIST* pstResultList, unsigned int nTimeoutMs)
{
    if (pstResultList == nullptr)
        return OXA_E_CAM_PARAMETER;
    ScriptedFrame frame;
    {
        std::unique_lock<std::mutex> lock(Shared().mutex);
        int code = 0;
        if (Scripted("GetResultData", &code))
            return code;
        // As the SDK: no more frames out at once than result buffers were asked for.
        if (m_resultBuffers != 0 && m_held.size() >= m_resultBuffers)
            return OXA_E_CAM_BUFFER_OVER;
        std::function<bool(ScriptedFrame&)> source = Shared().frameSource;
        bool got = false;
        if (!Shared().frames.empty()) {
            frame = std::move(Shared().frames.front());
            Shared().frames.pop_front();
            got = true;
        } else if (source) {
            lock.unlock();
            got = source(frame);
            lock.lock();
        } else {
            got = Shared().frameQueued.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                                                [] { return !Shared().frames.empty(); });
            if (got) {
                frame = std::move(Shared().frames.front());
                Shared().frames.pop_front();
            }
        }
        if (!got)
            return OXA_E_CAM_NODATA;
    }
    auto held = std::make_unique<HeldFrame>();
    held->data = std::move(frame.data);
    OXA_STRUCT_IMAGE_INFO& image = held->image;
    image.nWidth = frame.width;
    image.nHeight = frame.height;
    image.nPixelType = frame.pixelType;
    image.nBlockIdLow = frame.frameNumber != 0 ? frame.frameNumber : m_nextFrameNumber;
    m_nextFrameNumber = image.nBlockIdLow + 1;
    image.nHostTimeMs = frame.hostTimeMs;
    image.nImageSize = static_cast<uint32_t>(held->data.size());
    image.nImageAddress = reinterpret_cast<uintptr_t>(held->data.data());
    held->chunk = frame.chunk;
    OXA_STRUCT_RESULT_ITEM imageItem{};
    imageItem.pData = reinterpret_cast<unsigned char*>(&held->image);
    imageItem.nType = OXA_RESULT_ITEM_IMAGE_INFO;
    imageItem.nLength = sizeof(OXA_STRUCT_IMAGE_INFO);
    imageItem.nCapacity = frame.hasChunk ? 2 : 1;
    held->items.push_back(imageItem);
    if (frame.hasChunk) {
        OXA_STRUCT_RESULT_ITEM chunkItem{};
        chunkItem.pData = reinterpret_cast<unsigned char*>(&held->chunk);
        chunkItem.nType = OXA_RESULT_ITEM_CHUNK_INFO;
        chunkItem.nLength = sizeof(OXA_STRUCT_CHUNK_INFO);
        chunkItem.nCapacity = sizeof(OXA_STRUCT_CHUNK_INFO);
        held->items.push_back(chunkItem);
    }
    pstResultList->nCount = static_cast<int32_t>(held->items.size());
    pstResultList->pItems = held->items.data();
    std::lock_guard<std::mutex> lock(Shared().mutex);
    m_held.push_back(std::move(held));
    Shared().mostFramesHeld = std::max(Shared().mostFramesHeld, ++Shared().framesHeld);
    return 0;
}

int ScriptedCamera::ReleaseResultData(OXA_STRUCT_RESULT_LIST* pstResultList)
{
    if (pstResultList == nullptr)
        return OXA_E_CAM_PARAMETER;
    if (pstResultList->pItems == nullptr)
        return 0;
    std::unique_ptr<HeldFrame> released;
    {
        std::lock_guard<std::mutex> lock(Shared().mutex);
        for (auto it = m_held.begin(); it != m_held.end(); ++it) {
            if ((*it)->items.data() == pstResultList->pItems) {
                released = std::move(*it);
                m_held.erase(it);
                --Shared().framesHeld;
                break;
            }
        }
    }
    // A frame read after its release does not read as the frame (its head
    // only: the whole would double the camera's cost in the benches).
    if (released) {
        const size_t head = std::min<size_t>(released->data.size(), ScriptedCameraNetwork::kReleasedBytes);
        std::fill(released->data.begin(), released->data.begin() + long(head), ScriptedCameraNetwork::kReleasedByte);
    }
    pstResultList->nCount = 0;
    pstResultList->pItems = nullptr;
    return 0;
}

int ScriptedCamera::DecodeFrameData(void* pFrame)
{
    std::lock_guard<std::mutex> lock(Shared().mutex);
    auto* param = static_cast<OXA_STRUCT_DECODE_PARAM*>(pFrame);
    Shared().Record("DecodeFrameData " + std::to_string(param ? param->nSrcDataLen : 0) + " " +
                    std::to_string(param ? param->nDstBufSize : 0));
    int code = 0;
    if (Scripted("DecodeFrameData", &code))
        return code;
    if (param == nullptr)
        return OXA_E_CAM_PARAMETER;
    const ScriptedDecode& decode = Shared().decode;
    if (decode.code != 0)
        return decode.code;
    if (decode.firstNeed > 0 && !m_decodeAskedForRoom && param->nDstBufSize < decode.firstNeed) {
        m_decodeAskedForRoom = true;
        param->nDstBufLen = decode.firstNeed;
        return OXA_E_CAM_BUFFER_OVER;
    }
    const size_t written = std::min<size_t>(decode.output.size(), param->nDstBufSize);
    if (written > 0 && param->pDstBuf != nullptr)
        std::memcpy(param->pDstBuf, decode.output.data(), written);
    param->nDstBufLen = static_cast<uint32_t>(decode.output.size());
    return 0;
}

// Nodes -----------------------------------------------------------------------

int ScriptedCamera::SetIntegerNodeValue(const char* pNodeName, int64_t nValue)
{
    const std::string name = pNodeName ? pNodeName : "";
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("SetIntegerNodeValue " + name + " " + std::to_string(nValue));
    int code = 0;
    if (Scripted("SetIntegerNodeValue", &code))
        return code;
    Shared().nodes[name] = nValue;
    return 0;
}

int ScriptedCamera::GetEnumNodeValue(const char* pNodeName, OXA_STRUCT_ENUMVALUE* pstValue, int nFlag)
{
    const std::string name = pNodeName ? pNodeName : "";
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("GetEnumNodeValue " + name + " " + std::to_string(nFlag));
    int code = 0;
    if (Scripted("GetEnumNodeValue", &code))
        return code;
    const auto node = Shared().nodes.find(name);
    if (node == Shared().nodes.end())
        return OXA_E_CAM_NOT_SUPPORT;
    if (pstValue == nullptr)
        return OXA_E_CAM_PARAMETER;
    pstValue->nCurValue = static_cast<uint32_t>(node->second);
    return 0;
}

int ScriptedCamera::SetEnumNodeValue(const char* pNodeName, unsigned int nValue)
{
    const std::string name = pNodeName ? pNodeName : "";
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("SetEnumNodeValue " + name + " " + std::to_string(nValue));
    int code = 0;
    if (Scripted("SetEnumNodeValue", &code))
        return code;
    Shared().nodes[name] = nValue;
    return 0;
}

int ScriptedCamera::GetBoolNodeValue(const char* pNodeName, bool* pbValue, int nFlag)
{
    const std::string name = pNodeName ? pNodeName : "";
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("GetBoolNodeValue " + name + " " + std::to_string(nFlag));
    int code = 0;
    if (Scripted("GetBoolNodeValue", &code))
        return code;
    const auto node = Shared().nodes.find(name);
    if (node == Shared().nodes.end())
        return OXA_E_CAM_NOT_SUPPORT;
    if (pbValue == nullptr)
        return OXA_E_CAM_PARAMETER;
    *pbValue = node->second != 0;
    return 0;
}

int ScriptedCamera::SetBoolNodeValue(const char* pNodeName, bool bValue)
{
    const std::string name = pNodeName ? pNodeName : "";
    std::lock_guard<std::mutex> lock(Shared().mutex);
    Shared().Record("SetBoolNodeValue " + name + " " + std::to_string(bValue ? 1 : 0));
    int code = 0;
    if (Scripted("SetBoolNodeValue", &code))
        return code;
    Shared().nodes[name] = bValue ? 1 : 0;
    return 0;
}

// Forwarded operations: recorded with their arguments ------------------------

namespace {
std::string Text(const char* text)
{
    return text ? text : "(null)";
}
std::string Pointer(const void* pointer)
{
    return pointer ? "ptr" : "null";
}
} // namespace

int ScriptedCamera::GetNodeAccessMode(const char* n, int* m, int f)
{
    return Played("GetNodeAccessMode " + Text(n) + " " + Pointer(m) + " " + std::to_string(f));
}
int ScriptedCamera::SetThrowAbnormalImage(unsigned int f) { return Played("SetThrowAbnormalImage " + std::to_string(f)); }
int ScriptedCamera::SetImageNodeNum(unsigned int n)
{
    // The SDK's range; the count holds from the next GetResultData on.
    const int code = Played("SetImageNodeNum " + std::to_string(n), n >= 1 && n <= 30 ? 0 : OXA_E_CAM_PARAMETER);
    std::lock_guard<std::mutex> lock(Shared().mutex);
    if (code == 0)
        m_resultBuffers = n;
    return code;
}
int ScriptedCamera::GetOptimalPacketSize(int* s) { return Played("GetOptimalPacketSize " + Pointer(s)); }
int ScriptedCamera::IsDriverWorking(bool* w) { return Played("IsDriverWorking " + Pointer(w)); }
int ScriptedCamera::GetMatchInfoDetect(void* i) { return Played("GetMatchInfoDetect " + Pointer(i)); }
int ScriptedCamera::SetResendInfo(unsigned int e, unsigned int p, unsigned int t)
{
    return Played("SetResendInfo " + std::to_string(e) + " " + std::to_string(p) + " " + std::to_string(t));
}
int ScriptedCamera::GetGenICamXml(char* b, unsigned int s, unsigned int* l)
{
    return Played("GetGenICamXml " + Pointer(b) + " " + std::to_string(s) + " " + Pointer(l));
}
int ScriptedCamera::ClearGenIcamBuffers() { return Played("ClearGenIcamBuffers"); }
int ScriptedCamera::GetFloatNodeValue(const char* n, OXA_STRUCT_FLOATVALUE* v, int f)
{
    return Played("GetFloatNodeValue " + Text(n) + " " + Pointer(v) + " " + std::to_string(f));
}
int ScriptedCamera::SetFloatNodeValue(const char* n, float v)
{
    char value[32];
    std::snprintf(value, sizeof value, "%g", v);
    return Played("SetFloatNodeValue " + Text(n) + " " + value);
}
int ScriptedCamera::GetStringNodeValue(const char* n, char* b, unsigned int s, int* m, int f)
{
    return Played("GetStringNodeValue " + Text(n) + " " + Pointer(b) + " " + std::to_string(s) + " " + Pointer(m) +
                  " " + std::to_string(f));
}
int ScriptedCamera::SetStringNodeValue(const char* n, const char* v)
{
    return Played("SetStringNodeValue " + Text(n) + " " + Text(v));
}
int ScriptedCamera::SetCommandNodeValue(const char* n) { return Played("SetCommandNodeValue " + Text(n)); }
int ScriptedCamera::SetNodeValue(const char* n, unsigned int t, void* v)
{
    return Played("SetNodeValue " + Text(n) + " " + std::to_string(t) + " " + Pointer(v));
}
int ScriptedCamera::GetNodeValue(const char* n, void* v, unsigned int t)
{
    return Played("GetNodeValue " + Text(n) + " " + Pointer(v) + " " + std::to_string(t));
}
int ScriptedCamera::GetValueFromReg(int64_t a, void* b, int64_t l)
{
    return Played("GetValueFromReg " + std::to_string(a) + " " + Pointer(b) + " " + std::to_string(l));
}
int ScriptedCamera::SetValueFromReg(int64_t a, const void* b, int64_t l)
{
    return Played("SetValueFromReg " + std::to_string(a) + " " + Pointer(b) + " " + std::to_string(l));
}
int ScriptedCamera::ForceIP(unsigned int i, unsigned int m, unsigned int g)
{
    return Played("ForceIP " + DottedText(i) + " " + DottedText(m) + " " + DottedText(g));
}
int ScriptedCamera::ForceIPType(unsigned int t) { return Played("ForceIPType " + std::to_string(t)); }
int ScriptedCamera::ChangeDeviceInfo(void* i) { return Played("ChangeDeviceInfo " + Pointer(i)); }
int ScriptedCamera::LoadFeatures(const char* p) { return Played("LoadFeatures " + Text(p)); }
int ScriptedCamera::SaveFeatures(const char* p) { return Played("SaveFeatures " + Text(p)); }
int ScriptedCamera::FileAccessRead(OXA_STRUCT_FILE_ACCESS* a)
{
    return Played("FileAccessRead " + (a && a->pFileName ? std::string(a->pFileName) : Pointer(a)));
}
int ScriptedCamera::FileAccessWrite(OXA_STRUCT_FILE_ACCESS* a)
{
    return Played("FileAccessWrite " + (a && a->pFileName ? std::string(a->pFileName) : Pointer(a)));
}
int ScriptedCamera::FileAccessProgress(int64_t* t, int64_t* c)
{
    return Played("FileAccessProgress " + Pointer(t) + " " + Pointer(c));
}
int ScriptedCamera::SetTransmissionType(void* t) { return Played("SetTransmissionType " + Pointer(t)); }
int ScriptedCamera::SetUsbTransferSize(unsigned int n) { return Played("SetUsbTransferSize " + std::to_string(n)); }
int ScriptedCamera::GetUsbTransferSize(unsigned int* n) { return Played("GetUsbTransferSize " + Pointer(n)); }
int ScriptedCamera::SetUsbTransferWays(unsigned int n) { return Played("SetUsbTransferWays " + std::to_string(n)); }
int ScriptedCamera::GetUsbTransferWays(unsigned int* n) { return Played("GetUsbTransferWays " + Pointer(n)); }
int ScriptedCamera::SetGigeGvcpTimeout(unsigned int n) { return Played("SetGigeGvcpTimeout " + std::to_string(n)); }
int ScriptedCamera::GetGigeGvcpTimeout(unsigned int* n) { return Played("GetGigeGvcpTimeout " + Pointer(n)); }
int ScriptedCamera::SetGigeRetryGvcpTimes(unsigned int n)
{
    return Played("SetGigeRetryGvcpTimes " + std::to_string(n));
}
int ScriptedCamera::GetGigeRetryGvcpTimes(unsigned int* n) { return Played("GetGigeRetryGvcpTimes " + Pointer(n)); }
int ScriptedCamera::SetDeviceBaudrate(unsigned int n) { return Played("SetDeviceBaudrate " + std::to_string(n)); }
int ScriptedCamera::GetDeviceBaudrate(unsigned int* n) { return Played("GetDeviceBaudrate " + Pointer(n)); }
int ScriptedCamera::GetSupportBaudrate(unsigned int* n) { return Played("GetSupportBaudrate " + Pointer(n)); }
int ScriptedCamera::SetISPEnable(unsigned int f) { return Played("SetISPEnable " + std::to_string(f)); }

} // namespace lotqr::test
