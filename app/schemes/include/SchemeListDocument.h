#pragma once
// The camera's scheme documents, read without trusting them: the project
// list ("ProjectList", a JSON object whose "data" array holds one object of
// string values per scheme) and the list of input lines that may switch
// schemes ("DISwitchSrc", a JSON array of names). A document that names a
// member twice is no JSON here (ReadCameraJson).
#include <QByteArray>
#include <QStringList>
#include <QVector>

#include "SchemeInfo.h"

namespace SchemeListDocument {

enum class Outcome {
    NotJson,  // not a JSON object at all
    Unusable, // an object without a "status" text or a "data" array, or empty
    Empty,    // "data" lists nothing
    Listed,   // the schemes of "data"
};

struct ProjectList {
    Outcome outcome = Outcome::NotJson;
    // One record per object element of "data", in array order; no thumbnail.
    // A key that is missing or not a string reads as an empty text.
    QVector<SCHEME_INFO> schemes;
};

ProjectList ParseProjectList(const QByteArray& bytes);

// The line names, one per element (an element that is not a string gives an
// empty name); false when the bytes are not a JSON array.
bool ParseSwitchLines(const QByteArray& bytes, QStringList* lines);

} // namespace SchemeListDocument
