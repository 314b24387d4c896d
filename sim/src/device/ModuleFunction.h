#pragma once
// The scheme's modules as the host edits them: the module and ability lists,
// each kind's parameter description, adding, duplicating and deleting
// modules, the current module ("ModuleID") and the module-scoped features
// that read and write the current module's parameters and custom name.
#include <mutex>
#include <set>
#include <string>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"
#include "device/ModuleKinds.h"

namespace camsim {

class ModuleFunction : public DeviceFunction {
public:
    explicit ModuleFunction(DeviceServices& services);

    std::string category() const override { return "AlgoModuleControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

    // The current module's id; -1 when none is selected or it left the scheme.
    int currentModule() const;

private:
    void addParameter(const ModuleKind& kind, const ParameterSpec& p);
    void addCustomName(const ModuleKind& kind);
    uint16_t select(int64_t id);
    uint16_t addModule();
    uint16_t duplicateModule();
    uint16_t deleteModule();
    uint16_t adjustModule();
    // 0 when the current module is of `kind`, else why its features refuse.
    uint16_t checkCurrent(const std::string& kind) const;
    Json::Value parameter(const ParameterSpec& p) const;
    // A derived parameter of the current module, from its parameters and last run.
    int64_t derivedValue(const ParameterSpec& p) const;
    // The parameter's lock node reads non-zero for the current module.
    bool isLocked(const ParameterSpec& p) const;
    uint16_t setParameter(const ParameterSpec& p, const Json::Value& value);

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    int m_current = -1;
    std::string m_sourceName; // "SrcOperateModuleName"
    int64_t m_preModule = 0;  // "PreModuleID"
    int64_t m_adjustBy = 0;   // "LoAdjustModuleSeq"
    std::set<int> m_booleanDraw; // modules whose draw flag the host wrote as a boolean
};

} // namespace camsim
