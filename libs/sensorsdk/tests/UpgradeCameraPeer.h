#pragma once
// The camera's end of the upgrade channel for tests and benchmarks: a UDP
// peer on port 8000 of a loopback address that answers each packet as the
// test's script says (no reply when the script returns nothing).
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "NetModule/Socket.h"
#include "Upgrade/UpgradeProtocol.h"

namespace tqvs::test {

class UpgradeCameraPeer {
public:
    struct Seen {
        upgrade::Packet packet;
        size_t dataLength;
    };
    using Script = std::function<std::optional<upgrade::Reply>(const upgrade::Packet&, size_t dataLength)>;

    UpgradeCameraPeer(uint32_t ip, Script script) : m_script(std::move(script))
    {
        m_socket = Socket::Udp();
        m_socket.SetReceiveBuffer(8 << 20);
        m_bound = m_socket.Bind(ip, upgrade::kPort);
        m_thread = std::thread([this] { Serve(); });
    }
    ~UpgradeCameraPeer()
    {
        m_running = false;
        m_thread.join();
    }
    bool Bound() const { return m_bound; }
    std::vector<Seen> Packets() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    size_t DataBytes() const { return m_dataBytes; }

private:
    void Serve()
    {
        std::vector<uint8_t> datagram(2048);
        while (m_running) {
            if (m_socket.WaitReadable(20000) != 1)
                continue;
            sockaddr_in from {};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(m_socket.fd(), datagram.data(), datagram.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &length);
            upgrade::Packet packet;
            if (n <= 0 || !upgrade::DecodePacket(datagram.data(), static_cast<size_t>(n), packet))
                continue;
            const size_t data = static_cast<size_t>(n) - upgrade::kHeaderSize;
            m_dataBytes += data;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen.push_back({packet, data});
            }
            if (auto reply = m_script(packet, data)) {
                const auto bytes = upgrade::EncodeReply(*reply);
                sendto(m_socket.fd(), bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
            }
        }
    }

    Script m_script;
    Socket m_socket;
    bool m_bound = false;
    std::atomic<bool> m_running{true};
    std::atomic<size_t> m_dataBytes{0};
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
    std::thread m_thread;
};

} // namespace tqvs::test
