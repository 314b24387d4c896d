#include "device/SensorWindow.h"

#include "device/ImageSource.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr int64_t kGrid = 8;
constexpr int64_t kSmallest = 64;

bool onGrid(int64_t v, int64_t from) { return (v - from) % kGrid == 0; }
} // namespace

SensorWindow::SensorWindow(DeviceServices& services)
    : m_table(reg::SensorFunctionBlock, reg::FunctionBlockSize),
      m_sensorWidth(services.images.size() ? services.images.at(0).width : 0),
      m_sensorHeight(services.images.size() ? services.images.at(0).height : 0)
{
    // A sensor off the grid reads out its largest part on it.
    m_window.width = m_sensorWidth - (m_sensorWidth - kSmallest) % kGrid;
    m_window.height = m_sensorHeight - (m_sensorHeight - kSmallest) % kGrid;
    auto show = [this](int64_t Window::*field) {
        return [this, field] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_window.*field;
        };
    };
    auto keep = [this](int64_t Window::*field) {
        return [this, field](const Requester&, int64_t v) { return change([&](Window& w) { w.*field = v; }); };
    };
    auto room = [this](int64_t sensor, int64_t Window::*other) {
        return [this, sensor, other] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return sensor - m_window.*other;
        };
    };
    m_table.boundedInteger("Width", show(&Window::width), keep(&Window::width), kSmallest, "WidthMax", kGrid);
    m_table.boundedInteger("Height", show(&Window::height), keep(&Window::height), kSmallest, "HeightMax", kGrid);
    m_table.boundedInteger("OffsetX", show(&Window::x), keep(&Window::x), 0, "OffsetXMax", kGrid);
    m_table.boundedInteger("OffsetY", show(&Window::y), keep(&Window::y), 0, "OffsetYMax", kGrid);
    m_table.integer("WidthMax", room(m_sensorWidth, &Window::x), nullptr, 0, m_sensorWidth);
    m_table.integer("HeightMax", room(m_sensorHeight, &Window::y), nullptr, 0, m_sensorHeight);
    m_table.integer("OffsetXMax", room(m_sensorWidth, &Window::width), nullptr, 0, m_sensorWidth);
    m_table.integer("OffsetYMax", room(m_sensorHeight, &Window::height), nullptr, 0, m_sensorHeight);
    m_table.boolean(
        "MirrorXEnable",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return int64_t(m_window.mirror);
        },
        [this](const Requester&, int64_t v) { return change([&](Window& w) { w.mirror = v != 0; }); });
}

uint16_t SensorWindow::change(const std::function<void(Window&)>& edit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Window w = m_window;
    edit(w);
    const bool valid = w.x >= 0 && w.y >= 0 && w.width >= kSmallest && w.height >= kSmallest && onGrid(w.x, 0) &&
                       onGrid(w.y, 0) && onGrid(w.width, kSmallest) && onGrid(w.height, kSmallest) &&
                       w.x + w.width <= m_sensorWidth && w.y + w.height <= m_sensorHeight;
    if (!valid)
        return gvcp::ImageWindowInvalid;
    m_window = w;
    return gvcp::Success;
}

bool SensorWindow::cuts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_window.mirror || m_window.x != 0 || m_window.y != 0 || m_window.width < m_sensorWidth ||
           m_window.height < m_sensorHeight;
}

QImage SensorWindow::cut(const QImage& picture) const
{
    Window w;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        w = m_window;
    }
    const QImage seen = w.mirror ? picture.mirrored(true, false) : picture;
    return seen.copy(QRect(int(w.x), int(w.y), int(w.width), int(w.height)).intersected(seen.rect()));
}

} // namespace camsim
