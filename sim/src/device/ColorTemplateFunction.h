#pragma once
// Colour-template training of the current "colorrecognition" module. The
// module's parameters keep its training images, its working tags (with
// their samples) and the tags of its last commit; pictures are
// "TrainImage" files under the module's image and sample folders (name
// prefixes). A "TrainImage" upload while the module is current joins the
// images under a unique name ("ColorrecognitionLastUploadImgName");
// "ColorrecognitionCombinedOperation" adds ("*addlabel_<id>_<name>") and
// renames ("*editlabel_<id>_<name>") tags and cuts a sample out of an image
// under the module's "ModelRoi" box ("*addsample_<id>_<image>", named in
// "ColorrecognitionLastGeneSampleName"). "ColorrecognitionGenerateModel"
// commits the working tags and writes the "DlModel" file
// "ColorTemplate_<id>.bin" (ColorTemplateModel.h);
// "ColorrecognitionCancelModel" goes back to the last commit; a "DlModel"
// upload of that format restores the tags. "SampleMng" reads the images
// and the working tags.
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"
#include "device/ModuleParams.h"

namespace camsim {

struct ColorLabel;

class ColorTemplateFunction : public DeviceFunction {
public:
    explicit ColorTemplateFunction(DeviceServices& services);

    std::string category() const override { return "ColorTemplateControl"; }
    void describe(DescriptionWriter& x) const override { m_table.describeAs(category(), x); }
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

    static constexpr const char* kKind = "colorrecognition";
    // The module parameter that holds the committed tags, each sample with
    // its mean colour ("mean": [r, g, b]); what a run compares with.
    static constexpr const char* kCommitted = "ColorTemplateCommitted";
    static constexpr const char* kModelName = "ColorTemplateModelName";

private:
    std::optional<CurrentModule> module(uint16_t* status) const;
    // Runs `act` on the current colour module under the lock; without one, why not.
    uint16_t onModule(const std::function<uint16_t(CurrentModule&)>& act);
    std::string folder(CurrentModule& m, const char* part);
    uint16_t addImage(CurrentModule& m, const std::string& accessName, const std::vector<uint8_t>& bytes);
    uint16_t deleteImage(const std::string& name);
    uint16_t combined(const std::string& operation);
    uint16_t addLabel(CurrentModule& m, int id, const std::string& name);
    uint16_t renameLabel(CurrentModule& m, int id, const std::string& name);
    uint16_t addSample(CurrentModule& m, int id, const std::string& image);
    uint16_t deleteLabel(int64_t id);
    uint16_t deleteSample(int64_t id);
    uint16_t generate(int64_t value);
    uint16_t cancel(int64_t value);
    uint16_t deleteModel(const std::string& name);
    uint16_t restore(CurrentModule& m, const std::vector<ColorLabel>& labels, const std::vector<uint8_t>& bytes);
    // Removes the sample files `before` names and `after` does not.
    void dropSamples(CurrentModule& m, const Json::Value& before, const Json::Value& after);
    std::vector<uint8_t> document(CurrentModule& m);

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    std::string m_lastUpload;
    std::string m_lastSample;
};

} // namespace camsim
