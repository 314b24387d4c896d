#include "device/OperationLog.h"

#include "device/CurrentScheme.h"
#include "device/DescriptionWriter.h"
#include "device/FileStore.h"
#include "device/LongOperation.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr const char* kLogFile = "LogJson";
constexpr int64_t kAllTypes = 3;
constexpr size_t kMaxEntries = 10000;
constexpr uint32_t kLogBlockSize = 0x1000;
// Ten steps of 10 %: the export takes about a second.
constexpr std::chrono::milliseconds kExportStep(100);

// What a new camera remembers from before it was switched on here.
struct SeedEntry {
    const char* date;
    OperationLog::Type type;
    const char* text;
};
const SeedEntry kSeed[] = {
    {"2026-12-01 08:00:00", OperationLog::Info, "Camera started"},
    {"2026-12-01 08:00:04", OperationLog::Info, "Scheme loaded"},
    {"2026-12-01 08:15:31", OperationLog::Info, "Login from 192.168.1.20"},
    {"2026-12-01 09:12:40", OperationLog::Warning, "Trigger overrun: 2 images skipped"},
    {"2026-12-01 10:30:02", OperationLog::Error, "Output line 2 overload"},
    {"2026-12-01 11:47:19", OperationLog::Info, "Logout of 192.168.1.20"},
    {"2026-12-02 07:58:00", OperationLog::Info, "Camera started"},
    {"2026-12-02 08:03:11", OperationLog::Warning, "Image storage 90% full"},
};
} // namespace

OperationLog::OperationLog(DeviceServices& services)
    : m_services(services), m_table(reg::ImageLogFunctionBlock, kLogBlockSize), m_lastScheme(services.scheme.name()),
      m_export(std::make_unique<LongOperation>(services, kExportStep))
{
    m_export->setFailureSwitch([&services] {
        return services.takeSchemeOperationFailure ? services.takeSchemeOperationFailure() : 0u;
    });
    for (const auto& s : kSeed)
        add(parseDeviceDate(s.date), s.type, s.text);
    m_query = std::make_unique<ListQueryFeatures>(
        m_table, ListQueryNames{"LogStartDate", "LogEndDate", "LogType", nullptr, nullptr, "LogPage", "LogPageNumber"},
        FeatureTable::Entries{{"Info", Info}, {"Warning", Warning}, {"Error", Error}, {"All", kAllTypes}},
        FeatureTable::Entries{});
    m_table.command("LogInquire", [this](const Requester&) { return writeList(false, m_query->current()); });
    m_table.command("LogGetAllLog", [this](const Requester&) {
        // The period asked for now, whatever a page query writes meanwhile.
        return m_export->start(OperationProgress::ExportLog,
                               [this, q = m_query->current()] { return writeList(true, q); });
    });
}

OperationLog::~OperationLog() = default;

void OperationLog::add(const QDateTime& date, Type type, const std::string& text)
{
    int index = m_entries.empty() ? 1 : m_entries.back().index + 1;
    m_entries.push_back({index, date, type, text});
    if (m_entries.size() > kMaxEntries)
        m_entries.erase(m_entries.begin());
}

void OperationLog::record(Type type, const std::string& text)
{
    noteSchemeChange();
    std::lock_guard<std::mutex> lock(m_mutex);
    add(QDateTime::currentDateTime(), type, text);
}

void OperationLog::noteSchemeChange()
{
    std::string name = m_services.scheme.name();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (name == m_lastScheme)
        return;
    m_lastScheme = name;
    add(QDateTime::currentDateTime(), Info, "Scheme switched to " + name);
}

uint16_t OperationLog::writeList(bool wholeRange, ListQuery q)
{
    noteSchemeChange();
    std::vector<Json::Value> matching;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& e : m_entries) {
            if (!withinDates(q, e.date) || (!wholeRange && q.type != kAllTypes && q.type != e.type))
                continue;
            Json::Value v(Json::objectValue);
            v["strLogIndex"] = std::to_string(e.index);
            v["strLogDate"] = deviceDateText(e.date);
            v["nLogType"] = std::to_string(int(e.type));
            v["strLogInfo"] = e.text;
            matching.push_back(std::move(v));
        }
    }
    if (wholeRange) {
        q.page = 1;
        q.pageSize = int64_t(matching.size());
    }
    const DeviceFileKind* kind = findDeviceFileKind(kLogFile);
    return kind && m_services.files.write(*kind, {}, pageDocument("stLogParamList", matching, q))
        ? uint16_t(gvcp::Success)
        : uint16_t(gvcp::GenericError);
}

void OperationLog::describe(DescriptionWriter& x) const
{
    m_table.describeAs(category(), x);
}

} // namespace camsim
