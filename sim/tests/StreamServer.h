#pragma once
// The host's side of the result stream for tests: a server the camera
// connects to, whole frames read from it and their chunks found.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>

#include "GvcpTestClient.h"

namespace camsim::test {

// The host's result server: accepts the camera and reads frames.
class StreamServer {
public:
    StreamServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(ipv4("127.0.0.1"));
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 2);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~StreamServer()
    {
        if (m_conn >= 0)
            ::close(m_conn);
        ::close(m_listen);
    }
    uint16_t port() const { return m_port; }
    bool accept(int timeoutMs)
    {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        if (m_conn >= 0)
            ::close(m_conn);
        m_conn = ::accept(m_listen, reinterpret_cast<sockaddr*>(&peer), &len);
        m_peer = ntohl(peer.sin_addr.s_addr);
        return m_conn >= 0;
    }
    uint32_t peer() const { return m_peer; }
    // Reads exactly n bytes; false on close or timeout.
    bool read(Bytes& out, size_t n, int timeoutMs = 2000)
    {
        out.resize(n);
        size_t got = 0;
        while (got < n) {
            pollfd p{m_conn, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return false;
            ssize_t r = ::recv(m_conn, out.data() + got, n - got, 0);
            if (r <= 0)
                return false;
            got += size_t(r);
        }
        return true;
    }
    bool closedByPeer(int timeoutMs)
    {
        for (;;) {
            pollfd p{m_conn, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return false;
            uint8_t b[4096];
            ssize_t r = ::recv(m_conn, b, sizeof b, 0);
            if (r <= 0)
                return true;
        }
    }

private:
    int m_listen = -1, m_conn = -1;
    uint16_t m_port = 0;
    uint32_t m_peer = 0;
};

struct Frame {
    Bytes header, payload;
    uint32_t magic() const { return be32(header.data()); }
    uint64_t blockId() const { return uint64_t(be32(header.data() + 12)) << 32 | be32(header.data() + 16); }
    uint32_t pictureSize() const { return be32(header.data() + 52); }
};

// Chunks found from the end of the chunk data, id to bytes.
inline std::map<uint32_t, Bytes> chunksOf(const Bytes& data)
{
    std::map<uint32_t, Bytes> chunks;
    size_t pos = data.size();
    while (pos >= 8) {
        uint32_t length = be32(data.data() + pos - 4);
        uint32_t id = be32(data.data() + pos - 8);
        if (length > pos - 8)
            break;
        size_t start = pos - 8 - length;
        chunks[id] = Bytes(data.begin() + long(start), data.begin() + long(start + length));
        pos = start;
    }
    return chunks;
}

} // namespace camsim::test
