#include "device/SchemeFunction.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>

#include <chrono>
#include <thread>

#include <OxaLog.h>

#include "SimLog.h"

#include "ZevToolsImages.h"

#include "device/CurrentScheme.h"
#include "device/DescriptionWriter.h"
#include "device/FileStore.h"
#include "device/ModuleKinds.h"
#include "device/Pictures.h"
#include "device/TaskQueue.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr const char* kSchemeFolder = "schemes";
constexpr const char* kFirstScheme = "Solution1";
constexpr const char* kUnsaved = SchemeStore::kUnsavedName;
constexpr uint32_t kSchemeNameSize = 64;
constexpr uint32_t kSwitchStringSize = 32;
// A long operation advances in tenths, one every step.
constexpr int kStepMs = 20;
constexpr int kStallRate = 50;
constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 120;
// The input lines that may switch schemes.
const char* const kSwitchLines[] = {"DI0", "DI1", "DI2"};

enum SwitchMode : int64_t { SwitchOff = 0, SwitchByString = 1, SwitchByLine = 2 };

FeatureTable::Entries switchModeEntries()
{
    FeatureTable::Entries entries;
    for (const SwitchModeText& m : switchModeTexts())
        entries.emplace_back(m.entry, m.value);
    return entries;
}

std::vector<uint8_t> compactBytes(const Json::Value& v)
{
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    std::string s = Json::writeString(w, v);
    return std::vector<uint8_t>(s.begin(), s.end());
}

const char* flag(bool on) { return on ? "True" : "False"; }

uint16_t ok() { return gvcp::Success; }
} // namespace

const std::vector<SwitchModeText>& switchModeTexts()
{
    // In the order hosts expect: input line, communication string, off.
    static const std::vector<SwitchModeText> texts = {
        {"DISwitch", SwitchByLine, "I/O Trigger", "I/O触发", "Switch when an input line is triggered",
         "输入信号触发时切换"},
        {"CommSwitch", SwitchByString, "Communication Trigger", "通信触发",
         "Switch when the communication string arrives", "收到通信字符串时切换"},
        {"Off", SwitchOff, "Off", "关闭", "No automatic switching", "不自动切换"},
    };
    return texts;
}

SchemeFunction::SchemeFunction(DeviceServices& services)
    : m_services(services),
      m_store(QDir(QString::fromStdString(services.stateFolder)).filePath(kSchemeFolder).toStdString(),
              services.options ? services.options->schemeCapacity : CameraOptions().schemeCapacity),
      m_table(reg::SchemeFunctionBlock, reg::FunctionBlockSize),
      m_worker(std::make_unique<TaskQueue>())
{
    declareFeatures();
    startWithStoredScheme();
}

SchemeFunction::~SchemeFunction()
{
    // A stalled operation must not hold the camera's shutdown.
    m_stopping = true;
    m_worker.reset();
}

void SchemeFunction::declareFeatures()
{
    using R = const Requester&;
    auto text = [this](std::string* field) {
        return std::make_pair(
            [this, field] {
                std::lock_guard<std::mutex> lock(m_mutex);
                return *field;
            },
            [this, field](R, const std::string& v) {
                std::lock_guard<std::mutex> lock(m_mutex);
                *field = v;
                return ok();
            });
    };
    auto [getSource, setSource] = text(&m_source);
    auto [getTarget, setTarget] = text(&m_target);
    auto [getString, setString] = text(&m_switching.string);
    auto [getReturn, setReturn] = text(&m_switching.returnString);
    auto [getLine, setLine] = text(&m_switching.line);

    m_table.command("CommandProjectList", [](R) { return ok(); });
    m_table.text("LoDeviceCurrentSolutionName", kSchemeNameSize, [this] { return m_services.scheme.name(); }, {});
    m_table.text("SrcOperateSolutionName", kSchemeNameSize, getSource, setSource);
    m_table.text("DstOperateSolutionName", kSchemeNameSize, getTarget, setTarget);
    m_table.command("CommandProjectCreate", [this](R) { return create(); });
    m_table.command("CommandProjectSave", [this](R) { return save(); });
    m_table.command("CommandProjectSaveAs", [this](R) { return saveAs(); });
    m_table.command("CommandProjectLoad", [this](R) { return load(); });
    m_table.command("CommandProjectCopy", [this](R) { return copy(); });
    m_table.command("CommandEditSolutionName", [this](R) { return rename(); });
    m_table.command("CommandProjectDel", [this](R) { return remove(); });
    m_table.enumeration(
        "SolutionSwitchMode", switchModeEntries(),
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_switching.mode;
        },
        [this](R, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_switching.mode = v;
            return ok();
        });
    m_table.text("SolutionSwitchString", kSwitchStringSize, getString, setString);
    m_table.text("SolutionSwitchRetString", kSwitchStringSize, getReturn, setReturn);
    m_table.text("SolutionDISwitchSrcCfg", kSchemeNameSize, getLine, setLine);
    m_table.command("CommandSolutionSwitchParam", [this](R) { return switchParam(); });
    m_table.command("CommandDISwitchSrcListGenerate", [](R) { return ok(); });
    m_table.enumeration("LoPushType", OperationProgress::typeEntries(), [this] { return m_progress.type(); }, {});
    m_table.enumeration("LoPushState", OperationProgress::stateEntries(), [this] { return m_progress.state(); }, {});
    m_table.integer("LoPushRate", [this] { return m_progress.rate(); }, {}, 0, 100);
    // Device codes are above 0x7FFFFFFF: the register carries their bits.
    m_table.integer("LoProjErrorCode", [this] { return int64_t(int32_t(m_progress.errorCode())); }, {}, 1, 0);
}

void SchemeFunction::describe(DescriptionWriter& x) const
{
    m_table.describeAs(category(), x);
}

void SchemeFunction::map(DeviceMemory& memory)
{
    m_table.map(memory);
}

Json::Value SchemeFunction::newSchemeBody(const std::string& name)
{
    CurrentScheme scratch;
    scratch.setName(name);
    scratch.edit([](std::vector<ModuleInstance>& modules) { modules = standardModules(); });
    return scratch.toJson();
}

std::string SchemeFunction::now() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}

void SchemeFunction::startWithStoredScheme()
{
    // A new camera starts with one scheme.
    if (m_store.list().empty())
        m_store.add(StoredScheme{kFirstScheme, now(), {}, newSchemeBody(kFirstScheme)});
    std::string current = m_store.currentName();
    if (!m_store.contains(current)) {
        auto all = m_store.list();
        current = all.empty() ? std::string() : all.front().name;
    }
    if (current.empty() || loadStored(current) != gvcp::Success)
        OXA_LOG_Format(oxalog::Warn, kLogModule, "no stored scheme could be loaded");
}

uint16_t SchemeFunction::loadStored(const std::string& name)
{
    auto stored = m_store.find(name);
    if (!stored)
        return gvcp::SchemeNotFound;
    const bool discardsUnsaved = runsUnsaved();
    std::string error;
    if (!m_services.scheme.fromJson(stored->body, &error)) {
        OXA_LOG_Format(oxalog::Warn, kLogModule, "scheme %s does not load: %s", name.c_str(), error.c_str());
        return gvcp::SchemeFileInvalid;
    }
    if (discardsUnsaved)
        carryBaseImage(kUnsaved, {}, false);
    m_services.scheme.setName(name);
    m_store.setCurrentName(name);
    return gvcp::Success;
}

std::string SchemeFunction::sourceName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_source;
}

std::string SchemeFunction::targetName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_target;
}

// Every long operation: its names are checked here, the work runs behind the
// progress steps, and the store changes only at its end.
uint16_t SchemeFunction::runInBackground(OperationProgress::Type type, std::function<uint16_t()> work)
{
    if (!m_progress.begin(type))
        return gvcp::Busy;
    const uint32_t failure = takeFailure();
    m_worker->post([this, failure, work = std::move(work)] {
        progressSteps();
        if (failure) {
            OXA_LOG_Format(oxalog::Warn, kLogModule, "scheme operation failed by the fault switch: 0x%x", failure);
            m_progress.fail(failure);
            return;
        }
        uint16_t status = work();
        if (status != gvcp::Success)
            OXA_LOG_Format(oxalog::Warn, kLogModule, "scheme operation failed with 0x%x", status);
        m_progress.finish(status);
    });
    return gvcp::Success;
}

uint32_t SchemeFunction::takeFailure()
{
    return m_services.takeSchemeOperationFailure ? m_services.takeSchemeOperationFailure() : 0;
}

void SchemeFunction::progressSteps()
{
    for (int rate = 10; rate < 100 && !m_stopping; rate += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
        while (rate > kStallRate && !m_stopping && m_services.faults && m_services.faults().stallSchemeOperation)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m_progress.advance(rate);
    }
}

// A new scheme runs unsaved under the reserved name until a save names it;
// it replaces an unsaved one that ran before.
uint16_t SchemeFunction::create()
{
    if (m_progress.busy())
        return gvcp::Busy;
    if (m_store.full())
        return gvcp::SchemeStoreFull;
    return runInBackground(OperationProgress::Create, [this] {
        std::string error;
        if (!m_services.scheme.fromJson(newSchemeBody(kUnsaved), &error))
            return uint16_t(gvcp::GenericError);
        m_services.scheme.setName(kUnsaved);
        carryBaseImage(kUnsaved, {}, false);
        m_store.setCurrentName(kUnsaved);
        return ok();
    });
}

bool SchemeFunction::runsUnsaved() const
{
    return m_services.scheme.name() == kUnsaved;
}

uint16_t SchemeFunction::save()
{
    std::string name = sourceName();
    if (runsUnsaved()) {
        // The first save names the unsaved scheme and stores it.
        if (uint16_t status = m_store.admits(name, true))
            return status;
        return runInBackground(OperationProgress::Save, [this, name] {
            if (uint16_t status = m_store.add(StoredScheme{name, now(), {}, m_services.scheme.toJson()}))
                return status;
            carryBaseImage(kUnsaved, name, false);
            m_services.scheme.setName(name);
            m_store.setCurrentName(name);
            return ok();
        });
    }
    if (!m_store.contains(name))
        return gvcp::SchemeNotFound;
    // Only the running scheme has modules to save.
    if (name != m_services.scheme.name())
        return gvcp::InvalidParameter;
    return runInBackground(OperationProgress::Save,
                           [this, name] { return m_store.replaceBody(name, m_services.scheme.toJson()); });
}

uint16_t SchemeFunction::saveAs()
{
    std::string target = targetName();
    if (uint16_t status = m_store.admits(target, true))
        return status;
    return runInBackground(OperationProgress::SaveAs, [this, target] {
        std::string source = m_services.scheme.name();
        if (uint16_t status = m_store.add(StoredScheme{target, now(), {}, m_services.scheme.toJson()}))
            return status;
        carryBaseImage(source, target, source != kUnsaved);
        m_services.scheme.setName(target);
        m_store.setCurrentName(target);
        return ok();
    });
}

uint16_t SchemeFunction::load()
{
    std::string name = sourceName();
    if (!m_store.contains(name))
        return gvcp::SchemeNotFound;
    return runInBackground(OperationProgress::Switch, [this, name] { return loadStored(name); });
}

uint16_t SchemeFunction::copy()
{
    std::string source = sourceName();
    std::string target = targetName();
    if (!m_store.contains(source))
        return gvcp::SchemeNotFound;
    if (uint16_t status = m_store.admits(target, true))
        return status;
    return runInBackground(OperationProgress::Copy, [this, source, target] {
        if (uint16_t status = m_store.copy(source, target, now()))
            return status;
        carryBaseImage(source, target, true);
        return ok();
    });
}

uint16_t SchemeFunction::rename()
{
    std::string source = sourceName();
    std::string target = targetName();
    if (!m_store.contains(source))
        return gvcp::SchemeNotFound;
    if (uint16_t status = m_store.admits(target, false))
        return status;
    return runInBackground(OperationProgress::Rename, [this, source, target] {
        if (uint16_t status = m_store.rename(source, target))
            return status;
        if (m_services.scheme.name() == source)
            m_services.scheme.setName(target);
        carryBaseImage(source, target, false);
        return ok();
    });
}

uint16_t SchemeFunction::remove()
{
    if (m_progress.busy())
        return gvcp::Busy;
    std::string name = sourceName();
    if (uint16_t status = m_store.remove(name))
        return status;
    carryBaseImage(name, {}, false);
    OXA_LOG_Format(oxalog::Info, kLogModule, "scheme deleted");
    return ok();
}

uint16_t SchemeFunction::switchParam()
{
    if (m_progress.busy())
        return gvcp::Busy;
    SchemeSwitching switching;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        switching = m_switching;
    }
    return m_store.setSwitching(targetName(), switching);
}

std::vector<uint8_t> SchemeFunction::projectList() const
{
    Json::Value data(Json::arrayValue);
    for (const StoredScheme& s : m_store.list()) {
        Json::Value e(Json::objectValue);
        e["Name"] = s.name;
        e["CreateDateTime"] = s.created;
        e["BaseImageName"] = hasBaseImage(s.name) ? s.name : std::string();
        e["SwitchString"] = s.switching.string;
        e["SwitchLineCfg"] = s.switching.line;
        e["SwitchRetVal"] = s.switching.returnString;
        e["SwitchCommFlag"] = flag(s.switching.mode == SwitchByString);
        e["SwitchDiFlag"] = flag(s.switching.mode == SwitchByLine);
        data.append(e);
    }
    Json::Value doc(Json::objectValue);
    doc["status"] = "Success";
    doc["data"] = data;
    return compactBytes(doc);
}

bool SchemeFunction::hasBaseImage(const std::string& name) const
{
    const DeviceFileKind* kind = findDeviceFileKind("BaseImage");
    return kind && !name.empty() && QFile::exists(QString::fromStdString(m_services.files.pathOf(*kind, name)));
}

std::optional<std::vector<uint8_t>> SchemeFunction::thumbnail(const std::string& name) const
{
    if (!hasBaseImage(name))
        return std::nullopt;
    auto bytes = m_services.files.read(*findDeviceFileKind("BaseImage"), name);
    const QImage image = bytes ? decodePicture(*bytes) : QImage();
    if (image.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    const QImage thumbnail =
        TQRInterface::smoothlyScaledImage(image, kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio);
    if (!thumbnail.save(&buffer, "JPEG", 80))
        return std::nullopt;
    return std::vector<uint8_t>(jpeg.begin(), jpeg.end());
}

void SchemeFunction::carryBaseImage(const std::string& from, const std::string& to, bool keepSource)
{
    if (!hasBaseImage(from))
        return;
    const DeviceFileKind& kind = *findDeviceFileKind("BaseImage");
    QString source = QString::fromStdString(m_services.files.pathOf(kind, from));
    if (!to.empty()) {
        if (auto bytes = m_services.files.read(kind, from))
            m_services.files.write(kind, to, *bytes);
    }
    if (!keepSource)
        QFile::remove(source);
}

std::optional<std::vector<uint8_t>> SchemeFunction::produceFile(const DeviceFileKind& kind,
                                                                const std::string& accessName)
{
    const std::string name = kind.name;
    if (name == "ProjectList")
        return projectList();
    // Unknown schemes and schemes without a base image read as empty files.
    if (name == "Solution")
        return m_store.file(accessName).value_or(std::vector<uint8_t>());
    if (name == "BaseThumbnail")
        return thumbnail(accessName).value_or(std::vector<uint8_t>());
    if (name == "DISwitchSrc") {
        Json::Value lines(Json::arrayValue);
        for (const char* line : kSwitchLines)
            lines.append(line);
        return compactBytes(lines);
    }
    return std::nullopt;
}

uint16_t SchemeFunction::takeFile(const DeviceFileKind& kind, const std::string& /*accessName*/,
                                  const std::vector<uint8_t>& bytes)
{
    if (std::string(kind.name) != "Solution")
        return gvcp::Success;
    // The file names its scheme; the access name plays no part.
    if (!m_progress.begin(OperationProgress::Import))
        return gvcp::Busy;
    if (const uint32_t failure = takeFailure()) {
        m_progress.fail(failure);
        return gvcp::Success;
    }
    std::string name;
    uint16_t status = m_store.import(bytes, &name);
    m_progress.finish(status);
    if (status == gvcp::Success)
        OXA_LOG_Format(oxalog::Info, kLogModule, "scheme imported, %zu bytes", bytes.size());
    return status;
}

} // namespace camsim
