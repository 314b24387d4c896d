#pragma once
// The camera's digital IO lines as the host's IO settings read and write
// them: the output polarity ("IOPolarity"), the output hold time
// ("LineBackTime"), the number of lines ("LineTotalNum", 4) and per line its
// mode ("Line<n>Mode": lines 0 and 1 inputs, 2 and 3 outputs), an input's
// trigger edge and debounce time. Writes take effect at once;
// "CommandTriConfirm" makes them the confirmed set, kept in the state folder
// ("io.json") across restarts, and "CommandTriCancel" puts the confirmed set
// back. The trigger delay ("LineTriggerDelay", also "TriggerDelay" for the
// image source's panel) is one value under two names, not part of the set.
// So is the scheduled output the wizard's output step sets
// ("LoScheduledTransEnable", "LoScheduledTransTime": ms, 10 to 60000 in
// steps of 10).
#include <array>
#include <chrono>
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

    // The line modes and trigger edges with their English and Chinese texts.
    struct EntryText {
        const char* entry;
        const char* en;
        const char* cn;
    };
    static const FeatureTable::Entries& activationEntries();
    static const std::array<EntryText, 3>& activationTexts();
    static const std::array<EntryText, 2>& modeTexts();

    // How long after a run its results go out: 0 while the scheduled output is off.
    std::chrono::milliseconds scheduledOutputDelay() const;

private:
    struct Line {
        int64_t mode = 0;
        int64_t activation = 0;
        int64_t debounceUs = 50;
    };
    struct Settings {
        int64_t polarity = 0;
        int64_t backTimeMs = 20;
        std::array<Line, kLineCount> lines;
    };
    // A getter and a setter of one value under the function's lock.
    FeatureTable::GetInt reader(int64_t* value);
    FeatureTable::SetInt writer(int64_t* value);
    uint16_t confirm();
    uint16_t cancel();
    // The confirmed set from the state folder; one that does not fit this
    // camera's ranges and entries is ignored whole.
    void load();

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    Settings m_current;
    Settings m_confirmed;
    int64_t m_triggerDelayUs = 0;
    // The scheduled output: results go out this long after the run ends.
    int64_t m_scheduledOutput = 0;
    int64_t m_scheduledOutputMs = 100;
};

} // namespace camsim
