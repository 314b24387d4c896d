#pragma once
// The catalogue entries of the tool kinds a camera offers, grouped by
// category and by feature group, and the display-name rule they share with
// the module entries.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "TqLoControlInterface.h"
#include "TqLoToolBoxInfo.h"

namespace TqLoToolBox {

// Key: category or feature-group name; lists keep the camera's order.
using ToolMap = QMap<QString, QList<BaseToolInfo>>;
using FeatureTranslations = QMap<QString, QStringList>;

struct ToolMaps {
    ToolMap categories;
    ToolMap features;
};

// The branch tool: never offered inside a branch.
inline const QString kBranchModuleName = QStringLiteral("ifmodule");

// Display names from the translation entry keyed by the device's English
// display name; an empty or missing entry falls back to that name (and the
// Chinese one to the English result).
void ApplyDisplayNames(BaseToolInfo& tool, const QString& deviceDisplayName,
                       const FeatureTranslations& translations);

// One catalogue entry per ability, appended to its category's and its
// feature group's list (an empty name is a key like any other).
ToolMaps BuildToolMaps(const QList<TqLoControlInterface::ModuleAbility>& abilities,
                       const FeatureTranslations& translations);

// What the add-tool dialog may offer: no feature view entry without a
// feature group, and inside a branch (parentModuleId not 0) no branch tool.
void FilterForAddTool(ToolMaps& maps, int parentModuleId);

} // namespace TqLoToolBox
