#pragma once
// A result parameter read from its JSON text as the frame parser reads each one.
#include <QByteArray>

#include "CameraJsonReader.h"
#include "TqLoParseResult.h"

inline RESULT_PARAM ResultParamOf(const QByteArray& json)
{
    CameraJsonReader reader;
    RESULT_PARAM p;
    if (reader.Read(json.constData(), size_t(json.size())))
        TqLoParseResult::ParseResultParam(reader.Root(), &p);
    return p;
}
