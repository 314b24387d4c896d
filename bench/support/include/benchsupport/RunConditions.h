#pragma once
// What a bench prints about the machine it ran on.
#include <string>

namespace benchsupport {

// The cores this process may run on (fewer than the machine's when pinned
// with taskset); -1 when the affinity cannot be read.
int UsableCores();
// The same cores by number, in ranges ("2-3", "0-7", "1,4-5"); empty when
// the affinity cannot be read.
std::string UsableCoreList();

// Prints "  load average <when>: 1, 5 and 15 minutes".
void PrintLoadAverage(const char* when);

} // namespace benchsupport
