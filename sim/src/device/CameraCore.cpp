#include "device/CameraCore.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <utility>

#include <OxaLog.h>

#include "SimLog.h"

#include "device/DeviceDescription.h"
#include "device/FileAccess.h"
#include "device/FileStore.h"
#include "device/ImageSource.h"
#include "device/RunFunction.h"
#include "device/FrameSource.h"
#include "net/Socket.h"
#include "output/CommunicationLinks.h"
#include "protocol/Bootstrap.h"
#include "server/FileChannelServer.h"
#include "server/GvcpServer.h"
#include "server/StreamSender.h"
#include "server/UpgradeServer.h"

namespace camsim {

namespace {
constexpr const char* kResetKeyFile = "reset.key";

// A locally administered MAC made from the serial, so that each camera of a
// test has its own.
uint64_t macFor(const std::string& serial)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : serial)
        h = (h ^ c) * 16777619u;
    return (uint64_t(0x02CA) << 32) | h;
}

QString statePath(const std::string& folder, const char* name)
{
    return QDir(QString::fromStdString(folder)).filePath(name);
}

// Secrets of the camera live in files only its user may read.
bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(bytes) == bytes.size();
}
} // namespace

CameraCore::CameraCore(CameraOptions options)
    : m_options(std::move(options)), m_privilege(m_options.userName, md5Hex(m_options.password))
{
    uint64_t mac = macFor(m_options.serial);
    m_macHigh = uint16_t(mac >> 32);
    m_macLow = uint32_t(mac);
    m_faults = m_options.faults;
    m_anyFault = anyOn(m_faults);
}

CameraCore::~CameraCore()
{
    stop();
    // Functions go in the reverse order of their making, as members do: a
    // long operation's worker in a later one reports through the scheme
    // function's progress until its own destructor has stopped it.
    while (!m_functions.empty())
        m_functions.pop_back();
}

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
    QFile stored(statePath(m_stateFolder, kPasswordFile));
    if (stored.open(QIODevice::ReadOnly)) {
        QByteArray digest = stored.readAll().trimmed();
        if (digest.size() == 32)
            m_privilege.setPasswordDigest(digest.toStdString());
    }
    // Each camera has its own random reset key, made once.
    QFile key(statePath(m_stateFolder, kResetKeyFile));
    if (key.open(QIODevice::ReadOnly)) {
        m_resetKey = key.readAll().trimmed().toStdString();
    }
    if (m_resetKey.size() < 32) {
        QByteArray random(32, 0);
        QRandomGenerator::system()->generate(random.begin(), random.end());
        m_resetKey = "CAMSIM-RESET-" + m_options.serial + "-" + random.toHex().toStdString();
        if (!writePrivateFile(statePath(m_stateFolder, kResetKeyFile), QByteArray::fromStdString(m_resetKey))) {
            if (error)
                *error = "cannot write the reset key in " + m_stateFolder;
            return false;
        }
    }
    m_files = std::make_unique<FileStore>(QDir(QString::fromStdString(m_stateFolder)).filePath("files").toStdString(),
                                          [this] { waitWhileFileStoresHeld(); });
    m_files->seedDefaults();
    return true;
}

bool CameraCore::ipConfigValid(uint32_t value)
{
    // Link-local is always on; persistent IP and DHCP may be added.
    return (value & ~reg::IpConfigMask) == 0 && (value & reg::IpConfigLinkLocal);
}

void CameraCore::restoreNetwork()
{
    std::lock_guard<std::mutex> lock(m_networkMutex);
    m_network = NetworkSettings::load(m_stateFolder);
    if (m_network.ip != 0 && m_options.bindAddressForced) {
        OXA_LOG_Format(oxalog::Info, kLogModule, "kept address %s set aside: starting on %s as asked",
                       net::ipText(m_network.ip).c_str(), m_options.bindAddress.c_str());
    } else if (m_network.ip != 0) {
        net::UdpSocket probe;
        if (probe.bind(m_network.ip, 0, false, nullptr)) {
            m_ip = m_network.ip;
            m_mask = m_network.mask;
            m_gateway = m_network.gateway;
        } else {
            OXA_LOG_Format(oxalog::Warn, kLogModule, "kept address %s cannot be bound here: starting on %s",
                           net::ipText(m_network.ip).c_str(), m_options.bindAddress.c_str());
        }
    }
    if (m_network.ipConfig && ipConfigValid(*m_network.ipConfig))
        m_ipConfig = *m_network.ipConfig;
}

void CameraCore::keepNetwork(const std::function<void(NetworkSettings&)>& change)
{
    std::lock_guard<std::mutex> lock(m_networkMutex);
    change(m_network);
    if (!m_network.save(m_stateFolder))
        OXA_LOG_Format(oxalog::Warn, kLogModule, "cannot keep the network settings in %s", m_stateFolder.c_str());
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
    restoreNetwork();
    m_images = std::make_unique<ImageSource>(m_options.imageFolder, m_options.jpegBytes,
                                             QSize(int(m_options.imageWidth), int(m_options.imageHeight)));
    m_eventQueue = std::make_unique<TaskQueue>();
    if (!m_links)
        m_links = std::make_unique<CommunicationLinks>(m_scheme, [this] { return m_ip.load(); }, m_stateFolder);
    if (!startServers(error)) {
        stop();
        return false;
    }
    m_running = true;
    m_links->start();
    OXA_LOG_Format(oxalog::Info, kLogModule,
                   "camera %s (%s) on %s: GVCP %u, second channel %u, device files %u, upgrade %u, %zu images",
                   m_options.serial.c_str(), m_options.model.c_str(), net::ipText(m_ip).c_str(),
                   unsigned(m_options.gvcpPort), unsigned(m_options.secondGvcpPort), unsigned(m_fileChannelPort),
                   unsigned(m_options.upgradePort), m_images->size());
    return true;
}

bool CameraCore::startServers(std::string* error)
{
    m_fileChannel = std::make_unique<FileChannelServer>(*this);
    if (!m_fileChannel->start(m_ip, m_options.fileChannelPort, error))
        return false;
    m_fileChannelPort = m_fileChannel->port();
    buildMemory();
    if (m_frames) {
        using Resend = StreamSender::Resend;
        const Resend resend = !m_options.resendFirstFrame  ? Resend::Off
                              : m_options.varyResentMeasures ? Resend::WithNewMeasures
                                                             : Resend::SameFrame;
        m_stream = std::make_unique<StreamSender>(*m_frames, [this] { return faults(); }, resend);
    }
    m_upgrade = std::make_unique<UpgradeServer>(
        m_installer,
        [this](uint32_t host) {
            uint32_t holder = m_privilege.holderIp();
            return holder == 0 || holder == host;
        },
        [this] { return faults().silent; });
    if (!m_upgrade->start(m_ip, m_options.upgradePort, error))
        return false;
    m_gvcp = std::make_unique<GvcpServer>(*this);
    return m_gvcp->start(m_ip, error);
}

void CameraCore::stop()
{
    bool wasRunning = m_running.exchange(false);
    if (m_gvcp)
        m_gvcp->stop();
    // Every frame the stream was making ends before the functions go.
    if (m_stream)
        m_stream->close();
    if (m_fileChannel)
        m_fileChannel->stop();
    if (m_upgrade)
        m_upgrade->stop();
    m_eventQueue.reset();
    m_gvcp.reset();
    m_fileChannel.reset();
    m_upgrade.reset();
    // A stopped camera has everything it answered for in its state folder.
    if (m_files) {
        {
            std::lock_guard<std::mutex> lock(m_faultMutex);
            m_faults.holdFileStores = false;
            m_anyFault.store(anyOn(m_faults), std::memory_order_release);
        }
        m_faultsChanged.notify_all();
        m_files->settle();
    }
    if (m_links)
        m_links->stop();
    if (wasRunning)
        OXA_LOG_Format(oxalog::Info, kLogModule, "camera %s stopped", m_options.serial.c_str());
}

void CameraCore::privilegeLost()
{
    stopAcquisition();
    for (const auto& f : m_functions)
        f->privilegeLost();
    m_memory.pokeU32(reg::StreamHostPort, 0);
    m_memory.pokeU32(reg::MessageChannelPort, 0);
    m_memory.pokeU32(reg::MessageChannelDestination, 0);
    if (m_fileChannel)
        m_fileChannel->dropConnections();
}

void CameraCore::heard(const Requester& who) { m_privilege.touch(who); }

uint64_t CameraCore::sessionFor(const Requester& who) const { return m_privilege.sessionFor(who); }

bool CameraCore::releasePrivilege()
{
    if (!m_privilege.revoke())
        return false;
    OXA_LOG_Format(oxalog::Info, kLogModule, "privilege taken back from its holder");
    privilegeLost();
    return true;
}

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

bool CameraCore::mayWrite(const Requester& who, uint32_t address) const
{
    bool privilegeRegister = address == reg::ControlChannelPrivilege;
    bool keyArea = address >= reg::PasswordKeyArea && address < reg::PasswordKeyArea + reg::PasswordKeyAreaSize;
    if (privilegeRegister || keyArea)
        return true;
    const bool mine = m_privilege.owns(who);
    if (!mine && m_privilege.held())
        return false;
    // Feature registers need a logged-in application; bootstrap ones do not.
    return address < reg::StreamHostPort || mine;
}

uint16_t CameraCore::write(const Requester& who, uint32_t address, const uint8_t* in, uint32_t len)
{
    if (!mayWrite(who, address))
        return gvcp::AccessDenied;
    return m_memory.write(who, address, in, len);
}

std::shared_ptr<const uint8_t> CameraCore::readSource(uint32_t address, uint32_t len)
{
    return m_memory.readSource(address, len);
}

std::shared_ptr<uint8_t> CameraCore::writeTarget(const Requester& who, uint32_t address, uint32_t len)
{
    return mayWrite(who, address) ? m_memory.writeTarget(address, len) : nullptr;
}

uint32_t CameraCore::expectedWriteTime(uint32_t address, const uint8_t* in, uint32_t len) const
{
    // Starting the acquisition and resetting take a while on the camera.
    if (address == reg::AcquisitionStart || address == reg::DeviceReset)
        return 300;
    uint32_t longest = m_fileAccess ? m_fileAccess->expectedWriteTime(address, in, len) : 0;
    // The file blocks and window are the file access's alone (asked per piece).
    if (m_fileAccess && m_fileAccess->owns(address))
        return longest;
    for (const auto& f : m_functions)
        longest = std::max(longest, f->expectedWriteTime(address));
    return longest;
}

void CameraCore::answered()
{
    if (m_fileAccess)
        m_fileAccess->logStored();
}

uint16_t CameraCore::startAcquisition(const Requester& who)
{
    uint32_t port = m_memory.peekU32(reg::StreamHostPort);
    uint32_t host = m_memory.peekU32(reg::StreamHostIp);
    if (port == 0 || port > 0xFFFF || host == 0)
        return gvcp::InvalidParameter;
    if (!m_stream)
        return gvcp::NotImplemented;
    // Started again on the open stream: the scheme runs once more on it.
    if (m_stream->sendingTo({host, uint16_t(port)})) {
        OXA_LOG_Format(oxalog::Info, kLogModule, "acquisition start again for %s on the open stream",
                       net::ipText(who.ip).c_str());
        m_frames->acquisitionStarted();
        return gvcp::Success;
    }
    startStream(who, host, port);
    return gvcp::Success;
}

bool CameraCore::resumeAcquisition(const Requester& who)
{
    uint32_t port = m_memory.peekU32(reg::StreamHostPort);
    uint32_t host = m_memory.peekU32(reg::StreamHostIp);
    if (port == 0 || port > 0xFFFF || host == 0 || !m_stream)
        return false;
    if (!m_stream->sendingTo({host, uint16_t(port)}))
        startStream(who, host, port);
    return true;
}

void CameraCore::startStream(const Requester& who, uint32_t host, uint32_t port)
{
    double rate = m_options.frameRate;
    uint32_t rateBits = m_memory.peekU32(reg::AcquisitionFrameRate);
    float stored;
    std::memcpy(&stored, &rateBits, sizeof stored);
    if (stored > 0.0f && stored <= 1000.0f)
        rate = stored;
    OXA_LOG_Format(oxalog::Info, kLogModule, "acquisition start for %s: streaming to %s:%u at %.1f fps",
                   net::ipText(who.ip).c_str(), net::ipText(host).c_str(), port, rate);
    m_stream->stop();
    m_frames->acquisitionStarted();
    m_stream->start(m_ip, {host, uint16_t(port)}, rate);
    sendEventLater("AcquisitionStart");
}

void CameraCore::stopAcquisition()
{
    if (m_frames)
        m_frames->acquisitionStopped();
    if (m_stream && m_stream->stop()) {
        OXA_LOG_Format(oxalog::Info, kLogModule, "acquisition stopped after %llu frames",
                       static_cast<unsigned long long>(m_stream->framesSent()));
        sendEventLater("AcquisitionEnd");
    }
}

bool CameraCore::sendEvent(const std::string& name, bool extended, const std::string& data)
{
    const EventKind* kind = nullptr;
    for (const auto& k : eventKinds())
        if (name == k.name)
            kind = &k;
    uint32_t port = m_memory.peekU32(reg::MessageChannelPort);
    uint32_t host = m_memory.peekU32(reg::MessageChannelDestination);
    if (!kind || port == 0 || port > 0xFFFF || host == 0)
        return false;
    gvcp::event::Item item;
    item.eventId = kind->id;
    item.blockId = m_stream ? m_stream->framesSent() : 0;
    item.timestamp = uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count());
    uint32_t timeout = std::clamp<uint32_t>(m_memory.peekU32(reg::MessageChannelTransmissionTimeout), 10, 5000);
    uint32_t retries = std::min<uint32_t>(m_memory.peekU32(reg::MessageChannelRetryCount), 10);
    return m_events.send(m_ip, {host, uint16_t(port)}, item, extended, wire::Bytes(data.begin(), data.end()),
                         timeout, retries);
}

void CameraCore::sendEventLater(const std::string& name)
{
    if (m_memory.peekU32(reg::MessageChannelPort) == 0)
        return;
    if (m_eventQueue)
        m_eventQueue->post([this, name] { sendEvent(name, false, {}); });
}

std::vector<WriteJournalEntry> CameraCore::writeJournal() const
{
    std::lock_guard<std::mutex> lock(m_journalMutex);
    return m_journal;
}

void CameraCore::clearWriteJournal()
{
    std::lock_guard<std::mutex> lock(m_journalMutex);
    m_journal.clear();
}

std::vector<SentOutput> CameraCore::sentOutputs() const
{
    const RunFunction* run = m_services ? m_services->find<RunFunction>() : nullptr;
    return run ? run->sentOutputs() : std::vector<SentOutput>();
}

std::vector<OutputLink> CameraCore::outputLinks() const
{
    return m_links ? m_links->links() : std::vector<OutputLink>();
}

bool CameraCore::loadScheme(const std::string& schemeJson, std::string* error)
{
    Json::Value doc;
    std::string parseError;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    if (!reader->parse(schemeJson.data(), schemeJson.data() + schemeJson.size(), &doc, &parseError)) {
        if (error)
            *error = "scheme is not JSON: " + parseError;
        return false;
    }
    return m_scheme.fromJson(doc, error);
}

void CameraCore::firmwareStored(const std::vector<uint8_t>& image) { m_installer.install(image); }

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
    id.ipConfigCurrent = m_ipConfig;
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
    keepNetwork([&](NetworkSettings& n) {
        n.ip = ip;
        n.mask = mask;
        n.gateway = gateway;
    });
    if (m_links)
        m_links->refresh(); // the endpoints move with the camera
    return true;
}

bool CameraCore::anyOn(const FaultSwitches& f)
{
    // A switch added to FaultSwitches must be asked here, or it goes unseen.
    static_assert(sizeof(FaultSwitches) == 24, "every switch of FaultSwitches counts in anyOn()");
    return f.dropShare > 0.0 || f.silent || f.endlessPendingOnFirstChannel || f.closeStreamMidFrame
        || f.corruptFrameHeader || f.stallSchemeOperation || f.failSchemeOperation != 0 || f.holdFileStores;
}

FaultSwitches CameraCore::faults() const
{
    if (!m_anyFault.load(std::memory_order_acquire))
        return FaultSwitches();
    std::lock_guard<std::mutex> lock(m_faultMutex);
    return m_faults;
}

void CameraCore::setFaults(const FaultSwitches& f)
{
    {
        std::lock_guard<std::mutex> lock(m_faultMutex);
        m_faults = f;
        m_anyFault.store(anyOn(m_faults), std::memory_order_release);
    }
    m_faultsChanged.notify_all();
}

void CameraCore::waitWhileFileStoresHeld()
{
    std::unique_lock<std::mutex> lock(m_faultMutex);
    m_faultsChanged.wait(lock, [this] { return !m_faults.holdFileStores; });
}

uint32_t CameraCore::takeSchemeOperationFailure()
{
    std::lock_guard<std::mutex> lock(m_faultMutex);
    const uint32_t failure = std::exchange(m_faults.failSchemeOperation, 0u);
    m_anyFault.store(anyOn(m_faults), std::memory_order_release);
    return failure;
}

CameraStatus CameraCore::status() const
{
    CameraStatus s;
    s.privilegeHeld = m_privilege.held();
    s.privilegeHolderIp = m_privilege.holderIp();
    s.privilegeHolderPort = m_privilege.holderPort();
    s.acquiring = m_stream && m_stream->running();
    s.framesSent = m_stream ? m_stream->framesSent() : 0;
    s.eventsSent = m_events.sent();
    s.upgradeProgress = m_installer.progress();
    s.upgradeDone = m_installer.progress() == 100;
    s.upgradeBytes = m_installer.installedBytes();
    s.droppedDatagrams = m_dropped;
    s.commandsLeftPending = m_leftPending;
    s.secondChannelCommands = m_secondChannelCommands;
    s.filesBeingStored = m_files ? m_files->filesBeingStored() : 0;
    if (const RunFunction* run = m_services ? m_services->find<RunFunction>() : nullptr) {
        const RunFunction::Statistics runs = run->statistics();
        s.runsWaiting = runs.runsWaiting;
        s.solutionTotal = runs.total;
    }
    std::lock_guard<std::mutex> lock(m_keyMutex);
    s.resetKeyBytes = m_keyBytes;
    return s;
}

} // namespace camsim
