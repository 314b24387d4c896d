#pragma once
// One row of the result display dialog: a tool (module) of the scheme and
// whether its results are drawn on the preview.
#include <QString>

struct CfgSelectItemInfo {
    bool bSelected = false;
    int nModuleID = -1;
    int nParentModuleID = 0; // -1 for a top-level tool
    QString strIconPath;
    QString strText; // shown name, ending with the module id
};
