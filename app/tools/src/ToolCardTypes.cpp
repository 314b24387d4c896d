#include "ToolCardTypes.h"

QString ToolNodePrefix(const QString& moduleName)
{
    if (moduleName == QLatin1String("imagecount"))
        return QStringLiteral("ImageCount");
    if (moduleName == QLatin1String("coderecog"))
        return QStringLiteral("CodeRecog");
    if (moduleName.isEmpty())
        return moduleName;
    return moduleName.at(0).toUpper() + moduleName.mid(1);
}

ToolCardState EmptyCardState()
{
    TqLoToolBox::BaseToolInfo empty;
    empty.nModuleID = empty.nParentModuleID = -1;
    return {empty, MODULE_RESULT()};
}

const MODULE_RESULT* FindModuleResult(const QVector<MODULE_RESULT>& results, int moduleId)
{
    for (const MODULE_RESULT& result : results)
        if (result.nModuleID == moduleId)
            return &result;
    return nullptr;
}
