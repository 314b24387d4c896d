#pragma once
// One communication module's endpoint on the camera: its own thread waits
// on its sockets (or pseudo-terminal) and a wake-up, and writes each peer's
// queued texts as the peer takes them, so that the run thread only queues.
// The kinds (Endpoints.h) say how peers come and go; this base moves the
// bytes, counts what full queues drop and logs that at most once a second.
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>

#include "camsim/SimulatedCamera.h"
#include "net/Socket.h"
#include "output/LinkReason.h"
#include "output/LinkSettings.h"
#include "output/PeerQueue.h"

namespace camsim {

class CommunicationEndpoint {
public:
    CommunicationEndpoint(int moduleId, std::string kind);
    virtual ~CommunicationEndpoint();
    CommunicationEndpoint(const CommunicationEndpoint&) = delete;
    CommunicationEndpoint& operator=(const CommunicationEndpoint&) = delete;

    // Takes its socket or terminal and starts its thread; false, with the
    // reason, when it cannot (a port in use): it then sends nothing.
    bool open(LinkReason* reason);
    // Queues `text` for every peer there is now; returns at once. False
    // when there is none to take it.
    bool send(const PeerQueue::Text& text);
    // Why it has no peer (no client connected, not connected, no reader).
    virtual std::string noPeer() const { return "nobody to send to"; }
    OutputLink status() const;
    // Why the open endpoint sends nothing now (a client not connected to
    // its server); none while it can send. Any thread.
    virtual std::optional<LinkReason> failure() const { return std::nullopt; }
    // Settings that keep the endpoint (LinkSettings::sameEndpoint) changed.
    virtual void adjust(const LinkSettings& /*settings*/) {}
    // "tcpserver 3": how the log names it.
    const std::string& name() const { return m_name; }

protected:
    using Clock = std::chrono::steady_clock;
    struct Peer {
        net::Fd fd;
        std::string label;         // the peer's address, for the log
        bool socket = true;        // else a terminal: written with write()
        bool datagram = false;     // each text one datagram to `to`
        sockaddr_in to{};
        PeerQueue queue;           // under m_mutex
        PeerQueue::Text writing;   // the thread's alone: the text being written,
        size_t written = 0;        //   and how much of it went
    };

    // On the opening thread, before the thread starts.
    virtual bool prepare(LinkReason* reason) = 0;
    // Descriptors of the kind's own besides the peers (a listener, a
    // connection being made), and what to do when one is ready.
    virtual void addWaits(std::vector<pollfd>& /*waits*/) {}
    virtual void onReady(const pollfd& /*wait*/) {}
    // When the kind wants to act without an event (a reconnect, a recheck).
    virtual Clock::time_point nextDeadline() const { return Clock::time_point::max(); }
    virtual void onDeadline() {}
    // A peer hung up or failed; the base has removed it.
    virtual void peerLost(const std::string& /*label*/) {}
    virtual std::string where() const = 0;

    // Peers, under m_mutex; the thread alone adds and removes them.
    void addPeer(std::unique_ptr<Peer> peer);
    size_t peerCount() const;
    // Stops the thread; every kind's destructor calls it first, since the
    // thread calls the kind's hooks.
    void stopThread();
    int moduleId() const { return m_moduleId; }

    mutable std::mutex m_mutex;

private:
    void loop();
    // Writes what the peer takes now, outside the lock; false when the peer is gone.
    bool flush(Peer& peer);
    // Reads and forgets what the peer sent; false when it hung up.
    bool drain(Peer& peer);
    void removePeer(Peer* peer);
    void logDrops(Clock::time_point now);
    void wake();

    const int m_moduleId;
    const std::string m_kind;
    const std::string m_name;
    net::Fd m_wake; // an eventfd
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
    std::vector<std::unique_ptr<Peer>> m_peers;
    uint64_t m_dropped = 0, m_droppedUnlogged = 0;
    // The thread looks at its queues again within kLinger without a wake-up
    // (it has just written): a busy endpoint is woken by its own timer, not
    // by every run.
    bool m_lingering = false;
    std::atomic<uint64_t> m_sent{0};
    Clock::time_point m_lastDropLog{};
};

} // namespace camsim
