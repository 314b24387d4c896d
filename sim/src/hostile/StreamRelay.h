#pragma once
// The hostile camera's result stream: the honest camera connects here (the
// control relay pointed it here), and each frame goes on to the client's
// server from the hostile address, bent as the misbehaviour says.
#include <cstdint>
#include <string>
#include <thread>

#include "hostile/RelayState.h"
#include "net/Socket.h"

namespace camsim::hostile {

class StreamRelay {
public:
    explicit StreamRelay(RelayState& state) : m_state(state) {}
    ~StreamRelay() { stop(); }

    bool start(std::string* error);
    void stop();
    uint16_t port() const { return m_port; }

private:
    void acceptLoop();
    void relay(net::TcpStream& camera);
    bool connectClient(net::TcpStream& client);

    RelayState& m_state;
    net::TcpListener m_listener;
    uint16_t m_port = 0;
    std::thread m_thread;
};

} // namespace camsim::hostile
