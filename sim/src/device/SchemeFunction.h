#pragma once
// The camera's schemes: the persistent store, the named-scheme commands
// (create, save, save-as, load, copy, rename, delete, switch parameters) with
// their progress, the "ProjectList", "Solution", "BaseThumbnail" and
// "DISwitchSrc" device files and the current scheme's name. A command checks
// its names at once and refuses with a status; the long ones then run in the
// background and report through the push features.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"
#include "device/OperationProgress.h"
#include "device/SchemeStore.h"

namespace camsim {

class TaskQueue;

// The entries of "SolutionSwitchMode" with their texts for "Translate".
struct SwitchModeText {
    const char* entry;
    int64_t value;
    const char* displayEn;
    const char* displayCn;
    const char* descriptionEn;
    const char* descriptionCn;
};
const std::vector<SwitchModeText>& switchModeTexts();

class SchemeFunction : public DeviceFunction {
public:
    explicit SchemeFunction(DeviceServices& services);
    ~SchemeFunction() override;

    std::string category() const override { return "SchemeControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override;
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

    // For other functions with long operations of their own.
    OperationProgress& progress() { return m_progress; }

private:
    void declareFeatures();
    void startWithStoredScheme();
    static Json::Value newSchemeBody(const std::string& name);
    std::string now() const;

    uint16_t create();
    uint16_t save();
    uint16_t saveAs();
    uint16_t load();
    uint16_t copy();
    uint16_t rename();
    uint16_t remove();
    uint16_t switchParam();
    // Accepts a long operation: the work runs after the progress steps.
    uint16_t runInBackground(OperationProgress::Type type, std::function<uint16_t()> work);
    // The failure switched on for this operation, if any (0: none).
    uint32_t takeFailure();
    void progressSteps();
    // The running scheme is a new one that no save has named yet.
    bool runsUnsaved() const;
    uint16_t loadStored(const std::string& name);

    std::vector<uint8_t> projectList() const;
    std::optional<std::vector<uint8_t>> thumbnail(const std::string& name) const;
    bool hasBaseImage(const std::string& name) const;
    // Moves, copies or removes a scheme's base image (empty `to`: remove).
    void carryBaseImage(const std::string& from, const std::string& to, bool keepSource);

    std::string sourceName() const;
    std::string targetName() const;

    DeviceServices& m_services;
    SchemeStore m_store;
    OperationProgress m_progress;
    FeatureTable m_table;
    mutable std::mutex m_mutex; // the name and switching features below
    std::string m_source;
    std::string m_target;
    SchemeSwitching m_switching;
    std::atomic<bool> m_stopping{false};
    std::unique_ptr<TaskQueue> m_worker; // last: stops first
};

} // namespace camsim
