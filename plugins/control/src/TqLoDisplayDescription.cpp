#include "TqLoParseResult.h"

#include <QMutexLocker>

#include "TqLoDisplaySource.h"

QVector<DISPLAY_ITEM> TqLoParseResult::GetModuleDisplayItems(const QString& moduleName)
{
    QMutexLocker lock(&m_mutex);
    if (m_displayCache.contains(moduleName) || GetAndParseModuleDisplayJson(moduleName))
        return m_displayCache.value(moduleName);
    return {};
}

bool TqLoParseResult::GetAndParseModuleDisplayJson(const QString& moduleName)
{
    return false;
}

void TqLoParseResult::CopyFrom(TqLoParseResult& other)
{
    if (&other == this)
        return;
    QMutexLocker otherLock(&other.m_mutex);
    const auto cache = other.m_displayCache;
    TqLoDisplaySource* owner = other.m_owner;
    const uint32_t readLength = other.m_readLength;
    otherLock.unlock();
    QMutexLocker lock(&m_mutex);
    m_displayCache = cache;
    m_owner = owner;
    m_readLength = readLength;
}

void TqLoParseResult::SetOwner(TqLoDisplaySource* owner)
{
    QMutexLocker lock(&m_mutex);
    m_owner = owner;
}

int TqLoParseResult::GetDisplayItemType(const QString& typeText)
{
    return DISPLAY_ITEM_OTHER;
}

void TqLoParseResult::FillFeatureResults(const RESULT_PARAM& param, QVector<DISPLAY_ITEM>* items) {}

void TqLoParseResult::FillContentText(const RESULT_PARAM& param, DISPLAY_FEATURE* feature, bool chinese) {}
