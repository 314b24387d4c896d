#include "benchsupport/PairedRounds.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace benchsupport {

namespace {
double CpuSeconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
} // namespace

Span::Span()
    : m_thread(CpuSeconds(CLOCK_THREAD_CPUTIME_ID)), m_process(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)),
      m_start(std::chrono::steady_clock::now())
{
}

Timed Span::Stop(bool ok) const
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - m_thread;
    const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - m_process;
    if (!ok)
        return {};
    return {seconds, thread, process - thread};
}

double MedianOf(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Samples::Take(double round)
{
    if (round < 0)
        failed = true;
    seconds.push_back(round);
}

void Samples::Take(const Timed& round)
{
    Take(round.seconds);
    client.push_back(round.client);
    others.push_back(round.others);
}

double Samples::Median() const { return failed ? -1 : MedianOf(seconds); }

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
