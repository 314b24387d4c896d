#pragma once
// Timings of interleaved rounds, and the client's speed as a share of a
// reference's taken round by round, so that a busy moment of the machine
// falls on both sides of a pair alike.
#include <vector>

namespace benchsupport {

// Timings of one measure over the rounds; negative once one failed.
struct Samples {
    std::vector<double> seconds;
    bool failed = false;
    void Take(double round);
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
