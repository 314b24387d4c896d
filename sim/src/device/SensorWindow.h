#pragma once
// The part of the sensor the camera reads out: "Width", "Height", "OffsetX"
// and "OffsetY" on an 8-pixel grid, at least 64 pixels wide and high and
// inside the sensor (each largest value follows the others, through
// "WidthMax", ...), and "MirrorXEnable". Every picture the camera takes is
// cut to it. The sensor is as large as the first picture of the image folder.
#include <QImage>

#include <mutex>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class SensorWindow : public DeviceFunction {
public:
    explicit SensorWindow(DeviceServices& services);

    std::string category() const override { return "ImageFormatControl"; }
    void describe(DescriptionWriter& x) const override { m_table.describeAs(category(), x); }
    void map(DeviceMemory& memory) override { m_table.map(memory); }

    // False while the whole sensor is read out as it is.
    bool cuts() const;
    // The picture as the window gives it (clipped to the picture).
    QImage cut(const QImage& picture) const;

private:
    struct Window {
        int64_t x = 0, y = 0, width = 0, height = 0;
        bool mirror = false;
    };
    // Stores the window when it is valid; the refusal otherwise.
    uint16_t change(const std::function<void(Window&)>& edit);

    FeatureTable m_table;
    int64_t m_sensorWidth;
    int64_t m_sensorHeight;
    mutable std::mutex m_mutex;
    Window m_window;
};

} // namespace camsim
