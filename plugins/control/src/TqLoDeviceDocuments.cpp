#include "TqLoDeviceDocuments.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CameraJson.h"
#include "OxaLog.h"

namespace TqLoDeviceDocuments {
namespace {

using Module = TqLoControlInterface::Module;

constexpr EditForm kEditForms[] = {
    {"logic", "LogicalMode", "LogicParamList", "Logic Module", "LogicEnter", false},
    {"logicjudge", "LogicalMode", "LogicParamList", "Logic Judge", "LogicJudgeEnter", false},
    {"conditionjudge", "JudgeMode", "ConditionList", "Condition Judge", "ConditionJudgeEnter", true},
};

QString Text(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

int Number(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    return v.toInt();
}

Module ModuleFromJson(const QJsonObject& o, int parentId, const QMap<int, bool>& drawEnable)
{
    Module m;
    m.id = Number(o, "ModuleID");
    m.parentId = parentId;
    m.name = Text(o, "ModuleName");
    m.displayName = Text(o, "DisplayName");
    m.displayNameCn = Text(o, "DisplayName_cn");
    if (m.displayNameCn.isEmpty())
        m.displayNameCn = m.displayName;
    m.customName = Text(o, "ModuleCustomName");
    m.resultDrawEnable = drawEnable.contains(m.id) ? (drawEnable.value(m.id) ? 1 : 0)
                                                   : Number(o, "ModuleResultDrawEnable");
    return m;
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

QStringList FormatFields(const TqLoControlInterface::FormatParam& p)
{
    return {p.isCustomEdit ? QStringLiteral("custom") : QString(), p.paramValue, p.showValueCn, p.showValueEn,
            p.separator, p.resultOkCustom, p.resultNgCustom};
}

bool SameFormatParams(const QMap<int, TqLoControlInterface::FormatParam>& a,
                      const QMap<int, TqLoControlInterface::FormatParam>& b)
{
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it)
        if (FormatFields(it.value()) != FormatFields(b.value(it.key())))
            return false;
    return true;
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

const EditForm* EditFormOf(const QString& moduleName)
{
    for (const EditForm& f : kEditForms)
        if (moduleName == QLatin1String(f.moduleName))
            return &f;
    return nullptr;
}

bool ReadObjectDocument(const QByteArray& text, QJsonObject* object)
{
    const QJsonDocument doc = ReadCameraJson(text);
    if (!doc.isObject() || doc.object().isEmpty())
        return false;
    *object = doc.object();
    return true;
}

bool ReadListDocument(const QByteArray& text, QJsonObject* root)
{
    QJsonObject doc;
    if (!ReadObjectDocument(text, &doc))
        return false;
    const QJsonValue data = doc.value(QStringLiteral("data"));
    if (!data.isArray() || data.toArray().isEmpty())
        return false;
    *root = doc;
    return true;
}

bool ReadModuleList(const QByteArray& text, const QMap<int, bool>& drawEnable, QList<Module>* modules)
{
    QJsonObject root;
    if (!ReadListDocument(text, &root))
        return false;
    for (const QJsonValue& v : root.value(QStringLiteral("data")).toArray()) {
        if (!v.isObject())
            continue;
        Module m = ModuleFromJson(v.toObject(), -1, drawEnable);
        const QJsonValue subs = v.toObject().value(QStringLiteral("SubModuleList"));
        if (subs.isArray())
            for (const QJsonValue& s : subs.toArray())
                if (s.isObject())
                    m.subModules << ModuleFromJson(s.toObject(), m.id, drawEnable);
        *modules << m;
    }
    return true;
}

bool ReadAbilityList(const QByteArray& text, QList<TqLoControlInterface::ModuleAbility>* abilities)
{
    QJsonObject root;
    if (!ReadListDocument(text, &root))
        return false;
    for (const QJsonValue& v : root.value(QStringLiteral("data")).toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        TqLoControlInterface::ModuleAbility a;
        a.classfy = Number(o, "Classfy");
        a.moduleName = Text(o, "ModuleName");
        a.displayName = Text(o, "DisplayName");
        a.displayNameCn = Text(o, "DisplayName_cn");
        if (a.displayNameCn.isEmpty())
            a.displayNameCn = a.displayName;
        a.subClassName = Text(o, "SubClassfyName");
        a.subClassNameCn = Text(o, "SubClassfyName_cn");
        a.subClassFeature = Text(o, "SubClassfyFeature");
        a.subClassFeatureCn = Text(o, "SubClassfyFeature_cn");
        a.description = Text(o, "Description");
        a.descriptionCn = Text(o, "Description_cn");
        *abilities << a;
    }
    return true;
}

bool ReadOperatorEditList(const QByteArray& text, const QString& moduleName, int* mode, QVector<QStringList>* rows)
{
    QJsonObject doc;
    const EditForm* form = EditFormOf(moduleName);
    if (!form || !ReadObjectDocument(text, &doc))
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

bool ReadFormatEditList(const QByteArray& text, TqLoControlInterface::FormatEditList* out)
{
    QJsonObject doc;
    if (!ReadObjectDocument(text, &doc))
        return false;
    const QJsonValue list = doc.value(QStringLiteral("SubParamList"));
    if (!list.isArray() || list.toArray().isEmpty())
        return false;
    int n = 0;
    for (const QJsonValue& v : list.toArray()) {
        if (!v.isObject()) {
            LOTQR_LOG(oxalog::Warn, "Format list: an element that is no object left out");
            continue;
        }
        const QJsonObject element = v.toObject();
        if (element.contains(QStringLiteral("Array"))) {
            const QJsonValue items = element.value(QStringLiteral("Array"));
            if (!items.isArray() || items.toArray().isEmpty())
                return false;
            TqLoControlInterface::FormatArrayParam array;
            for (const QJsonValue& item : items.toArray()) {
                if (!item.isObject()) {
                    LOTQR_LOG(oxalog::Warn, "Format list: an array item that is no object left out");
                    continue;
                }
                TqLoControlInterface::FormatParam p = FormatParamOf(item.toObject());
                p.isCustomEdit = false;
                p.resultOkCustom.clear();
                p.resultNgCustom.clear();
                array.items.insert(array.items.size(), p);
            }
            if (array.items.isEmpty()) {
                LOTQR_LOG(oxalog::Error, "Format list refused: element %d is an array without items", n);
                return false;
            }
            array.separator = Text(element, "Separator");
            out->arrayParams.insert(n, array);
        } else {
            out->params.insert(n, FormatParamOf(element));
        }
        ++n;
    }
    if (n == 0) {
        LOTQR_LOG(oxalog::Error, "Format list refused: it holds no object");
        return false;
    }
    return true;
}

bool WriteFormatEditList(const TqLoControlInterface::FormatEditList& list, int moduleId, QByteArray* document)
{
    QJsonArray elements;
    const int count = list.params.size() + list.arrayParams.size();
    for (int i = 0; i < count; ++i) {
        if (list.params.contains(i)) {
            elements.append(FormatParamJson(list.params.value(i)));
        } else if (list.arrayParams.contains(i)) {
            const TqLoControlInterface::FormatArrayParam& array = list.arrayParams[i];
            if (array.items.isEmpty()) {
                LOTQR_LOG(oxalog::Error, "Format list not written: parameter %d is an array without items", i);
                return false;
            }
            QJsonArray items;
            for (const TqLoControlInterface::FormatParam& item : array.items)
                items.append(ArrayItemJson(item));
            elements.append(
                QJsonObject{{QStringLiteral("Array"), items}, {QStringLiteral("Separator"), array.separator}});
        }
    }
    if (elements.isEmpty()) {
        LOTQR_LOG(oxalog::Error, "Format list not written: it holds no parameter");
        return false;
    }
    const QJsonObject doc{{QStringLiteral("ModuleID"), moduleId},
                          {QStringLiteral("ModuleName"), QStringLiteral("format")},
                          {QStringLiteral("SubParamList"), elements}};
    *document = QJsonDocument(doc).toJson(QJsonDocument::Compact);
    return true;
}

bool SameFormatEditList(const TqLoControlInterface::FormatEditList& a, const TqLoControlInterface::FormatEditList& b)
{
    if (!SameFormatParams(a.params, b.params) || a.arrayParams.keys() != b.arrayParams.keys())
        return false;
    for (auto it = a.arrayParams.constBegin(); it != a.arrayParams.constEnd(); ++it) {
        const TqLoControlInterface::FormatArrayParam& other = b.arrayParams.value(it.key());
        if (it.value().separator != other.separator || !SameFormatParams(it.value().items, other.items))
            return false;
    }
    return true;
}

bool ReadFeatureTranslate(const QByteArray& text, QMap<QString, QStringList>* out)
{
    QDomDocument doc;
    if (!doc.setContent(text))
        return false;
    const auto child = [](const QDomElement& feature, const char* tag) {
        return feature.firstChildElement(QLatin1String(tag)).text();
    };
    for (QDomElement f = doc.documentElement().firstChildElement(QStringLiteral("Feature")); !f.isNull();
         f = f.nextSiblingElement(QStringLiteral("Feature"))) {
        out->insert(f.attribute(QStringLiteral("Name")),
                    {child(f, "DisplayName::en"), child(f, "DisplayName::cn"), child(f, "Description::en"),
                     child(f, "Description::cn")});
    }
    return true;
}

} // namespace TqLoDeviceDocuments
