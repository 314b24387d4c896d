#pragma once
// What a bench prints about the machine it ran on.

namespace benchsupport {

// The cores this process may run on (fewer than the machine's when pinned
// with taskset); -1 when the affinity cannot be read.
int UsableCores();

// Prints "  load average <when>: 1, 5 and 15 minutes".
void PrintLoadAverage(const char* when);

} // namespace benchsupport
