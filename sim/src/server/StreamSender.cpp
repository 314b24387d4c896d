#include "server/StreamSender.h"

#include <OxaLog.h>

#include <algorithm>
#include <optional>

#include "device/FrameSource.h"
#include "protocol/StreamProtocol.h"
#include "server/ResentMeasures.h"

namespace camsim {

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr auto kReconnectDelay = std::chrono::milliseconds(200);
// The host writes the rate as any float: below a frame a minute the period
// no longer fits the clock's duration. There is no upper bound: the host's
// register is capped where it is read, and a benchmark's camera runs unpaced.
constexpr double kMinFrameRate = 1.0 / 60;
// How often a stream waiting for a run request looks for a stop: well
// within the stop's grace, so that a stopped stream takes no request of the
// next one.
constexpr auto kRequestPoll = std::chrono::milliseconds(10);
} // namespace

StreamSender::StreamSender(FrameSource& frames, FaultSource faults, Resend resend)
    : m_frames(frames), m_faults(std::move(faults)), m_resend(resend)
{
}

StreamSender::~StreamSender() { close(); }

void StreamSender::stampFrame(wire::Bytes& frame, uint64_t blockId, uint64_t timestampNs)
{
    wire::putU32(frame.data() + stream::kOffBlockIdHigh, uint32_t(blockId >> 32));
    wire::putU32(frame.data() + stream::kOffBlockIdLow, uint32_t(blockId));
    wire::putU32(frame.data() + stream::kOffTimestampHigh, uint32_t(timestampNs >> 32));
    wire::putU32(frame.data() + stream::kOffTimestampLow, uint32_t(timestampNs));
}

void StreamSender::start(uint32_t localIp, const net::Endpoint& host, double frameRate)
{
    std::lock_guard<std::mutex> control(m_control);
    halt();
    m_session = std::make_unique<Session>();
    m_running = true;
    m_host = host;
    m_session->thread = std::thread(&StreamSender::run, this, std::ref(*m_session), localIp, host, frameRate);
}

bool StreamSender::stop()
{
    std::lock_guard<std::mutex> control(m_control);
    return halt();
}

void StreamSender::close()
{
    std::lock_guard<std::mutex> control(m_control);
    halt();
    reap(true);
}

bool StreamSender::sendingTo(const net::Endpoint& host)
{
    std::lock_guard<std::mutex> control(m_control);
    return m_running && m_host.ip == host.ip && m_host.port == host.port;
}

bool StreamSender::halt()
{
    m_running = false;
    if (!m_session)
        return false;
    Session& s = *m_session;
    bool making = false;
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        s.stop = true;
        s.wake.notify_all();
        // A frame on its way gets a moment to arrive whole; a host that
        // stopped reading (paused) leaves it half sent and the thread blocked
        // in it: cut the connection then. A frame being made is given up.
        s.wake.wait_for(lock, kStopGrace, [&s] { return s.done || s.making; });
        making = s.making && !s.done;
        if (!s.done && s.connection)
            s.connection->shutdown();
    }
    if (making)
        m_frames.abandonFrame();
    m_ended.push_back(std::move(m_session));
    reap(false);
    return true;
}

void StreamSender::reap(bool all)
{
    for (auto it = m_ended.begin(); it != m_ended.end();) {
        Session& s = **it;
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            // Each wait gives the frame up again: a script it reaches after
            // the last time ends at once too.
            while (all && !s.wake.wait_for(lock, kStopGrace, [&s] { return s.done; })) {
                lock.unlock();
                m_frames.abandonFrame();
                lock.lock();
            }
            if (!s.done) {
                ++it;
                continue;
            }
        }
        s.thread.join();
        it = m_ended.erase(it);
    }
}

bool StreamSender::waitFor(Session& s, std::chrono::steady_clock::time_point until)
{
    std::unique_lock<std::mutex> lock(s.mutex);
    // A frame already due goes out without a timed wait (a system call each).
    if (until <= std::chrono::steady_clock::now())
        return !s.stop;
    return !s.wake.wait_until(lock, until, [&s] { return s.stop; });
}

bool StreamSender::nextDue(Session& s, std::chrono::steady_clock::time_point& next,
                           std::chrono::steady_clock::duration period)
{
    using Clock = std::chrono::steady_clock;
    for (;;) {
        if (m_frames.continuous()) {
            if (!waitFor(s, next))
                return false;
            if (!m_frames.continuous())
                continue;
            next += period;
            return true;
        }
        // Runs asked for one after another go out at the frame rate at most.
        if (!waitFor(s, std::max(next, Clock::now())))
            return false;
        if (m_frames.takeRunRequest(kRequestPoll)) {
            next = Clock::now() + period;
            return true;
        }
        next = Clock::now();
    }
}

void StreamSender::run(Session& s, uint32_t localIp, net::Endpoint host, double frameRate)
{
    using Clock = std::chrono::steady_clock;
    const double rate = frameRate >= kMinFrameRate ? frameRate : kMinFrameRate;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    uint64_t blockId = 0;
    while (waitFor(s, Clock::now())) {
        net::TcpStream stream;
        if (!stream.connect(localIp, host, kConnectTimeoutMs)) {
            OXA_LOG_Format(oxalog::Warn, "camsim", "result stream: cannot connect to %s:%u",
                           net::ipText(host.ip).c_str(), unsigned(host.port));
            if (!waitFor(s, Clock::now() + kReconnectDelay))
                break;
            continue;
        }
        OXA_LOG_Format(oxalog::Info, "camsim", "result stream: connected to %s:%u", net::ipText(host.ip).c_str(),
                       unsigned(host.port));
        setConnection(s, &stream);
        auto next = Clock::now();
        bool connected = true;
        wire::Bytes kept; // the first frame, when it is sent again and again
        std::optional<ResentMeasures> measures;
        while (connected && nextDue(s, next, period)) {
            ++blockId;
            uint64_t ns = uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
            FaultSwitches faults = m_faults();
            bool affected = blockId % kFaultPeriod == 0;
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                if (s.stop)
                    break;
                s.making = true;
            }
            s.wake.notify_all();
            wire::Bytes fresh;
            const bool resend = m_resend != Resend::Off && !kept.empty();
            if (resend) {
                stampFrame(kept, blockId, ns);
                if (measures)
                    measures->vary(kept);
            } else {
                fresh = m_frames.frame(blockId, ns);
            }
            if (m_resend != Resend::Off && kept.empty()) {
                kept = fresh;
                if (m_resend == Resend::WithNewMeasures)
                    measures.emplace(kept);
            }
            bool abandoned = false;
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                s.making = false;
                abandoned = s.stop;
            }
            if (abandoned) { // the stop did not wait for it: nobody takes it
                m_frames.frameWritten(blockId);
                break;
            }
            wire::Bytes& frame = resend ? kept : fresh;
            if (affected && faults.corruptFrameHeader) {
                // A lone header with a broken magic: a receiver that drops
                // the 96 bytes stays in step with the frames after it.
                wire::putU32(frame.data(), stream::kMagic ^ 0xFFu);
                connected = stream.writeAll(frame.data(), stream::kHeaderSize);
                wire::putU32(frame.data(), stream::kMagic);
            } else if (affected && faults.closeStreamMidFrame) {
                stream.writeAll(frame.data(), frame.size() / 2);
                OXA_LOG_Format(oxalog::Warn, "camsim", "result stream: closed mid-frame (fault switch)");
                connected = false;
            } else {
                connected = stream.writeAll(frame.data(), frame.size());
                if (connected)
                    ++m_sent;
            }
            m_frames.frameWritten(blockId);
        }
        setConnection(s, nullptr);
        stream.close();
        if (!waitFor(s, Clock::now() + kReconnectDelay))
            break;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.done = true;
    s.wake.notify_all();
}

void StreamSender::setConnection(Session& s, net::TcpStream* stream)
{
    std::lock_guard<std::mutex> lock(s.mutex);
    s.connection = stream;
}

} // namespace camsim
