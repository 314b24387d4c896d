#include "LogReplyDocument.h"

#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace {
QString LogText(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// Reads the object, or records why not.
bool ReadLogObject(const QJsonDocument& document, const QString& readError, LogReplyDocument* reply,
                   QJsonObject* object)
{
    if (!document.isObject()) {
        reply->error = LogReplyDocument::NotAnObject;
        reply->parserError = document.isNull() ? readError : QStringLiteral("not an object");
        return false;
    }
    *object = document.object();
    if (object->isEmpty()) {
        reply->error = LogReplyDocument::EmptyObject;
        return false;
    }
    return true;
}

bool ReadLogList(const QJsonObject& object, const char* key, LogReplyDocument* reply, QJsonArray* list)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray()) {
        reply->error = LogReplyDocument::ListNotArray;
        return false;
    }
    *list = value.toArray();
    if (list->isEmpty()) {
        reply->error = LogReplyDocument::ListEmpty;
        return false;
    }
    return true;
}
} // namespace

QString LogReplyDocument::errorText(Kind kind) const
{
    const QLatin1String listName(kind == Device ? "stLogParamList" : "Results");
    switch (error) {
    case NoError:
        return QString();
    case NotAnObject:
        return (kind == Device ? QStringLiteral("Parse DeviceLog Json Failed %1")
                               : QStringLiteral("Parse ClientLog Json Failed %1"))
            .arg(parserError);
    case EmptyObject:
        return QStringLiteral("jsonObj is Empty");
    case TotalNotText:
        return QStringLiteral("TotleNum type error");
    case ListNotArray:
        return QStringLiteral("%1 type error").arg(listName);
    case ListEmpty:
        return QStringLiteral("%1 is empty").arg(listName);
    case NoText:
        return QStringLiteral("Client Log Json Buf is Null");
    case EmptyText:
        return QStringLiteral("Client Log Json Buf Len <= 0");
    }
    return QString();
}

QString LogReplyDocument::DeviceLogType(const QString& type)
{
    switch (type.toInt()) { // 0 for an empty text or one that is no number
    case 0:
        return QStringLiteral("Info");
    case 1:
        return QStringLiteral("Warning");
    case 2:
        return QStringLiteral("Error");
    default:
        return QString();
    }
}

QString LogReplyDocument::ClientLogType(const QString& level)
{
    static const struct {
        const char* level;
        const char* type;
    } kTypes[] = {{"TRACE", "Track"}, {"DEBUG", "Debug"}, {"INFO", "Information"},
                  {"WARN", "Alarm"},  {"ERROR", "Error"}, {"FATAL", "Fatal"}};
    for (const auto& entry : kTypes)
        if (level == QLatin1String(entry.level))
            return QLatin1String(entry.type);
    return level;
}

LogReplyDocument LogReplyDocument::ParseDevice(const char* data, int length)
{
    LogReplyDocument reply;
    QString readError;
    const QJsonDocument document =
        ReadCameraJson(data && length > 0 ? QByteArray(data, length) : QByteArray(), &readError);
    QJsonObject object;
    if (!ReadLogObject(document, readError, &reply, &object))
        return reply;
    const QJsonValue total = object.value(QLatin1String("TotleNum"));
    if (!total.isString()) {
        reply.error = TotalNotText;
        return reply;
    }
    reply.totalRead = true;
    reply.total = qMax(0, total.toString().toInt()); // 0 when it is no number or below 0
    if (reply.total == 0)
        return reply;
    QJsonArray list;
    if (!ReadLogList(object, "stLogParamList", &reply, &list))
        return reply;
    reply.rows.reserve(list.size());
    for (const QJsonValue& element : list) {
        if (!element.isObject())
            continue;
        const QJsonObject log = element.toObject();
        reply.rows.append({LogText(log, "strLogIndex"), DeviceLogType(LogText(log, "nLogType")),
                           LogText(log, "strLogDate"), LogText(log, "strLogInfo")});
    }
    if (reply.rows.isEmpty())
        reply.error = ListEmpty; // no element was a log
    return reply;
}

LogReplyDocument LogReplyDocument::ParseClient(const char* text, int page, int pageSize)
{
    LogReplyDocument reply;
    if (!text || !*text) {
        reply.error = text ? EmptyText : NoText;
        return reply;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text, int(std::strlen(text))), &parseError);
    QJsonObject object;
    if (!ReadLogObject(document, parseError.errorString(), &reply, &object))
        return reply;
    QJsonArray list;
    if (!ReadLogList(object, "Results", &reply, &list))
        return reply;
    qint64 number = qint64(qMax(page, 1) - 1) * qMax(pageSize, 0) + 1;
    reply.rows.reserve(list.size());
    for (const QJsonValue& element : list) {
        if (!element.isObject())
            continue;
        const QJsonObject log = element.toObject();
        const QString message = LogText(log, "MSG");
        const int comma = message.indexOf(QLatin1Char(','));
        reply.rows.append({QString::number(number++), ClientLogType(LogText(log, "LEVEL")), LogText(log, "TIME"),
                           comma < 0 ? message : message.mid(comma + 1)});
    }
    if (reply.rows.isEmpty())
        reply.error = ListEmpty; // no element was a log
    return reply;
}
