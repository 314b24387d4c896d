#pragma once
// The ring light: "LightPosition" chooses one of six places (three up, three
// down) or the centre, which stands for the whole ring; "LightEnable" reads
// and switches the chosen place (at the centre, every place); "SightMode"
// switches the aiming light ("NoExposue_On" or "Off").
#include <array>
#include <mutex>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class LightFunction : public DeviceFunction {
public:
    explicit LightFunction(DeviceServices& services);

    std::string category() const override { return "LightControl"; }
    void describe(DescriptionWriter& x) const override { m_table.describeAs(category(), x); }
    void map(DeviceMemory& memory) override { m_table.map(memory); }

    static constexpr int kPlaces = 6;
    static constexpr int64_t kCentre = 6;
    // The entries of "LightPosition" and "SightMode".
    static const FeatureTable::Entries& placeEntries();
    static const FeatureTable::Entries& sightEntries();

private:
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    int64_t m_position = kCentre;
    std::array<bool, kPlaces> m_lit{{true, true, true, true, true, true}};
    int64_t m_sight = 0;
};

} // namespace camsim
