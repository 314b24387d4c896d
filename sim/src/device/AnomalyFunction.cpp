#include "device/AnomalyFunction.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "ZevToolsImages.h"

#include "device/AnomalyModel.h"
#include "device/FileStore.h"
#include "device/ImageSource.h"
#include "device/ListQuery.h"
#include "device/Pictures.h"
#include "device/RegionFunction.h"
#include "device/TestImages.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr uint32_t kAnomalyNameSize = 256;
constexpr const char* kTrainImage = "TrainImage";
constexpr const char* kDlModel = "DlModel";
constexpr const char* kAlgoPrivate = "AlgoPrivate";
// The module's parameters that hold its sets and model.
constexpr const char* kTag = "AnomalyTrainTag";
constexpr const char* kImages = "AnomalyTrainImages";
constexpr const char* kNext = "AnomalyTrainNext";
constexpr const char* kModelName = "AnomalyModelName";
constexpr const char* kModelOk = "AnomalyModelOkNum";
constexpr const char* kModelNg = "AnomalyModelNgNum";
constexpr const char* kModelMean = "AnomalyModelMean";
// A pixel this far from the picture's median grey belongs to the feature.
constexpr int kFeatureContrast = 40;

const DeviceFileKind& kindNamed(const char* name) { return *findDeviceFileKind(name); }

std::string typeName(int64_t type) { return type == 0 ? "OK" : "NG"; }

// The folder (a name prefix) the module's pictures are kept under.
std::string imagePath(const Json::Value& params)
{
    return "AD" + params[kTag].asString() + "_";
}

bool isJpegBytes(const std::vector<uint8_t>& b) { return b.size() > 2 && b[0] == 0xFF && b[1] == 0xD8; }
} // namespace

AnomalyFunction::AnomalyFunction(DeviceServices& services)
    : m_services(services), m_table(reg::AnomalyFunctionBlock, reg::AnomalyFunctionBlockSize)
{
    using R = const Requester&;
    auto param = [this](const char* key) {
        std::optional<CurrentModule> m = currentModule(m_services);
        return m && m->kind == kKind ? m->params[key] : Json::Value();
    };
    m_table.text("AnomalyDetectModelName", kAnomalyNameSize, [param] { return param(kModelName).asString(); }, {});
    m_table.boolean("AnomalyDetectModelBuildType", [param] { return int64_t(!param(kModelName).asString().empty()); },
                    {});
    m_table.integer("AnomalyDetectTrainOkNum", [param] { return param(kModelOk).asInt64(); }, {}, 0, 1000000);
    m_table.integer("AnomalyDetectTrainNgNum", [param] { return param(kModelNg).asInt64(); }, {}, 0, 1000000);
    const FeatureTable::Entries okNg = {{"OK", 0}, {"NG", 1}};
    m_table.enumeration(
        "AnomalyDetectGetNowTarinImgType", okNg,
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_nowType;
        },
        [this](R, int64_t type) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_nowType = type;
            }
            // The picture in front of the camera: the test image while that mode is on.
            auto* tests = m_services.find<TestImages>();
            std::optional<std::vector<uint8_t>> image = tests && tests->enabled() ? tests->currentImage() : std::nullopt;
            uint16_t status = gvcp::Success;
            if (!addToSet(int(type), image ? *image : m_services.images.at(0).jpeg, &status))
                return uint16_t(gvcp::ModuleKindMismatch);
            return status;
        });
    m_table.command("AnomalyDetectStartTrain", [this](R) { return train(); }, kTrainMs * 2);
    m_table.text("AnomalyDetectDeleteTrainImage", kAnomalyNameSize, {},
                 [this](R, const std::string& name) { return deleteImage(name); });
    m_table.enumeration("AnomalyDetectDelTarinImgType", okNg, [] { return int64_t(0); },
                        [this](R, int64_t type) { return clearSet(type); });
    m_table.text("AnomalyDetectDeleteModelName", kAnomalyNameSize, {},
                 [this](R, const std::string& name) { return deleteModel(name); });
}

bool AnomalyFunction::addToSet(int type, const std::vector<uint8_t>& picture, uint16_t* status)
{
    std::optional<CurrentModule> m = currentModule(m_services);
    if (!m || m->kind != kKind)
        return false;
    const QImage image = decodePicture(picture);
    if (image.isNull()) {
        *status = gvcp::InvalidParameter;
        return true;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    Json::Value params = m->params;
    if (!params[kTag].isString() || params[kTag].asString().empty()) {
        std::random_device random;
        char tag[9];
        std::snprintf(tag, sizeof tag, "%08x", unsigned(random()));
        params[kTag] = tag;
        setModuleParam(m_services, m->id, kTag, params[kTag]);
    }
    const int64_t next = params[kNext].isIntegral() ? params[kNext].asInt64() : 1;
    const std::string name = typeName(type) + "_" + std::to_string(next) + ".jpg";
    const std::vector<uint8_t> jpeg = isJpegBytes(picture) ? picture : encodeJpeg(image);
    if (!m_services.files.write(kindNamed(kTrainImage), imagePath(params) + name, jpeg)) {
        *status = gvcp::GenericError;
        return true;
    }
    Json::Value images = params[kImages].isArray() ? params[kImages] : Json::Value(Json::arrayValue);
    Json::Value entry(Json::objectValue);
    entry["ImgName"] = name;
    entry["ImgType"] = typeName(type);
    entry["BoxRoiParameter"] = Json::Value(Json::arrayValue); // not run yet
    images.append(entry);
    setModuleParam(m_services, m->id, kImages, images);
    setModuleParam(m_services, m->id, kNext, Json::Int64(next + 1));
    *status = gvcp::Success;
    return true;
}

Json::Value AnomalyFunction::featureBox(const QImage& picture)
{
    const QImage grey = TQRInterface::convertedImage(picture, QImage::Format_Grayscale8);
    if (grey.isNull())
        return Json::Value();
    std::vector<int64_t> bins(256, 0);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ++bins[row[x]];
    }
    int median = 0;
    for (int64_t seen = 0, half = int64_t(grey.width()) * grey.height() / 2; median < 255; ++median)
        if ((seen += bins[size_t(median)]) > half)
            break;
    int left = grey.width(), top = grey.height(), right = -1, bottom = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (std::abs(int(row[x]) - median) <= kFeatureContrast)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return Json::Value();
    const double w = grey.width(), h = grey.height();
    Json::Value box(Json::objectValue);
    box["CenterX"] = (left + right + 1) / 2.0 / w;
    box["CenterY"] = (top + bottom + 1) / 2.0 / h;
    box["Width"] = (right - left + 1) / w;
    box["Height"] = (bottom - top + 1) / h;
    box["Angle"] = 0.0;
    return box;
}

void AnomalyFunction::noteRun(const std::string& path, const QImage& picture)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const CurrentModule& m : schemeModules(m_services)) {
        if (m.kind != kKind || !m.params[kImages].isArray())
            continue;
        const std::string folder = imagePath(m.params);
        if (path.compare(0, folder.size(), folder) != 0)
            continue;
        Json::Value images = m.params[kImages];
        for (Json::Value& entry : images) {
            if (folder + entry["ImgName"].asString() != path)
                continue;
            const Json::Value box = featureBox(picture);
            entry["BoxRoiParameter"] = Json::Value(Json::arrayValue);
            if (!box.isNull())
                entry["BoxRoiParameter"].append(box);
            setModuleParam(m_services, m.id, kImages, images);
            return;
        }
    }
}

uint16_t AnomalyFunction::train()
{
    std::optional<CurrentModule> m = currentModule(m_services);
    if (!m)
        return gvcp::ModuleNotSelected;
    if (m->kind != kKind)
        return gvcp::ModuleKindMismatch;
    const std::string folder = imagePath(m->params);
    std::vector<double> sum(size_t(kModelWidth * kModelHeight), 0.0);
    AnomalyModel model;
    for (const Json::Value& entry : m->params[kImages]) {
        if (entry["ImgType"].asString() != "OK") {
            ++model.ngCount;
            continue;
        }
        std::optional<std::vector<uint8_t>> bytes =
            m_services.files.read(kindNamed(kTrainImage), folder + entry["ImgName"].asString());
        const QImage image = bytes ? decodePicture(*bytes) : QImage();
        if (image.isNull())
            continue;
        const std::vector<uint8_t> thumb = modelThumbnail(image);
        for (size_t i = 0; i < sum.size(); ++i)
            sum[i] += thumb[i];
        ++model.okCount;
    }
    if (model.okCount == 0)
        return gvcp::AnomalyNoOkImages;
    for (double v : sum)
        model.mean.push_back(uint8_t(v / model.okCount + 0.5));
    // Learning takes the camera a while.
    std::this_thread::sleep_for(std::chrono::milliseconds(kTrainMs));
    const std::string name = "AnomalyModel_" + std::to_string(m->id) + ".bin";
    if (!m_services.files.write(kindNamed(kDlModel), name, encodeAnomalyModel(model)))
        return gvcp::GenericError;
    setModuleParam(m_services, m->id, kModelName, name);
    setModuleParam(m_services, m->id, kModelOk, Json::Int64(model.okCount));
    setModuleParam(m_services, m->id, kModelNg, Json::Int64(model.ngCount));
    setModuleParam(m_services, m->id, kModelMean, meanToText(model.mean));
    return gvcp::Success;
}

uint16_t AnomalyFunction::deleteImage(const std::string& name)
{
    std::optional<CurrentModule> m = currentModule(m_services);
    if (!m || m->kind != kKind)
        return m ? gvcp::ModuleKindMismatch : gvcp::ModuleNotSelected;
    std::lock_guard<std::mutex> lock(m_mutex);
    Json::Value kept(Json::arrayValue);
    bool found = false;
    for (const Json::Value& entry : m->params[kImages]) {
        if (!found && entry["ImgName"].asString() == name) {
            found = true;
            m_services.files.remove(kindNamed(kTrainImage), imagePath(m->params) + name);
            continue;
        }
        kept.append(entry);
    }
    if (!found)
        return gvcp::DeviceFileNotFound;
    setModuleParam(m_services, m->id, kImages, kept);
    return gvcp::Success;
}

uint16_t AnomalyFunction::clearSet(int64_t type)
{
    std::optional<CurrentModule> m = currentModule(m_services);
    if (!m || m->kind != kKind)
        return m ? gvcp::ModuleKindMismatch : gvcp::ModuleNotSelected;
    std::lock_guard<std::mutex> lock(m_mutex);
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& entry : m->params[kImages]) {
        if (entry["ImgType"].asString() == typeName(type))
            m_services.files.remove(kindNamed(kTrainImage), imagePath(m->params) + entry["ImgName"].asString());
        else
            kept.append(entry);
    }
    setModuleParam(m_services, m->id, kImages, kept);
    return gvcp::Success;
}

uint16_t AnomalyFunction::deleteModel(const std::string& name)
{
    std::optional<CurrentModule> m = currentModule(m_services);
    if (!m || m->kind != kKind)
        return m ? gvcp::ModuleKindMismatch : gvcp::ModuleNotSelected;
    if (name.empty() || m->params[kModelName].asString() != name)
        return gvcp::DeviceFileNotFound;
    m_services.files.remove(kindNamed(kDlModel), name);
    for (const char* key : {kModelName, kModelMean})
        setModuleParam(m_services, m->id, key, "");
    for (const char* key : {kModelOk, kModelNg})
        setModuleParam(m_services, m->id, key, 0);
    return gvcp::Success;
}

std::vector<uint8_t> AnomalyFunction::trainingDocument(const CurrentModule& m) const
{
    Json::Value doc(Json::objectValue);
    doc["ImgPath"] = imagePath(m.params);
    doc["ImgList"] = m.params[kImages].isArray() ? m.params[kImages] : Json::Value(Json::arrayValue);
    return compactJson(doc);
}

std::optional<std::vector<uint8_t>> AnomalyFunction::produceFile(const DeviceFileKind& kind, const std::string&)
{
    if (std::string(kind.name) != kAlgoPrivate)
        return std::nullopt;
    std::optional<CurrentModule> m = currentModule(m_services);
    if (!m || m->kind != kKind)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_mutex);
    return trainingDocument(*m);
}

uint16_t AnomalyFunction::takeFile(const DeviceFileKind& kind, const std::string& accessName,
                                   const std::vector<uint8_t>& bytes)
{
    const std::string name = kind.name;
    if (name != kTrainImage && name != kDlModel)
        return gvcp::Success;
    std::optional<CurrentModule> m = currentModule(m_services);
    if (!m || m->kind != kKind)
        return gvcp::Success;
    if (name == kTrainImage) {
        const auto* regions = m_services.find<RegionFunction>();
        uint16_t status = gvcp::Success;
        addToSet(regions ? int(regions->trainType()) : 0, bytes, &status);
        return status;
    }
    // A model file of this camera becomes the module's model.
    std::optional<AnomalyModel> model = decodeAnomalyModel(bytes);
    if (!model || accessName.empty() || FileStore::safeName(accessName) != accessName)
        return gvcp::InvalidParameter;
    setModuleParam(m_services, m->id, kModelName, accessName);
    setModuleParam(m_services, m->id, kModelOk, Json::Int64(model->okCount));
    setModuleParam(m_services, m->id, kModelNg, Json::Int64(model->ngCount));
    setModuleParam(m_services, m->id, kModelMean, meanToText(model->mean));
    return gvcp::Success;
}

} // namespace camsim
