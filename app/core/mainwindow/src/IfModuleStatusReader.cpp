#include "IfModuleStatusReader.h"

#include <cstring>
#include <memory>

#include "ITqLoToolBoxInterface.h"
#include "TqLoControlInterface.h"

IfModuleStatusMap ReadIfModuleStatuses(ITqLoToolBoxInterface& toolBox, TqLoControlInterface& control)
{
    const QList<TqLoToolBox::BaseToolInfo> tools = toolBox.GetModuleToolList(true);
    IfModuleStatusMap statuses;
    // The records are large (the entry list alone is ~100 KB): keep them off the stack.
    auto status = std::make_unique<IF_MODULE_STATUS>();
    auto entries = std::make_unique<ENUM_NAME_VALUE_LIST>();
    for (const TqLoToolBox::BaseToolInfo& tool : tools) {
        if (tool.strModuleName != QLatin1String("ifmodule"))
            continue;
        status->subStatus.clear();
        std::memset(&status->judgeCondition, 0, sizeof status->judgeCondition);
        std::memset(&status->judgeConditionEntries, 0, sizeof status->judgeConditionEntries);
        control.SetCurrentModule(tool.nModuleID);
        QString subStatus;
        if (control.GetStringNodeValue("SINGLE_if_sub_status", &subStatus, nullptr, false))
            status->subStatus = subStatus;
        std::memset(entries.get(), 0, sizeof *entries);
        if (control.GetNodeEnumNameValue("IfmoduleIfJudgeCondition", entries.get()))
            status->judgeConditionEntries = *entries;
        OXA_STRUCT_ENUMVALUE condition{};
        if (control.GetEnumNodeValue("IfmoduleIfJudgeCondition", &condition, 0))
            status->judgeCondition = condition;
        statuses.insert(tool.nModuleID, *status);
    }
    return statuses;
}
