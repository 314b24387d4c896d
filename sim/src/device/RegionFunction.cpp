#include "device/RegionFunction.h"

#include <cstdlib>

#include "ZevToolsImages.h"

#include "device/AnomalyFunction.h"
#include "device/CurrentScheme.h"
#include "device/DescriptionWriter.h"
#include "device/FileStore.h"
#include "device/ImageSource.h"
#include "device/ListQuery.h"
#include "device/ModuleParams.h"
#include "device/RegionDocument.h"
#include "device/OperationLog.h"
#include "device/Pictures.h"
#include "device/StoredImages.h"
#include "device/TestImages.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr uint32_t kRegionNameSize = 256;
constexpr const char* kBaseImage = "BaseImage";
constexpr const char* kModuleRoi = "ModuleRoi";
constexpr const char* kModelRoi = "ModelRoi";
constexpr const char* kTrainImage = "TrainImage";
constexpr const char* kImageMask = "ImageMask";
constexpr const char* kHistJson = "HistJson";
constexpr const char* kModelImage = "ModelImage";
constexpr const char* kBaseImageKind = "baseimage";
constexpr const char* kColorAreaKind = "colorarea";
// Model teaching: a sample every few pixels, a step of this much grey
// between neighbours makes an edge point, and a model needs this many.
constexpr int kFeatureStep = 4;
constexpr int kEdgeContrast = 40;
constexpr int kFewestFeatures = 8;

bool is(const DeviceFileKind& kind, const char* name) { return std::string(kind.name) == name; }

} // namespace

RegionFunction::RegionFunction(DeviceServices& services)
    : m_services(services), m_table(reg::RegionFunctionBlock, reg::RegionFunctionBlockSize)
{
    using R = const Requester&;
    m_table.command("CommandBaseImageExist", [this](R) {
        const DeviceFileKind* kind = findDeviceFileKind(kBaseImage);
        auto image = m_services.files.read(*kind, m_services.scheme.name());
        return image && !image->empty() ? gvcp::Success : gvcp::DeviceFileNotFound;
    });
    m_table.command("CommandDeviceBaseImageCurrent", [this](R) {
        // The picture in front of the camera: the test image while that mode is on.
        auto* tests = m_services.find<TestImages>();
        std::optional<std::vector<uint8_t>> image = tests && tests->enabled() ? tests->currentImage() : std::nullopt;
        return storeBaseImage(image ? *image : m_services.images.at(0).jpeg);
    });
    m_table.command("CommandSaveImgImportBaseImage", [this](R) {
        return importStored(m_services.accessName(), kBaseImage, m_services.scheme.name());
    });
    m_table.command("CommandAlgoModuleParamRoi", [this](R) { return applyRegion("Roi", m_moduleRoi); });
    m_table.command("CommandAlgoModelRoi", [this](R) { return applyRegion("ModelRoi", m_modelRoi); });
    m_table.command("CommandRegionHistogram", [this](R) { return computeHistogram(); });

    const FeatureTable::Entries okNg = {{"OK", 0}, {"NG", 1}};
    m_table.enumeration("LoTrainImgType", okNg, showNumber(m_trainType), keepNumber(m_trainType));
    m_table.text("SaveImgNameImportAlgo", kRegionNameSize, show(m_importName), keep(m_importName));
    m_table.command("CommandSaveImgImportAlgo", [this](R) {
        std::string name;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            name = m_importName;
        }
        // An anomaly-detection module takes it into its training set.
        if (auto* anomaly = m_services.find<AnomalyFunction>()) {
            auto* stored = m_services.find<StoredImages>();
            std::optional<std::vector<uint8_t>> image = stored ? stored->image(name) : std::nullopt;
            uint16_t status = gvcp::Success;
            if (image && anomaly->addToSet(int(trainType()), *image, &status))
                return status;
        }
        return importStored(name, kTrainImage, name);
    });
    m_table.integer("ExternAlgoRunMode", showNumber(m_externMode), keepNumber(m_externMode), 0, 1);
    m_table.text("ExternAlgoRunImgName", kRegionNameSize, show(m_externImage), keep(m_externImage));
}

int64_t RegionFunction::trainType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_trainType;
}

std::optional<std::string> RegionFunction::externRunImage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_externMode == 1 ? std::optional<std::string>(m_externImage) : std::nullopt;
}

FeatureTable::SetText RegionFunction::keep(std::string& field)
{
    return [this, &field](const Requester&, const std::string& v) {
        std::lock_guard<std::mutex> lock(m_mutex);
        field = v;
        return gvcp::Success;
    };
}

FeatureTable::GetText RegionFunction::show(const std::string& field) const
{
    return [this, &field] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return field;
    };
}

FeatureTable::SetInt RegionFunction::keepNumber(int64_t& field)
{
    return [this, &field](const Requester&, int64_t v) {
        std::lock_guard<std::mutex> lock(m_mutex);
        field = v;
        return gvcp::Success;
    };
}

FeatureTable::GetInt RegionFunction::showNumber(const int64_t& field) const
{
    return [this, &field] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return field;
    };
}

uint16_t RegionFunction::storeBaseImage(const std::vector<uint8_t>& jpeg)
{
    const std::string scheme = m_services.scheme.name();
    if (!m_services.files.write(*findDeviceFileKind(kBaseImage), scheme, jpeg))
        return gvcp::GenericError;
    if (auto* log = m_services.find<OperationLog>())
        log->record(OperationLog::Info, "Base image set for scheme " + scheme);
    return gvcp::Success;
}

uint16_t RegionFunction::importStored(const std::string& name, const char* kindName, const std::string& as)
{
    auto* stored = m_services.find<StoredImages>();
    std::optional<std::vector<uint8_t>> image = stored ? stored->image(name) : std::nullopt;
    if (!image)
        return gvcp::DeviceFileNotFound;
    if (std::string(kindName) == kBaseImage)
        return storeBaseImage(*image);
    return m_services.files.write(*findDeviceFileKind(kindName), as, *image) ? gvcp::Success : gvcp::GenericError;
}

uint16_t RegionFunction::applyRegion(const char* param, std::optional<Json::Value>& pending)
{
    std::optional<CurrentModule> module = currentModule(m_services);
    std::optional<Json::Value> region;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        region.swap(pending);
    }
    if (!module || !region)
        return gvcp::InvalidParameter;
    if (module->kind == kBaseImageKind && std::string(param) == "ModelRoi")
        if (uint16_t status = teachModel(*region); status != gvcp::Success)
            return status;
    return setModuleParam(m_services, module->id, param, *region) ? gvcp::Success : gvcp::InvalidParameter;
}

QImage RegionFunction::referenceImage() const
{
    const DeviceFileKind* kind = findDeviceFileKind(kBaseImage);
    std::optional<std::vector<uint8_t>> stored = kind ? m_services.files.read(*kind, m_services.scheme.name())
                                                      : std::nullopt;
    const std::vector<uint8_t>& jpeg = stored && !stored->empty() ? *stored : m_services.images.at(0).jpeg;
    return decodePicture(jpeg);
}

uint16_t RegionFunction::computeHistogram()
{
    std::optional<CurrentModule> module = currentModule(m_services);
    const QImage picture = referenceImage();
    if (!module || picture.isNull())
        return gvcp::InvalidParameter;
    const QImage grey = TQRInterface::convertedImage(picture, QImage::Format_Grayscale8);
    const Json::Value& roi = module->params["Roi"];
    const inspect::Region r = region::hasDocumentForm(roi) ? region::resolve(roi, grey) : inspect::whole(grey);
    std::vector<int64_t> bins(256, 0);
    for (int y = r.y; y < r.y + r.height; ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = r.x; x < r.x + r.width; ++x)
            if (!r.skipped(x, y))
                ++bins[row[x]];
    }
    std::string xs, ys;
    for (int i = 0; i < 256; ++i) {
        xs += (i ? "," : "") + std::to_string(i);
        ys += (i ? "," : "") + std::to_string(bins[size_t(i)]);
    }
    Json::Value entry(Json::objectValue);
    entry["szValueX"] = xs;
    entry["szValueY"] = ys;
    Json::Value doc(Json::objectValue);
    doc["Box1HistParameter"].append(entry);
    const std::vector<uint8_t> text = compactJson(doc);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_histogram.assign(text.begin(), text.end());
    return gvcp::Success;
}

std::vector<uint8_t> RegionFunction::colorFeature(const Json::Value& params) const
{
    const QImage picture = TQRInterface::convertedImage(referenceImage(), QImage::Format_RGB32);
    const QImage grey = TQRInterface::convertedImage(picture, QImage::Format_Grayscale8);
    const Json::Value& roi = params["Roi"];
    const inspect::Region r = region::hasDocumentForm(roi) ? region::resolve(roi, grey) : inspect::whole(grey);
    // Hue in 2-degree bins (180), saturation by value (256), brightness in
    // eighths (8); heights are shares of the region's pixels.
    std::vector<double> hue(180, 0), saturation(256, 0), brightness(8, 0);
    double total = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = r.x; x < r.x + r.width; ++x) {
            if (r.skipped(x, y))
                continue;
            const QColor c = QColor::fromRgb(row[x]);
            hue[size_t(std::max(c.hsvHue(), 0) / 2)] += 1;
            saturation[size_t(c.hsvSaturation())] += 1;
            brightness[size_t(c.value() / 32)] += 1;
            total += 1;
        }
    }
    auto channel = [total](const std::vector<double>& bins) {
        std::string xs, ys;
        for (size_t i = 0; i < bins.size(); ++i) {
            xs += (i ? "," : "") + std::to_string(i);
            ys += (i ? "," : "") + std::to_string(total > 0 ? bins[i] / total : 0.0);
        }
        Json::Value entry(Json::objectValue);
        entry["nNum"] = Json::UInt(bins.size());
        entry["szValueX"] = xs;
        entry["szValueY"] = ys;
        Json::Value list(Json::arrayValue);
        list.append(entry);
        return list;
    };
    Json::Value doc(Json::objectValue);
    doc["ChannelHHistParameter"] = channel(hue);
    doc["ChannelSHistParameter"] = channel(saturation);
    doc["ChannelIHistParameter"] = channel(brightness);
    return compactJson(doc);
}

uint16_t RegionFunction::teachModel(const Json::Value& region)
{
    const QImage base = referenceImage();
    if (base.isNull())
        return gvcp::ModelTooFewFeatures;
    const QImage grey = TQRInterface::convertedImage(base, QImage::Format_Grayscale8);
    const inspect::Region r = region::resolve(region, grey);
    // Edge points: a grid of samples where the grey value steps sharply.
    Json::Value lines(Json::arrayValue);
    int found = 0;
    for (int y = r.y + 1; y < r.y + r.height - 1; y += kFeatureStep) {
        Json::Value points(Json::arrayValue);
        const uchar* above = grey.constScanLine(y - 1);
        const uchar* row = grey.constScanLine(y);
        const uchar* below = grey.constScanLine(y + 1);
        for (int x = r.x + 1; x < r.x + r.width - 1; x += kFeatureStep) {
            const int gx = int(row[x + 1]) - int(row[x - 1]);
            const int gy = int(below[x]) - int(above[x]);
            if (std::abs(gx) + std::abs(gy) < kEdgeContrast)
                continue;
            Json::Value p(Json::objectValue);
            p["x"] = x;
            p["y"] = y;
            points.append(p);
            ++found;
        }
        if (!points.empty()) {
            Json::Value line(Json::objectValue);
            line["point_list"] = points;
            lines.append(line);
        }
    }
    if (found < kFewestFeatures)
        return gvcp::ModelTooFewFeatures;
    Json::Value mask(Json::objectValue);
    mask["line_list"] = lines;
    const std::vector<uint8_t> picture = encodeJpeg(base.copy(r.x, r.y, r.width, r.height));
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::vector<uint8_t> text = compactJson(mask);
    m_featurePoints.assign(text.begin(), text.end());
    m_modelImage = picture;
    return gvcp::Success;
}

std::optional<std::vector<uint8_t>> RegionFunction::produceFile(const DeviceFileKind& kind, const std::string&)
{
    if (is(kind, kHistJson)) {
        // A colour tool's document is its region's colour feature, made now.
        if (std::optional<CurrentModule> module = currentModule(m_services); module && module->kind == kColorAreaKind)
            return colorFeature(module->params);
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::vector<uint8_t>(m_histogram.begin(), m_histogram.end());
    }
    if (is(kind, kImageMask) || is(kind, kModelImage)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (is(kind, kModelImage))
            return m_modelImage;
        return std::vector<uint8_t>(m_featurePoints.begin(), m_featurePoints.end());
    }
    const char* param = is(kind, kModuleRoi) ? "Roi" : is(kind, kModelRoi) ? "ModelRoi" : nullptr;
    if (!param)
        return std::nullopt;
    std::optional<CurrentModule> module = currentModule(m_services);
    if (!module)
        return std::vector<uint8_t>();
    // No region of its own (the module looks at the whole image): "{}".
    const Json::Value& region = module->params[param];
    return compactJson(region::hasDocumentForm(region) ? region : Json::Value(Json::objectValue));
}

uint16_t RegionFunction::takeFile(const DeviceFileKind& kind, const std::string& accessName,
                                  const std::vector<uint8_t>& bytes)
{
    if (is(kind, kBaseImage) || is(kind, kTrainImage)) {
        if (accessName.empty() || !pictureAcceptable(bytes, kUploadedImageFormats))
            return gvcp::InvalidParameter;
        // The host uploads a PC picture under its file name: it becomes the
        // current scheme's base image all the same.
        return is(kind, kBaseImage) ? storeBaseImage(bytes) : uint16_t(gvcp::Success);
    }
    const bool module = is(kind, kModuleRoi);
    if (!module && !is(kind, kModelRoi))
        return gvcp::Success;
    std::optional<Json::Value> region = region::accept(bytes);
    if (!region)
        return gvcp::InvalidParameter;
    std::lock_guard<std::mutex> lock(m_mutex);
    (module ? m_moduleRoi : m_modelRoi) = region;
    return gvcp::Success;
}

void RegionFunction::describe(DescriptionWriter& x) const
{
    m_table.describeAs(category(), x);
}

} // namespace camsim
