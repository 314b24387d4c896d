#pragma once
// The camera's clock: it runs at the PC's pace from an offset kept in the
// state folder, and is corrected by hand ("LoDeviceCalibrationType" 1: the
// text in "LoDeviceSettingTime" when "LoDeviceSettingTimeCommand" runs) or
// by NTP (2: the command starts the long operation "SetTime", which
// contacts no server: it succeeds for any server but 0.0.0.0 and sets the
// clock to the PC's time). Server, port and interval are kept as written.
#include <QJsonObject>

#include <memory>
#include <mutex>
#include <string>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class LongOperation;

class ClockFunction : public DeviceFunction {
public:
    explicit ClockFunction(DeviceServices& services);
    ~ClockFunction() override;

    std::string category() const override { return "DeviceClockControl"; }
    void describe(DescriptionWriter& x) const override { m_table.describeAs(category(), x); }
    void map(DeviceMemory& memory) override { m_table.map(memory); }

    // "yyyy-MM-dd HH:mm:ss" of the camera's clock now.
    std::string deviceTime() const;

private:
    uint16_t applySettings();
    void load();
    void save() const;

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    int64_t m_mode = 1;
    int64_t m_offsetSeconds = 0; // camera clock minus PC clock
    std::string m_settingTime;
    int64_t m_server = 0;
    int64_t m_port = 123;
    int64_t m_interval = 24;
    std::unique_ptr<LongOperation> m_operation; // last: stops first
};

} // namespace camsim
