#pragma once
// The documents the host's editors change on the current module: its
// algorithm-private document ("AlgoPrivate") and the commands that make the
// module take it, calibration points and data, training labels and the
// regular-expression rule; subscriptions between modules, the module's
// integrity state and the format-abnormal output.
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "device/CurrentScheme.h"
#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class EditingFunction : public DeviceFunction {
public:
    explicit EditingFunction(DeviceServices& services);

    std::string category() const override { return "AlgoEditing"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

    // The failure prompt: whether it is sent in place of a text the output
    // format could not build, and the text.
    std::pair<bool, std::string> formatAbnormal() const;

private:
    // The current module, when one is selected.
    std::optional<ModuleInstance> current() const;
    // Stores `text` under `key` in the current module's parameters.
    uint16_t keep(const std::string& key, const std::string& text);
    // The module takes its written document: the current module must be of
    // `kind` (any kind when empty) and hold a document; a calculator's or a
    // script's must pass the check of `command`.
    uint16_t enter(const std::string& kind, const std::string& command);
    bool variableDocumentHolds(const ModuleInstance& m, const std::string& command) const;
    uint16_t subscribe();
    // The calibration from the current module's points ("LoAlgoCalibData").
    uint16_t calibrate();
    std::string subscribeSource() const;

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    std::string m_filter;                    // "FilterSubType"
    std::string m_sourceSnapshot;            // made by "CommandSubscribeSource"
    int64_t m_subId = 0, m_pubId = 0;        // "SubModuleID", "PubModuleID"
    std::string m_subName, m_pubName;        // "SubModuleName", "PubModuleName"
    bool m_abnormalEnable = false;           // "FormatAbnormalEnable"
    std::string m_abnormalText;              // "FormatAbnormalString"
};

// The filter rules the operator wrote to a module ("AlgoRegExp"); empty
// when none were written.
std::string filterRulesText(const ModuleInstance& m);

} // namespace camsim
