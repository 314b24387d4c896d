#include "device/CameraCore.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

#include <OxaLog.h>

#include "device/DeviceDescription.h"
#include "device/ZipWriter.h"
#include "net/Socket.h"
#include "protocol/Bootstrap.h"
#include "server/GvcpServer.h"

namespace camsim {

namespace {
constexpr const char* kLogModule = "camsim";
constexpr const char* kPasswordFile = "password.md5";

uint32_t roundUp4(uint32_t v) { return (v + 3u) & ~3u; }

// A locally administered MAC made from the serial, so that each camera of a
// test has its own.
uint64_t macFor(const std::string& serial)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : serial)
        h = (h ^ c) * 16777619u;
    return (uint64_t(0x02CA) << 32) | h;
}
} // namespace

CameraCore::CameraCore(CameraOptions options)
    : m_options(std::move(options)), m_privilege(m_options.userName, md5Hex(m_options.password))
{
    uint64_t mac = macFor(m_options.serial);
    m_macHigh = uint16_t(mac >> 32);
    m_macLow = uint32_t(mac);
    m_faults = m_options.faults;
}

CameraCore::~CameraCore() { stop(); }

bool CameraCore::prepareState(std::string* error)
{
    if (m_options.stateFolder.empty()) {
        m_tempState = std::make_unique<QTemporaryDir>();
        if (!m_tempState->isValid()) {
            if (error)
                *error = "cannot create a temporary state folder";
            return false;
        }
        m_stateFolder = m_tempState->path().toStdString();
    } else {
        m_stateFolder = m_options.stateFolder;
        if (!QDir().mkpath(QString::fromStdString(m_stateFolder))) {
            if (error)
                *error = "cannot create the state folder " + m_stateFolder;
            return false;
        }
    }
    // A password changed on the camera survives a restart with the same state.
    QFile stored(QDir(QString::fromStdString(m_stateFolder)).filePath(kPasswordFile));
    if (stored.open(QIODevice::ReadOnly)) {
        QByteArray digest = stored.readAll().trimmed();
        if (digest.size() == 32)
            m_privilege.setPasswordDigest(digest.toStdString());
    }
    return true;
}

bool CameraCore::start(std::string* error)
{
    if (m_running)
        return true;
    auto ip = net::parseIpv4(m_options.bindAddress);
    if (!ip || *ip == 0) {
        if (error)
            *error = "bind address is not an IPv4 host address: " + m_options.bindAddress;
        return false;
    }
    m_ip = *ip;
    if (!prepareState(error))
        return false;
    buildMemory();
    m_gvcp = std::make_unique<GvcpServer>(*this);
    if (!m_gvcp->start(m_ip, error)) {
        m_gvcp.reset();
        return false;
    }
    m_running = true;
    OXA_LOG_Format(oxalog::Info, kLogModule, "camera %s (%s) serving GVCP on %s:%u", m_options.serial.c_str(),
                   m_options.model.c_str(), m_options.bindAddress.c_str(), unsigned(m_options.gvcpPort));
    return true;
}

void CameraCore::stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_gvcp)
        m_gvcp->stop();
    m_gvcp.reset();
    OXA_LOG_Format(oxalog::Info, kLogModule, "camera %s stopped", m_options.serial.c_str());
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
}

void CameraCore::buildMemory()
{
    using A = DeviceMemory;
    // Bootstrap: identity read-only, IP configuration and user name writable.
    m_memory.addStorage(0x0000, reg::IpConfigCurrent, A::ReadOnly);
    m_memory.addStorage(reg::IpConfigCurrent, 4, A::ReadWrite);
    m_memory.addStorage(reg::IpConfigCurrent + 4, reg::UserDefinedName - reg::IpConfigCurrent - 4, A::ReadOnly);
    m_memory.addStorage(reg::UserDefinedName, 16, A::ReadWrite);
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

    writeIdentity();
    m_memory.pokeU32(reg::IpConfigCurrent, 0x00000005);
    m_memory.pokeU32(reg::NetworkInterfaceCount, 1);
    m_memory.pokeU32(reg::GvcpCapability, reg::CapabilityEvents | reg::CapabilityEventData
                         | reg::CapabilityPendingAck | reg::CapabilityWriteMem | reg::CapabilityConcatenation);
    m_memory.pokeU32(reg::HeartbeatTimeout, m_options.heartbeatTimeoutMs);
    m_memory.pokeU32(reg::TimestampFrequencyLow, 1000000000u);
    m_memory.pokeU32(reg::PendingTimeout, reg::DefaultPendingTimeoutMs);
    m_memory.pokeU32(reg::MessageChannelTransmissionTimeout, 300);
    m_memory.pokeU32(reg::MessageChannelRetryCount, 3);

    // The zipped description and the URL that points at it.
    DescriptionInfo info{m_options.model, m_options.manufacturer};
    std::string scratch = QDir(QString::fromStdString(m_stateFolder)).filePath(kDescriptionZipName).toStdString();
    std::vector<uint8_t> zip = zipSingleFile(scratch, kDescriptionFileName, deviceDescriptionXml(info));
    uint32_t zipSize = roundUp4(uint32_t(zip.size()));
    m_memory.addStorage(reg::DescriptionAddress, zipSize, A::ReadOnly);
    m_memory.poke(reg::DescriptionAddress, zip.data(), uint32_t(zip.size()));
    std::string url = descriptionUrl(reg::DescriptionAddress, uint32_t(zip.size()));
    m_memory.poke(reg::FirstUrl, url.data(), uint32_t(url.size()));
}

uint16_t CameraCore::privilegeRead(const Requester& who, uint32_t offset, uint8_t* out, uint32_t len)
{
    // Only the value reads back; the credentials never leave the camera.
    uint8_t block[reg::PrivilegeBlockSize] = {};
    wire::putU32(block, m_privilege.registerValue(who.ip));
    std::memcpy(out, block + offset, len);
    return gvcp::Success;
}

uint16_t CameraCore::privilegeWrite(const Requester& who, uint32_t offset, const uint8_t* in, uint32_t len)
{
    if (offset != 0 || len < 4)
        return gvcp::InvalidParameter;
    uint32_t value = wire::getU32(in);
    if (value == reg::PrivilegeFree) {
        if (m_privilege.release(who.ip)) {
            OXA_LOG_Format(oxalog::Info, kLogModule, "privilege released by %s", net::ipText(who.ip).c_str());
            privilegeLost();
            return gvcp::Success;
        }
        return m_privilege.held() ? uint16_t(gvcp::AccessDenied) : uint16_t(gvcp::Success);
    }
    if (len < reg::PrivilegeBlockSize)
        return gvcp::AccessDenied; // the privilege is only given for credentials
    std::string user = wire::fixedText(in + 4, reg::PrivilegeUserSize);
    std::string digest = wire::fixedText(in + 4 + reg::PrivilegeUserSize, reg::PrivilegeDigestSize);
    switch (m_privilege.request(who.ip, user, digest)) {
    case Privilege::Grant::Granted:
        OXA_LOG_Format(oxalog::Info, kLogModule, "privilege granted to %s", net::ipText(who.ip).c_str());
        return gvcp::Success;
    case Privilege::Grant::HeldByOther:
        OXA_LOG_Format(oxalog::Warn, kLogModule, "privilege refused to %s: held by another host",
                       net::ipText(who.ip).c_str());
        return gvcp::AccessDenied;
    case Privilege::Grant::WrongCredentials:
        break;
    }
    OXA_LOG_Format(oxalog::Warn, kLogModule, "privilege refused to %s: wrong user name or password",
                   net::ipText(who.ip).c_str());
    return gvcp::DeviceWrongPassword;
}

void CameraCore::privilegeLost()
{
    // The host that held the camera is gone: forget where events went.
    m_memory.pokeU32(reg::MessageChannelPort, 0);
    m_memory.pokeU32(reg::MessageChannelDestination, 0);
}

void CameraCore::heard(uint32_t hostIp) { m_privilege.touch(hostIp); }

void CameraCore::tick()
{
    if (m_privilege.expire(m_memory.peekU32(reg::HeartbeatTimeout))) {
        OXA_LOG_Format(oxalog::Warn, kLogModule, "heartbeat lapsed: privilege dropped");
        privilegeLost();
    }
}

uint16_t CameraCore::read(const Requester& who, uint32_t address, uint8_t* out, uint32_t len)
{
    return m_memory.read(who, address, out, len);
}

uint16_t CameraCore::write(const Requester& who, uint32_t address, const uint8_t* in, uint32_t len)
{
    bool privilegeRegister = address == reg::ControlChannelPrivilege;
    if (!privilegeRegister && address != reg::PasswordKeyArea) {
        uint32_t holder = m_privilege.holder();
        if (holder != 0 && holder != who.ip)
            return gvcp::AccessDenied;
        // Feature registers need a logged-in host; bootstrap ones do not.
        if (address >= reg::StreamHostPort && holder != who.ip)
            return gvcp::AccessDenied;
    }
    return m_memory.write(who, address, in, len);
}

uint32_t CameraCore::expectedWriteTime(uint32_t, uint32_t) const { return 0; }

gvcp::DeviceIdentity CameraCore::identity() const
{
    gvcp::DeviceIdentity id;
    id.macHigh = m_macHigh;
    id.macLow = m_macLow;
    id.ip = m_ip;
    id.subnetMask = m_mask;
    id.gateway = m_gateway;
    id.manufacturer = m_options.manufacturer;
    id.model = m_options.model;
    id.deviceVersion = m_options.deviceVersion;
    id.manufacturerInfo = "Simulated smart camera";
    id.serial = m_options.serial;
    auto name = m_memory.peek(reg::UserDefinedName, 16);
    id.userName = wire::fixedText(name.data(), 16);
    id.ipConfigCurrent = m_memory.peekU32(reg::IpConfigCurrent);
    return id;
}

bool CameraCore::forceIp(uint32_t ip, uint32_t mask, uint32_t gateway)
{
    if (ip != m_ip && !m_gvcp->rebind(ip))
        return false;
    m_ip = ip;
    m_mask = mask;
    m_gateway = gateway;
    m_memory.pokeU32(reg::CurrentIp, ip);
    m_memory.pokeU32(reg::CurrentSubnetMask, mask);
    m_memory.pokeU32(reg::CurrentGateway, gateway);
    return true;
}

FaultSwitches CameraCore::faults() const
{
    std::lock_guard<std::mutex> lock(m_faultMutex);
    return m_faults;
}

void CameraCore::setFaults(const FaultSwitches& f)
{
    std::lock_guard<std::mutex> lock(m_faultMutex);
    m_faults = f;
}

CameraStatus CameraCore::status() const
{
    CameraStatus s;
    s.privilegeHeld = m_privilege.held();
    s.privilegeHolderIp = m_privilege.holder();
    s.droppedDatagrams = m_dropped;
    return s;
}

bool CameraCore::sendEvent(const std::string&, bool, const std::string&) { return false; }

} // namespace camsim
