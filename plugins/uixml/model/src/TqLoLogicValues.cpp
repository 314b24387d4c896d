#include "TqLoLogicValues.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "DeviceDocument.h"
#include "ZevTools.h"

namespace TqLoParseUIXml {
namespace {

const QString kCurrentDataList = QStringLiteral("CurrentDataList");
const QString kDefaultDataList = QStringLiteral("DefaultDataList");
const QString kInputList = QStringLiteral("InputList");
const QString kOutputList = QStringLiteral("OutputList");
const QLatin1String kVar("var");

QString Indented(const QJsonObject& obj)
{
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Indented));
}

QString TextOf(const QJsonObject& obj, const char* key)
{
    return obj.value(QLatin1String(key)).toString();
}

int IntegerOf(const QJsonObject& obj, const char* key)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    return v.isDouble() ? v.toInt() : 0;
}

// The number an item name takes: "var" (any case) with every "var" removed
// leaving a decimal number; -1 for other names.
int NumberOfName(const QString& name)
{
    if (!name.startsWith(kVar, Qt::CaseInsensitive))
        return -1;
    QString rest = name;
    rest.remove(kVar, Qt::CaseInsensitive);
    bool ok = false;
    const int n = rest.toInt(&ok, 10);
    return ok ? n : -1;
}

// A plain replacement; an empty name replaces nothing (it would insert
// between every two characters).
void ReplaceName(QString& text, const QString& name, const QString& by)
{
    if (!name.isEmpty())
        text.replace(name, by);
}

} // namespace

// --- Judgements ------------------------------------------------------------------------

void OperatorJudgeParamValue::Clear()
{
    nJudgeMode = 0;
    jsonSources = QJsonObject();
    listRows.clear();
}

void CombinationJudgeParamValue::Clear()
{
    jsonSources = QJsonObject();
    jsonJudge = QJsonObject();
}

// --- Variable calculation ----------------------------------------------------------------

QJsonObject VarCalcParamValue::ItemToJson(const DataItem& item)
{
    return {{QStringLiteral("ParamName"), item.ParamName},       {QStringLiteral("ParamValue"), item.ParamValue},
            {QStringLiteral("ShowValue_CN"), item.ShowValue_CN}, {QStringLiteral("ShowValue_EN"), item.ShowValue_EN},
            {QStringLiteral("InitValue"), item.InitValue},       {QStringLiteral("OutputType"), item.OutputType},
            {QStringLiteral("Initial"), item.Initial ? 1 : 0},   {QStringLiteral("Accuracy"), item.Accuracy}};
}

VarCalcParamValue::DataItem VarCalcParamValue::ItemFromJson(const QJsonObject& obj)
{
    DataItem item;
    if (obj.isEmpty())
        return item;
    item.ParamName = TextOf(obj, "ParamName");
    item.ParamValue = TextOf(obj, "ParamValue");
    item.ShowValue_CN = TextOf(obj, "ShowValue_CN");
    item.ShowValue_EN = TextOf(obj, "ShowValue_EN");
    item.InitValue = IntegerOf(obj, "InitValue");
    item.OutputType = IntegerOf(obj, "OutputType");
    // A JSON boolean is not the device's flag.
    item.Initial = IntegerOf(obj, "Initial") != 0;
    item.Accuracy = IntegerOf(obj, "Accuracy");
    return item;
}

void VarCalcParamValue::FromJson(const QString& text)
{
    const QJsonObject doc = DocumentOf(text);
    if (doc.isEmpty())
        return;
    for (auto it = doc.constBegin(); it != doc.constEnd(); ++it)
        if (it.key() != kCurrentDataList)
            mapOtherKeys.insert(it.key(), it.value());
    nMaxDataListNum = IntegerOf(doc, "MaxDataListNum");
    nMaxChildDataSubNum = IntegerOf(doc, "MaxChildDataSubNum");
    nMaxChildDataLen = IntegerOf(doc, "MaxChildDataLen");
    const QJsonValue defaults = doc.value(kDefaultDataList);
    if (defaults.isArray() && !defaults.toArray().isEmpty())
        defaultItem = ItemFromJson(defaults.toArray().first().toObject());
    listItems.clear();
    const QJsonValue current = doc.value(kCurrentDataList);
    if (!current.isArray())
        return;
    for (const QJsonValue& v : current.toArray()) {
        DataItem item = ItemFromJson(v.toObject());
        item.nIndex = listItems.size();
        listItems.append(item);
    }
}

int VarCalcParamValue::ApplyEdit(QString* outText)
{
    const auto target = [this]() -> DataItem* {
        for (DataItem& item : listItems)
            if (item.nIndex == editItem.nIndex)
                return &item;
        return nullptr;
    };
    switch (nPendingOp) {
    case 1:
        for (int i = 0; i < listItems.size(); ++i)
            if (listItems[i].nIndex == editItem.nIndex) {
                listItems.removeAt(i);
                break;
            }
        break;
    case 2: {
        const auto taken = [this](int n) {
            for (const DataItem& item : qAsConst(listItems))
                if (NumberOfName(item.ParamName) == n)
                    return true;
            return false;
        };
        int k = 0;
        while (taken(k))
            ++k;
        DataItem added = defaultItem;
        added.ParamName = kVar + QString::number(k);
        added.nIndex = listItems.isEmpty() ? 0 : listItems.last().nIndex + 1;
        listItems.append(added);
        break;
    }
    case 3: {
        // The user typed display names of the current language: the device
        // gets internal names, each display form the other language's names.
        QString p = editItem.ParamValue;
        QString e = p;
        QString c = p;
        const bool chinese = TQRInterface::language(false) == QLatin1String("CH");
        for (const VariableRef& v : qAsConst(listVariables)) {
            if (chinese) {
                ReplaceName(p, v.strNameCn, v.strName);
                ReplaceName(e, v.strNameCn, v.strNameEn);
            } else {
                ReplaceName(p, v.strNameEn, v.strName);
                ReplaceName(c, v.strNameEn, v.strNameCn);
            }
        }
        if (DataItem* item = target()) {
            item->ParamValue = p;
            item->ShowValue_EN = e;
            item->ShowValue_CN = c;
        }
        break;
    }
    case 4: {
        for (const DataItem& item : qAsConst(listItems))
            if (item.nIndex != editItem.nIndex &&
                item.ParamName.compare(editItem.ParamName, Qt::CaseInsensitive) == 0)
                return 1;
        if (DataItem* item = target()) {
            item->ParamName = editItem.ParamName;
            item->OutputType = editItem.OutputType;
            item->Accuracy = editItem.Accuracy;
        }
        break;
    }
    default:
        break;
    }
    nPendingOp = 0;
    QJsonObject doc;
    for (auto it = mapOtherKeys.constBegin(); it != mapOtherKeys.constEnd(); ++it)
        doc.insert(it.key(), it.value());
    QJsonArray items;
    for (const DataItem& item : qAsConst(listItems))
        items.append(ItemToJson(item));
    doc.insert(kCurrentDataList, items);
    if (outText)
        *outText = Indented(doc);
    return 0;
}

// --- Script ------------------------------------------------------------------------------

QJsonObject ScriptParamValue::VariableToJson(const Variable& v, bool withValues)
{
    QJsonObject obj{{QStringLiteral("VariableName"), v.VariableName}, {QStringLiteral("DataType"), v.DataType}};
    if (withValues) {
        obj.insert(QStringLiteral("ParamValue"), v.ParamValue);
        obj.insert(QStringLiteral("ShowValue_CN"), v.ShowValue_CN);
        obj.insert(QStringLiteral("ShowValue_EN"), v.ShowValue_EN);
    }
    return obj;
}

ScriptParamValue::Variable ScriptParamValue::VariableFromJson(const QJsonObject& obj)
{
    return {TextOf(obj, "VariableName"), TextOf(obj, "DataType"), TextOf(obj, "ParamValue"), TextOf(obj, "ShowValue_EN"),
            TextOf(obj, "ShowValue_CN")};
}

void ScriptParamValue::FromJson(const QString& text)
{
    const QJsonObject doc = DocumentOf(text);
    for (auto it = doc.constBegin(); it != doc.constEnd(); ++it) {
        if (it.key() == kInputList || it.key() == kOutputList) {
            QList<Variable>& list = it.key() == kInputList ? listInputs : listOutputs;
            list.clear();
            for (const QJsonValue& v : it.value().toArray())
                list.append(VariableFromJson(v.toObject()));
        } else {
            mapOtherKeys.insert(it.key(), it.value());
        }
    }
}

QString ScriptParamValue::ToJson() const
{
    QJsonObject doc;
    for (auto it = mapOtherKeys.constBegin(); it != mapOtherKeys.constEnd(); ++it)
        doc.insert(it.key(), it.value());
    QJsonArray inputs;
    for (const Variable& v : listInputs)
        inputs.append(VariableToJson(v, true));
    QJsonArray outputs;
    for (const Variable& v : listOutputs)
        outputs.append(VariableToJson(v, false));
    doc.insert(kInputList, inputs);
    doc.insert(kOutputList, outputs);
    return Indented(doc);
}

QVariant RegExpRuleEditParamValue::writeCopy()
{
    return strRulesXml;
}

} // namespace TqLoParseUIXml
