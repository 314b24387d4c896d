#pragma once
// The hostile camera's device-file channel: it listens on the hostile address
// at a port of its own (the control relay announces it in place of the honest
// camera's), passes each command on to the honest camera's channel and its
// answers back, and bends the answers that carry file data as the
// misbehaviour says.
#include <cstdint>
#include <string>
#include <thread>

#include "hostile/RelayState.h"
#include "net/Socket.h"
#include "protocol/Bytes.h"

namespace camsim::hostile {

class FileRelay {
public:
    FileRelay(RelayState& state, uint16_t honestPort) : m_state(state), m_honestPort(honestPort) {}
    ~FileRelay() { stop(); }

    bool start(std::string* error);
    void stop();
    // Where the client reaches the channel, once started.
    uint16_t port() const { return m_port; }

private:
    void acceptLoop();
    void serve(net::TcpStream& client);
    // Sends one final answer, bent or not; false when the client is gone.
    bool answer(net::TcpStream& client, const wire::Bytes& answer);
    // True once the client sent its next command (it gave up on this one).
    static bool clientMovedOn(const net::TcpStream& client);

    RelayState& m_state;
    const uint16_t m_honestPort;
    uint16_t m_port = 0;
    net::TcpListener m_listener;
    std::thread m_thread;
};

} // namespace camsim::hostile
