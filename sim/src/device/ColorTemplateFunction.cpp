#include "device/ColorTemplateFunction.h"

#include <QBuffer>

#include <cstdio>
#include <random>
#include <set>

#include "device/ColorTemplateModel.h"
#include "device/FileStore.h"
#include "device/ImageSource.h"
#include "device/ListQuery.h"
#include "device/Pictures.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr uint32_t kColorNameSize = 256;
constexpr const char* kColorTrainImage = "TrainImage";
constexpr const char* kColorDlModel = "DlModel";
constexpr const char* kColorSampleMng = "SampleMng";
// The module's parameters of the training.
constexpr const char* kColorFolderTag = "ColorTemplateTag";
constexpr const char* kColorImages = "ColorTemplateImages";
constexpr const char* kColorWorking = "ColorTemplateLabels";
constexpr const char* kColorNextImage = "ColorTemplateNextImage";
constexpr const char* kColorNextSample = "ColorTemplateNextSample";

const DeviceFileKind& colorFileKind(const char* name) { return *findDeviceFileKind(name); }

Json::Value colorArray(const Json::Value& v) { return v.isArray() ? v : Json::Value(Json::arrayValue); }

int64_t colorCounter(const Json::Value& params, const char* key)
{
    return params[key].isIntegral() && params[key].asInt64() > 0 ? params[key].asInt64() : 1;
}

Json::Value* colorLabelWithId(Json::Value& labels, int id)
{
    for (Json::Value& label : labels)
        if (label["label_id"].asInt() == id)
            return &label;
    return nullptr;
}

std::set<std::string> colorSampleNames(const Json::Value& labels)
{
    std::set<std::string> names;
    for (const Json::Value& label : labels)
        for (const Json::Value& sample : label["sample_list"])
            names.insert(sample["sample_img_name"].asString());
    return names;
}

// "<kind>_<id>_<rest>" with a positive decimal id; the rest may hold "_".
bool splitColorOperation(const std::string& text, const std::string& kind, int* id, std::string* rest)
{
    const std::string head = kind + "_";
    if (text.compare(0, head.size(), head) != 0)
        return false;
    const size_t sep = text.find('_', head.size());
    if (sep == std::string::npos || sep == head.size() || sep - head.size() > 9)
        return false;
    for (size_t i = head.size(); i < sep; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    *id = std::stoi(text.substr(head.size(), sep - head.size()));
    *rest = text.substr(sep + 1);
    return *id > 0 && !rest->empty();
}
} // namespace

ColorTemplateFunction::ColorTemplateFunction(DeviceServices& services)
    : m_services(services), m_table(reg::ColorTemplateFunctionBlock, reg::ColorTemplateFunctionBlockSize)
{
    using R = const Requester&;
    m_table.text("ColorrecognitionLastUploadImgName", kColorNameSize, [this] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastUpload;
    }, {});
    m_table.text("ColorrecognitionDeleteImageName", kColorNameSize, {},
                 [this](R, const std::string& name) { return deleteImage(name); });
    m_table.text("ColorrecognitionCombinedOperation", kColorNameSize, {},
                 [this](R, const std::string& text) { return combined(text); });
    m_table.text("ColorrecognitionLastGeneSampleName", kColorNameSize, [this] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastSample;
    }, {});
    m_table.integer("ColorrecognitionDeleteLabelId", [] { return int64_t(0); },
                    [this](R, int64_t id) { return deleteLabel(id); }, 0, 1000000);
    m_table.integer("ColorrecognitionDeleteSampleId", [] { return int64_t(0); },
                    [this](R, int64_t id) { return deleteSample(id); }, 0, 1000000);
    m_table.integer("ColorrecognitionGenerateModel", [] { return int64_t(0); },
                    [this](R, int64_t v) { return generate(v); }, 0, 1);
    m_table.integer("ColorrecognitionCancelModel", [] { return int64_t(0); },
                    [this](R, int64_t v) { return cancel(v); }, 0, 1);
    m_table.text("ColorrecognitionModelName", kColorNameSize, [this] {
        uint16_t status = 0;
        std::optional<CurrentModule> m = module(&status);
        return m ? m->params[kModelName].asString() : std::string();
    }, {});
    m_table.text("ColorrecognitionDeleteModelName", kColorNameSize, {},
                 [this](R, const std::string& name) { return deleteModel(name); });
}

uint16_t ColorTemplateFunction::onModule(const std::function<uint16_t(CurrentModule&)>& act)
{
    uint16_t status = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::optional<CurrentModule> m = module(&status);
    return m ? act(*m) : status;
}

std::optional<CurrentModule> ColorTemplateFunction::module(uint16_t* status) const
{
    std::optional<CurrentModule> m = currentModule(m_services);
    *status = !m ? gvcp::ModuleNotSelected : m->kind != kKind ? gvcp::ModuleKindMismatch : gvcp::Success;
    return *status == gvcp::Success ? m : std::nullopt;
}

std::string ColorTemplateFunction::folder(CurrentModule& m, const char* part)
{
    if (!m.params[kColorFolderTag].isString() || m.params[kColorFolderTag].asString().empty()) {
        std::random_device random;
        char tag[9];
        std::snprintf(tag, sizeof tag, "%08x", unsigned(random()));
        m.params[kColorFolderTag] = tag;
        setModuleParam(m_services, m.id, kColorFolderTag, m.params[kColorFolderTag]);
    }
    return "CR" + m.params[kColorFolderTag].asString() + "_" + part + "_";
}

uint16_t ColorTemplateFunction::addImage(CurrentModule& m, const std::string& accessName,
                                         const std::vector<uint8_t>& bytes)
{
    if (decodePicture(bytes).isNull())
        return gvcp::InvalidParameter;
    // The host sends every picture under one name: the camera numbers them.
    const std::string safe = FileStore::safeName(accessName.empty() ? std::string("image.jpg") : accessName);
    const size_t dot = safe.rfind('.');
    const int64_t next = colorCounter(m.params, kColorNextImage);
    const std::string name = safe.substr(0, dot) + "_" + std::to_string(next) +
                             (dot == std::string::npos ? std::string() : safe.substr(dot));
    if (!m_services.files.write(colorFileKind(kColorTrainImage), folder(m, "I") + name, bytes))
        return gvcp::GenericError;
    Json::Value images = colorArray(m.params[kColorImages]);
    images.append(name);
    setModuleParam(m_services, m.id, kColorImages, images);
    setModuleParam(m_services, m.id, kColorNextImage, Json::Int64(next + 1));
    m_lastUpload = name;
    return gvcp::Success;
}

uint16_t ColorTemplateFunction::deleteImage(const std::string& name)
{
    return onModule([this, &name](CurrentModule& m) -> uint16_t {
        Json::Value kept(Json::arrayValue);
        bool found = false;
        for (const Json::Value& image : colorArray(m.params[kColorImages])) {
            if (!found && image.asString() == name)
                found = true;
            else
                kept.append(image);
        }
        if (!found)
            return gvcp::DeviceFileNotFound;
        m_services.files.remove(colorFileKind(kColorTrainImage), folder(m, "I") + name);
        setModuleParam(m_services, m.id, kColorImages, kept);
        return gvcp::Success;
    });
}

uint16_t ColorTemplateFunction::combined(const std::string& operation)
{
    return onModule([this, &operation](CurrentModule& m) -> uint16_t {
        int id = 0;
        std::string rest;
        if (splitColorOperation(operation, "*addlabel", &id, &rest))
            return addLabel(m, id, rest);
        if (splitColorOperation(operation, "*editlabel", &id, &rest))
            return renameLabel(m, id, rest);
        if (splitColorOperation(operation, "*addsample", &id, &rest))
            return addSample(m, id, rest);
        return gvcp::InvalidParameter;
    });
}

uint16_t ColorTemplateFunction::addLabel(CurrentModule& m, int id, const std::string& name)
{
    Json::Value labels = colorArray(m.params[kColorWorking]);
    if (labels.size() >= unsigned(kColorMaxLabels))
        return gvcp::ColorTemplateFull;
    for (const Json::Value& label : labels)
        if (label["label_id"].asInt() == id || label["label_name"].asString() == name)
            return gvcp::InvalidParameter;
    Json::Value label(Json::objectValue);
    label["label_id"] = id;
    label["label_name"] = name;
    label["sample_list"] = Json::Value(Json::arrayValue);
    labels.append(label);
    setModuleParam(m_services, m.id, kColorWorking, labels);
    return gvcp::Success;
}

uint16_t ColorTemplateFunction::renameLabel(CurrentModule& m, int id, const std::string& name)
{
    Json::Value labels = colorArray(m.params[kColorWorking]);
    Json::Value* label = colorLabelWithId(labels, id);
    if (!label)
        return gvcp::InvalidParameter;
    for (const Json::Value& other : labels)
        if (other["label_id"].asInt() != id && other["label_name"].asString() == name)
            return gvcp::InvalidParameter;
    (*label)["label_name"] = name;
    setModuleParam(m_services, m.id, kColorWorking, labels);
    return gvcp::Success;
}

uint16_t ColorTemplateFunction::addSample(CurrentModule& m, int id, const std::string& image)
{
    Json::Value labels = colorArray(m.params[kColorWorking]);
    Json::Value* label = colorLabelWithId(labels, id);
    bool known = false;
    for (const Json::Value& name : colorArray(m.params[kColorImages]))
        known = known || name.asString() == image;
    if (!label || !known)
        return gvcp::InvalidParameter;
    if ((*label)["sample_list"].size() >= unsigned(kColorMaxSamples))
        return gvcp::ColorTemplateFull;
    const Json::Value& region = m.params["ModelRoi"];
    const Json::Value box = region.isObject() && region["BoxRoiParameter"].isArray()
                                ? region["BoxRoiParameter"][0]
                                : Json::Value();
    if (!box.isObject())
        return gvcp::ColorTemplateNoBox;
    const std::optional<std::vector<uint8_t>> bytes = m_services.files.read(colorFileKind(kColorTrainImage), folder(m, "I") + image);
    const QImage picture = bytes ? decodePicture(*bytes) : QImage();
    const QImage cut = cutBox(picture, box["CenterX"].asDouble(), box["CenterY"].asDouble(), box["Width"].asDouble(),
                              box["Height"].asDouble(), box["Angle"].asDouble());
    if (cut.isNull())
        return gvcp::ColorTemplateNoBox;
    const int64_t sampleId = colorCounter(m.params, kColorNextSample);
    const std::string name = std::to_string(sampleId) + ".jpg";
    if (!m_services.files.write(colorFileKind(kColorTrainImage), folder(m, "S") + name, encodeJpeg(cut, 95)))
        return gvcp::GenericError;
    const Rgb mean = meanColour(cut);
    Json::Value sample(Json::objectValue);
    sample["sample_id"] = Json::Int64(sampleId);
    sample["sample_img_name"] = name;
    sample["mean"] = Json::Value(Json::arrayValue);
    for (double c : mean)
        sample["mean"].append(c);
    (*label)["sample_list"].append(sample);
    setModuleParam(m_services, m.id, kColorWorking, labels);
    setModuleParam(m_services, m.id, kColorNextSample, Json::Int64(sampleId + 1));
    m_lastSample = name;
    return gvcp::Success;
}

uint16_t ColorTemplateFunction::deleteLabel(int64_t id)
{
    return onModule([this, &id](CurrentModule& m) -> uint16_t {
        Json::Value kept(Json::arrayValue);
        bool found = false;
        for (const Json::Value& label : colorArray(m.params[kColorWorking])) {
            if (!found && label["label_id"].asInt64() == id)
                found = true;
            else
                kept.append(label);
        }
        if (!found)
            return gvcp::InvalidParameter;
        // Its samples' files stay until a commit or a cancel decides.
        setModuleParam(m_services, m.id, kColorWorking, kept);
        return gvcp::Success;
    });
}

uint16_t ColorTemplateFunction::deleteSample(int64_t id)
{
    return onModule([this, &id](CurrentModule& m) -> uint16_t {
        Json::Value labels = colorArray(m.params[kColorWorking]);
        for (Json::Value& label : labels) {
            Json::Value kept(Json::arrayValue);
            for (const Json::Value& sample : label["sample_list"])
                if (sample["sample_id"].asInt64() != id)
                    kept.append(sample);
            if (kept.size() == label["sample_list"].size())
                continue;
            label["sample_list"] = kept;
            setModuleParam(m_services, m.id, kColorWorking, labels);
            return gvcp::Success;
        }
        return gvcp::InvalidParameter;
    });
}

void ColorTemplateFunction::dropSamples(CurrentModule& m, const Json::Value& before, const Json::Value& after)
{
    const std::set<std::string> kept = colorSampleNames(after);
    for (const std::string& name : colorSampleNames(before))
        if (!kept.count(name))
            m_services.files.remove(colorFileKind(kColorTrainImage), folder(m, "S") + name);
}

uint16_t ColorTemplateFunction::generate(int64_t value)
{
    return onModule([this, &value](CurrentModule& m) -> uint16_t {
        if (value != 1)
            return gvcp::InvalidParameter;
        const Json::Value working = colorArray(m.params[kColorWorking]);
        const std::string name = "ColorTemplate_" + std::to_string(m.id) + ".bin";
        std::vector<ColorLabel> labels;
        for (const Json::Value& entry : working) {
            ColorLabel label{entry["label_id"].asInt(), entry["label_name"].asString(), {}};
            for (const Json::Value& sample : entry["sample_list"]) {
                std::optional<std::vector<uint8_t>> picture =
                    m_services.files.read(colorFileKind(kColorTrainImage), folder(m, "S") + sample["sample_img_name"].asString());
                if (!picture)
                    return gvcp::DeviceFileNotFound;
                label.samples.push_back({sample["sample_id"].asInt(), std::move(*picture)});
            }
            labels.push_back(std::move(label));
        }
        if (!m_services.files.write(colorFileKind(kColorDlModel), name, encodeColorTemplate(labels)))
            return gvcp::GenericError;
        dropSamples(m, m.params[kCommitted], working);
        setModuleParam(m_services, m.id, kCommitted, working);
        setModuleParam(m_services, m.id, kModelName, name);
        return gvcp::Success;
    });
}

uint16_t ColorTemplateFunction::cancel(int64_t value)
{
    return onModule([this, &value](CurrentModule& m) -> uint16_t {
        if (value != 1)
            return gvcp::InvalidParameter;
        const Json::Value committed = colorArray(m.params[kCommitted]);
        dropSamples(m, m.params[kColorWorking], committed);
        setModuleParam(m_services, m.id, kColorWorking, committed);
        return gvcp::Success;
    });
}

uint16_t ColorTemplateFunction::deleteModel(const std::string& name)
{
    return onModule([this, &name](CurrentModule& m) -> uint16_t {
        if (name.empty() || m.params[kModelName].asString() != name)
            return gvcp::DeviceFileNotFound;
        m_services.files.remove(colorFileKind(kColorDlModel), name);
        dropSamples(m, m.params[kCommitted], Json::Value(Json::arrayValue));
        dropSamples(m, m.params[kColorWorking], Json::Value(Json::arrayValue));
        setModuleParam(m_services, m.id, kCommitted, Json::Value(Json::arrayValue));
        setModuleParam(m_services, m.id, kColorWorking, Json::Value(Json::arrayValue));
        setModuleParam(m_services, m.id, kModelName, "");
        return gvcp::Success;
    });
}

uint16_t ColorTemplateFunction::restore(CurrentModule& m, const std::vector<ColorLabel>& labels,
                                        const std::vector<uint8_t>& bytes)
{
    Json::Value restored(Json::arrayValue);
    int64_t next = 1;
    for (const ColorLabel& label : labels) {
        Json::Value entry(Json::objectValue);
        entry["label_id"] = label.id;
        entry["label_name"] = label.name;
        entry["sample_list"] = Json::Value(Json::arrayValue);
        for (const ColorSample& sample : label.samples) {
            Json::Value s(Json::objectValue);
            s["sample_id"] = sample.id;
            s["sample_img_name"] = std::to_string(sample.id) + ".jpg";
            s["mean"] = Json::Value(Json::arrayValue);
            for (double c : meanColour(decodePicture(sample.picture)))
                s["mean"].append(c);
            entry["sample_list"].append(s);
            next = std::max(next, int64_t(sample.id) + 1);
        }
        restored.append(entry);
    }
    dropSamples(m, m.params[kCommitted], restored);
    dropSamples(m, m.params[kColorWorking], restored);
    for (const ColorLabel& label : labels)
        for (const ColorSample& sample : label.samples)
            if (!m_services.files.write(colorFileKind(kColorTrainImage), folder(m, "S") + std::to_string(sample.id) + ".jpg",
                                        sample.picture))
                return gvcp::GenericError;
    const std::string name = "ColorTemplate_" + std::to_string(m.id) + ".bin";
    if (!m_services.files.write(colorFileKind(kColorDlModel), name, bytes))
        return gvcp::GenericError;
    setModuleParam(m_services, m.id, kCommitted, restored);
    setModuleParam(m_services, m.id, kColorWorking, restored);
    setModuleParam(m_services, m.id, kModelName, name);
    setModuleParam(m_services, m.id, kColorNextSample, Json::Int64(std::max(next, colorCounter(m.params, kColorNextSample))));
    return gvcp::Success;
}

std::vector<uint8_t> ColorTemplateFunction::document(CurrentModule& m)
{
    Json::Value doc(Json::objectValue);
    doc["ModuleID"] = m.id;
    doc["max_label_num"] = kColorMaxLabels;
    doc["max_sample_num_in_label"] = kColorMaxSamples;
    doc["sample_file_type"] = "jpg";
    doc["sample_file_path"] = folder(m, "S");
    doc["img_file_path"] = folder(m, "I");
    Json::Value labels = colorArray(m.params[kColorWorking]);
    for (Json::Value& label : labels)
        for (Json::Value& sample : label["sample_list"])
            sample.removeMember("mean");
    doc["label_list"] = labels;
    doc["img_list"] = Json::Value(Json::arrayValue);
    for (const Json::Value& name : colorArray(m.params[kColorImages])) {
        Json::Value image(Json::objectValue);
        image["img_name"] = name;
        doc["img_list"].append(image);
    }
    return compactJson(doc);
}

std::optional<std::vector<uint8_t>> ColorTemplateFunction::produceFile(const DeviceFileKind& kind, const std::string&)
{
    if (std::string(kind.name) != kColorSampleMng)
        return std::nullopt;
    uint16_t status = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::optional<CurrentModule> m = module(&status);
    if (!m)
        return std::nullopt;
    return document(*m);
}

uint16_t ColorTemplateFunction::takeFile(const DeviceFileKind& kind, const std::string& accessName,
                                         const std::vector<uint8_t>& bytes)
{
    const std::string name = kind.name;
    if (name != kColorTrainImage && name != kColorDlModel)
        return gvcp::Success;
    uint16_t status = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::optional<CurrentModule> m = module(&status);
    if (!m)
        return gvcp::Success; // another tool's file
    if (name == kColorTrainImage)
        return addImage(*m, accessName, bytes);
    // Only a template file of this camera becomes the module's model.
    std::optional<std::vector<ColorLabel>> labels = decodeColorTemplate(bytes);
    if (!labels)
        return gvcp::InvalidParameter;
    return restore(*m, *labels, bytes);
}

} // namespace camsim
