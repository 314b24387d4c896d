#include "benchsupport/PairedRounds.h"

#include <algorithm>
#include <cstdio>

namespace benchsupport {

void Samples::Take(double round)
{
    if (round < 0)
        failed = true;
    seconds.push_back(round);
}

double Samples::Median() const
{
    if (failed || seconds.empty())
        return -1;
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

PairedShares::PairedShares(const Samples& client, const Samples& reference)
{
    if (client.failed || reference.failed || client.seconds.size() != reference.seconds.size())
        return;
    for (size_t i = 0; i < client.seconds.size(); ++i)
        sorted.push_back(reference.seconds[i] / client.seconds[i]);
    std::sort(sorted.begin(), sorted.end());
}

double PairedShares::At(double share) const
{
    return sorted.empty() ? -1 : sorted[size_t(share * double(sorted.size() - 1) + 0.5)];
}

void PrintShare(const char* what, const PairedShares& shares)
{
    printf("%s %.2f (%.2f-%.2f)", what, shares.Median(), shares.At(0.25), shares.At(0.75));
}

} // namespace benchsupport
