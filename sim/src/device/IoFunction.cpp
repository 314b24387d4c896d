#include "device/IoFunction.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr int64_t kInput = 0;
constexpr int64_t kOutput = 2;
constexpr const char* kIoStateFile = "io.json";
const FeatureTable::Entries kPolarities = {{"PNP", 0}, {"NPN", 1}};
const FeatureTable::Entries kModes = {{"Input", kInput}, {"Output", kOutput}};
constexpr int64_t kBackTimeMax = 1000;
constexpr int64_t kBackTimeStep = 5;
constexpr int64_t kDebounceMin = 1;
constexpr int64_t kDebounceMax = 5000;
constexpr int64_t kTriggerDelayMax = 100000;
constexpr int64_t kScheduledOutputMin = 10;
constexpr int64_t kScheduledOutputMax = 60000;
constexpr int64_t kScheduledOutputStep = 10;

bool hasIoEntry(const FeatureTable::Entries& entries, int64_t value)
{
    for (const auto& e : entries)
        if (e.second == value)
            return true;
    return false;
}

QString ioStatePath(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).filePath(kIoStateFile);
}
} // namespace

const FeatureTable::Entries& IoFunction::activationEntries()
{
    // Device enumerations need not run 0, 1, 2.
    static const FeatureTable::Entries entries = {{"RisingEdge", 0}, {"FallingEdge", 1}, {"AnyEdge", 3}};
    return entries;
}

const std::array<IoFunction::EntryText, 3>& IoFunction::activationTexts()
{
    static const std::array<EntryText, 3> texts = {{{"RisingEdge", "Rising edge", "上升沿"},
                                                    {"FallingEdge", "Falling edge", "下降沿"},
                                                    {"AnyEdge", "Any edge", "双边沿"}}};
    return texts;
}

IoFunction::IoFunction(DeviceServices& services)
    : m_services(services), m_table(reg::IoFunctionBlock, reg::FunctionBlockSize)
{
    for (int i = 0; i < kLineCount; ++i)
        m_current.lines[size_t(i)].mode = i < 2 ? kInput : kOutput;
    m_confirmed = m_current;
    load();
    m_current = m_confirmed;

    m_table.enumeration("IOPolarity", kPolarities, reader(&m_current.polarity), writer(&m_current.polarity));
    m_table.integer("LineBackTime", reader(&m_current.backTimeMs), writer(&m_current.backTimeMs), 0, kBackTimeMax,
                    kBackTimeStep);
    m_table.integer("LineTotalNum", [] { return int64_t(kLineCount); }, nullptr, kLineCount, kLineCount);
    for (int i = 0; i < kLineCount; ++i) {
        Line& line = m_current.lines[size_t(i)];
        const std::string prefix = "Line" + std::to_string(i);
        m_table.enumeration(prefix + "Mode", kModes, reader(&line.mode), writer(&line.mode));
        m_table.enumeration(prefix + "TriggerActivation", activationEntries(), reader(&line.activation),
                            writer(&line.activation));
        m_table.integer(prefix + "DebouncerTime", reader(&line.debounceUs), writer(&line.debounceUs), kDebounceMin,
                        kDebounceMax);
    }
    m_table.command("CommandTriConfirm", [this](const Requester&) { return confirm(); });
    m_table.command("CommandTriCancel", [this](const Requester&) { return cancel(); });
    for (const char* name : {"LineTriggerDelay", "TriggerDelay"})
        m_table.integer(name, reader(&m_triggerDelayUs), writer(&m_triggerDelayUs), 0, kTriggerDelayMax);
    m_table.boolean("LoScheduledTransEnable", reader(&m_scheduledOutput), writer(&m_scheduledOutput));
    m_table.integer("LoScheduledTransTime", reader(&m_scheduledOutputMs), writer(&m_scheduledOutputMs),
                    kScheduledOutputMin, kScheduledOutputMax, kScheduledOutputStep);
}

std::chrono::milliseconds IoFunction::scheduledOutputDelay() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::chrono::milliseconds(m_scheduledOutput ? m_scheduledOutputMs : 0);
}

FeatureTable::GetInt IoFunction::reader(int64_t* value)
{
    return [this, value] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return *value;
    };
}

FeatureTable::SetInt IoFunction::writer(int64_t* value)
{
    return [this, value](const Requester&, int64_t v) {
        std::lock_guard<std::mutex> lock(m_mutex);
        *value = v;
        return uint16_t(gvcp::Success);
    };
}

uint16_t IoFunction::confirm()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_confirmed = m_current;
    QJsonArray lines;
    for (const Line& line : m_confirmed.lines)
        lines.append(QJsonObject{{"mode", double(line.mode)},
                                 {"activation", double(line.activation)},
                                 {"debounce", double(line.debounceUs)}});
    const QJsonObject o{{"polarity", double(m_confirmed.polarity)},
                        {"backTime", double(m_confirmed.backTimeMs)},
                        {"lines", lines}};
    QSaveFile file(ioStatePath(m_services.stateFolder));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0
        || !file.commit())
        return gvcp::GenericError;
    return gvcp::Success;
}

uint16_t IoFunction::cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_current = m_confirmed;
    return gvcp::Success;
}

void IoFunction::load()
{
    QFile file(ioStatePath(m_services.stateFolder));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    // A setting is a whole number well within int64_t; anything else ("1e300",
    // "3e9" past every range, 1.5) reads as -1, which no setting takes.
    const auto number = [](const QJsonValue& v) {
        const double d = v.isDouble() ? v.toDouble() : -1.0;
        return std::isfinite(d) && std::abs(d) < 1e15 && d == std::trunc(d) ? int64_t(d) : int64_t(-1);
    };
    Settings read;
    read.polarity = number(o.value("polarity"));
    read.backTimeMs = number(o.value("backTime"));
    const QJsonArray lines = o.value("lines").toArray();
    bool fits = hasIoEntry(kPolarities, read.polarity) && read.backTimeMs >= 0 && read.backTimeMs <= kBackTimeMax
                && read.backTimeMs % kBackTimeStep == 0 && lines.size() == kLineCount;
    for (int i = 0; fits && i < kLineCount; ++i) {
        const QJsonObject l = lines[i].toObject();
        Line& line = read.lines[size_t(i)];
        line.mode = number(l.value("mode"));
        line.activation = number(l.value("activation"));
        line.debounceUs = number(l.value("debounce"));
        fits = hasIoEntry(kModes, line.mode) && hasIoEntry(activationEntries(), line.activation)
               && line.debounceUs >= kDebounceMin && line.debounceUs <= kDebounceMax;
    }
    if (fits)
        m_confirmed = read;
}

} // namespace camsim
