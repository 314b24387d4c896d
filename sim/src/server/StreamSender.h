#pragma once
// The camera's side of the result stream: while acquiring, it connects to the
// host's server and sends frames, at the configured rate while the run is
// continuous, one per run request otherwise. A lost connection is made again
// until acquisition stops.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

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
    // True when a stream was running.
    bool stop();
    bool running() const { return m_running; }
    // True while a stream to `host` is running.
    bool sendingTo(const net::Endpoint& host);
    uint64_t framesSent() const { return m_sent; }

    // While a fault switch is on, every this many frames is affected.
    static constexpr uint64_t kFaultPeriod = 10;

private:
    bool halt();
    // Gives a kept frame the block id and time of the frame now due.
    static void stampFrame(wire::Bytes& frame, uint64_t blockId, uint64_t timestampNs);
    void run(uint32_t localIp, net::Endpoint host, double frameRate);
    bool waitFor(std::chrono::steady_clock::time_point until);
    void setConnection(net::TcpStream* stream);
    // Waits for the next frame that is due; false when the stream stops.
    bool nextDue(std::chrono::steady_clock::time_point& next, std::chrono::steady_clock::duration period);

    FrameSource& m_frames;
    FaultSource m_faults;
    const Resend m_resend;
    std::atomic<bool> m_running{false};
    std::atomic<uint64_t> m_sent{0};
    std::mutex m_control; // start and stop may come from several threads
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_done = false;                  // the thread is about to end
    net::TcpStream* m_connection = nullptr; // the one being written, while connected
    std::thread m_thread;
    net::Endpoint m_host{}; // guarded by m_control
};

} // namespace camsim
