#include "LogHistoryQuery.h"

#include "OxaLog.h"
#include "ZevTools.h"

LogHistoryQuery::LogHistoryQuery(const QDateTime& begin, const QDateTime& end, int level, int pageSize,
                                 int pageIndex)
{
    const QLatin1String format(kTimeFormat);
    TQRInterface::string2Char(begin.toString(format), m_begin, kTextBufferSize, "UTF-8");
    TQRInterface::string2Char(end.toString(format), m_end, kTextBufferSize, "UTF-8");
    qstrncpy(m_module, oxalog::kModule, kTextBufferSize);
    m_query.szBegingTime = m_begin;
    m_query.szEndTime = m_end;
    m_query.szModule = m_module;
    m_query.enLogLevel = level;
    m_query.nPageSize = pageSize;
    m_query.nPageIndex = pageIndex;
}

int LogHistoryQuery::Find(OXA_LOG_RESULT* result)
{
    const int code = OXA_LOG_DataBaseFind(&m_query, result);
    if (code != 0 && code != OXA_LOG_E_NO_DATA) // no matching row is an empty answer
        LOTQR_LOG(oxalog::Error, "OXA_LOG_DataBaseFind Failed %0x %s %s %d", unsigned(code), m_begin, m_end,
                  int(m_query.enLogLevel));
    return code;
}
