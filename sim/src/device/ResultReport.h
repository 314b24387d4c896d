#pragma once
// The result JSON of one run (the result chunk): the scheme's counters and,
// per module, its status, times and result parameters.
#include <cstdint>
#include <string>

#include "device/SchemeEngine.h"

namespace camsim {

// "LoDeviceSolutionRunningResult" values.
inline constexpr int kRunOk = 0;
inline constexpr int kRunNg = 1;

struct SolutionCounters {
    std::string schemeName;
    int64_t total = 0;
    int64_t ng = 0;
    uint64_t frameId = 0; // block id of the frame that carries the report
};

// `minItems` pads the report with numbered result parameters of the first
// module until it holds that many (for load tests of the client).
std::string resultJson(const SchemeRun& run, const SolutionCounters& counters, int minItems = 0);

// The bytes a text keeps when its run's results do not fit their frame.
inline constexpr size_t kCutResultText = 128;

// The result JSON of `run` within `room` bytes: while it is longer, the
// module whose parameters take the most has each text cut to its first
// kCutResultText bytes and turns NG, its status giving the sizes; the run
// turns NG too, and `counters` count it so. Longer than `room` only when no
// text is left to cut.
std::string fittedResultJson(SchemeRun& run, SolutionCounters& counters, int minItems, size_t room);

// One line of UTF-8 JSON, as the camera's files and chunks carry it.
std::string jsonLine(const Json::Value& doc);

} // namespace camsim
