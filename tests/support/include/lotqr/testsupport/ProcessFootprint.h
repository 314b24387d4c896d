#pragma once
// What this process holds at one moment, for checks that a road or many
// cycles of it leave nothing behind: open descriptors, threads, resident memory.
#include <chrono>

namespace lotqr::test {

struct ProcessFootprint {
    int descriptors = 0;
    int threads = 0;
    long residentKiB = 0;
    long peakResidentKiB = 0; // the most ever resident, up to now

    static ProcessFootprint Now();
    // Waits up to `most` for descriptors and threads to come back to at most
    // `before`'s (threads end and sockets close a moment after their owners
    // return); the last footprint seen.
    static ProcessFootprint SettledTo(const ProcessFootprint& before,
                                      std::chrono::milliseconds most = std::chrono::seconds(3));
    bool NoMoreThan(const ProcessFootprint& other) const
    {
        return descriptors <= other.descriptors && threads <= other.threads;
    }
};

} // namespace lotqr::test
