#pragma once
// The total time a wait on the camera may take, fixed when the wait starts:
// retries, pending acknowledges, stale answers and bytes that trickle in all
// spend it, and nothing renews it, so a peer can hold a call only so long.
#include <algorithm>
#include <chrono>
#include <cstdint>

namespace tqvs {

// What pending acknowledges may add to one command's deadline: a device
// announces its longer commands (a reset, a large file opened) within it.
inline constexpr uint32_t kPendingBudgetMs = 20000;

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(Clock::duration budget) : Deadline(budget, Clock::now()) {}
    Deadline(Clock::duration budget, Clock::time_point start) : m_end(start + budget) {}
    static Deadline InMs(uint64_t ms) { return Deadline(std::chrono::milliseconds(ms)); }
    static Deadline InUs(uint64_t us) { return Deadline(std::chrono::microseconds(us)); }

    bool Expired() const { return Clock::now() >= m_end; }
    // Microseconds left, 0 once it passed.
    uint32_t RemainingUs() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(m_end - Clock::now()).count();
        return left <= 0 ? 0u : static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX));
    }
    // A single wait of `waitUs`, cut to what is left.
    uint32_t Cap(uint32_t waitUs) const { return std::min(waitUs, RemainingUs()); }

private:
    Clock::time_point m_end;
};

// The deadline of one command on the camera: a plain one, and a later one,
// fixed at the same moment, that holds once the device announced a pending
// acknowledge (a long command). Silence, stale answers and trickling bytes
// thus end at the plain limit; a device that keeps announcing "pending" at
// the later one.
class CommandDeadline {
public:
    CommandDeadline(uint64_t plainMs, uint64_t pendingMs)
        : CommandDeadline(std::chrono::milliseconds(plainMs), std::chrono::milliseconds(pendingMs),
                          Deadline::Clock::now())
    {
    }
    void PendingAnnounced() { m_pendingSeen = true; }
    const Deadline& Current() const { return m_pendingSeen ? m_pending : m_plain; }
    bool Expired() const { return Current().Expired(); }
    uint32_t RemainingUs() const { return Current().RemainingUs(); }
    uint32_t Cap(uint32_t waitUs) const { return Current().Cap(waitUs); }

private:
    CommandDeadline(std::chrono::milliseconds plain, std::chrono::milliseconds pending, Deadline::Clock::time_point start)
        : m_plain(plain, start), m_pending(plain + pending, start)
    {
    }

    Deadline m_plain;
    Deadline m_pending;
    bool m_pendingSeen = false;
};

} // namespace tqvs
