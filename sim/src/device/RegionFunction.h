#pragma once
// What a scheme is taught against: the base image of the current scheme
// ("BaseImage" named after the scheme), the current module's region and model
// region ("ModuleRoi", "ModelRoi": region documents, see RegionDocument.h,
// kept in the module's parameters "Roi" and "ModelRoi"), the training image
// class and the single-image run ("ExternAlgoRunMode"; the anomaly tool's sets
// and models are AnomalyFunction's). A base-image module's model region is taught:
// the edge points inside it ("ImageMask", in picture pixels) and the region
// cut from the base image ("ModelImage", JPEG). "CommandRegionHistogram"
// counts the grey values inside the current module's region ("HistJson"); a
// colour tool's "HistJson" is its region's hue, saturation and brightness.
#include <json/json.h>

#include <QImage>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"

namespace camsim {

class RegionFunction : public DeviceFunction {
public:
    explicit RegionFunction(DeviceServices& services);

    std::string category() const override { return "BaseImageControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

    // The set "LoTrainImgType" names (0 OK, 1 NG).
    int64_t trainType() const;
    // The training image a base-image run takes while "ExternAlgoRunMode" is 1.
    std::optional<std::string> externRunImage() const;

private:
    // Applies the region written last as the current module's `param`.
    uint16_t applyRegion(const char* param, std::optional<Json::Value>& pending);
    // A base-image model region: its edge points and the picture it cuts
    // from the base image, or the refusal when it holds too few points.
    uint16_t teachModel(const Json::Value& region);
    // The grey histogram of the current module's region ("HistJson").
    uint16_t computeHistogram();
    // A colour tool's region as hue, saturation and brightness histograms ("HistJson").
    std::vector<uint8_t> colorFeature(const Json::Value& params) const;
    // The scheme's base image, or the first picture of the image folder.
    QImage referenceImage() const;
    uint16_t storeBaseImage(const std::vector<uint8_t>& jpeg);
    uint16_t importStored(const std::string& name, const char* kindName, const std::string& as);
    FeatureTable::SetText keep(std::string& field);
    FeatureTable::GetText show(const std::string& field) const;
    FeatureTable::SetInt keepNumber(int64_t& field);
    FeatureTable::GetInt showNumber(const int64_t& field) const;

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    std::optional<Json::Value> m_moduleRoi, m_modelRoi;
    int64_t m_trainType = 0, m_externMode = 0;
    std::string m_importName, m_externImage;
    // The taught model: "ImageMask" and "ModelImage".
    std::string m_featurePoints;
    std::vector<uint8_t> m_modelImage;
    std::string m_histogram;
};

} // namespace camsim
