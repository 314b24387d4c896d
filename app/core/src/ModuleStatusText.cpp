#include "ModuleStatusText.h"

#include "ZevTools.h"

QString ModuleStatusTexts::Text() const
{
    return TQRInterface::language() == QLatin1String("CH") ? chinese : english;
}

QString ModuleStatusText(const MODULE_RESULT_DATA& data)
{
    return ModuleStatusTexts{data.strExistTextEn, data.strExistTextCn}.Text();
}

ModuleStatusTexts ModuleFailureReason(const MODULE_RESULT& result)
{
    if (result.nResultStatus != 0)
        return {};
    return {result.resultData.strExistTextEn, result.resultData.strExistTextCn};
}
