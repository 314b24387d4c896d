#include "TqLoParseResult.h"

#include <QMutexLocker>

#include "TqLoDisplaySource.h"

TqLoParseResult::TqLoParseResult(TqLoDisplaySource* owner) : m_owner(owner) {}

bool TqLoParseResult::ParseResult(const RESULT_BUFFER* buffer, SOLUTION_RESULT* out)
{
    return false;
}

bool TqLoParseResult::ParseResultParam(const QJsonObject& object, RESULT_PARAM* out)
{
    return true;
}

void TqLoParseResult::ParseTypedResult(const RESULT_PARAM& param, MODULE_RESULT_DATA* data) {}
