#pragma once
// The camera's own operation log: what it did and who asked (logins, scheme
// changes, maintenance, image uploads), paged to the host as "LogJson" by
// "LogInquire", or whole for a date range by "LogGetAllLog": a long operation
// (the export of the log) that writes the file at 100 %, refused as busy
// while another long operation runs; the scheme failure switch fails it.
#include <QDateTime>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"
#include "device/ListQuery.h"

namespace camsim {

class LongOperation;

class OperationLog : public DeviceFunction {
public:
    enum Type { Info = 0, Warning = 1, Error = 2 };

    explicit OperationLog(DeviceServices& services);
    ~OperationLog() override;

    // Adds an entry dated now. Thread-safe; may be called from any function.
    void record(Type type, const std::string& text);

    std::string category() const override { return "LogControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_table.map(memory); }

private:
    struct Entry {
        int index;
        QDateTime date;
        Type type;
        std::string text;
    };
    void add(const QDateTime& date, Type type, const std::string& text);
    // Notes a scheme change that happened since the last look.
    void noteSchemeChange();
    uint16_t writeList(bool wholeRange, ListQuery q);

    DeviceServices& m_services;
    FeatureTable m_table;
    std::unique_ptr<ListQueryFeatures> m_query;
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::string m_lastScheme;
    std::unique_ptr<LongOperation> m_export; // last: stops first
};

} // namespace camsim
