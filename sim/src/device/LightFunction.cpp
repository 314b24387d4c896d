#include "device/LightFunction.h"

#include <algorithm>

#include "device/ModuleKinds.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
FeatureTable::EntryDetails displayNames(const FeatureTable::Entries& entries)
{
    FeatureTable::EntryDetails details;
    for (const auto& entry : entries)
        if (const EntryText* text = entryText(entry.first))
            details[entry.first].displayName = text->displayName;
    return details;
}
} // namespace

const FeatureTable::Entries& LightFunction::placeEntries()
{
    static const FeatureTable::Entries entries = {{"UpLeft", 0},   {"Up", 1},        {"UpRight", 2},     {"DownLeft", 3},
                                                  {"Down", 4},     {"DownRight", 5}, {"Centre", kCentre}};
    return entries;
}

const FeatureTable::Entries& LightFunction::sightEntries()
{
    static const FeatureTable::Entries entries = {{"Off", 0}, {"NoExposue_On", 1}};
    return entries;
}

LightFunction::LightFunction(DeviceServices&) : m_table(reg::LightFunctionBlock, reg::FunctionBlockSize)
{
    const uint16_t ok = gvcp::Success;
    m_table.enumeration("LightPosition", placeEntries(),
                        [this] {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            return m_position;
                        },
                        [this](const Requester&, int64_t v) {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            m_position = v;
                            return ok;
                        },
                        displayNames(placeEntries()));
    m_table.boolean(
        "LightEnable",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_position == kCentre)
                return int64_t(std::all_of(m_lit.begin(), m_lit.end(), [](bool b) { return b; }));
            return int64_t(m_lit[size_t(m_position)]);
        },
        [this](const Requester&, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_position == kCentre)
                m_lit.fill(v != 0);
            else
                m_lit[size_t(m_position)] = v != 0;
            return ok;
        });
    m_table.enumeration("SightMode", sightEntries(),
                        [this] {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            return m_sight;
                        },
                        [this](const Requester&, int64_t v) {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            m_sight = v;
                            return ok;
                        },
                        displayNames(sightEntries()));
}

} // namespace camsim
