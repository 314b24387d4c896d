#pragma once
// Modules, results and branch statuses as the tool list tests and pictures
// script them.
#include <QString>
#include <cstring>

#include "IfModuleStatus.h"
#include "TqLoControlInterface.h"
#include "TqLoResultRecords.h"

namespace toollisttest {

using Module = TqLoControlInterface::Module;

inline Module MakeModule(int id, const QString& name, QList<Module> subs = {}, const QString& display = {})
{
    Module module;
    module.id = id;
    module.name = name;
    module.displayName = display.isEmpty() ? name : display;
    module.subModules = std::move(subs);
    for (Module& sub : module.subModules)
        sub.parentId = id;
    return module;
}

inline MODULE_RESULT Result(int moduleId, int type, int singleStatus = 1, int ok = 1)
{
    MODULE_RESULT result;
    result.nModuleID = moduleId;
    result.nSingleStatus = singleStatus;
    result.nResultStatus = ok;
    result.resultData.nModuleType = type;
    return result;
}

// A branch run when `source` gives OK (entries NG 0, OK 1; current 1).
inline IF_MODULE_STATUS OkConditionStatus(const QString& source)
{
    IF_MODULE_STATUS status;
    status.subStatus = source;
    status.judgeCondition.nCurValue = 1;
    status.judgeConditionEntries.count = 2;
    std::strcpy(status.judgeConditionEntries.names[0], "NG");
    std::strcpy(status.judgeConditionEntries.names[1], "OK");
    status.judgeConditionEntries.values[0] = 0;
    status.judgeConditionEntries.values[1] = 1;
    return status;
}

} // namespace toollisttest
