// The camera's address space: which register is storage, which one the
// device logic answers, and what writing a feature register sets off.
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

#include <OxaLog.h>

#include "SimLog.h"

#include "device/CameraCore.h"
#include "device/ModuleFunction.h"
#include "device/DeviceDescription.h"
#include "device/FileAccess.h"
#include "device/FileStore.h"
#include "device/FrameSource.h"
#include "device/OperationLog.h"
#include "device/ZipWriter.h"
#include "net/Socket.h"
#include "protocol/Bootstrap.h"

namespace camsim {

namespace {

uint32_t roundUp4(uint32_t v) { return (v + 3u) & ~3u; }

bool isMd5Text(const std::string& s)
{
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}
} // namespace

void CameraCore::note(int type, const std::string& text)
{
    if (auto* log = m_services ? m_services->find<OperationLog>() : nullptr)
        log->record(OperationLog::Type(type), text);
}

void CameraCore::writeIdentity()
{
    auto text = [&](uint32_t address, const std::string& s, uint32_t field) {
        std::vector<uint8_t> b(field, 0);
        std::memcpy(b.data(), s.data(), std::min<size_t>(s.size(), field));
        m_memory.poke(address, b.data(), field);
    };
    m_memory.pokeU32(reg::Version, 0x00020000);
    m_memory.pokeU32(reg::DeviceMode, 0x80000001);
    m_memory.pokeU32(reg::MacHigh, m_macHigh);
    m_memory.pokeU32(reg::MacLow, m_macLow);
    m_memory.pokeU32(reg::IpConfigOptions, 0x80000007);
    m_memory.pokeU32(reg::CurrentIp, m_ip);
    m_memory.pokeU32(reg::CurrentSubnetMask, m_mask);
    m_memory.pokeU32(reg::CurrentGateway, m_gateway);
    text(reg::ManufacturerName, m_options.manufacturer, 32);
    text(reg::ModelName, m_options.model, 32);
    text(reg::DeviceVersion, m_options.deviceVersion, 32);
    text(reg::ManufacturerInfo, "Simulated smart camera", 48);
    text(reg::SerialNumber, m_options.serial, 16);
    std::lock_guard<std::mutex> lock(m_networkMutex);
    text(reg::UserDefinedName, m_network.userId, reg::UserDefinedNameSize);
}

void CameraCore::buildMemory()
{
    using A = DeviceMemory;
    // Bootstrap: identity read-only, IP configuration and user name writable.
    m_memory.addStorage(0x0000, reg::IpConfigCurrent, A::ReadOnly);
    m_memory.addHooked(
        reg::IpConfigCurrent, 4,
        [this](const Requester&, uint32_t, uint8_t* out, uint32_t) {
            wire::putU32(out, m_ipConfig);
            return uint16_t(gvcp::Success);
        },
        [this](const Requester&, uint32_t, const uint8_t* in, uint32_t len) {
            return len == 4 ? ipConfigWrite(wire::getU32(in)) : uint16_t(gvcp::InvalidParameter);
        });
    m_memory.addStorage(reg::IpConfigCurrent + 4, reg::UserDefinedName - reg::IpConfigCurrent - 4, A::ReadOnly);
    m_memory.addStorage(reg::UserDefinedName, reg::UserDefinedNameSize, A::ReadWrite,
                        [this](const Requester&, uint32_t, const uint8_t*, uint32_t) {
                            auto name = m_memory.peek(reg::UserDefinedName, reg::UserDefinedNameSize);
                            const std::string userId = wire::fixedText(name.data(), name.size());
                            keepNetwork([&](NetworkSettings& n) { n.userId = userId; });
                            return uint16_t(gvcp::Success);
                        });
    m_memory.addStorage(reg::FirstUrl, reg::UrlSize, A::ReadOnly);
    m_memory.addStorage(reg::SecondUrl, reg::UrlSize, A::ReadOnly);
    m_memory.addStorage(reg::NetworkInterfaceCount, 4, A::ReadOnly);
    m_memory.addStorage(0x0900, reg::HeartbeatTimeout - 0x0900, A::ReadOnly);
    m_memory.addStorage(reg::HeartbeatTimeout, 4, A::ReadWrite);
    m_memory.addStorage(reg::TimestampFrequencyHigh, reg::PendingTimeout - reg::TimestampFrequencyHigh, A::ReadOnly);
    m_memory.addStorage(reg::PendingTimeout, 4, A::ReadWrite);
    m_memory.addHooked(
        reg::ControlChannelPrivilege, reg::PrivilegeBlockSize,
        [this](const Requester& w, uint32_t o, uint8_t* out, uint32_t l) { return privilegeRead(w, o, out, l); },
        [this](const Requester& w, uint32_t o, const uint8_t* in, uint32_t l) { return privilegeWrite(w, o, in, l); });
    m_memory.addStorage(reg::MessageChannelPort, reg::MessageChannelRetryCount + 4 - reg::MessageChannelPort);
    m_memory.addHooked(reg::PasswordKeyArea, reg::PasswordKeyAreaSize, {},
                       [this](const Requester&, uint32_t o, const uint8_t* in, uint32_t l) {
                           return resetKeyWrite(o, in, l);
                       });

    writeIdentity();
    m_memory.pokeU32(reg::NetworkInterfaceCount, 1);
    m_memory.pokeU32(reg::GvcpCapability, reg::CapabilityEvents | reg::CapabilityEventData
                         | reg::CapabilityPendingAck | reg::CapabilityWriteMem | reg::CapabilityConcatenation);
    m_memory.pokeU32(reg::HeartbeatTimeout, m_options.heartbeatTimeoutMs);
    m_memory.pokeU32(reg::TimestampFrequencyLow, 1000000000u);
    m_memory.pokeU32(reg::PendingTimeout, reg::DefaultPendingTimeoutMs);
    m_memory.pokeU32(reg::MessageChannelTransmissionTimeout, 300);
    m_memory.pokeU32(reg::MessageChannelRetryCount, 3);

    makeFunctions();
    mapFeatures();

    // The zipped description and the URL that points at it.
    DescriptionInfo info{m_options.model, m_options.manufacturer, m_options.secondGvcpPort != 0};
    std::string scratch = QDir(QString::fromStdString(m_stateFolder)).filePath(kDescriptionZipName).toStdString();
    std::vector<uint8_t> zip =
        zipSingleFile(scratch, kDescriptionFileName, deviceDescriptionXml(info, m_functions));
    uint32_t zipSize = roundUp4(uint32_t(zip.size()));
    m_memory.addStorage(reg::DescriptionAddress, zipSize, A::ReadOnly);
    m_memory.poke(reg::DescriptionAddress, zip.data(), uint32_t(zip.size()));
    std::string url = descriptionUrl(reg::DescriptionAddress, uint32_t(zip.size()));
    m_memory.poke(reg::FirstUrl, url.data(), uint32_t(url.size()));
}

void CameraCore::makeFunctions()
{
    m_services = std::make_unique<DeviceServices>(DeviceServices{
        *m_files, m_stateFolder, m_scheme, *m_images,
        [this](const std::string& name, bool extended, const std::string& data) {
            return sendEvent(name, extended, data);
        },
        [this](const std::string& name) { sendEventLater(name); },
        [this] {
            auto name = m_memory.peek(reg::FileAccessName, reg::FileAccessNameSize);
            return wire::fixedText(name.data(), name.size());
        },
        &m_functions, &m_options, [this] { return faults(); },
        [this](const std::string& digest) { return m_privilege.checkPassword(digest); },
        [this] { restoreFactoryPassword(); },
        [this] { releasePrivilege(); }, [this] { return m_privilege.session(); },
        [this] { return takeSchemeOperationFailure(); }, m_links.get()});
    m_functions = makeDeviceFunctions(*m_services);
    for (const auto& f : m_functions)
        if (auto* frames = dynamic_cast<FrameSource*>(f.get()))
            m_frames = frames;
    m_memory.setJournal([this](const std::string& feature, const std::string& value) {
        const auto* modules = m_services->find<ModuleFunction>();
        WriteJournalEntry entry{feature, value, modules ? modules->currentModule() : -1,
                                std::chrono::steady_clock::now()};
        std::lock_guard<std::mutex> lock(m_journalMutex);
        m_journal.push_back(std::move(entry));
    });
    if (m_frames)
        m_frames->setMinimumResultItems(m_options.resultItems);
}

void CameraCore::mapFeatures()
{
    using A = DeviceMemory;
    auto onWrite = [this](uint32_t base) {
        return [this, base](const Requester& who, uint32_t offset, const uint8_t* in, uint32_t len) -> uint16_t {
            return len == 4 && offset == 0 ? featureWrite(who, base, wire::getU32(in)) : uint16_t(gvcp::Success);
        };
    };
    m_memory.addStorage(reg::StreamHostPort, 4, A::ReadWrite, onWrite(reg::StreamHostPort));
    m_memory.addStorage(reg::StreamHostIp, 4, A::ReadWrite);
    m_memory.addStorage(reg::AcquisitionStart, 4, A::WriteOnly, onWrite(reg::AcquisitionStart));
    m_memory.addStorage(reg::AcquisitionStop, 4, A::WriteOnly, onWrite(reg::AcquisitionStop));
    m_memory.addStorage(reg::TLParamsLocked, 4, A::ReadWrite);
    m_memory.addStorage(reg::PayloadSize, 4, A::ReadOnly);
    m_memory.addStorage(reg::AcquisitionFrameRate, 4, A::ReadWrite);
    m_memory.addStorage(reg::FileChannelPort, 4, A::ReadOnly);
    m_memory.addStorage(reg::EventSelector, 4, A::ReadWrite);
    m_memory.addStorage(reg::EventNotification, 4, A::ReadWrite);
    m_memory.addStorage(reg::FileSelector, 4, A::ReadWrite);
    m_memory.addStorage(reg::ChunkModeActive, 4, A::ReadWrite);
    m_memory.addStorage(reg::ChunkSelector, 4, A::ReadWrite);
    m_memory.addStorage(reg::ChunkEnable, 4, A::ReadWrite);
    m_memory.addStorage(reg::DeviceReset, 4, A::WriteOnly, onWrite(reg::DeviceReset));
    m_memory.addStorage(reg::FileAccessName, reg::FileAccessNameSize, A::ReadWrite);
    m_memory.addStorage(reg::PasswordOld, 3 * reg::PasswordFieldSize, A::WriteOnly);
    m_memory.addStorage(reg::PasswordCommand, 4, A::WriteOnly, onWrite(reg::PasswordCommand));

    float rate = float(m_options.frameRate);
    uint32_t rateBits;
    std::memcpy(&rateBits, &rate, sizeof rateBits);
    m_memory.pokeU32(reg::AcquisitionFrameRate, rateBits);
    m_memory.pokeU32(reg::PayloadSize, m_frames ? m_frames->payloadSize() : 0);
    m_memory.pokeU32(reg::FileChannelPort, m_fileChannelPort);
    m_memory.pokeU32(reg::EventSelector, eventKinds().front().id);
    m_memory.pokeU32(reg::EventNotification, 1);
    m_memory.pokeU32(reg::ChunkModeActive, 1);
    m_memory.pokeU32(reg::ChunkEnable, 1);

    m_fileAccess = std::make_unique<FileAccess>(
        *m_files, m_services->accessName,
        [this](const std::string& name, const std::string&, const std::vector<uint8_t>& bytes) {
            if (name == kUpgradeFile)
                firmwareStored(bytes);
        },
        &m_functions, m_options.deviceFilesInMemory);
    m_fileAccess->map(m_memory);
    for (const auto& f : m_functions)
        f->map(m_memory);
}

uint16_t CameraCore::featureWrite(const Requester& who, uint32_t address, uint32_t value)
{
    switch (address) {
    case reg::AcquisitionStart:
        return value ? startAcquisition(who) : uint16_t(gvcp::Success);
    case reg::AcquisitionStop:
        if (value)
            stopAcquisition();
        return gvcp::Success;
    case reg::StreamHostPort:
        // The host takes its server down: no more frames for it.
        if (value == 0)
            stopAcquisition();
        return gvcp::Success;
    case reg::DeviceReset:
        if (value) {
            OXA_LOG_Format(oxalog::Info, kLogModule, "device reset by %s", net::ipText(who.ip).c_str());
            m_privilege.release(who);
            privilegeLost();
        }
        return gvcp::Success;
    case reg::PasswordCommand:
        return value ? changePassword() : uint16_t(gvcp::Success);
    default:
        return gvcp::Success;
    }
}

uint16_t CameraCore::ipConfigWrite(uint32_t value)
{
    if (!ipConfigValid(value))
        return gvcp::InvalidParameter;
    m_ipConfig = value;
    keepNetwork([value](NetworkSettings& n) { n.ipConfig = value; });
    OXA_LOG_Format(oxalog::Info, kLogModule, "IP configuration now 0x%x", value);
    return gvcp::Success;
}

uint16_t CameraCore::changePassword()
{
    auto fields = m_memory.peek(reg::PasswordOld, 3 * reg::PasswordFieldSize);
    std::string oldDigest = wire::fixedText(fields.data(), reg::PasswordFieldSize);
    std::string newDigest = wire::fixedText(fields.data() + reg::PasswordFieldSize, reg::PasswordFieldSize);
    std::string confirm = wire::fixedText(fields.data() + 2 * reg::PasswordFieldSize, reg::PasswordFieldSize);
    // The fields held secrets: clear them whatever the outcome.
    std::vector<uint8_t> zeros(fields.size(), 0);
    m_memory.poke(reg::PasswordOld, zeros.data(), uint32_t(zeros.size()));
    if (!m_privilege.checkPassword(oldDigest))
        return gvcp::DeviceWrongPassword;
    if (!sameSecret(newDigest, confirm))
        return gvcp::DevicePasswordMismatch;
    if (!isMd5Text(newDigest))
        return gvcp::InvalidParameter;
    m_privilege.setPasswordDigest(newDigest);
    QFile f(QDir(QString::fromStdString(m_stateFolder)).filePath(kPasswordFile));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QByteArray::fromStdString(newDigest));
    }
    OXA_LOG_Format(oxalog::Info, kLogModule, "password changed");
    note(OperationLog::Info, "Password changed");
    return gvcp::Success;
}

uint16_t CameraCore::resetKeyWrite(uint32_t offset, const uint8_t* in, uint32_t len)
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    m_keyBytes += len;
    // A key file comes in pieces from its start; a write at 0 begins a new one.
    if (offset == 0)
        m_keyReceived.clear();
    if (offset != m_keyReceived.size())
        return gvcp::InvalidParameter;
    m_keyReceived.insert(m_keyReceived.end(), in, in + len);
    std::string received(m_keyReceived.begin(), m_keyReceived.end());
    while (!received.empty() && (received.back() == '\n' || received.back() == '\r' || received.back() == '\0'))
        received.pop_back();
    // Refused as soon as the bytes can no longer become the key; a true
    // start of it waits for the rest.
    const bool startOfKey = received.size() <= m_resetKey.size() &&
                            sameSecret(received, m_resetKey.substr(0, received.size()));
    if (!startOfKey) {
        m_keyReceived.clear();
        OXA_LOG_Format(oxalog::Warn, kLogModule, "reset key file refused");
        return gvcp::DeviceWrongKey;
    }
    if (received.size() == m_resetKey.size()) {
        m_keyReceived.clear();
        restoreFactoryPassword();
        OXA_LOG_Format(oxalog::Info, kLogModule, "password reset by key file");
    }
    return gvcp::Success;
}

void CameraCore::restoreFactoryPassword()
{
    m_privilege.setPasswordDigest(md5Hex(m_options.password));
    QFile::remove(QDir(QString::fromStdString(m_stateFolder)).filePath(kPasswordFile));
}

uint16_t CameraCore::privilegeRead(const Requester& who, uint32_t offset, uint8_t* out, uint32_t len)
{
    // Only the value reads back; the credentials never leave the camera.
    uint8_t block[reg::PrivilegeBlockSize] = {};
    wire::putU32(block, m_privilege.registerValue(who));
    std::memcpy(out, block + offset, len);
    return gvcp::Success;
}

uint16_t CameraCore::privilegeWrite(const Requester& who, uint32_t offset, const uint8_t* in, uint32_t len)
{
    if (offset != 0 || len < 4)
        return gvcp::InvalidParameter;
    uint32_t value = wire::getU32(in);
    if (value == reg::PrivilegeFree) {
        if (m_privilege.release(who)) {
            OXA_LOG_Format(oxalog::Info, kLogModule, "privilege released by %s:%u", net::ipText(who.ip).c_str(),
                           unsigned(who.port));
            note(OperationLog::Info, "Logout of " + net::ipText(who.ip));
            privilegeLost();
            return gvcp::Success;
        }
        return m_privilege.held() ? uint16_t(gvcp::AccessDenied) : uint16_t(gvcp::Success);
    }
    if (len < reg::PrivilegeBlockSize)
        return gvcp::AccessDenied; // the privilege is only given for credentials
    std::string user = wire::fixedText(in + 4, reg::PrivilegeUserSize);
    std::string digest = wire::fixedText(in + 4 + reg::PrivilegeUserSize, reg::PrivilegeDigestSize);
    switch (m_privilege.request(who, user, digest)) {
    case Privilege::Grant::Granted:
        OXA_LOG_Format(oxalog::Info, kLogModule, "privilege granted to %s:%u", net::ipText(who.ip).c_str(),
                       unsigned(who.port));
        note(OperationLog::Info, "Login from " + net::ipText(who.ip));
        return gvcp::Success;
    case Privilege::Grant::HeldByOther:
        OXA_LOG_Format(oxalog::Warn, kLogModule, "privilege refused to %s:%u: held by another application",
                       net::ipText(who.ip).c_str(), unsigned(who.port));
        return gvcp::AccessDenied;
    case Privilege::Grant::WrongCredentials:
        break;
    }
    OXA_LOG_Format(oxalog::Warn, kLogModule, "privilege refused to %s: wrong user name or password",
                   net::ipText(who.ip).c_str());
    note(OperationLog::Warning, "Login refused from " + net::ipText(who.ip));
    return gvcp::DeviceLoginRefused;
}

} // namespace camsim
