#pragma once
// Cases that load the control plugin into the registry need a process of
// their own: the registry keeps its plugin and its control objects for the
// whole process. ctest runs every case alone; a binary run whole by hand
// runs the first such case and skips the rest with this reason, instead of
// failing or waiting on what the case before left behind.
//
//   if (!lotqr::test::FirstRegistryCaseInProcess())
//       GTEST_SKIP() << lotqr::test::kRegistryCaseSkipped;

namespace lotqr::test {

inline constexpr const char* kRegistryCaseSkipped =
    "needs a process of its own (the registry lives for the whole process): run it alone or under ctest";

// True for the first caller in the process, false for every later one.
inline bool FirstRegistryCaseInProcess()
{
    static bool taken = false;
    const bool first = !taken;
    taken = true;
    return first;
}

} // namespace lotqr::test
