#pragma once
// The device-file TCP channel: memory commands with 12-byte headers and
// pieces of up to 1 MiB, served to one connection after another.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/Socket.h"

namespace camsim {

class CameraCore;

class FileChannelServer {
public:
    explicit FileChannelServer(CameraCore& core);
    ~FileChannelServer();

    bool start(uint32_t ip, uint16_t port, std::string* error);
    void stop();
    uint16_t port() const { return m_port; }
    // Closes the open connections (the holder lost the camera).
    void dropConnections();

private:
    void acceptLoop();
    void serve(std::shared_ptr<net::TcpStream> stream);
    // Joins the connections' threads that have ended: an ended thread keeps
    // its stack until joined, so a host that connects again and again would
    // exhaust the camera's memory maps.
    void joinEnded();
    // `buffer` is the connection's own, kept from one command to the next.
    // `session`: the grant of the privilege the connection belongs to, taken
    // at its first command from the holder's address (0 until then).
    bool handleCommand(net::TcpStream& stream, const net::Endpoint& peer, uint64_t& session,
                       std::vector<uint8_t>& buffer);

    CameraCore& m_core;
    net::TcpListener m_listener;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptThread;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<net::TcpStream>> m_streams;
    std::vector<std::thread> m_threads;
    std::vector<std::thread::id> m_ended; // of m_threads, to be joined
};

} // namespace camsim
