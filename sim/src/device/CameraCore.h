#pragma once
// The simulated camera itself: its identity, address space, privilege and
// the servers that speak for it. The servers call in here for every command;
// the device logic behind the registers lives in the components it owns.
#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "camsim/CameraOptions.h"
#include "camsim/SimulatedCamera.h"
#include "device/DeviceMemory.h"
#include "device/Privilege.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

class GvcpServer;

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
    // Milliseconds a write to `address` will take; the server announces a
    // longer one with a pending acknowledge.
    uint32_t expectedWriteTime(uint32_t address, uint32_t len) const;
    // A command from `hostIp` arrived: keeps its privilege alive.
    void heard(uint32_t hostIp);
    // Periodic duties: the heartbeat watch.
    void tick();

    gvcp::DeviceIdentity identity() const;
    // FORCEIP: moves the camera to a new address. False when it cannot.
    bool forceIp(uint32_t ip, uint32_t mask, uint32_t gateway);

    FaultSwitches faults() const;
    void setFaults(const FaultSwitches& f);
    void countDropped() { ++m_dropped; }
    CameraStatus status() const;
    bool sendEvent(const std::string& name, bool extended, const std::string& data);

private:
    bool prepareState(std::string* error);
    void buildMemory();
    void writeIdentity();
    uint16_t privilegeWrite(const Requester& who, uint32_t offset, const uint8_t* in, uint32_t len);
    uint16_t privilegeRead(const Requester& who, uint32_t offset, uint8_t* out, uint32_t len);
    void privilegeLost();

    CameraOptions m_options;
    std::atomic<bool> m_running{false};
    std::atomic<uint32_t> m_ip{0};
    uint16_t m_macHigh = 0;
    uint32_t m_macLow = 0;
    std::atomic<uint32_t> m_mask{0xFF000000};
    std::atomic<uint32_t> m_gateway{0};
    std::unique_ptr<QTemporaryDir> m_tempState;
    std::string m_stateFolder;
    uint16_t m_fileChannelPort = 0;

    mutable DeviceMemory m_memory;
    Privilege m_privilege;
    std::unique_ptr<GvcpServer> m_gvcp;

    mutable std::mutex m_faultMutex;
    FaultSwitches m_faults;
    std::atomic<uint64_t> m_dropped{0};
};

} // namespace camsim
