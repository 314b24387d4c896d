#include "device/LightFunction.h"

#include <algorithm>

#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

LightFunction::LightFunction(DeviceServices&) : m_table(reg::LightFunctionBlock, reg::FunctionBlockSize)
{
    const uint16_t ok = gvcp::Success;
    m_table.enumeration("LightPosition",
                        {{"UpLeft", 0}, {"Up", 1}, {"UpRight", 2}, {"DownLeft", 3}, {"Down", 4}, {"DownRight", 5},
                         {"Centre", kCentre}},
                        [this] {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            return m_position;
                        },
                        [this, ok](const Requester&, int64_t v) {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            m_position = v;
                            return ok;
                        });
    m_table.boolean(
        "LightEnable",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_position == kCentre)
                return int64_t(std::all_of(m_lit.begin(), m_lit.end(), [](bool b) { return b; }));
            return int64_t(m_lit[size_t(m_position)]);
        },
        [this, ok](const Requester&, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_position == kCentre)
                m_lit.fill(v != 0);
            else
                m_lit[size_t(m_position)] = v != 0;
            return ok;
        });
    m_table.enumeration("SightMode", {{"Off", 0}, {"NoExposue_On", 1}},
                        [this] {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            return m_sight;
                        },
                        [this, ok](const Requester&, int64_t v) {
                            std::lock_guard<std::mutex> lock(m_mutex);
                            m_sight = v;
                            return ok;
                        });
}

} // namespace camsim
