#include "device/Maintenance.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <OxaLog.h>

#include "SimLog.h"

#include "device/CurrentScheme.h"
#include "device/DescriptionWriter.h"
#include "device/ListQuery.h"
#include "device/OperationLog.h"
#include "device/LongOperation.h"
#include "device/TestImages.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr const char* kConfigFile = "DevGlobalConfig";
constexpr const char* kConfigName = "GlobalConfig.json";
constexpr const char* kSettingsFile = "globalconfig.json";
constexpr const char* kFormat = "camsim-global-config";
constexpr int kVersion = 1;
constexpr uint32_t kDigestSize = 64;
// The long operations' steps of 10 %, and how long after the reset's 100
// the camera restarts.
constexpr std::chrono::milliseconds kStep(100);
constexpr std::chrono::milliseconds kRestartDelay(5000);

void note(DeviceServices& services, OperationLog::Type type, const std::string& text)
{
    if (auto* log = services.find<OperationLog>())
        log->record(type, text);
}

bool parseJson(const std::vector<uint8_t>& bytes, Json::Value* doc)
{
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    std::string errors;
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    return reader->parse(begin, begin + bytes.size(), doc, &errors);
}
} // namespace

Maintenance::Maintenance(DeviceServices& services)
    : m_services(services), m_table(reg::MaintenanceFunctionBlock, reg::FunctionBlockSize), m_settings(factorySettings()),
      m_operation(std::make_unique<LongOperation>(services, kStep))
{
    QFile saved(QDir(QString::fromStdString(services.stateFolder)).filePath(kSettingsFile));
    Json::Value doc;
    if (saved.open(QIODevice::ReadOnly)) {
        QByteArray b = saved.readAll();
        if (parseJson(std::vector<uint8_t>(b.begin(), b.end()), &doc) && doc.isObject())
            m_settings = doc;
    }

    using R = const Requester&;
    // The host sends the password as its MD5 text, like the login.
    m_table.text(
        "LoDeviceResetPassword", kDigestSize, {},
        [this](R, const std::string& digest) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_resetDigest = digest;
            return uint16_t(gvcp::Success);
        },
        "<Encrypt>MD5</Encrypt>");
    m_table.command("CommandDeviceReset", [this](R) { return factoryReset(); });
    m_table.command("DeviceReboot", [this](R) { return reboot(); });
    m_table.command("CommandDeviceGlobalCfgGenerate", [this](R) { return generateConfig(); });
}

Maintenance::~Maintenance() = default;

Json::Value Maintenance::factorySettings()
{
    Json::Value s(Json::objectValue);
    s["Language"] = "en";
    s["TriggerMode"] = "Off";
    s["ResultOutput"] = "Tcp";
    s["TcpPort"] = 5000;
    s["SaveImageMode"] = "NgOnly";
    return s;
}

void Maintenance::saveSettings() const
{
    QSaveFile f(QDir(QString::fromStdString(m_services.stateFolder)).filePath(kSettingsFile));
    if (f.open(QIODevice::WriteOnly)) {
        std::vector<uint8_t> b = compactJson(m_settings);
        f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
        f.commit();
    }
}

uint16_t Maintenance::factoryReset()
{
    std::string digest;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        digest.swap(m_resetDigest); // a secret: used once
    }
    if (!m_services.checkPassword || !m_services.checkPassword(digest)) {
        note(m_services, OperationLog::Warning, "Factory reset refused: wrong password");
        return gvcp::DeviceWrongPassword;
    }
    const uint64_t session = m_services.session ? m_services.session() : 0;
    // A host that logged out and in again meanwhile keeps its new session.
    auto restart = [this, session] {
        if (m_services.restart && (!m_services.session || m_services.session() == session)) {
            OXA_LOG_Format(oxalog::Info, kLogModule, "restart after the factory reset");
            m_services.restart();
        }
    };
    if (uint16_t status = m_operation->start(OperationProgress::Recover, nullptr, restart, kRestartDelay))
        return status;
    restoreFactoryState();
    note(m_services, OperationLog::Warning, "Factory reset");
    OXA_LOG_Format(oxalog::Info, kLogModule, "factory reset");
    return gvcp::Success;
}

void Maintenance::restoreFactoryState()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_settings = factorySettings();
        m_generated.clear();
        QFile::remove(QDir(QString::fromStdString(m_services.stateFolder)).filePath(kSettingsFile));
    }
    if (auto* images = m_services.find<TestImages>())
        images->clear();
    if (m_services.restoreFactoryPassword)
        m_services.restoreFactoryPassword();
}

uint16_t Maintenance::reboot()
{
    note(m_services, OperationLog::Info, "Reboot");
    OXA_LOG_Format(oxalog::Info, kLogModule, "reboot");
    if (m_services.restart)
        m_services.restart();
    return gvcp::Success;
}

uint16_t Maintenance::generateConfig()
{
    Json::Value doc(Json::objectValue);
    doc["Format"] = kFormat;
    doc["Version"] = kVersion;
    doc["Scheme"] = m_services.scheme.name();
    std::lock_guard<std::mutex> lock(m_mutex);
    doc["Settings"] = m_settings;
    m_generated = compactJson(doc);
    return gvcp::Success;
}

std::optional<std::vector<uint8_t>> Maintenance::produceFile(const DeviceFileKind& kind, const std::string& accessName)
{
    if (std::string(kind.name) != kConfigFile)
        return std::nullopt;
    // Only the generated file exists, named or unnamed; any other name reads empty.
    std::lock_guard<std::mutex> lock(m_mutex);
    return accessName.empty() || accessName == kConfigName ? m_generated : std::vector<uint8_t>();
}

uint16_t Maintenance::takeFile(const DeviceFileKind& kind, const std::string&, const std::vector<uint8_t>& bytes)
{
    if (std::string(kind.name) != kConfigFile)
        return gvcp::Success;
    Json::Value doc;
    if (!parseJson(bytes, &doc) || !doc.isObject() || doc["Format"].asString() != kFormat
        || !doc["Version"].isInt() || doc["Version"].asInt() != kVersion || !doc["Settings"].isObject()) {
        note(m_services, OperationLog::Error, "Global configuration import refused: not a configuration file");
        m_operation->refuse(OperationProgress::QuickSetting, gvcp::InvalidParameter);
        return gvcp::InvalidParameter;
    }
    // Taken at once; the host follows the import as a long operation.
    if (uint16_t status = m_operation->start(OperationProgress::QuickSetting, nullptr))
        return status;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_settings = doc["Settings"];
        saveSettings();
    }
    note(m_services, OperationLog::Info, "Global configuration imported");
    return gvcp::Success;
}

void Maintenance::describe(DescriptionWriter& x) const
{
    m_table.describeAs(category(), x);
}

} // namespace camsim
