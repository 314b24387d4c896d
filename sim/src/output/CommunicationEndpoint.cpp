#include "output/CommunicationEndpoint.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <OxaLog.h>

#include "SimLog.h"

namespace camsim {

namespace {
// Bytes handed to one write: the lock is held meanwhile.
constexpr size_t kWriteSlice = 64 * 1024;
constexpr auto kDropLogInterval = std::chrono::seconds(1);
// How long a thread that has just written waits for more before it sleeps.
constexpr int kLingerMs = 2;
} // namespace

CommunicationEndpoint::CommunicationEndpoint(int moduleId, std::string kind)
    : m_moduleId(moduleId), m_kind(std::move(kind)), m_name(m_kind + " " + std::to_string(moduleId))
{
}

CommunicationEndpoint::~CommunicationEndpoint() { stopThread(); }

bool CommunicationEndpoint::open(LinkReason* reason)
{
    m_wake = net::Fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!m_wake.valid()) {
        const std::string error = std::strerror(errno);
        *reason = {"no wake-up: " + error, "无法建立唤醒：" + error};
        return false;
    }
    if (!prepare(reason))
        return false;
    m_thread = std::thread([this] { loop(); });
    // "tcpserver 6" in top -H and in a debugger (15 characters at most).
    pthread_setname_np(m_thread.native_handle(), m_name.substr(0, 15).c_str());
    return true;
}

void CommunicationEndpoint::stopThread()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    wake();
    m_thread.join();
}

void CommunicationEndpoint::wake()
{
    const uint64_t one = 1;
    if (m_wake.valid())
        (void)!::write(m_wake.get(), &one, sizeof one);
}

bool CommunicationEndpoint::send(const PeerQueue::Text& text)
{
    bool waiting = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_peers.empty())
            return false;
        for (auto& peer : m_peers) {
            // A queue that had texts is being watched for room already
            // (a text being written keeps its peer watched as well).
            waiting = waiting || peer->queue.empty();
            const size_t dropped = peer->queue.push(text);
            m_dropped += dropped;
            m_droppedUnlogged += dropped;
        }
        waiting = waiting && !m_lingering;
    }
    if (waiting)
        wake();
    return true;
}

OutputLink CommunicationEndpoint::status() const
{
    OutputLink link;
    link.moduleId = m_moduleId;
    link.kind = m_kind;
    link.endpoint = where();
    std::lock_guard<std::mutex> lock(m_mutex);
    link.peers = m_peers.size();
    for (const auto& peer : m_peers)
        link.queuedBytes += peer->queue.bytes();
    link.droppedTexts = m_dropped;
    link.sentTexts = m_sent;
    return link;
}

void CommunicationEndpoint::addPeer(std::unique_ptr<Peer> peer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_peers.push_back(std::move(peer));
}

size_t CommunicationEndpoint::peerCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peers.size();
}

void CommunicationEndpoint::removePeer(Peer* peer)
{
    std::string label;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = std::find_if(m_peers.begin(), m_peers.end(), [peer](const auto& p) { return p.get() == peer; });
        if (it == m_peers.end())
            return;
        label = (*it)->label;
        m_peers.erase(it);
    }
    peerLost(label);
}

bool CommunicationEndpoint::flush(Peer& peer)
{
    for (;;) {
        if (!peer.writing) {
            std::lock_guard<std::mutex> lock(m_mutex);
            peer.writing = peer.queue.take();
            peer.written = 0;
            if (!peer.writing)
                return true;
        }
        const char* rest = peer.writing->data() + peer.written;
        const size_t left = peer.writing->size() - peer.written;
        ssize_t n;
        if (peer.datagram) {
            n = ::sendto(peer.fd.get(), rest, left, MSG_DONTWAIT | MSG_NOSIGNAL,
                         reinterpret_cast<const sockaddr*>(&peer.to), sizeof peer.to);
        } else {
            const size_t slice = std::min(left, kWriteSlice);
            n = peer.socket ? ::send(peer.fd.get(), rest, slice, MSG_DONTWAIT | MSG_NOSIGNAL)
                            : ::write(peer.fd.get(), rest, slice);
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return true;
            if (!peer.datagram)
                return false;
            // A datagram that cannot go (no route, refused) is lost alone.
            OXA_LOG_Format(oxalog::Debug, kLogModule, "%s: a datagram to %s was not sent: %s", m_name.c_str(),
                           peer.label.c_str(), std::strerror(errno));
            n = ssize_t(left);
        }
        peer.written += size_t(n);
        if (peer.written == peer.writing->size()) {
            peer.writing.reset();
            ++m_sent;
        }
    }
}

bool CommunicationEndpoint::drain(Peer& peer)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = peer.socket ? ::recv(peer.fd.get(), buffer, sizeof buffer, MSG_DONTWAIT)
                                      : ::read(peer.fd.get(), buffer, sizeof buffer);
        if (n > 0)
            continue;
        if (n == 0)
            return peer.datagram;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        if (errno == EINTR)
            continue;
        // A datagram socket hears of refusals here; they end nothing.
        return peer.datagram;
    }
}

void CommunicationEndpoint::logDrops(Clock::time_point now)
{
    uint64_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_droppedUnlogged == 0 || now - m_lastDropLog < kDropLogInterval)
            return;
        dropped = m_droppedUnlogged;
        m_droppedUnlogged = 0;
        m_lastDropLog = now;
    }
    OXA_LOG_Format(oxalog::Warn, kLogModule, "%s: %llu texts dropped: a peer takes them slower than the runs come",
                   m_name.c_str(), static_cast<unsigned long long>(dropped));
}

void CommunicationEndpoint::loop()
{
    std::vector<pollfd> waits;
    std::vector<Peer*> polled;
    bool busy = false; // the last round was woken or wrote
    while (!m_stopping) {
        waits.clear();
        polled.clear();
        waits.push_back({m_wake.get(), POLLIN, 0});
        addWaits(waits);
        const size_t own = waits.size();
        Clock::time_point deadline = nextDeadline();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto& peer : m_peers) {
                const bool pending = !peer->queue.empty() || peer->writing;
                waits.push_back({peer->fd.get(), short(POLLIN | (pending ? POLLOUT : 0)), 0});
                polled.push_back(peer.get());
            }
            if (m_droppedUnlogged > 0)
                deadline = std::min(deadline, m_lastDropLog + kDropLogInterval);
            m_lingering = busy;
        }
        int timeout = -1;
        if (deadline != Clock::time_point::max()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            timeout = int(std::clamp<int64_t>(left.count() + 1, 0, 60000));
        }
        if (busy)
            timeout = timeout < 0 ? kLingerMs : std::min(timeout, kLingerMs);
        if (::poll(waits.data(), waits.size(), timeout) < 0 && errno != EINTR)
            break;
        busy = waits[0].revents != 0;
        if (busy) {
            uint64_t count;
            (void)!::read(m_wake.get(), &count, sizeof count);
        }
        for (size_t i = 1; i < own; ++i)
            if (waits[i].revents)
                onReady(waits[i]);
        for (size_t i = 0; i < polled.size(); ++i) {
            const short events = waits[own + i].revents;
            if (!events)
                continue;
            Peer& peer = *polled[i];
            bool alive = true;
            if (events & (POLLIN | POLLERR | POLLHUP))
                alive = drain(peer) && (!(events & POLLHUP) || peer.datagram);
            if (alive && (events & POLLOUT)) {
                const uint64_t before = m_sent;
                alive = flush(peer);
                busy = busy || m_sent != before;
            }
            if (!alive)
                removePeer(&peer);
        }
        const Clock::time_point now = Clock::now();
        if (now >= nextDeadline())
            onDeadline();
        logDrops(now);
    }
}

} // namespace camsim
