#pragma once
// An owned BSD socket descriptor and the address helpers every socket class uses.
#include <netinet/in.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tqvs {

class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() { Close(); }
    Socket(Socket&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)), m_receiveTimeoutUs(std::exchange(other.m_receiveTimeoutUs, 0))
    {
    }
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    static Socket Udp();
    static Socket Tcp();
    int fd() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release() { return std::exchange(m_fd, -1); }
    void Close();

    bool SetBroadcast(bool on);
    bool SetReceiveBuffer(int bytes);
    // How long a blocking receive waits (more than 0: the kernel reads 0 as
    // "for ever"), rounded up to the kernel's tick. Set only when it differs
    // from what the socket holds.
    bool SetReceiveTimeout(uint32_t timeoutUs);
    // Ends every receive on the socket, the one blocked now and all later
    // ones, with 0 bytes from no sender: for a socket about to be closed.
    void Shutdown() const;
    bool Bind(uint32_t ip, uint16_t port);
    bool Connect(uint32_t ip, uint16_t port);
    // Local address after bind/connect, host byte order.
    bool LocalAddress(uint32_t& ip, uint16_t& port) const;
    // 1 readable (or writable), 0 timeout, interrupted or woken by `wakeFd`, -1 failure.
    int WaitReadable(uint32_t timeoutUs, int wakeFd = -1) const;
    int WaitWritable(uint32_t timeoutUs) const;

private:
    int m_fd = -1;
    uint32_t m_receiveTimeoutUs = 0; // what SO_RCVTIMEO holds; 0 none set
};

// An eventfd that a waiter polls beside its socket, so that a stop ends the
// wait at once. It stays raised until cleared: a raise before the wait is not lost.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void Raise();
    void Clear();
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

sockaddr_in MakeAddress(uint32_t ip, uint16_t port);

// Waits on a descriptor the caller keeps: 1 ready, 0 timeout or interrupted, -1 failure.
int WaitReadable(int fd, uint32_t timeoutUs);

// Every IPv4 address of the host's interfaces that are up (at most 32).
std::vector<uint32_t> HostIpv4Addresses();

} // namespace tqvs
