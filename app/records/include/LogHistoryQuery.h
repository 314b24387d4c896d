#pragma once
// One query of the log history (the client's own logs, module "LOTQR"): the
// query record with the date-time buffers it points into, begin and end as
// "yyyy-MM-dd HH:mm:ss" in UTF-8. The reply's text belongs to the log
// library and lives until the calling thread's next query.
#include <QDateTime>

#include "OxaLogger.h"

class LogHistoryQuery
{
public:
    static constexpr int kTextBufferSize = 256;
    static constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

    // level: 0 every level, else 1 Track .. 5 Error; page size 0 with page
    // index -1 asks for every matching record.
    LogHistoryQuery(const QDateTime& begin, const QDateTime& end, int level, int pageSize, int pageIndex);
    LogHistoryQuery(const LogHistoryQuery&) = delete;
    LogHistoryQuery& operator=(const LogHistoryQuery&) = delete;

    // OXA_LOG_DataBaseFind's code; the result is filled on 0. A failure is
    // logged with the query's times and level.
    int Find(OXA_LOG_RESULT* result);

private:
    char m_begin[kTextBufferSize] = {};
    char m_end[kTextBufferSize] = {};
    char m_module[kTextBufferSize] = {};
    OXA_LOG_QUERY m_query{};
};
