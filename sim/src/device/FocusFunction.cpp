#include "device/FocusFunction.h"

#include <cstdlib>
#include <sstream>

#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
// Lens positions per second: a motion across the range takes about a second.
constexpr int64_t kLensSpeed = 1000;
// Where the automatic and the fine focus end on the camera's pictures.
constexpr int64_t kAutoFocusGoal = 620;
constexpr int64_t kFineFocusGoal = 610;
constexpr uint32_t kFocusAreaTextSize = 64;

// Four fractions, each within 0..1, the area inside the image.
bool focusAreaOk(const std::string& text)
{
    std::istringstream in(text);
    double v[4];
    char comma = 0;
    for (int i = 0; i < 4; ++i) {
        if (!(in >> v[i]) || v[i] < 0 || v[i] > 1)
            return false;
        if (i < 3 && (!(in >> comma) || comma != ','))
            return false;
    }
    return v[0] + v[2] <= 1.0 + 1e-6 && v[1] + v[3] <= 1.0 + 1e-6;
}
} // namespace

FocusFunction::FocusFunction(DeviceServices&) : m_table(reg::FocusFunctionBlock, reg::FunctionBlockSize)
{
    const uint16_t ok = gvcp::Success;
    m_table.integer("FocusPosition",
                    [this] {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        return positionLocked();
                    },
                    nullptr, 0, 1000);
    m_table.integer(
        "FocusTargetPosition",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_target;
        },
        [this](const Requester&, int64_t v) {
            moveTo(v);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_target = v;
            return ok;
        },
        0, 1000, 10);
    m_table.integer("FocusStatus",
                    [this] {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        return int64_t(positionLocked() != m_goal);
                    },
                    nullptr, 0, 1);
    m_table.integer(
        "FocusStep",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_step;
        },
        [this](const Requester&, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_step = v;
            return ok;
        },
        10, 200, 10);
    m_table.command("FocusAuto", [this](const Requester&) {
        moveTo(kAutoFocusGoal);
        return ok;
    });
    m_table.command("FocusFine", [this](const Requester&) {
        moveTo(kFineFocusGoal);
        return ok;
    });
    m_table.integer(
        "FocusAreaSize",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_areaSize;
        },
        [this](const Requester&, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_areaSize = v;
            return ok;
        },
        64, 512, 8);
    m_table.text(
        "FocusAreaRoi", kFocusAreaTextSize,
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_area;
        },
        [this](const Requester&, const std::string& v) {
            if (!focusAreaOk(v))
                return uint16_t(gvcp::InvalidParameter);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_area = v;
            return ok;
        });
}

int64_t FocusFunction::positionLocked() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started).count();
    const int64_t travelled = ms * kLensSpeed / 1000;
    const int64_t distance = std::llabs(m_goal - m_from);
    if (travelled >= distance)
        return m_goal;
    return m_from + (m_goal > m_from ? travelled : -travelled);
}

void FocusFunction::moveTo(int64_t goal)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_from = positionLocked();
    m_goal = goal;
    m_started = Clock::now();
}

} // namespace camsim
