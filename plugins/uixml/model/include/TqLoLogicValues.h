#pragma once
// Values of the logic nodes: judgements, variable calculation, script and
// rules. The variable calculation and the script read and write their own
// documents and keep every key they do not know, so a write sends it back.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "TqLoDeviceValues.h"
#include "TqLoParamValue.h"

namespace TqLoParseUIXml {

// Logic judge and condition judge: the mode and rows as the device control
// object reads them (ShowValue_CN, ShowValue_EN, ParamValue, DataType,
// LowRange, HighRange).
class OperatorJudgeParamValue : public SubSourceParamValue {
public:
    void Clear();

    int nJudgeMode = 0;
    QVector<QStringList> listRows;
};

class CombinationJudgeParamValue : public SubSourceParamValue {
public:
    void Clear();

    QJsonObject jsonJudge; // the module's combination document, kept as read
};

class VarCalcParamValue : public ParamValue {
public:
    struct DataItem {
        bool Initial = false;
        int nIndex = -1; // position in listItems; not part of the document
        int InitValue = 0;
        int OutputType = 0;
        int Accuracy = 1;
        QString ParamName;
        QString ParamValue;
        QString ShowValue_EN;
        QString ShowValue_CN;
    };
    struct VariableRef {
        QString strName;   // what the device evaluates
        QString strNameEn; // shown in English
        QString strNameCn; // shown in Chinese
    };

    // Reads the variable-calculation document; a text that is no non-empty
    // object changes nothing.
    void FromJson(const QString& text);
    // Applies nPendingOp (1 delete, 2 add, 3 expression, 4 rename) and gives
    // the document to write. 1, with nothing given, when a rename takes a
    // name another item has; else 0.
    int ApplyEdit(QString* outText);

    static QJsonObject ItemToJson(const DataItem& item);
    static DataItem ItemFromJson(const QJsonObject& obj);

    bool bMenuCollected = false;
    int nPendingOp = 0;
    DataItem editItem;
    DataItem defaultItem;
    QList<DataItem> listItems;
    QList<VariableRef> listVariables;
    QJsonObject jsonSources;
    int nMaxDataListNum = 1;
    int nMaxChildDataSubNum = 1;
    int nMaxChildDataLen = 1;
    QMap<QString, QJsonValue> mapOtherKeys;
};

class ScriptParamValue : public ParamValue {
public:
    struct Variable {
        QString VariableName;
        QString DataType;
        QString ParamValue;
        QString ShowValue_EN;
        QString ShowValue_CN;
    };

    // Reads the variable document; a text that is no non-empty object
    // changes nothing, a missing list keeps what was read before.
    void FromJson(const QString& text);
    // The variable document; outputs carry their name and type only.
    QString ToJson() const;

    static QJsonObject VariableToJson(const Variable& v, bool withValues);
    static Variable VariableFromJson(const QJsonObject& obj);

    bool bLoaded = false;
    int nPendingOp = 0; // 1 inputs, 2 outputs, 3 code
    int nLoadState = 0;
    QMap<QString, QJsonObject> mapSources; // by data type
    QList<Variable> listInputs;
    QList<Variable> listOutputs;
    QString strCode;
    QMap<QString, QJsonValue> mapOtherKeys;
};

// The rules as their node-value text. The GUI thread changes it through
// edit() and reads it through view(); a device read stores it through
// applyRead, so a read in flight never puts back the rules an edit replaced.
class RegExpRuleEditParamValue : public ParamValue {
public:
    QString strRulesXml;

protected:
    QVariant writeCopy() override; // the text
};

} // namespace TqLoParseUIXml
