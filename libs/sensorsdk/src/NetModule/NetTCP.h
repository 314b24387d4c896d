#pragma once
// A TCP endpoint: a client connection (the device-file channel) or a
// listening socket with up to 128 accepted connections. Host byte order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "NetModule/Socket.h"

namespace tqvs {

class NetTCP {
public:
    static constexpr size_t kMaxAccepted = 128;

    // One socket with the channel's options, bound to `port` on any address;
    // listening (backlog 128) when asked. 0, or -1 on failure.
    int Create(bool listen, uint16_t port);
    // One attempt: 0, or -1 when the peer refused or could not be reached.
    int Connect(uint32_t ip, uint16_t port);
    // Index of a newly accepted connection, -1 when none came within the wait.
    int Accept(uint32_t timeoutUs);
    // Sends everything unless the socket stays unwritable for a whole second
    // or `limitUs` passes: the bytes sent, or -1 on an error. index < 0 is the
    // main socket.
    int Send(const void* data, size_t length, int index = -1, uint32_t limitUs = UINT32_MAX);
    // Reads until `length` bytes arrived or `timeoutUs` passed since the call
    // (bytes that trickle in do not prolong it): the bytes read, -2 when the
    // peer closed, -1 on an error.
    int Receive(void* buffer, size_t length, uint32_t timeoutUs, int index = -1);
    // One accepted connection (index >= 0), or everything (index < 0).
    void Close(int index = -1);
    bool Valid() const { return m_main.Valid(); }
    uint16_t LocalPort() const;

private:
    Socket* At(int index);

    Socket m_main;
    bool m_listening = false;
    std::vector<Socket> m_accepted;
};

} // namespace tqvs
