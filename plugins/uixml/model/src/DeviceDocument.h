#pragma once
// The camera's JSON documents are read leniently: anything but an object
// reads as an empty one.
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace TqLoParseUIXml {

inline QJsonObject DocumentOf(const QString& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

} // namespace TqLoParseUIXml
