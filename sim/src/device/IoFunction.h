#pragma once
// The camera's digital IO lines as the host's IO settings read and write
// them: the output polarity ("IOPolarity"), the output hold time
// ("LineBackTime"), the number of lines ("LineTotalNum", 4) and per line its
// mode ("Line<n>Mode": lines 0 and 1 inputs, 2 and 3 outputs), an input's
// trigger edge and debounce time. Values are kept while the camera runs.
#include <array>
#include <mutex>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class IoFunction : public DeviceFunction {
public:
    static constexpr int kLineCount = 4;

    explicit IoFunction(DeviceServices& services);

    std::string category() const override { return "DigitalIOControl"; }
    void describe(DescriptionWriter& x) const override { m_table.describeAs(category(), x); }
    void map(DeviceMemory& memory) override { m_table.map(memory); }

private:
    struct Line {
        int64_t mode = 0;
        int64_t activation = 0;
        int64_t debounceUs = 50;
    };
    // A getter and a setter of one value under the function's lock.
    FeatureTable::GetInt reader(int64_t* value);
    FeatureTable::SetInt writer(int64_t* value);

    FeatureTable m_table;
    std::mutex m_mutex;
    int64_t m_polarity = 0;
    int64_t m_backTimeMs = 20;
    std::array<Line, kLineCount> m_lines;
};

} // namespace camsim
