#include "CameraModule/DeviceManager.h"
#include "SdkResult.h"

#include <cstring>
#include <new>

#include "Crypto/Md5Text.h"
#include "Log/SdkLog.h"
#include "OxaCrypto.h"

namespace tqvs {
namespace {

constexpr uint32_t kEventCapabilityBits = 0x10 | 0x08;
constexpr uint32_t kFirstUrlBuffer = 1460;
constexpr uint32_t kUpgradeFileSelectorValue = 25;
constexpr uint32_t kErrorFileBuffer = 0x100000;
constexpr const char* kFileTcpPortNode = "GevPrivMCPHostPort";
constexpr const char* kErrorCodeFile = "LoErrorCodeFile";

} // namespace

// ---- session start and connection -----------------------------------------

int DeviceManager::Init(const std::string& devId)
{
    m_devId = devId;
    int ret = 0;
    if (!m_eventSocket)
        m_eventSocket = std::make_unique<NetUDP>(devId);
    if (m_eventSocket->Init(false, 0) != 0) {
        ret = Code(TQ_VS_E_NET_ERROR);
        SDK_LOG(kLogError, m_devId.c_str(), "Init Event Socket Fail! Ret[0x%x]", ret);
    }
    if (ret == 0) {
        if (!m_gvcpSocket)
            m_gvcpSocket = std::make_unique<NetUDP>(devId);
        if (m_gvcpSocket->Init(true, 0) != 0) {
            SDK_LOG(kLogInfo, m_devId.c_str(), "[Init] GvcpNetObject Init Failed!");
            ret = Code(TQ_VS_E_NET_ERROR);
        }
    }
    if (ret == 0 && !m_gvcp) {
        m_gvcp = std::make_unique<GVCPModule>(devId);
        m_gvcp->SetSocket(m_gvcpSocket.get());
        m_gvcp->SetConnectionLostCallback(&DeviceManager::OnConnectionLost, this);
        m_gvcp->SetHeartbeatObserver(&DeviceManager::OnHeartbeatTimeout, this);
    }
    if (ret == 0 && !m_fileChannel)
        m_fileChannel = std::make_unique<FileAccessModule>(devId);
    if (ret != 0) {
        SDK_LOG(kLogInfo, m_devId.c_str(), "[Init] Failed, return[0x%x]", ret);
        Destroy();
        return ret;
    }
    m_stopGuard.Reset();
    return 0;
}

int DeviceManager::SetNetModule(const TQ_VS_NetModuleParams& params)
{
    if (!m_gvcp || !m_gvcpSocket)
        return Code(TQ_VS_E_SDK_CALLORDER);
    m_hostIp = params.hostIp;
    m_deviceIp = params.deviceIp;
    if (m_gvcpSocket->Connect(params.hostIp, 0, params.deviceIp, gvcp::kPort) != 0) {
        SDK_LOG(kLogError, m_devId.c_str(),
                "[SetNetModule]GVCP connect device fail! SetConnect NetExport[0x%x], devIP[0x%x]", params.hostIp,
                params.deviceIp);
        return Code(TQ_VS_E_NET_ERROR);
    }
    if (m_eventSocket->Connect(params.hostIp, 0, params.deviceIp, 0) != 0) {
        SDK_LOG(kLogError, m_devId.c_str(), "[SetConnect]EventNet connect failed!");
        return Code(TQ_VS_E_NET_ERROR);
    }
    m_params = params;
    m_gvcp->SetNetParams(params);
    m_gvcp->SetSocket(m_gvcpSocket.get());
    if (int ret = StartStreamServer(params.hostIp); ret != 0)
        return ret;
    SDK_LOG(kLogInfo, m_devId.c_str(),
            "[SetNetModule]Connecting device, hostIP[%u.%u.%u.%u], hostStreamPort[%d], devIP[%u.%u.%u.%u]",
            m_streamIp >> 24, (m_streamIp >> 16) & 0xFF, (m_streamIp >> 8) & 0xFF, m_streamIp & 0xFF,
            static_cast<int>(m_streamPort), m_deviceIp >> 24, (m_deviceIp >> 16) & 0xFF, (m_deviceIp >> 8) & 0xFF,
            m_deviceIp & 0xFF);
    return 0;
}

// ---- login -----------------------------------------------------------------

int DeviceManager::Login(const TQ_VS_NetModuleParams& params, const char* user, const char* password)
{
    if (!password)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (m_loggedIn || !m_gvcp)
        return Code(TQ_VS_E_SDK_CALLORDER);
    const char* dev = m_devId.c_str();

    int ret = SetNetModule(params);
    if (ret != 0) {
        UndoLogin();
        return ret;
    }

    {
        char digest[kMd5TextSize];
        ret = Md5Text(password, std::strlen(password), digest) ? m_gvcp->GetPrivilege(user, digest)
                                                                : Code(TQ_VS_E_SDK_RESOURCE);
        OXA_Crypto_Cleanse(digest, sizeof digest);
    }
    if (ret != 0) {
        SDK_LOG_HINT(kLogError, dev,
                     "Please Check The Password And Ensure This Device Is Not Yet Login By Other Process\r\n",
                     "[Login]GetPrivilege Failed! nRet[%0x]", ret);
        UndoLogin();
        return ret;
    }

    m_gvcp->SetMaxPacketSize(kLoginPacketSize);
    if ((ret = m_gvcp->ReadRegister(gvcp::kRegGvcpCapability, m_capability)) != 0) {
        SDK_LOG(kLogError, dev, "Read GVCP Capability failed, Ret[0x%x]", ret);
        UndoLogin();
        return ret;
    }

    if (m_eventSocket && (m_capability & kEventCapabilityBits)) {
        if ((ret = m_gvcp->WriteRegister(gvcp::kRegMessageAddress, m_eventSocket->LocalIp())) != 0) {
            SDK_LOG(kLogError, dev, "[StartRun]Set EventChannel Destination Ip Failed, nRet[0x%x]", ret);
            UndoLogin();
            return ret;
        }
        if ((ret = m_gvcp->WriteRegister(gvcp::kRegMessagePort, m_eventSocket->LocalPort())) != 0) {
            SDK_LOG(kLogError, dev, "[StartRun]Set EventChannel Destination Port Failed, nRet[0x%x]", ret);
            UndoLogin();
            return ret;
        }
        StartEventChannel();
    } else {
        SDK_LOG(kLogError, dev, "Check GVCP Capability failed, NotSupportEvent]");
    }

    if (m_xmlInfo.Empty() && (ret = ReadFirstUrl()) != 0) {
        SDK_LOG(kLogError, dev, "[Login]GetXmlInfo Failed! nRet[0x%x]", ret);
        UndoLogin();
        return ret;
    }
    if ((ret = GetGenICamXml()) != 0) {
        SDK_LOG(kLogError, dev, "[Login]GetGenICamXml Failed! nRet[0x%x]", ret);
        UndoLogin();
        return ret;
    }
    if ((ret = LoadNodeMap()) != 0) {
        SDK_LOG(kLogError, dev, "[Login]LoadGenICam Failed! nRet[%0x]", ret);
        UndoLogin();
        return ret;
    }

    TQ_VS_INTVALUE port {};
    if ((ret = m_xml->GetIntValue(kFileTcpPortNode, &port)) != 0) {
        SDK_LOG(kLogError, dev, "[Login]Get TcpPort Failed, nRet[0x%x]", ret);
        UndoLogin();
        return ret;
    }
    m_fileTcpPort = static_cast<uint16_t>(port.nCurValue);
    if ((ret = m_fileChannel->Connect(m_deviceIp, m_fileTcpPort)) != 0) {
        SDK_LOG(kLogError, dev, "[StartRun]FileAccess Start Failed, nRet[0x%x]", ret);
        UndoLogin();
        return ret;
    }

    m_loggedIn = true;
    m_fileUpgrade = false;
    TQ_VS_ENUMVALUE files {};
    if (m_xml->GetEnumValue(kFileSelectorNode, &files) == 0)
        for (uint32_t i = 0; i < files.nSupportedNum; ++i)
            m_fileUpgrade = m_fileUpgrade || files.nSupportValue[i] == kUpgradeFileSelectorValue;

    if (m_fileUpgrade && (ret = OpenSecondChannel()) != 0) {
        m_loggedIn = false;
        UndoLogin();
        return ret;
    }
    if ((ret = m_gvcp->StartHeartbeat(m_fileUpgrade ? 1 : 0)) != 0) {
        SDK_LOG(kLogError, dev, "[Login]StartHeartbeat Thread Failed! nRet[0x%x]", ret);
        m_loggedIn = false;
        UndoLogin();
        return ret;
    }
    m_fileChannel->SetTimeoutBase(m_gvcp->HeartbeatTimeoutMs());
    ReadErrorTextFile();
    return 0;
}

int DeviceManager::OpenSecondChannel()
{
    if (!m_secondSocket)
        m_secondSocket.reset(new (std::nothrow) NetUDP(m_devId));
    if (!m_secondSocket)
        return Code(TQ_VS_E_SDK_RESOURCE);
    if (m_secondSocket->Init(true, 0) != 0) {
        SDK_LOG(kLogInfo, m_devId.c_str(), "[Init] GvcpNetObject Init Failed!");
        return Code(TQ_VS_E_NET_ERROR);
    }
    if (m_secondSocket->Connect(m_hostIp, 0, m_deviceIp, gvcp::kSecondChannelPort) != 0) {
        SDK_LOG(kLogError, m_devId.c_str(),
                "[SetNetModule]GVCP connect device fail! SetConnect NetExport[0x%x], devIP[0x%x]", m_hostIp,
                m_deviceIp);
        return Code(TQ_VS_E_NET_ERROR);
    }
    m_gvcp->SetSecondSocket(m_secondSocket.get());
    return 0;
}

void DeviceManager::ReadErrorTextFile()
{
    std::vector<uint8_t> buffer;
    try {
        buffer.resize(kErrorFileBuffer);
    } catch (const std::bad_alloc&) {
        SDK_LOG(kLogError, m_devId.c_str(), "[Login]malloc Failed! nRet[0x%x]", TQ_VS_E_SDK_RESOURCE);
        return;
    }
    TQ_VS_FILE_ACCESS access {};
    access.pFileName = kErrorCodeFile;
    access.pBuffer = buffer.data();
    access.nBufferSize = kErrorFileBuffer;
    int ret = m_xml->FileAccessRead(&access);
    if (ret != 0) {
        SDK_LOG(kLogError, m_devId.c_str(), "[Login]FileAccessRead Failed! nRet[0x%x]", ret);
    } else if ((ret = m_gvcp->SetErrXmlData(reinterpret_cast<const char*>(buffer.data()), access.nTransferredLen))
               != 0) {
        SDK_LOG(kLogError, m_devId.c_str(), "[Login]SetErrXmlData Failed! nRet[0x%x]", ret);
    }
    m_fileChannel->SetDeviceCodeMode(m_gvcp->ErrorTableLoaded());
}

void DeviceManager::UndoLogin()
{
    if (m_gvcp) {
        m_gvcp->ReleasePrivilege();
        m_gvcp->StopHeartbeat();
    }
    UnloadNodeMap();
    m_params = TQ_VS_NetModuleParams {};
    m_hostIp = 0;
    m_deviceIp = 0;
}

void DeviceManager::UnloadNodeMap()
{
    m_description.clear();
    m_description.shrink_to_fit();
    m_xml.reset();
    m_gvcpPort.reset();
    m_filePort.reset();
    m_xmlInfo = TQ_VS_GenICamXmlInfo {};
}

// ---- description and node map ----------------------------------------------

int DeviceManager::ReadFirstUrl()
{
    if (!m_gvcp)
        return Code(TQ_VS_E_SDK_CALLORDER);
    char url[kFirstUrlBuffer] = {};
    uint32_t count = 0;
    if (int ret = m_gvcp->ReadMemory(gvcp::kRegFirstUrl, gvcp::kFirstUrlSize, url, sizeof url - 1, &count); ret != 0)
        return ret;
    return ParseFirstUrl(url, count, m_xmlInfo);
}

int DeviceManager::GetGenICamXml()
{
    if (!m_gvcp)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (!m_description.empty())
        return 0;
    if (m_xmlInfo.length == 0 || m_xmlInfo.length > kMaxDescriptionLength)
        return Code(TQ_VS_E_NET_PACKET);
    try {
        m_description.resize(m_xmlInfo.length);
    } catch (const std::bad_alloc&) {
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    uint32_t count = 0;
    int ret = m_gvcp->ReadMemory(m_xmlInfo.address, m_xmlInfo.length, m_description.data(), m_xmlInfo.length, &count);
    if (ret == 0 && count == 0) {
        SDK_LOG(kLogError, m_devId.c_str(), "[GetGenICamXml]Get xml failed! nXmlDataLen[%d], nReadXmlDataLen[%d]",
                static_cast<int>(m_xmlInfo.length), static_cast<int>(count));
        ret = Code(TQ_VS_E_NET_PACKET);
    }
    if (ret != 0)
        m_description.clear();
    else
        m_description.resize(count);
    return ret;
}

int DeviceManager::LoadNodeMap()
{
    if (!m_gvcpPort)
        m_gvcpPort.reset(new (std::nothrow) CTransportLayer);
    if (!m_filePort)
        m_filePort.reset(new (std::nothrow) CTransportLayer_Tcp);
    if (!m_xml)
        m_xml.reset(new (std::nothrow) XmlParse(m_devId.c_str()));
    if (!m_gvcpPort || !m_filePort || !m_xml)
        return Code(TQ_VS_E_SDK_RESOURCE);
    m_gvcpPort->SetModule(m_gvcp.get());
    m_filePort->SetModule(m_fileChannel.get());
    return m_xmlInfo.zipped ? m_xml->LoadZipXml(m_gvcpPort.get(), m_filePort.get(), m_description.data(),
                                                m_description.size())
                            : m_xml->LoadXml(m_gvcpPort.get(), m_filePort.get(), m_description.data(),
                                             m_description.size());
}

int DeviceManager::GetDescription(char* buffer, uint32_t size, uint32_t* length)
{
    if (!buffer || !length)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (!m_gvcp)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (m_xmlInfo.Empty())
        if (int ret = ReadFirstUrl(); ret != 0)
            return ret;
    if (int ret = GetGenICamXml(); ret != 0)
        return ret;
    if (m_xmlInfo.zipped) {
        uint32_t unpacked = 0;
        int ret = UnzipFirstFile(m_description.data(), m_description.size(), buffer, size, unpacked);
        *length = unpacked;
        if (ret == 0)
            *length = StripByteOrderMark(buffer, unpacked);
        return ret;
    }
    if (size < m_description.size())
        return Code(TQ_VS_E_SDK_PARAMETER);
    std::memcpy(buffer, m_description.data(), m_description.size());
    *length = static_cast<uint32_t>(m_description.size());
    return 0;
}

// ---- heartbeat events --------------------------------------------------------

void DeviceManager::OnConnectionLost(void* user)
{
    auto* self = static_cast<DeviceManager*>(user);
    if (!self->m_stopGuard.TryTake())
        return; // a stop or pause is under way and owns the stream
    {
        auto stream = self->m_stopGuard.LockStream();
        self->StopStreamReceive();
        if (self->m_fileChannel)
            self->m_fileChannel->Close();
    }
    self->m_stopGuard.ReleaseToken();
}

void DeviceManager::OnHeartbeatTimeout(uint32_t timeoutMs, void* user)
{
    auto* self = static_cast<DeviceManager*>(user);
    if (self->m_fileChannel)
        self->m_fileChannel->SetTimeoutBase(timeoutMs);
}

// ---- logout and teardown -----------------------------------------------------

int DeviceManager::Logout()
{
    if (!m_loggedIn)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (m_running) {
        m_gvcp->WriteRegister(gvcp::kRegStreamHostPort, 0);
        StopStreamGuarded();
        m_running = false;
    }
    m_gvcp->ReleasePrivilege();
    m_gvcp->StopHeartbeat();
    m_fileChannel->Close();
    m_upgradeThread.Join();
    UnloadNodeMap();
    m_params = TQ_VS_NetModuleParams {};
    m_hostIp = 0;
    m_deviceIp = 0;
    m_loggedIn = false;
    return 0;
}

void DeviceManager::Destroy()
{
    if (m_loggedIn)
        Logout();
    m_upgradeThread.Join();
    m_firmware.clear();
    m_firmware.shrink_to_fit();
    m_firmwareSize = 0;
    m_events.reset(); // its thread reads the event socket
    m_gvcp.reset();
    m_gvcpSocket.reset();
    m_secondSocket.reset();
    m_eventSocket.reset();
    UnloadNodeMap();
    StopStreamServer();
    m_fileChannel.reset();
    m_modules.clear();
    m_moduleFile.clear();
    m_params = TQ_VS_NetModuleParams {};
    m_hostIp = 0;
    m_deviceIp = 0;
    m_paused = false;
    m_devId.clear();
}

} // namespace tqvs
