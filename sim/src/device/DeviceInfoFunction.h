#pragma once
// Who the camera is beyond the bootstrap registers: its series ("DeviceSeries"),
// the module kinds it supports (the "ModuleCapability" category, one entry per
// kind of ModuleKinds) and the texts of its features in English and Chinese
// (the device file "Translate").
#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class DeviceInfoFunction : public DeviceFunction {
public:
    explicit DeviceInfoFunction(DeviceServices& services);

    std::string category() const override { return "DeviceInfoControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;

private:
    FeatureTable m_table;
};

// The category that lists the module kinds the camera supports.
inline constexpr const char* kModuleCapabilityCategory = "ModuleCapability";

// The "Translate" file: one "Feature" element per translated feature.
std::string featureTranslationXml();

} // namespace camsim
