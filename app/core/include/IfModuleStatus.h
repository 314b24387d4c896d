#pragma once
// Status of one branch tool ("ifmodule") of the current scheme. The main
// window reads it after each scheme change; the globals keep one per module id.
#include <QMap>
#include <QString>

#include "OxaCamDefine.h"
#include "OxaJson2UiXml.h"

struct IF_MODULE_STATUS {
    QString subStatus;                         // string node "SINGLE_if_sub_status"
    OXA_STRUCT_ENUMVALUE judgeCondition{};     // enumeration "IfmoduleIfJudgeCondition"
    ENUM_NAME_VALUE_LIST judgeConditionEntries{}; // its entries, from the converter
};

using IfModuleStatusMap = QMap<int, IF_MODULE_STATUS>;
