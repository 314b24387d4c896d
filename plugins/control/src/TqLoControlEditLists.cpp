#include "TqLoControl.h"
#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

#include "DeviceFileBuffer.h"

// The editors' lists: the logic and judgement tables, the output format and
// the combination judgement, kept on the camera as the module's
// algorithm-private document. Each call holds the module lock so that the
// module it selects is the one whose document moves.

namespace {
constexpr const char* kAlgoPrivate = "AlgoPrivate";
constexpr unsigned kAlgoPrivateSelector = 12;
constexpr uint32_t kFormatBufferSize = 0x300000;

// How the algorithm-private document of an edited module looks.
struct EditForm {
    const char* moduleName;
    const char* modeKey;
    const char* listKey;
    const char* displayName;
    const char* command;
    bool withRanges; // rows carry the data type and range columns too
};

constexpr EditForm kEditForms[] = {
    {"logic", "LogicalMode", "LogicParamList", "Logic Module", "LogicEnter", false},
    {"logicjudge", "LogicalMode", "LogicParamList", "Logic Judge", "LogicJudgeEnter", false},
    {"conditionjudge", "JudgeMode", "ConditionList", "Condition Judge", "ConditionJudgeEnter", true},
};

// Column order of an edit row.
constexpr const char* kRowKeys[] = {"ShowValue_CN", "ShowValue_EN", "ParamValue", "DataType", "LowRange", "HighRange"};
constexpr int kTextColumns = 3;

const EditForm* FormOf(const QString& moduleName)
{
    for (const EditForm& f : kEditForms)
        if (moduleName == QLatin1String(f.moduleName))
            return &f;
    return nullptr;
}

QString Text(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// A non-empty JSON object, or nothing.
bool ParseObject(const QByteArray& bytes, QJsonObject* out)
{
    const QJsonDocument doc = ReadCameraJson(bytes);
    if (!doc.isObject() || doc.object().isEmpty())
        return false;
    *out = doc.object();
    return true;
}

QByteArray Compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

TqLoControlInterface::FormatParam FormatParamOf(const QJsonObject& o)
{
    TqLoControlInterface::FormatParam p;
    // The camera writes a number; a document this client wrote carries a
    // boolean, which must read back as what was written.
    const QJsonValue custom = o.value(QStringLiteral("IsCustomEdit"));
    p.isCustomEdit = custom.isBool() ? custom.toBool() : custom.toDouble() > 0;
    p.paramValue = Text(o, "ParamValue");
    p.showValueCn = Text(o, "ShowValue_CN");
    p.showValueEn = Text(o, "ShowValue_EN");
    p.separator = Text(o, "Separator");
    p.resultOkCustom = Text(o, "ResultOKCustom");
    p.resultNgCustom = Text(o, "ResultNGCustom");
    return p;
}

QJsonObject ArrayItemJson(const TqLoControlInterface::FormatParam& p)
{
    return {{QStringLiteral("ParamValue"), p.paramValue},
            {QStringLiteral("ShowValue_CN"), p.showValueCn},
            {QStringLiteral("ShowValue_EN"), p.showValueEn},
            {QStringLiteral("Separator"), p.separator}};
}

QJsonObject FormatParamJson(const TqLoControlInterface::FormatParam& p)
{
    QJsonObject o = ArrayItemJson(p);
    o.insert(QStringLiteral("IsCustomEdit"), p.isCustomEdit);
    o.insert(QStringLiteral("ResultOKCustom"), p.resultOkCustom);
    o.insert(QStringLiteral("ResultNGCustom"), p.resultNgCustom);
    return o;
}
} // namespace

bool TqLoControl::ReadModuleFile(const char* fileName, unsigned selector, QByteArray* content)
{
    DeviceFileBuffer buffer;
    int length = 0;
    if (!ReadSizedDeviceFile(fileName, selector, &buffer, &length))
        return false;
    *content = QByteArray(buffer.Data(), length);
    return true;
}

bool TqLoControl::WriteModuleFile(const char* fileName, unsigned selector, const QByteArray& bytes,
                                  const char* command)
{
    if (!SetLastError(WriteDeviceFile(fileName, selector, bytes.constData(), bytes.size())))
        return false;
    return SetLastError(m_camera->SetCommandNodeValue(command));
}

bool TqLoControl::getOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows)
{
    if (!mode || !rows)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!SetCurrentModule(moduleId))
        return false;
    const QString moduleName = FindModuleByID(moduleId).name;
    QByteArray content;
    QJsonObject doc;
    if (!ReadModuleFile(kAlgoPrivate, kAlgoPrivateSelector, &content) || !ParseObject(content, &doc))
        return false;
    const EditForm* form = FormOf(moduleName);
    if (!form)
        return false;
    *mode = Text(doc, form->modeKey).toInt(nullptr, 10);
    const QJsonValue list = doc.value(QLatin1String(form->listKey));
    if (!list.isArray() || list.toArray().isEmpty())
        return false;
    for (const QJsonValue& v : list.toArray()) {
        if (!v.isObject())
            continue;
        QStringList row;
        for (const char* key : kRowKeys)
            row << Text(v.toObject(), key);
        rows->append(row);
    }
    return true;
}

bool TqLoControl::setOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows)
{
    if (!mode || !rows)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!SetCurrentModule(moduleId))
        return false;
    const QString moduleName = FindModuleByID(moduleId).name;
    const EditForm* form = FormOf(moduleName);
    QJsonObject doc{{QStringLiteral("ModuleID"), moduleId}, {QStringLiteral("ModuleName"), moduleName}};
    if (form) {
        const int columns = form->withRanges ? int(std::size(kRowKeys)) : kTextColumns;
        QJsonArray list;
        for (const QStringList& row : *rows) {
            QJsonObject entry;
            for (int c = 0; c < columns; ++c)
                entry.insert(QLatin1String(kRowKeys[c]), row.value(c));
            list.append(entry);
        }
        doc.insert(QLatin1String(form->modeKey), QString::number(*mode));
        doc.insert(QStringLiteral("ModuleDispName"), QLatin1String(form->displayName));
        doc.insert(QLatin1String(form->listKey), list);
    }
    return WriteModuleFile(kAlgoPrivate, kAlgoPrivateSelector, Compact(doc), form ? form->command : "");
}

bool TqLoControl::getFormatEditList(FormatEditList* out)
{
    if (!out)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (SelectModuleByName(QStringLiteral("format")) < 0)
        return false;
    DeviceFileBuffer buffer;
    if (!buffer.Ensure(kFormatBufferSize))
        return false;
    unsigned length = 0;
    if (ReadDeviceFileData(kAlgoPrivate, kAlgoPrivateSelector, buffer.Data(), int(buffer.Capacity()), &length) != 0)
        return false;
    // A document larger than the buffer is cut there and then fails to parse.
    QJsonObject doc;
    if (!ParseObject(QByteArray(buffer.Data(), int(std::min(length, buffer.Capacity()))), &doc))
        return false;
    const QJsonValue list = doc.value(QStringLiteral("SubParamList"));
    if (!list.isArray() || list.toArray().isEmpty())
        return false;
    int n = 0;
    for (const QJsonValue& v : list.toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject element = v.toObject();
        if (element.contains(QStringLiteral("Array"))) {
            const QJsonValue items = element.value(QStringLiteral("Array"));
            if (!items.isArray() || items.toArray().isEmpty())
                return false;
            FormatArrayParam array;
            for (const QJsonValue& item : items.toArray()) {
                if (!item.isObject())
                    continue;
                FormatParam p = FormatParamOf(item.toObject());
                p.isCustomEdit = false;
                p.resultOkCustom.clear();
                p.resultNgCustom.clear();
                array.items.insert(array.items.size(), p);
            }
            array.separator = Text(element, "Separator");
            out->arrayParams.insert(n, array);
        } else {
            out->params.insert(n, FormatParamOf(element));
        }
        ++n;
    }
    return true;
}

bool TqLoControl::setFormatEditList(const FormatEditList* list)
{
    if (!list)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    const int id = SelectModuleByName(QStringLiteral("format"));
    if (id < 0)
        return false;
    QJsonArray elements;
    const int count = list->params.size() + list->arrayParams.size();
    for (int i = 0; i < count; ++i) {
        if (list->params.contains(i)) {
            elements.append(FormatParamJson(list->params.value(i)));
        } else if (list->arrayParams.contains(i)) {
            const FormatArrayParam& array = list->arrayParams[i];
            QJsonArray items;
            for (const FormatParam& item : array.items)
                items.append(ArrayItemJson(item));
            elements.append(QJsonObject{{QStringLiteral("Array"), items}, {QStringLiteral("Separator"), array.separator}});
        }
    }
    const QJsonObject doc{{QStringLiteral("ModuleID"), id},
                          {QStringLiteral("ModuleName"), QStringLiteral("format")},
                          {QStringLiteral("SubParamList"), elements}};
    return WriteModuleFile(kAlgoPrivate, kAlgoPrivateSelector, Compact(doc), "CommandFormatEnsure");
}

bool TqLoControl::getCombinationJudgeExitedEditList(int moduleId, QJsonObject* out)
{
    if (!out)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    QByteArray content;
    return SetCurrentModule(moduleId) && ReadModuleFile(kAlgoPrivate, kAlgoPrivateSelector, &content) &&
           ParseObject(content, out);
}

bool TqLoControl::setCombinationJudgeExitedEditList(int moduleId, const QJsonObject& list)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SetCurrentModule(moduleId) &&
           WriteModuleFile(kAlgoPrivate, kAlgoPrivateSelector, Compact(list), "CombinationJudgeEnter");
}
