#pragma once
// The firmware upgrade channel: takes an image in numbered packets (start,
// data..., end), hands it to the installer and answers progress queries.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/Socket.h"

namespace camsim {

class FirmwareInstaller;

class UpgradeServer {
public:
    // Tells whether `hostIp` may upgrade now (no other host holds the camera).
    using HostCheck = std::function<bool(uint32_t hostIp)>;
    // Tells whether the camera answers nothing now (the silent fault).
    using Silence = std::function<bool()>;
    UpgradeServer(FirmwareInstaller& installer, HostCheck mayUpgrade, Silence silent);
    ~UpgradeServer();

    bool start(uint32_t ip, uint16_t port, std::string* error);
    void stop();
    uint64_t bytesReceived() const { return m_received; }

    static constexpr size_t kMaxImage = 64u << 20;

private:
    void run();
    std::vector<uint8_t> handle(const uint8_t* data, size_t size, const net::Endpoint& from);

    FirmwareInstaller& m_installer;
    HostCheck m_mayUpgrade;
    Silence m_silent;
    net::UdpSocket m_socket;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;

    bool m_receiving = false;
    uint16_t m_lastSequence = 0;
    uint16_t m_endSequence = 0;
    uint16_t m_endStatus = 0;
    bool m_ended = false;
    std::vector<uint8_t> m_image;
    std::atomic<uint64_t> m_received{0};
};

} // namespace camsim
