#pragma once
// The module entries of the current scheme's tools, nested as the camera
// nests them, and the depth-first lookup by module id.
#include <QList>

#include "ToolMaps.h"

namespace TqLoToolBox {

// Records of the modules in device order, each branch with its sub-modules;
// top-level records get parent id -1.
QList<BaseToolInfo> BuildModuleTools(const QList<TqLoControlInterface::Module>& modules,
                                     const FeatureTranslations& translations);

// The first record with that id, a parent before its sub-modules; the empty
// record when none has it.
BaseToolInfo FindToolInfo(const QList<BaseToolInfo>& tools, int moduleId);

} // namespace TqLoToolBox
