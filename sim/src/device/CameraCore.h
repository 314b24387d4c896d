#pragma once
// The simulated camera itself: its identity, address space, privilege and
// the servers that speak for it. The servers call in here for every command;
// the device logic behind the registers lives in the components it owns.
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "camsim/CameraOptions.h"
#include "camsim/SimulatedCamera.h"

#include "device/CurrentScheme.h"
#include "device/DeviceFunction.h"
#include "device/DeviceMemory.h"
#include "device/FirmwareInstaller.h"
#include "device/NetworkSettings.h"
#include "device/Privilege.h"
#include "device/TaskQueue.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"
#include "server/EventSender.h"

namespace camsim {

// The stored login password's digest, in the state folder.
inline constexpr const char* kPasswordFile = "password.md5";

class CommunicationLinks;
class FileAccess;
class FileChannelServer;
class FileStore;
class FrameSource;
class GvcpServer;
class ImageSource;
class StreamSender;
class UpgradeServer;

class CameraCore {
public:
    explicit CameraCore(CameraOptions options);
    ~CameraCore();

    bool start(std::string* error);
    void stop();
    bool running() const { return m_running; }

    const CameraOptions& options() const { return m_options; }
    uint32_t ip() const { return m_ip; }
    uint16_t macHigh() const { return m_macHigh; }
    uint32_t macLow() const { return m_macLow; }
    std::string stateFolder() const { return m_stateFolder; }
    uint16_t fileChannelPort() const { return m_fileChannelPort; }

    // Memory and register access from any channel; checks the privilege and
    // counts as a heartbeat of the holder.
    uint16_t read(const Requester& who, uint32_t address, uint8_t* out, uint32_t len);
    uint16_t write(const Requester& who, uint32_t address, const uint8_t* in, uint32_t len);
    // Where a bulk read or write lies in the device's own memory, so that the
    // file channel moves it without a copy; null when it must go through
    // read() or write() with a buffer. Bytes received into a target take
    // effect by write() with the target as `in`.
    std::shared_ptr<const uint8_t> readSource(uint32_t address, uint32_t len);
    std::shared_ptr<uint8_t> writeTarget(const Requester& who, uint32_t address, uint32_t len);
    // Milliseconds the write of `in` to `address` will take; the server
    // announces a longer one with a pending acknowledge.
    uint32_t expectedWriteTime(uint32_t address, const uint8_t* in, uint32_t len) const;
    // A write was answered: notes kept back until then go to the log.
    void answered();
    // A command from `who` arrived: keeps its privilege alive.
    void heard(const Requester& who);
    // The grant a file-channel connection from `who` belongs to (0: none).
    uint64_t sessionFor(const Requester& who) const;
    // Takes the privilege from its holder, as a restart would; false when
    // nobody held it.
    bool releasePrivilege();
    // Periodic duties: the heartbeat watch.
    void tick();

    gvcp::DeviceIdentity identity() const;
    // FORCEIP: moves the camera to a new address. False when it cannot.
    bool forceIp(uint32_t ip, uint32_t mask, uint32_t gateway);

    FaultSwitches faults() const;
    void setFaults(const FaultSwitches& f);
    // The scheme-operation failure switch, turned off as it is read.
    uint32_t takeSchemeOperationFailure();
    void countDropped() { ++m_dropped; }
    void countLeftPending() { ++m_leftPending; }
    void countSecondChannelCommand() { ++m_secondChannelCommands; }
    CameraStatus status() const;
    bool sendEvent(const std::string& name, bool extended, const std::string& data);
    bool loadScheme(const std::string& schemeJson, std::string* error);
    std::vector<WriteJournalEntry> writeJournal() const;
    void clearWriteJournal();
    std::vector<SentOutput> sentOutputs() const;
    std::vector<OutputLink> outputLinks() const;

private:
    bool prepareState(std::string* error);
    // The user ID and network settings of an earlier run in the state folder;
    // its address only when the camera can bind it here.
    void restoreNetwork();
    void keepNetwork(const std::function<void(NetworkSettings&)>& change);
    bool startServers(std::string* error);
    // The address space (CameraMemoryMap.cpp).
    void buildMemory();
    void mapFeatures();
    void makeFunctions();
    void writeIdentity();
    uint16_t privilegeWrite(const Requester& who, uint32_t offset, const uint8_t* in, uint32_t len);
    uint16_t privilegeRead(const Requester& who, uint32_t offset, uint8_t* out, uint32_t len);
    uint16_t featureWrite(const Requester& who, uint32_t address, uint32_t value);
    uint16_t changePassword();
    uint16_t resetKeyWrite(uint32_t offset, const uint8_t* in, uint32_t len);
    void restoreFactoryPassword();
    // An entry in the camera's operation log (OperationLog::Type).
    void note(int type, const std::string& text);
    uint16_t ipConfigWrite(uint32_t value);
    static bool ipConfigValid(uint32_t value);
    // The holder is gone (logout, heartbeat lapse, reset): stop serving it.
    void privilegeLost();

    uint16_t startAcquisition(const Requester& who);
    // Opens the stream to the host's server again when it is closed (see
    // DeviceServices::resumeStream).
    bool resumeAcquisition(const Requester& who);
    // Starts the stream sender at the stored frame rate.
    void startStream(const Requester& who, uint32_t host, uint32_t port);
    void stopAcquisition();
    void sendEventLater(const std::string& name);
    void firmwareStored(const std::vector<uint8_t>& image);

    // Whether `who` may write at `address` (the privilege rules).
    bool mayWrite(const Requester& who, uint32_t address) const;

    CameraOptions m_options;
    std::atomic<bool> m_running{false};
    std::atomic<uint32_t> m_ip{0};
    uint16_t m_macHigh = 0;
    uint32_t m_macLow = 0;
    std::atomic<uint32_t> m_mask{0xFF000000};
    std::atomic<uint32_t> m_gateway{0};
    std::atomic<uint32_t> m_ipConfig{reg::IpConfigLinkLocal | reg::IpConfigPersistent};
    std::unique_ptr<QTemporaryDir> m_tempState;
    std::string m_stateFolder;
    uint16_t m_fileChannelPort = 0;
    std::mutex m_networkMutex;
    NetworkSettings m_network; // as kept in the state folder (under m_networkMutex)

    mutable DeviceMemory m_memory;
    mutable std::mutex m_journalMutex;
    std::vector<WriteJournalEntry> m_journal;
    Privilege m_privilege;
    std::unique_ptr<GvcpServer> m_gvcp;
    std::unique_ptr<FileStore> m_files;
    std::unique_ptr<FileAccess> m_fileAccess;
    std::unique_ptr<FileChannelServer> m_fileChannel;
    std::unique_ptr<ImageSource> m_images;
    std::unique_ptr<StreamSender> m_stream;
    EventSender m_events;
    FirmwareInstaller m_installer;
    std::unique_ptr<UpgradeServer> m_upgrade;

    mutable std::mutex m_keyMutex;
    std::string m_resetKey;             // the content a reset key file must have
    std::vector<uint8_t> m_keyReceived; // what was written to the key area so far
    uint64_t m_keyBytes = 0;            // bytes ever written to the key area (under m_keyMutex)

    std::unique_ptr<TaskQueue> m_eventQueue; // events the camera sends by itself

    // The scheme and the device functions that work on it; made before the
    // memory is mapped, kept until the camera object goes.
    CurrentScheme m_scheme;
    // Open while the camera runs; outlives the functions that send through it.
    std::unique_ptr<CommunicationLinks> m_links;
    std::unique_ptr<DeviceServices> m_services;
    std::vector<std::unique_ptr<DeviceFunction>> m_functions;
    FrameSource* m_frames = nullptr; // the function that makes the result frames

    // Whether a switch is on: every command asks for them, and a camera
    // with all of them off answers without taking the lock.
    static bool anyOn(const FaultSwitches& f);

    // Until the switch that holds them is off, on the store's thread.
    void waitWhileFileStoresHeld();

    mutable std::mutex m_faultMutex;
    std::condition_variable m_faultsChanged;
    FaultSwitches m_faults;
    std::atomic<bool> m_anyFault{false}; // anyOn(m_faults), changed under m_faultMutex
    std::atomic<uint64_t> m_dropped{0};
    std::atomic<uint64_t> m_leftPending{0};
    std::atomic<uint64_t> m_secondChannelCommands{0};
};

} // namespace camsim
