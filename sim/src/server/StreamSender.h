#pragma once
// The camera's side of the result stream: while acquiring, it connects to the
// host's server and sends frames, at the configured rate while the run is
// continuous, one per run request otherwise. A lost connection is made again
// until acquisition stops. A stop never waits for a frame being made: that
// frame is given up (FrameSource::abandonFrame) and its thread ends by itself.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "camsim/CameraOptions.h"
#include "net/Socket.h"
#include "protocol/Bytes.h"

namespace camsim {

class FrameSource;

class StreamSender {
public:
    using FaultSource = std::function<FaultSwitches()>;

    // CameraOptions::resendFirstFrame and varyResentMeasures.
    enum class Resend { Off, SameFrame, WithNewMeasures };

    StreamSender(FrameSource& frames, FaultSource faults, Resend resend = Resend::Off);
    ~StreamSender();

    void start(uint32_t localIp, const net::Endpoint& host, double frameRate);
    // True when a stream was running. Returns within kStopGrace: a frame
    // being written gets that long, a frame being made none.
    bool stop();
    // Stops, and waits until every thread of an earlier stream has ended.
    void close();
    bool running() const { return m_running; }
    // True while a stream to `host` is running.
    bool sendingTo(const net::Endpoint& host);
    uint64_t framesSent() const { return m_sent; }

    // While a fault switch is on, every this many frames is affected.
    static constexpr uint64_t kFaultPeriod = 10;
    // How long a stop waits for a frame being written before it cuts the
    // connection (a host that stopped reading holds the write up).
    static constexpr std::chrono::milliseconds kStopGrace{50};

private:
    // One start's thread and what it shares with the stop.
    struct Session {
        std::mutex mutex;
        std::condition_variable wake;
        bool stop = false;
        bool making = false;                    // a frame is being made
        bool done = false;                      // the thread is about to end
        net::TcpStream* connection = nullptr; // the one being written, while connected
        std::thread thread;
    };

    // Ends the current session: it is asked to stop and set aside.
    bool halt();
    // Joins the sessions set aside whose threads have ended; with `all`,
    // waits for every one, giving up their frames again and again.
    void reap(bool all);
    // Gives a kept frame the block id and time of the frame now due.
    static void stampFrame(wire::Bytes& frame, uint64_t blockId, uint64_t timestampNs);
    void run(Session& s, uint32_t localIp, net::Endpoint host, double frameRate);
    static bool waitFor(Session& s, std::chrono::steady_clock::time_point until);
    static void setConnection(Session& s, net::TcpStream* stream);
    // Waits for the next frame that is due; false when the stream stops.
    bool nextDue(Session& s, std::chrono::steady_clock::time_point& next, std::chrono::steady_clock::duration period);

    FrameSource& m_frames;
    FaultSource m_faults;
    const Resend m_resend;
    std::atomic<bool> m_running{false};
    std::atomic<uint64_t> m_sent{0};
    std::mutex m_control; // start and stop may come from several threads
    std::unique_ptr<Session> m_session;          // the running stream (under m_control)
    std::vector<std::unique_ptr<Session>> m_ended; // stopped, their threads ending (under m_control)
    net::Endpoint m_host{}; // guarded by m_control
};

} // namespace camsim
