#pragma once
// Device-wide maintenance: factory reset (authorised by the login password;
// the factory state is back at once, the reset is then reported as the
// long operation "RecoverDevice" reaching 100 in about a second, and the
// camera restarts a few seconds later, so that the host sees the end first),
// reboot, and the global configuration the host exports as the device file
// "DevGlobalConfig" named "GlobalConfig.json" or left unnamed (after
// "CommandDeviceGlobalCfgGenerate") and imports back, the import reported
// as the long operation "ImportQuickSetting". Password change and
// firmware upgrade live in the camera core.
#include <json/json.h>


#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class LongOperation;

class Maintenance : public DeviceFunction {
public:
    explicit Maintenance(DeviceServices& services);
    ~Maintenance() override;

    std::string category() const override { return "MaintenanceControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

private:
    uint16_t factoryReset();
    void restoreFactoryState();
    uint16_t reboot();
    uint16_t generateConfig();
    void saveSettings() const;
    static Json::Value factorySettings();

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    std::string m_resetDigest;
    Json::Value m_settings;
    std::vector<uint8_t> m_generated;
    std::unique_ptr<LongOperation> m_operation; // last: stops first
};

} // namespace camsim
