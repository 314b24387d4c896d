#include "SchemeInfo.h"

void RegisterSchemeMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<SCHEME_SWITCH_PARAMS>("SCHEME_SWITCH_PARAMS");
        qRegisterMetaType<SCHEME_INFO>("SCHEME_INFO");
        return true;
    }();
    Q_UNUSED(registered);
}
