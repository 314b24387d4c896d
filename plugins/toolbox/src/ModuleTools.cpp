#include "ModuleTools.h"

namespace TqLoToolBox {

namespace {

QList<BaseToolInfo> BuildLevel(const QList<TqLoControlInterface::Module>& modules, int parentId,
                               const FeatureTranslations& translations)
{
    QList<BaseToolInfo> tools;
    for (const TqLoControlInterface::Module& module : modules) {
        BaseToolInfo tool;
        tool.nModuleID = module.id;
        tool.nParentModuleID = parentId;
        tool.strModuleName = module.name;
        tool.strCustomName = module.customName;
        tool.bResultDrawEnable = module.resultDrawEnable != 0;
        ApplyDisplayNames(tool, module.displayName, translations);
        if (!module.subModules.isEmpty())
            tool.subTools = BuildLevel(module.subModules, module.id, translations);
        tools.append(tool);
    }
    return tools;
}

const BaseToolInfo* FindIn(const QList<BaseToolInfo>& tools, int moduleId)
{
    for (const BaseToolInfo& tool : tools) {
        if (tool.nModuleID == moduleId)
            return &tool;
        if (const BaseToolInfo* sub = FindIn(tool.subTools, moduleId))
            return sub;
    }
    return nullptr;
}

} // namespace

QList<BaseToolInfo> BuildModuleTools(const QList<TqLoControlInterface::Module>& modules,
                                     const FeatureTranslations& translations)
{
    return BuildLevel(modules, -1, translations);
}

BaseToolInfo FindToolInfo(const QList<BaseToolInfo>& tools, int moduleId)
{
    const BaseToolInfo* found = FindIn(tools, moduleId);
    return found ? *found : BaseToolInfo();
}

} // namespace TqLoToolBox
