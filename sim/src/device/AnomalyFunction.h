#pragma once
// Anomaly detection: the training sets and the model of the current
// "anomalydetect" module. Each set (OK, NG) lives in the module's parameters
// (so it is kept with the scheme): image names with the feature box found
// when the image was last run; the pictures are "TrainImage" files named
// by the module's image folder followed by the image name. A PC upload
// ("TrainImage" after "LoTrainImgType") or a stored image
// ("CommandSaveImgImportAlgo") joins the set "LoTrainImgType" names;
// "AnomalyDetectGetNowTarinImgType" takes the picture in front of the camera.
// "AnomalyDetectStartTrain" builds the model from the sets (refused while
// the OK set is empty) and keeps it as the "DlModel" file
// "AnomalyModel_<id>.bin" in the camera's own format (AnomalyModel.h); a
// "DlModel" upload of that format becomes the module's model.
// "AlgoPrivate" reads the sets as {"ImgPath", "ImgList": [{"ImgName",
// "ImgType", "BoxRoiParameter"}]}.
#include <QImage>

#include <mutex>
#include <optional>
#include <string>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"
#include "device/ModuleParams.h"

namespace camsim {

class AnomalyFunction : public DeviceFunction {
public:
    explicit AnomalyFunction(DeviceServices& services);

    std::string category() const override { return "AnomalyDetectControl"; }
    void describe(DescriptionWriter& x) const override { m_table.describeAs(category(), x); }
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    uint32_t expectedWriteTime(uint32_t address) const override { return m_table.expectedWriteTime(address); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

    // A picture joins the current anomaly module's set (0 OK, 1 NG); false
    // when no such module is current (the caller handles it then).
    bool addToSet(int type, const std::vector<uint8_t>& picture, uint16_t* status);
    // A single-image run took the training file `path`: its box is noted.
    void noteRun(const std::string& path, const QImage& picture);
    // The normalised bounding box of the pixels that differ from the
    // picture's median grey by more than a threshold; null for none.
    static Json::Value featureBox(const QImage& picture);

    static constexpr const char* kKind = "anomalydetect";
    static constexpr uint32_t kTrainMs = 500;

private:
    uint16_t train();
    uint16_t deleteImage(const std::string& name);
    uint16_t clearSet(int64_t type);
    uint16_t deleteModel(const std::string& name);
    std::vector<uint8_t> trainingDocument(const CurrentModule& module) const;

    DeviceServices& m_services;
    FeatureTable m_table;
    mutable std::mutex m_mutex;
    int64_t m_nowType = 0;
};

} // namespace camsim
