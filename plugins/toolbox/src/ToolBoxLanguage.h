#pragma once
// The two language sources of the tool box: the widget library's language
// picks a record's English or Chinese fields, the tools library's language
// code the catalogue's texts.
#include <QString>

#include "ZEVCustom.h"
#include "ZevTools.h"

namespace TqLoToolBox {

inline bool RecordTextsChinese()
{
    return ZEVCustom::language() == 0;
}

inline bool CatalogueTextsChinese()
{
    return TQRInterface::language(false) == QLatin1String("CH");
}

} // namespace TqLoToolBox
