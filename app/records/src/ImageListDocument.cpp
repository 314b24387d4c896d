#include "ImageListDocument.h"

#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString Text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}
} // namespace

QString ImageListDocument::errorText() const
{
    switch (error) {
    case NoError:
        return QString();
    case NotAnObject:
        return QStringLiteral("Parsing image list failed. %1").arg(parserError);
    case EmptyObject:
        return QStringLiteral("jsonObj is Empty");
    case TotalNotText:
        return QStringLiteral("TotleNum type error");
    case ListNotArray:
        return QStringLiteral("stImageParamList type error");
    case ListEmpty:
        return QStringLiteral("stImageParamList is empty");
    }
    return QString();
}

ImageListDocument ImageListDocument::Parse(const char* data, int length, bool readEmptyTotal)
{
    ImageListDocument list;
    QString readError;
    const QJsonDocument document =
        ReadCameraJson(data && length > 0 ? QByteArray(data, length) : QByteArray(), &readError);
    if (!document.isObject()) {
        list.error = NotAnObject;
        list.parserError = document.isNull() ? readError : QStringLiteral("not an object");
        return list;
    }
    const QJsonObject object = document.object();
    if (object.isEmpty()) {
        list.error = EmptyObject;
        return list;
    }
    const QJsonValue total = object.value(QLatin1String("TotleNum"));
    if (!total.isString()) {
        list.error = TotalNotText;
        return list;
    }
    list.totalRead = true;
    list.total = qMax(0, total.toString().toInt()); // 0 when it is no number or below 0
    if (list.total == 0 && !readEmptyTotal)
        return list;
    const QJsonValue images = object.value(QLatin1String("stImageParamList"));
    if (!images.isArray()) {
        list.error = ListNotArray;
        return list;
    }
    const QJsonArray array = images.toArray();
    if (array.isEmpty()) {
        list.error = ListEmpty;
        return list;
    }
    list.entries.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject image = element.toObject();
        list.entries.append({Text(image, "strImageIndex"), Text(image, "strImageName"), Text(image, "strImageDate"),
                             Text(image, "strImageType"), Text(image, "strImageRunStatus")});
    }
    if (list.entries.isEmpty())
        list.error = ListEmpty; // no element was an image
    return list;
}
