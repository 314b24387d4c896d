// Operations of a logged-in session beyond login: run control, the display
// format and module list files, password reset and the upgrade front.
#include "CameraModule/DeviceManager.h"
#include "SdkResult.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "Log/SdkLog.h"

namespace tqvs {
namespace {

constexpr const char* kPayloadSizeNode = "PayloadSize";
constexpr const char* kParamsLockedNode = "TLParamsLocked";
constexpr const char* kAcquisitionStart = "AcquisitionStart";
constexpr const char* kAcquisitionStop = "AcquisitionStop";
constexpr const char* kFileAccessNameNode = "FileAccessName";
constexpr const char* kDisplayJsonFile = "DisplayJson";
constexpr const char* kModuleListFile = "ModuleList";
constexpr const char* kUpgradeFile = "Upgrade";
constexpr size_t kMaxPathLength = 256;
// The module list is bounded before allocation, as file and as list: a
// scheme holds a few hundred modules at most.
constexpr uint32_t kMaxModuleListFile = 0x100000;
constexpr Json::ArrayIndex kMaxModules = 1024;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The whole file into `buffer` (grown only when needed); false on any failure.
bool ReadWholeFile(FILE* file, std::vector<uint8_t>& buffer, uint32_t& size)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return false;
    const long length = std::ftell(file);
    if (length < 0 || static_cast<unsigned long>(length) > 0xFFFFFFFFul || std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    size = static_cast<uint32_t>(length);
    try {
        if (buffer.size() < size)
            buffer.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return std::fread(buffer.data(), 1, size, file) == size;
}

std::string JsonText(const Json::Value& value)
{
    if (value.isString())
        return value.asString();
    if (value.isIntegral())
        return value.isUInt64() ? std::to_string(value.asLargestUInt()) : std::to_string(value.asLargestInt());
    if (value.isNumeric())
        return value.asString();
    return {};
}

void CopyField(char (&field)[64], const std::string& text)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field));
}

} // namespace

// ---- run control -------------------------------------------------------------

int DeviceManager::StartRun()
{
    if (!m_loggedIn || m_running || !m_gvcp || !m_xml)
        return Code(TQ_VS_E_SDK_CALLORDER);
    const char* dev = m_devId.c_str();
    TQ_VS_INTVALUE payload {};
    int ret = m_gvcp->WriteRegister(gvcp::kRegStreamHostIp, m_streamIp);
    if (ret != 0) {
        SDK_LOG(kLogError, dev, "[StartRun]Set MessageChannel Destination Ip Failed, nRet[0x%x]", ret);
    } else if ((ret = m_gvcp->WriteRegister(gvcp::kRegStreamHostPort, m_streamPort)) != 0) {
        SDK_LOG(kLogError, dev, "[StartRun]Set MessageChannel Destination Port Failed, nRet[0x%x]", ret);
    } else if ((ret = m_xml->GetIntValue(kPayloadSizeNode, &payload)) != 0) {
        SDK_LOG(kLogError, dev, "[StartRun]Get PayloadSize Failed, nRet[0x%x]", ret);
    } else if ((ret = PrepareStream(m_imageNodeNum, static_cast<uint32_t>(payload.nCurValue))) != 0) {
        SDK_LOG(kLogError, dev, "[StartRun]Init Receive Buffer Failed, nRet[0x%x]", ret);
    } else if ((ret = StartStreamReceive()) != 0) {
        SDK_LOG(kLogError, dev, "[StartRun]Receive Module Start Failed, nRet[0x%x]", ret);
    } else {
        m_payloadSize = static_cast<uint32_t>(payload.nCurValue);
        ret = m_xml->SetIntValue(kParamsLockedNode, 1);
        if (ret == 0)
            ret = m_xml->SetCommandValue(kAcquisitionStart);
        if (ret != 0)
            SDK_LOG(kLogError, dev, "[StartRun]Set Start Failed, nRet[0x%x]", ret);
    }
    if (ret != 0) {
        m_xml->SetCommandValue(kAcquisitionStop);
        m_xml->SetIntValue(kParamsLockedNode, 0);
        m_gvcp->WriteRegister(gvcp::kRegStreamHostPort, 0);
        StopStreamReceive();
        return ret;
    }
    SDK_LOG(kLogInfo, dev, "[StartRun]Max Payload Size[%d]", static_cast<int>(m_payloadSize));
    m_running = true;
    return 0;
}

int DeviceManager::StopRun()
{
    if (!m_running)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (m_xml && m_gvcp) {
        const int stopped = m_xml->SetCommandValue(kAcquisitionStop);
        const int unlocked = m_xml->SetIntValue(kParamsLockedNode, 0);
        if (stopped == 0 && unlocked == 0)
            m_gvcp->WriteRegister(gvcp::kRegStreamHostPort, 0);
    }
    StopStreamGuarded();
    m_running = false;
    return 0;
}

void DeviceManager::StopStreamGuarded()
{
    m_stopGuard.SetStopping();
    {
        auto stream = m_stopGuard.LockStream();
        StopStreamReceive();
    }
    m_stopGuard.ClearStopping();
}

int DeviceManager::Pause(bool pause)
{
    if (!m_running)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (pause == m_paused)
        return 0;
    m_stopGuard.SetStopping();
    {
        auto stream = m_stopGuard.LockStream();
        PauseStream(pause);
        m_paused = pause;
    }
    m_stopGuard.ClearStopping();
    return 0;
}

int DeviceManager::SetImageNodeNum(uint32_t count)
{
    if (count < 1 || count > kMaxImageNodes)
        return Code(TQ_VS_E_SDK_PARAMETER);
    m_imageNodeNum = count;
    return 0;
}

// ---- device files of the session -------------------------------------------

int DeviceManager::QueryFileSize(const char* fileName, uint32_t& size)
{
    TQ_VS_FILE_ACCESS access {};
    access.pFileName = fileName;
    const int ret = m_xml->FileAccessRead(&access);
    size = access.nFileSize;
    return ret;
}

int DeviceManager::ReadDeviceFile(const char* fileName, uint8_t* buffer, uint32_t size, uint32_t& read)
{
    TQ_VS_FILE_ACCESS access {};
    access.pFileName = fileName;
    access.pBuffer = buffer;
    access.nBufferSize = size;
    access.nFileSize = size;
    const int ret = m_xml->FileAccessRead(&access);
    read = ret == 0 ? access.nTransferredLen : 0;
    return ret;
}

int DeviceManager::GetResultFormat(const char* name, void* buffer, uint32_t size, uint32_t* length)
{
    if (!name || !buffer || !length)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (!m_loggedIn || !m_xml)
        return Code(TQ_VS_E_SDK_CALLORDER);
    TQ_VS_ENUMVALUE savedSelector {};
    TQ_VS_STRINGVALUE savedName {};
    if (int ret = m_xml->GetEnumValue(kFileSelectorNode, &savedSelector); ret != 0)
        return ret;
    if (int ret = m_xml->GetStringValue(kFileAccessNameNode, &savedName); ret != 0)
        return ret;
    int ret = m_xml->SetEnumValueByString(kFileSelectorNode, kDisplayJsonFile);
    if (ret == 0)
        ret = m_xml->SetStringValue(kFileAccessNameNode, name);
    if (ret == 0) {
        uint32_t fileSize = 0;
        ret = QueryFileSize(kDisplayJsonFile, fileSize);
        *length = fileSize;
        if (ret == Code(TQ_VS_E_SDK_INPUT_BUFFER) && fileSize <= size) {
            uint32_t read = 0;
            ret = ReadDeviceFile(kDisplayJsonFile, static_cast<uint8_t*>(buffer), size, read);
        }
    }
    m_xml->SetEnumValue(kFileSelectorNode, savedSelector.nCurValue);
    m_xml->SetStringValue(kFileAccessNameNode, savedName.chCurValue);
    return ret;
}

int DeviceManager::GetModuleList(TQ_VS_ModuleList* list)
{
    if (!list)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (!m_loggedIn || !m_xml)
        return Code(TQ_VS_E_SDK_CALLORDER);
    uint32_t size = 0;
    int ret = QueryFileSize(kModuleListFile, size);
    if (ret != Code(TQ_VS_E_SDK_INPUT_BUFFER))
        return ret;
    if (size > kMaxModuleListFile)
        return Code(TQ_VS_E_NET_PACKET);
    try {
        if (m_moduleFile.size() < size)
            m_moduleFile.resize(size);
    } catch (const std::bad_alloc&) {
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    uint32_t read = 0;
    if (size > 0 && (ret = ReadDeviceFile(kModuleListFile, m_moduleFile.data(), size, read)) != 0)
        return ret;

    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    const char* text = reinterpret_cast<const char*>(m_moduleFile.data());
    if (read == 0 || !reader->parse(text, text + read, &root, nullptr) || !root.isObject())
        return Code(TQ_VS_E_SDK_FILE);
    const Json::Value& status = root["status"];
    if (!status.isString() || status.asString() != "Success")
        return Code(TQ_VS_E_NET_ERROR);
    const Json::Value& data = root["data"];
    if (!data.isArray())
        return Code(TQ_VS_E_SDK_FILE);
    if (data.size() > kMaxModules) {
        SDK_LOG(kLogError, m_devId.c_str(), "[GetModuleList]Module Number[%u] Exceeds [%u]", data.size(), kMaxModules);
        return Code(TQ_VS_E_NET_PACKET);
    }
    try {
        m_modules.assign(data.size(), TQ_VS_ModuleEntry {});
    } catch (const std::bad_alloc&) {
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    for (Json::ArrayIndex i = 0; i < data.size(); ++i) {
        const Json::Value& item = data[i];
        if (!item.isObject())
            continue;
        CopyField(m_modules[i].ModuleID, JsonText(item["ModuleID"]));
        CopyField(m_modules[i].ModuleName, JsonText(item["ModuleName"]));
        CopyField(m_modules[i].DisplayName, JsonText(item["DisplayName"]));
    }
    list->nModuleNum = static_cast<uint32_t>(m_modules.size());
    list->pModuleList = m_modules.empty() ? nullptr : m_modules.data();
    return 0;
}

// ---- password reset ------------------------------------------------------------

int DeviceManager::ResetPassword(const char* keyFilePath)
{
    if (!keyFilePath || !*keyFilePath)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (!m_gvcp || !m_gvcpSocket)
        return Code(TQ_VS_E_SDK_CALLORDER);
    const char* dev = m_devId.c_str();
    File file(std::fopen(keyFilePath, "rb"));
    if (!file) {
        SDK_LOG_HINT(kLogError, dev, "Please Check The File Name and The File Operate Permission\r\n",
                     "[ResetPassword] Open File Failed, FileNmae[%s], errno[%d]", keyFilePath, errno);
        return Code(TQ_VS_E_SDK_FILE);
    }
    long length = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        length = std::ftell(file.get());
    if (length <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        SDK_LOG_HINT(kLogError, dev, "Please Check The Key File\r\n",
                     "[ResetPassword] The Key File Length Is Zero, File Verify Failed");
        return Code(TQ_VS_E_SDK_FILE);
    }
    // A key file fills at most the key area; anything larger is no key file
    // and is neither read into memory nor sent.
    if (static_cast<unsigned long>(length) > gvcp::kPasswordKeyAreaSize) {
        SDK_LOG_HINT(kLogError, dev, "Please Check The Key File\r\n",
                     "[ResetPassword] The Key File Is Larger Than The Key Area, File Verify Failed");
        return Code(TQ_VS_E_SDK_FILE);
    }
    std::vector<uint8_t> key;
    try {
        key.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        SDK_LOG_HINT(kLogError, dev, "Please Check The Remainning Memory Space\r\n",
                     "[ResetPassword] Malloc FileBuffer Failed");
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    if (std::fread(key.data(), 1, key.size(), file.get()) != key.size()) {
        SDK_LOG_HINT(kLogError, dev, "Please Check The File End\r\n", "[ResetPassword] Check File EOF Error");
        return Code(TQ_VS_E_SDK_FILE);
    }
    uint32_t written = 0;
    return m_gvcp->WriteMemory(gvcp::kRegPasswordKeyArea, key.data(), static_cast<uint32_t>(key.size()), &written);
}

// ---- upgrade front ---------------------------------------------------------------

int DeviceManager::LocalUpgrade(const char* firmwarePath)
{
    if (!firmwarePath)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (std::strlen(firmwarePath) >= kMaxPathLength)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (!m_fileUpgrade)
        return StartUpgradeChannel(firmwarePath);
    if (m_fileUpgrading) {
        SDK_LOG(kLogError, m_devId.c_str(), "Upgrading fail [0x%x]", TQ_VS_E_NET_BUSY);
        return Code(TQ_VS_E_NET_BUSY);
    }
    File file(std::fopen(firmwarePath, "rb"));
    if (!file) {
        SDK_LOG(kLogError, m_devId.c_str(), "Open [%s] fail [0x%x]", firmwarePath, TQ_VS_E_SDK_RESOURCE);
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    if (!ReadWholeFile(file.get(), m_firmware, m_firmwareSize))
        return Code(TQ_VS_E_SDK_RESOURCE);
    m_upgradeThread.Join();
    m_fileUpgradeError = 0;
    m_fileUpgrading = true;
    // The file's progress still shows the last upgrade's whole file until the
    // thread's write begins: this one starts from 0 % before anyone reads it.
    if (m_xml)
        m_xml->ResetProgress();
    if (!m_upgradeThread.Start([this] { WriteFirmware(); }, ThreadPriority::Highest)) {
        m_fileUpgrading = false;
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    return 0;
}

void DeviceManager::WriteFirmware()
{
    int ret = Code(TQ_VS_E_SDK_CALLORDER);
    if (m_loggedIn && m_xml) {
        TQ_VS_FILE_ACCESS access {};
        access.pFileName = kUpgradeFile;
        access.pBuffer = m_firmware.data();
        access.nBufferSize = m_firmwareSize;
        access.nFileSize = m_firmwareSize;
        ret = m_xml->FileAccessWrite(&access);
        if (ret == 0)
            ret = StartUpgradeMonitor();
    }
    if (ret != 0)
        m_fileUpgradeError = ret;
    m_fileUpgrading = false;
}

int DeviceManager::GetUpgradeProgress(uint32_t* percent)
{
    if (!percent)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (!m_gvcp)
        return Code(TQ_VS_E_SDK_CALLORDER);
    if (!m_fileUpgrade)
        return UpgradeChannelProgress(*percent);
    if (int error = m_fileUpgradeError; error != 0)
        return error;
    if (!m_xml)
        return Code(TQ_VS_E_SDK_CALLORDER);
    int64_t done = 0, total = 0;
    int ret = m_xml->FileAccessProgress(done, total);
    if (ret != 0) {
        SDK_LOG(kLogError, m_devId.c_str(), "[GetUpgradeProgress] GetFileAccessProgress  Error %x", ret);
        return ret;
    }
    const uint32_t filePercent =
        (total > 0 && total == int64_t(m_firmwareSize)) ? static_cast<uint32_t>(done * 100 / total) : 0;
    // The device's own share comes from the upgrade channel once the file is written.
    uint32_t devicePercent = 0;
    if (!m_fileUpgrading && filePercent != 0)
        ret = UpgradeChannelProgress(devicePercent);
    *percent = filePercent * 50 / 100 + devicePercent;
    if (ret != 0)
        SDK_LOG(kLogError, m_devId.c_str(), "[GetUpgradeProgress] bUpgradeing %d FileUp %d Progress %d  Error %x",
                m_fileUpgrading ? 1 : 0, static_cast<int>(filePercent), static_cast<int>(devicePercent), ret);
    return ret;
}

} // namespace tqvs
