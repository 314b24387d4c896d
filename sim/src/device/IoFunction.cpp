#include "device/IoFunction.h"

#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr int64_t kInput = 0;
constexpr int64_t kOutput = 2;
} // namespace

IoFunction::IoFunction(DeviceServices&) : m_table(reg::IoFunctionBlock, reg::FunctionBlockSize)
{
    m_table.enumeration("IOPolarity", {{"PNP", 0}, {"NPN", 1}}, reader(&m_polarity), writer(&m_polarity));
    m_table.integer("LineBackTime", reader(&m_backTimeMs), writer(&m_backTimeMs), 0, 1000, 5);
    m_table.integer("LineTotalNum", [] { return int64_t(kLineCount); }, nullptr, kLineCount, kLineCount);
    for (int i = 0; i < kLineCount; ++i) {
        Line& line = m_lines[size_t(i)];
        line.mode = i < 2 ? kInput : kOutput;
        const std::string prefix = "Line" + std::to_string(i);
        m_table.enumeration(prefix + "Mode", {{"Input", kInput}, {"Output", kOutput}}, reader(&line.mode),
                            writer(&line.mode));
        m_table.enumeration(prefix + "TriggerActivation", {{"RisingEdge", 0}, {"FallingEdge", 1}},
                            reader(&line.activation), writer(&line.activation));
        m_table.integer(prefix + "DebouncerTime", reader(&line.debounceUs), writer(&line.debounceUs), 1, 5000);
    }
}

FeatureTable::GetInt IoFunction::reader(int64_t* value)
{
    return [this, value] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return *value;
    };
}

FeatureTable::SetInt IoFunction::writer(int64_t* value)
{
    return [this, value](const Requester&, int64_t v) {
        std::lock_guard<std::mutex> lock(m_mutex);
        *value = v;
        return uint16_t(gvcp::Success);
    };
}

} // namespace camsim
