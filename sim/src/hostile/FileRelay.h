#pragma once
// The hostile camera's device-file channel: it listens where the honest
// camera publishes its channel (same port, the hostile address), passes each
// command on and its answers back, and bends the answers that carry file
// data as the misbehaviour says.
#include <cstdint>
#include <string>
#include <thread>

#include "hostile/RelayState.h"
#include "net/Socket.h"
#include "protocol/Bytes.h"

namespace camsim::hostile {

class FileRelay {
public:
    FileRelay(RelayState& state, uint16_t port) : m_state(state), m_port(port) {}
    ~FileRelay() { stop(); }

    bool start(std::string* error);
    void stop();

private:
    void acceptLoop();
    void serve(net::TcpStream& client);
    // Sends one final answer, bent or not; false when the client is gone.
    bool answer(net::TcpStream& client, const wire::Bytes& answer);
    // True once the client sent its next command (it gave up on this one).
    static bool clientMovedOn(const net::TcpStream& client);

    RelayState& m_state;
    const uint16_t m_port;
    net::TcpListener m_listener;
    std::thread m_thread;
};

} // namespace camsim::hostile
