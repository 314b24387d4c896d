#pragma once
// The plugin side of the factory protocol, shared by every factory plugin:
// a plugin defines its two entries with OXA_DEFINE_PLUGIN(Class, name, id).
#include "OxaInterface.h"

#include <new>

namespace oxaplugin {

template <class Object>
CInterface* Create()
{
    return new (std::nothrow) Object;
}

inline int Destroy(void* object)
{
    if (object == nullptr)
        return OXA_E_PLUGIN_PARAMETER;
    delete static_cast<CInterface*>(object);
    return 0;
}

inline int Register(const OXA_PLUGIN_HOST* host, const char* name, int interfaceId, OXA_PLUGIN_CREATE_FN create)
{
    if (host == nullptr || host->Register == nullptr)
        return OXA_E_PLUGIN_PARAMETER;
    const OXA_PLUGIN_INFO info = {name,        OXA_PLUGIN_VERSION_MAJOR, OXA_PLUGIN_VERSION_MINOR,
                                  OXA_PLUGIN_VERSION_REVISION, interfaceId, create, &Destroy};
    return host->Register(&info, host->pContext);
}

} // namespace oxaplugin

#define OXA_DEFINE_PLUGIN(ObjectClass, pluginName, interfaceId)                                 \
    extern "C" OXA_API_EXPORT int OXA_Plugin_Init(const OXA_PLUGIN_HOST* host)                  \
    {                                                                                           \
        return oxaplugin::Register(host, pluginName, interfaceId, &oxaplugin::Create<ObjectClass>); \
    }                                                                                           \
    extern "C" OXA_API_EXPORT int OXA_Plugin_DeInit() { return 0; }
