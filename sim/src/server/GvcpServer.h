#pragma once
// The GVCP side of the camera: the control channel on its own address, the
// second control channel, and a listener for broadcast discovery and FORCEIP
// that several cameras on one host share. One thread per socket, so that
// heartbeats on the second channel never wait behind memory transfers.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "camsim/CameraOptions.h"
#include "device/DeviceMemory.h"
#include "net/Socket.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

class CameraCore;

class GvcpServer {
public:
    explicit GvcpServer(CameraCore& core);
    ~GvcpServer();

    bool start(uint32_t ip, std::string* error);
    void stop();
    // Moves the control channels to a new address (FORCEIP).
    bool rebind(uint32_t ip);

private:
    enum class Role { Control, SecondControl, Broadcast };
    struct Channel {
        Role role;
        uint16_t port;
        std::shared_ptr<net::UdpSocket> socket; // under m_socketMutex
        std::thread thread;
        // Touched by the channel's own thread alone: the socket it serves
        // and the m_socketGeneration it was taken at, so that a command
        // takes no lock to find it.
        std::shared_ptr<net::UdpSocket> inUse;
        unsigned inUseGeneration = 0;
        // The last command and its answer: a repeat (the host missed the
        // answer) gets the same answer without running the command again.
        wire::Bytes lastCommand;
        net::Endpoint lastFrom;
        wire::Bytes lastAnswer;
        // Where the next answer is built: the answer before last, whose
        // memory serves again.
        wire::Bytes nextAnswer;
    };

    void serve(Channel* channel);
    std::shared_ptr<net::UdpSocket> socketOf(const Channel& channel);
    // The channel's current socket, from its own thread.
    net::UdpSocket& currentSocket(Channel& channel);
    void handle(Channel& channel, const uint8_t* data, size_t size, const net::Endpoint& from,
                uint32_t destination);
    bool dropByFault(const FaultSwitches& faults);

    void reply(Channel& channel, const net::Endpoint& to, const wire::Bytes& packet);
    // The command handlers build their acknowledge in `out`.
    void readRegisters(const Requester& who, const gvcp::CommandHeader& h, const uint8_t* payload,
                       wire::Bytes& out);
    void writeRegisters(const Requester& who, const gvcp::CommandHeader& h, const uint8_t* payload,
                        Channel& channel, const net::Endpoint& from, wire::Bytes& out);
    void readMemory(const Requester& who, const gvcp::CommandHeader& h, const uint8_t* payload, wire::Bytes& out);
    void writeMemory(const Requester& who, const gvcp::CommandHeader& h, const uint8_t* payload,
                     Channel& channel, const net::Endpoint& from, wire::Bytes& out);
    void forceIp(Channel& channel, const gvcp::CommandHeader& h, const uint8_t* payload, const net::Endpoint& from);
    void announcePending(Channel& channel, const net::Endpoint& to, uint16_t requestId, uint32_t address,
                         const uint8_t* in, uint32_t len);

    CameraCore& m_core;
    std::atomic<bool> m_stop{false};
    std::mutex m_socketMutex;
    std::atomic<unsigned> m_socketGeneration{0}; // counts rebinds (changed under m_socketMutex)
    std::vector<std::unique_ptr<Channel>> m_channels;
    std::mutex m_randomMutex;
    std::mt19937 m_random{12345};
};

} // namespace camsim
