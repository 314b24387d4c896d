#pragma once
// The camera's JSON documents are read leniently: anything but an object
// reads as an empty one. Read through the camera JSON reader: Qt's own leaks
// on a document that names a member twice.
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "CameraJson.h"

namespace TqLoParseUIXml {

inline QJsonObject DocumentOf(const QString& json)
{
    const QJsonDocument doc = ReadCameraJson(json.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

} // namespace TqLoParseUIXml
