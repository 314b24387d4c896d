#include "device/OperationProgress.h"

#include <algorithm>

namespace camsim {

const std::vector<std::pair<std::string, int64_t>>& OperationProgress::typeEntries()
{
    static const std::vector<std::pair<std::string, int64_t>> entries = {
        {"None", None},           {"SwitchProject", Switch}, {"SaveProject", Save},
        {"SaveProjectAs", SaveAs}, {"CreateProject", Create}, {"ImportProject", Import},
        {"SetTime", SetTime},     {"CopyProject", Copy},     {"RenameProject", Rename},
        {"RecoverDevice", Recover}, {"ExportLog", ExportLog}, {"ImportQuickSetting", QuickSetting},
    };
    return entries;
}

const std::vector<std::pair<std::string, int64_t>>& OperationProgress::stateEntries()
{
    static const std::vector<std::pair<std::string, int64_t>> entries = {{"Normal", 0}, {"Failed", 1}};
    return entries;
}

bool OperationProgress::begin(Type type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy)
        return false;
    m_busy = true;
    m_type = type;
    m_state = 0;
    m_rate = 0;
    m_errorCode = 0;
    return true;
}

void OperationProgress::advance(int rate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy)
        m_rate = std::clamp(rate, 0, 99);
}

void OperationProgress::finish(uint16_t status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_busy = false;
    if (status == 0) {
        m_rate = 100;
        m_state = 0;
        m_errorCode = 0;
    } else {
        m_state = 1;
        m_errorCode = kDeviceCodeBase | status;
    }
}

void OperationProgress::fail(uint32_t code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_busy = false;
    m_state = 1;
    m_errorCode = code;
}

bool OperationProgress::busy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_busy;
}

int OperationProgress::type() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_type;
}

int OperationProgress::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

int OperationProgress::rate() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rate;
}

uint32_t OperationProgress::errorCode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errorCode;
}

} // namespace camsim
