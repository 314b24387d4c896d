#include "device/DeviceInfoFunction.h"

#include <set>
#include <sstream>

#include "camsim/CameraOptions.h"
#include "device/DescriptionWriter.h"
#include "device/IoFunction.h"
#include "device/LightFunction.h"
#include "device/ModuleKinds.h"
#include "device/SchemeFunction.h"
#include "protocol/Bootstrap.h"

namespace camsim {

namespace {

constexpr const char* kTranslateFile = "Translate";

// The product series the camera can claim; the client tells them apart by name.
FeatureTable::Entries seriesEntries(const std::string& claimed)
{
    FeatureTable::Entries entries = {{"VK210", 0}, {"VK210E", 1}, {"VK210EM", 2},
                                     {"VK310", 3}, {"VK510", 4},  {"VK710", 5}};
    bool known = false;
    for (const auto& e : entries)
        known = known || e.first == claimed;
    if (!known)
        entries.emplace_back(claimed, int64_t(entries.size()));
    return entries;
}

int64_t seriesValue(const FeatureTable::Entries& entries, const std::string& claimed)
{
    for (const auto& e : entries)
        if (e.first == claimed)
            return e.second;
    return 0;
}

struct FeatureText {
    const char* name;
    const char* displayEn;
    const char* displayCn;
    const char* descriptionEn;
    const char* descriptionCn;
};

// Texts of the device's own features that the client shows.
const FeatureText kDeviceTexts[] = {
    {"DeviceUserID", "Device name", "设备名称", "A name of the user's choice, at most 15 bytes",
     "用户自定义的设备名称，最多15字节"},
    {"DeviceSeries", "Device series", "设备系列", "The product series of the camera", "相机的产品系列"},
    {"AcquisitionFrameRate", "Frame rate", "帧率", "Result frames per second while running", "运行时每秒的结果帧数"},
    {"GevHeartbeatTimeout", "Heartbeat timeout (ms)", "心跳超时(毫秒)",
     "Silence after which the camera drops the login", "超过该时间无通信时相机释放登录"},
};

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void writeFeature(std::ostringstream& out, const std::string& name, const std::string& displayEn,
                  const std::string& displayCn, const std::string& descriptionEn, const std::string& descriptionCn)
{
    out << "  <Feature Name=\"" << xmlEscaped(name) << "\">\n"
        << "    <DisplayName::en>" << xmlEscaped(displayEn) << "</DisplayName::en>\n"
        << "    <DisplayName::cn>" << xmlEscaped(displayCn) << "</DisplayName::cn>\n"
        << "    <Description::en>" << xmlEscaped(descriptionEn) << "</Description::en>\n"
        << "    <Description::cn>" << xmlEscaped(descriptionCn) << "</Description::cn>\n"
        << "  </Feature>\n";
}

} // namespace

DeviceInfoFunction::DeviceInfoFunction(DeviceServices& services)
    : m_table(reg::SpareFunctionBlock, reg::FunctionBlockSize)
{
    // An empty series makes a camera without the feature, as older ones are.
    const std::string firmware = services.options ? services.options->deviceVersion : std::string();
    m_table.text("DeviceFirmwareVersion", 64, [firmware] { return firmware; }, nullptr);
    const std::string claimed = services.options ? services.options->deviceSeries : std::string();
    if (!claimed.empty()) {
        const FeatureTable::Entries entries = seriesEntries(claimed);
        const int64_t value = seriesValue(entries, claimed);
        m_table.enumeration("DeviceSeries", entries, [value] { return value; }, nullptr);
    }
}

void DeviceInfoFunction::describe(DescriptionWriter& x) const
{
    std::vector<std::string> features = m_table.names();
    features.push_back(kModuleCapabilityCategory);
    x.category(category(), features);
    m_table.describe(x);
    // The module kinds' own categories (their parameters) belong to the modules.
    std::vector<std::string> kinds;
    for (const ModuleKind& k : moduleKinds())
        kinds.push_back(k.name);
    x.category(kModuleCapabilityCategory, kinds);
}

std::optional<std::vector<uint8_t>> DeviceInfoFunction::produceFile(const DeviceFileKind& kind, const std::string&)
{
    if (std::string(kind.name) != kTranslateFile)
        return std::nullopt;
    const std::string xml = featureTranslationXml();
    return std::vector<uint8_t>(xml.begin(), xml.end());
}

std::string featureTranslationXml()
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<FeatureTranslate>\n";
    for (const FeatureText& t : kDeviceTexts)
        writeFeature(out, t.name, t.displayEn, t.displayCn, t.descriptionEn, t.descriptionCn);
    // Enumeration entries are looked up by name, each written once: the
    // switching modes, then the module parameters' entries below.
    std::set<std::string> entries;
    for (const SwitchModeText& m : switchModeTexts())
        if (entries.insert(m.entry).second)
            writeFeature(out, m.entry, m.displayEn, m.displayCn, m.descriptionEn, m.descriptionCn);
    for (const ModuleKind& k : moduleKinds()) {
        // The tool box looks its tools up by their English display name.
        if (k.classfy == 2)
            writeFeature(out, k.displayName, k.displayName, k.displayNameCn, k.description, k.descriptionCn);
        writeFeature(out, featurePrefix(k.name) + "ModuleCustomName", k.displayName + " name",
                     k.displayNameCn + "名称", "The name shown for this " + k.displayName + " module",
                     k.displayNameCn + "模块显示的名称");
        for (const ParameterSpec* p : featureParameters(k))
            writeFeature(out, p->feature, p->displayName, p->displayNameCn, k.description, k.descriptionCn);
    }
    // Subscription menus name modules by their kind and values by output name.
    std::set<std::string> outputs;
    for (const ModuleKind& k : moduleKinds()) {
        writeFeature(out, k.name, k.displayName, k.displayNameCn, k.description, k.descriptionCn);
        for (const ModuleOutput& o : moduleOutputs(k.name))
            if (outputs.insert(o.name).second)
                writeFeature(out, o.name, o.displayName, o.displayNameCn, "", "");
    }
    // Enumeration entries by name, for the texts of the client's lists.
    const auto writeEntries = [&](const FeatureTable::Entries& list) {
        for (const auto& e : list)
            if (const EntryText* text = entryText(e.first); text && entries.insert(e.first).second)
                writeFeature(out, e.first, text->displayName, text->displayNameCn, "", "");
    };
    for (const ModuleKind& k : moduleKinds())
        for (const ParameterSpec* p : featureParameters(k))
            writeEntries(p->entries);
    writeEntries(LightFunction::placeEntries());
    writeEntries(LightFunction::sightEntries());
    // The IO lines' modes and trigger edges.
    const auto writeIoTexts = [&](const auto& texts) {
        for (const IoFunction::EntryText& t : texts)
            if (entries.insert(t.entry).second)
                writeFeature(out, t.entry, t.en, t.cn, "", "");
    };
    writeIoTexts(IoFunction::modeTexts());
    writeIoTexts(IoFunction::activationTexts());
    out << "</FeatureTranslate>\n";
    return out.str();
}

} // namespace camsim
