#pragma once
// Timings of interleaved rounds, and the client's speed as a share of a
// reference's taken round by round, so that a busy moment of the machine
// falls on both sides of a pair alike.
#include <chrono>
#include <vector>

namespace benchsupport {

// One timed run: its wall seconds (negative when it failed) and the CPU
// seconds the timing thread and all other threads of the process used
// meanwhile (on one core the wall time is their sum).
struct Timed {
    double seconds = -1, client = 0, others = 0;
};

// The span of one run; the CPU clocks are read outside the wall clock's span.
class Span {
public:
    Span();
    Timed Stop(bool ok) const;

private:
    double m_thread, m_process;
    std::chrono::steady_clock::time_point m_start;
};

// The median of `values`; -1 without values.
double MedianOf(std::vector<double> values);

// Timings of one measure over the rounds; negative once one failed.
struct Samples {
    std::vector<double> seconds, client, others;
    bool failed = false;
    void Take(double round);
    void Take(const Timed& round);
    double Median() const;
};

// Reference time / client time of each round: the client's speed as a
// share of the reference's, each round's pair taken together; sorted.
struct PairedShares {
    std::vector<double> sorted;
    PairedShares(const Samples& client, const Samples& reference);
    // The pair at `share` of the sorted pairs (0.5: the median); -1 without pairs.
    double At(double share) const;
    double Median() const { return At(0.5); }
};

// "<what> 0.97 (0.93-0.99)": the median pair and the middle half of the pairs.
void PrintShare(const char* what, const PairedShares& shares);

} // namespace benchsupport
