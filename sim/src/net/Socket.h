#pragma once
// Thin RAII wrappers over BSD sockets for the camera's servers. Addresses and
// ports are in host byte order throughout.
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <optional>
#include <string>

namespace camsim::net {

std::optional<uint32_t> parseIpv4(const std::string& text);
std::string ipText(uint32_t ip);
// The socket address of ip:port.
sockaddr_in socketAddress(uint32_t ip, uint16_t port);

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& o) noexcept : m_fd(o.release()) {}
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o)
            reset(o.release());
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        int f = m_fd;
        m_fd = -1;
        return f;
    }
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

struct Endpoint {
    uint32_t ip = 0;
    uint16_t port = 0;
};

// Waits until the socket is readable; false on timeout.
bool waitReadable(int fd, int timeoutMs);

class UdpSocket {
public:
    // Binds ip:port (port 0 = any). `shared` allows other sockets on the same
    // port (the broadcast listeners of several cameras on one host).
    bool bind(uint32_t ip, uint16_t port, bool shared, std::string* error);
    void enableBroadcast();
    // Has receive() tell each datagram's destination address; before bind().
    // Only a socket that must tell broadcasts from unicasts asks: the kernel
    // then adds the address to every datagram it hands over.
    void reportDestinations() { m_reportsDestination = true; }
    // Receives one datagram; `destination` is the address it was sent to, 0
    // unless reportDestinations() was called. -1 on timeout or error.
    long receive(uint8_t* buf, size_t size, Endpoint* from, uint32_t* destination, int timeoutMs);
    bool sendTo(const Endpoint& to, const void* data, size_t size);
    Endpoint local() const;
    int fd() const { return m_fd.get(); }
    void close() { m_fd.reset(); }

private:
    Fd m_fd;
    bool m_reportsDestination = false;
};

class TcpStream {
public:
    TcpStream() = default;
    explicit TcpStream(Fd fd) : m_fd(std::move(fd)) {}
    bool connect(uint32_t localIp, const Endpoint& to, int timeoutMs);
    bool valid() const { return m_fd.valid(); }
    // Reads exactly `size` bytes; false on close, error, or when `stop` says so.
    bool readAll(uint8_t* buf, size_t size, const std::atomic<bool>* stop = nullptr);
    // Reads exactly `size` bytes, waiting in the receive itself rather than
    // polling first; false on close or error. Only shutdown() ends the wait.
    bool receiveAll(uint8_t* buf, size_t size);
    bool writeAll(const void* data, size_t size);
    // Writes `head`, then `body`, without joining them first.
    bool writeAll(const void* head, size_t headSize, const void* body, size_t bodySize);
    int fd() const { return m_fd.get(); }
    void shutdown();
    void close() { m_fd.reset(); }
    Endpoint peer() const;

private:
    Fd m_fd;
};

class TcpListener {
public:
    bool listen(uint32_t ip, uint16_t port, std::string* error);
    // Accepts one connection within the timeout.
    std::optional<TcpStream> accept(int timeoutMs);
    uint16_t port() const;
    void close() { m_fd.reset(); }

private:
    Fd m_fd;
};

} // namespace camsim::net
