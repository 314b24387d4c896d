#pragma once
// The hostile camera's control channels: it answers discovery itself (with
// the honest camera's identity at its own address), passes the other
// commands to the honest camera and its answers back, and bends them as the
// misbehaviour says. It serves the forged description itself, points the
// honest camera's result stream at the stream relay, and announces the file
// relay's port as the device-file channel's.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hostile/RelayState.h"
#include "net/Socket.h"
#include "protocol/GvcpProtocol.h"

namespace camsim::hostile {

class ControlRelay {
public:
    ControlRelay(RelayState& state, std::vector<uint8_t> forgedDescription, uint16_t streamRelayPort,
                 uint16_t fileRelayPort);
    ~ControlRelay();

    bool start(std::string* error);
    void stop();

private:
    struct Channel {
        uint16_t port = 0;         // where the client reaches it
        uint16_t honestPort = 0;   // the honest camera's port behind it
        net::UdpSocket down;       // the client's side
        net::UdpSocket up;         // towards the honest camera
        net::Endpoint client;
        std::thread thread;
        // A command held with pending acknowledges without end.
        bool holding = false;
        uint16_t heldId = 0;
        std::chrono::steady_clock::time_point nextPending;
        // A READREG of the device-file port on its way: its id and the
        // port's offset in the answer.
        bool filePortRead = false;
        uint16_t filePortReadId = 0;
        size_t filePortOffset = 0;
    };

    void serve(Channel& channel);
    void serveBroadcast();
    void fromClient(Channel& channel, const uint8_t* data, size_t size, const net::Endpoint& from);
    void fromCamera(Channel& channel, uint8_t* data, size_t size);
    // Commands the relay answers itself: discovery, the forged description,
    // the heartbeat timeout it lies about. True when answered.
    bool answerItself(Channel& channel, const gvcp::CommandHeader& h, const uint8_t* payload,
                      const net::Endpoint& from);
    // Stream registers point the honest camera at the stream relay.
    void redirectStream(const gvcp::CommandHeader& h, uint8_t* payload);
    // Answers that read the device-file port read the file relay's.
    static void noteFilePortRead(Channel& channel, const gvcp::CommandHeader& h, const uint8_t* payload);
    void announceFileRelay(const Channel& channel, uint8_t* data, size_t size) const;
    void answerDiscovery(net::UdpSocket& socket, uint16_t requestId, const net::Endpoint& to);
    // Forged answers of other cameras, before the camera's own.
    void sendCrowd(net::UdpSocket& socket, uint16_t requestId, const net::Endpoint& to);
    wire::Bytes discoveryAnswer(uint16_t requestId) const;
    bool learnIdentity(std::string* error);
    bool privilegeHeld() const;
    void checkSilence();

    RelayState& m_state;
    const std::vector<uint8_t> m_forged;
    const std::string m_forgedUrl;
    const uint16_t m_streamRelayPort;
    const uint16_t m_fileRelayPort;
    gvcp::DeviceIdentity m_identity; // the honest camera's, at the hostile address
    std::unique_ptr<Channel> m_control;
    std::unique_ptr<Channel> m_second;
    net::UdpSocket m_broadcast;
    std::thread m_broadcastThread;
    std::thread m_chatterThread;
    std::vector<std::unique_ptr<net::UdpSocket>> m_crowdSockets; // the crowd's own addresses
    std::atomic<bool> m_chattering{false};
    std::atomic<int64_t> m_privilegeAtMs{0}; // steady clock, when the privilege block went through
};

} // namespace camsim::hostile
