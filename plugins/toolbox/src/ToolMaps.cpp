#include "ToolMaps.h"

namespace TqLoToolBox {

void ApplyDisplayNames(BaseToolInfo& tool, const QString& deviceDisplayName,
                       const FeatureTranslations& translations)
{
    const QStringList names = translations.value(deviceDisplayName);
    tool.strDisplayName = !names.isEmpty() && !names[0].isEmpty() ? names[0] : deviceDisplayName;
    tool.strDisplayNameCn = names.size() > 1 && !names[1].isEmpty() ? names[1] : tool.strDisplayName;
}

ToolMaps BuildToolMaps(const QList<TqLoControlInterface::ModuleAbility>& abilities,
                       const FeatureTranslations& translations)
{
    ToolMaps maps;
    for (const TqLoControlInterface::ModuleAbility& ability : abilities) {
        BaseToolInfo tool;
        tool.strModuleName = ability.moduleName;
        tool.strClassfyName = ability.subClassName;
        tool.strClassfyNameCn = ability.subClassNameCn;
        tool.strClassfyFeature = ability.subClassFeature;
        tool.strClassfyFeatureCn = ability.subClassFeatureCn;
        tool.strDescription = ability.description;
        tool.strDescriptionCn = ability.descriptionCn;
        ApplyDisplayNames(tool, ability.displayName, translations);
        maps.categories[tool.strClassfyName].append(tool);
        maps.features[tool.strClassfyFeature].append(tool);
    }
    return maps;
}

namespace {

// Removes the first branch tool of the first list (keys ascending) that has one.
void RemoveFirstBranchTool(ToolMap& map)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        for (const BaseToolInfo& tool : qAsConst(it.value())) {
            if (tool.strModuleName == kBranchModuleName) {
                const BaseToolInfo branch = tool; // by record equality, as the list compares
                it.value().removeOne(branch);
                return;
            }
        }
    }
}

} // namespace

void FilterForAddTool(ToolMaps& maps, int parentModuleId)
{
    maps.features.remove(QString());
    if (parentModuleId == 0)
        return;
    RemoveFirstBranchTool(maps.categories);
    RemoveFirstBranchTool(maps.features);
}

} // namespace TqLoToolBox
