#pragma once
// Each module's values since its statistics were reset, as the result
// report's histogram ("SINGLE_rst_group_value_x": the distinct values
// ascending, "_y": how often each came, "SINGLE_rst_group_num": the pairs).
// Counts, similarities in percent and measures rounded to whole numbers.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "device/SchemeEngine.h"

namespace camsim {

class ValueHistograms {
public:
    static constexpr size_t kMaxPairs = 256;

    // Adds the value of every module of `run` that has a statistic and
    // writes each one's histogram into its parameters. A scheme of another
    // name starts afresh.
    void record(SchemeRun& run, const std::string& schemeName);
    void clear();

private:
    std::mutex m_mutex;
    std::string m_scheme;
    std::map<int, std::map<int64_t, int64_t>> m_counts; // module id -> value -> count
};

} // namespace camsim
