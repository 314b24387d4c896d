#include "device/ClockFunction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <OxaLog.h>

#include "device/LongOperation.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr const char* kLogModule = "camsim";
constexpr const char* kStateFile = "clock.json";
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr uint32_t kTimeTextSize = 32;
constexpr int64_t kManual = 1;
constexpr int64_t kNtp = 2;
constexpr std::chrono::milliseconds kNtpStep(60);

QString statePath(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).filePath(kStateFile);
}

QDateTime parseTime(const std::string& text)
{
    return QDateTime::fromString(QString::fromStdString(text), QLatin1String(kTimeFormat));
}
} // namespace

ClockFunction::ClockFunction(DeviceServices& services)
    : m_services(services), m_table(reg::ClockFunctionBlock, reg::FunctionBlockSize),
      m_operation(std::make_unique<LongOperation>(services, kNtpStep))
{
    load();
    using R = const Requester&;
    auto locked = [this](int64_t ClockFunction::*field) {
        return [this, field] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return this->*field;
        };
    };
    auto store = [this](int64_t ClockFunction::*field) {
        return [this, field](R, int64_t value) {
            std::lock_guard<std::mutex> lock(m_mutex);
            this->*field = value;
            save();
            return uint16_t(gvcp::Success);
        };
    };
    m_table.enumeration("LoDeviceCalibrationType", {{"Manual", kManual}, {"NTP", kNtp}}, locked(&ClockFunction::m_mode),
                        store(&ClockFunction::m_mode));
    m_table.text("LoDeviceTime", kTimeTextSize, [this] { return deviceTime(); }, nullptr);
    m_table.text(
        "LoDeviceSettingTime", kTimeTextSize,
        [this] {
            // Before any was written, the clock's own time.
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_settingTime.empty())
                return m_settingTime;
            lock.unlock();
            return deviceTime();
        },
        [this](R, const std::string& text) {
            if (!parseTime(text).isValid())
                return uint16_t(gvcp::InvalidParameter);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_settingTime = text;
            save();
            return uint16_t(gvcp::Success);
        });
    m_table.command("LoDeviceSettingTimeCommand", [this](R) { return applySettings(); });
    m_table.unsignedInteger("LoDeviceNTPServerIP", locked(&ClockFunction::m_server), store(&ClockFunction::m_server));
    m_table.integer("LoDeviceNTPPort", locked(&ClockFunction::m_port), store(&ClockFunction::m_port), 1, 65535);
    m_table.integer("LoDeviceNTPInterval", locked(&ClockFunction::m_interval), store(&ClockFunction::m_interval), 1,
                    720);
}

ClockFunction::~ClockFunction() = default;

std::string ClockFunction::deviceTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return QDateTime::currentDateTime().addSecs(m_offsetSeconds).toString(QLatin1String(kTimeFormat)).toStdString();
}

uint16_t ClockFunction::applySettings()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_mode == kManual) {
        const QDateTime wanted = parseTime(m_settingTime);
        if (!wanted.isValid())
            return gvcp::InvalidParameter;
        m_offsetSeconds = QDateTime::currentDateTime().secsTo(wanted);
        save();
        OXA_LOG_Format(oxalog::Info, kLogModule, "clock set to %s", m_settingTime.c_str());
        return gvcp::Success;
    }
    const int64_t server = m_server;
    lock.unlock();
    OXA_LOG_Format(oxalog::Info, kLogModule, "NTP correction from 0x%08llx", static_cast<unsigned long long>(server));
    return m_operation->start(OperationProgress::SetTime, [this, server] {
        if (server == 0)
            return uint16_t(gvcp::NtpServerMissing);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_offsetSeconds = 0;
        save();
        return uint16_t(gvcp::Success);
    });
}

void ClockFunction::load()
{
    QFile file(statePath(m_services.stateFolder));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    m_mode = o.value("mode").toInt(int(m_mode)) == kNtp ? kNtp : kManual;
    m_offsetSeconds = qint64(o.value("offset").toDouble(0));
    m_settingTime = o.value("settingTime").toString().toStdString();
    m_server = qint64(o.value("server").toDouble(0));
    m_port = o.value("port").toInt(int(m_port));
    m_interval = o.value("interval").toInt(int(m_interval));
}

void ClockFunction::save() const
{
    QJsonObject o;
    o.insert("mode", int(m_mode));
    o.insert("offset", double(m_offsetSeconds));
    o.insert("settingTime", QString::fromStdString(m_settingTime));
    o.insert("server", double(m_server));
    o.insert("port", int(m_port));
    o.insert("interval", int(m_interval));
    QSaveFile file(statePath(m_services.stateFolder));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

} // namespace camsim
