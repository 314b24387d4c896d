#include "SchemeListDocument.h"

#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace SchemeListDocument {

namespace {
// The camera writes its flags as texts; only this one means on.
const QString kTrue = QStringLiteral("True");

QString Text(const QJsonObject& element, const char* key)
{
    return element.value(QLatin1String(key)).toString();
}

SCHEME_INFO Scheme(const QJsonObject& element)
{
    SCHEME_INFO info;
    info.strName = Text(element, "Name");
    info.strCreateDateTime = Text(element, "CreateDateTime");
    info.strBaseImageName = Text(element, "BaseImageName");
    SCHEME_SWITCH_PARAMS& s = info.stSwitchParams;
    s.strSwitchString = Text(element, "SwitchString");
    s.strSwitchLineCfg = Text(element, "SwitchLineCfg");
    s.strSwitchRetVal = Text(element, "SwitchRetVal");
    s.bSwitchCommFlag = Text(element, "SwitchCommFlag") == kTrue;
    s.bSwitchDiFlag = Text(element, "SwitchDiFlag") == kTrue;
    return info;
}
} // namespace

ProjectList ParseProjectList(const QByteArray& bytes)
{
    ProjectList list;
    const QJsonDocument doc = ReadCameraJson(bytes);
    if (doc.isNull() || !doc.isObject())
        return list;
    list.outcome = Outcome::Unusable;
    const QJsonObject top = doc.object();
    if (top.isEmpty() || !top.value(QLatin1String("status")).isString()
        || !top.value(QLatin1String("data")).isArray())
        return list;
    const QJsonArray data = top.value(QLatin1String("data")).toArray();
    if (data.isEmpty()) {
        list.outcome = Outcome::Empty;
        return list;
    }
    list.outcome = Outcome::Listed;
    for (const QJsonValue& element : data)
        if (element.isObject())
            list.schemes << Scheme(element.toObject());
    return list;
}

bool ParseSwitchLines(const QByteArray& bytes, QStringList* lines)
{
    const QJsonDocument doc = ReadCameraJson(bytes);
    if (doc.isNull() || !doc.isArray())
        return false;
    for (const QJsonValue& line : doc.array())
        lines->append(line.toString());
    return true;
}

} // namespace SchemeListDocument
