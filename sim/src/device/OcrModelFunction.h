#pragma once
// The character-recognition models: one built-in model that cannot be
// deleted and the models the host uploads as "DlModel" files (named by
// "FileAccessName"), kMaxModels in all. "ModelMng" lists them with the
// current module's model; "OcrModelSelect" chooses the model of the current
// character-recognition module (its parameter "OcrCurrentModel"),
// "OcrModelDelete" deletes an uploaded one, and "OcrModelListFile" keeps
// which list the host asked for.
#include <mutex>
#include <string>
#include <vector>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class OcrModelFunction : public DeviceFunction {
public:
    explicit OcrModelFunction(DeviceServices& services);

    std::string category() const override { return "OcrModelControl"; }
    void describe(DescriptionWriter& x) const override { m_table.describeAs(category(), x); }
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

    static constexpr const char* kBuiltInModel = "ocr_general.bin";
    static constexpr int kMaxModels = 4;

private:
    std::vector<std::string> uploaded() const;
    bool listed(const std::string& name) const;
    // The current module's model; the built-in one when it chose none or
    // its model is gone.
    std::string currentModel() const;
    uint16_t select(const std::string& name);
    uint16_t remove(const std::string& name);

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    std::string m_listFile;
};

} // namespace camsim
