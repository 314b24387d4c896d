#include "device/OcrModelFunction.h"

#include <algorithm>

#include "device/AnomalyModel.h"
#include "device/FileStore.h"
#include "device/ListQuery.h"
#include "device/ModuleParams.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr const char* kOcrModuleKind = "ocr";
constexpr const char* kOcrModelFile = "DlModel";
constexpr const char* kOcrModelList = "ModelMng";
constexpr const char* kOcrCurrentParam = "OcrCurrentModel";
constexpr uint32_t kOcrModelNameSize = 256;
} // namespace

OcrModelFunction::OcrModelFunction(DeviceServices& services)
    : m_services(services), m_table(reg::OcrModelFunctionBlock, reg::OcrModelFunctionBlockSize)
{
    using R = const Requester&;
    m_table.text(
        "OcrModelListFile", kOcrModelNameSize,
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_listFile;
        },
        [this](R, const std::string& v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_listFile = v;
            return gvcp::Success;
        });
    m_table.text("OcrModelSelect", kOcrModelNameSize, [this] { return currentModel(); },
                 [this](R, const std::string& name) { return select(name); });
    m_table.text("OcrModelDelete", kOcrModelNameSize, [] { return std::string(); },
                 [this](R, const std::string& name) { return remove(name); });
}

std::vector<std::string> OcrModelFunction::uploaded() const
{
    // The anomaly tool's models are "DlModel" files as well.
    const DeviceFileKind& kind = *findDeviceFileKind(kOcrModelFile);
    std::vector<std::string> names = m_services.files.names(kind);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) {
                                   std::optional<std::vector<uint8_t>> bytes = m_services.files.read(kind, name);
                                   return bytes && decodeAnomalyModel(*bytes);
                               }),
                names.end());
    return names;
}

bool OcrModelFunction::listed(const std::string& name) const
{
    const std::vector<std::string> models = uploaded();
    return name == kBuiltInModel || std::find(models.begin(), models.end(), name) != models.end();
}

std::string OcrModelFunction::currentModel() const
{
    std::optional<CurrentModule> module = currentModule(m_services);
    const Json::Value chosen = module ? module->params[kOcrCurrentParam] : Json::Value();
    return chosen.isString() && listed(chosen.asString()) ? chosen.asString() : std::string(kBuiltInModel);
}

uint16_t OcrModelFunction::select(const std::string& name)
{
    std::optional<CurrentModule> module = currentModule(m_services);
    if (!module)
        return gvcp::ModuleNotSelected;
    if (module->kind != kOcrModuleKind)
        return gvcp::ModuleKindMismatch;
    if (!listed(name))
        return gvcp::DeviceFileNotFound;
    return setModuleParam(m_services, module->id, kOcrCurrentParam, name) ? uint16_t(gvcp::Success)
                                                                       : uint16_t(gvcp::ModuleNotFound);
}

uint16_t OcrModelFunction::remove(const std::string& name)
{
    if (name == kBuiltInModel)
        return gvcp::WriteProtect;
    return m_services.files.remove(*findDeviceFileKind(kOcrModelFile), name) ? uint16_t(gvcp::Success)
                                                                        : uint16_t(gvcp::DeviceFileNotFound);
}

std::optional<std::vector<uint8_t>> OcrModelFunction::produceFile(const DeviceFileKind& kind, const std::string&)
{
    if (std::string(kind.name) != kOcrModelList)
        return std::nullopt;
    Json::Value doc(Json::objectValue);
    doc["list_en_tip"] = "The tool reads characters with the chosen model.";
    doc["list_cn_tip"] = "工具使用所选模型识别字符。";
    doc["upload_file_type"] = "*.bin,*.dat";
    doc["current_model_name"] = currentModel();
    doc["max_model_num"] = kMaxModels;
    Json::Value list(Json::arrayValue);
    // The built-in model has no type name: the host shows its own.
    Json::Value builtIn(Json::objectValue);
    builtIn["model_name"] = kBuiltInModel;
    builtIn["model_type"] = 1;
    builtIn["is_deletable"] = 0;
    list.append(builtIn);
    for (const std::string& name : uploaded()) {
        Json::Value model(Json::objectValue);
        model["model_name"] = name;
        model["model_type"] = 0;
        model["is_deletable"] = 1;
        list.append(model);
    }
    doc["model_list"] = list;
    return compactJson(doc);
}

uint16_t OcrModelFunction::takeFile(const DeviceFileKind& kind, const std::string& accessName,
                                    const std::vector<uint8_t>&)
{
    if (std::string(kind.name) != kOcrModelFile)
        return gvcp::Success;
    // Another tool's model (the anomaly tool takes its own).
    if (std::optional<CurrentModule> module = currentModule(m_services); module && module->kind != kOcrModuleKind)
        return gvcp::Success;
    if (accessName.empty() || FileStore::safeName(accessName) != accessName || accessName == kBuiltInModel)
        return gvcp::InvalidParameter;
    const std::vector<std::string> models = uploaded();
    const bool replaces = std::find(models.begin(), models.end(), accessName) != models.end();
    if (!replaces && int(models.size()) + 1 >= kMaxModels)
        return gvcp::ModelStoreFull;
    return gvcp::Success;
}

} // namespace camsim
