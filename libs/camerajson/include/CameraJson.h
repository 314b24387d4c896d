#pragma once
// JSON documents from the camera. Qt's reader keeps the last value of a
// member name that repeats, and loses the memory of the value it replaces
// when that is an array or an object: a camera that repeats names would cost
// memory on every frame. Such documents are refused before Qt reads them.
#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <cstddef>

// True when an object of the text names a member twice (names compared as
// Qt compares them, after escapes are undone). Looks at the structure only:
// for a text that is no JSON the answer means nothing, the reader refuses
// such a text anyway.
bool HasRepeatedMemberName(const char* text, size_t length);

// The document, or a null one and the reason in `error`.
QJsonDocument ReadCameraJson(const QByteArray& text, QString* error = nullptr);
