// The two exports of the factory library over one process-wide factory.
#include "OxaInterface.h"
#include "OxaInterfaceFactory.h"

#include <climits>
#include <new>
#include <string>
#include <unistd.h>

namespace {

// "<application directory>/Plugins", the application directory being the
// folder of the running program; empty when that cannot be told.
std::string PluginFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    const std::string exe(path, static_cast<size_t>(length));
    const std::string::size_type slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash) + "/Plugins";
}

// Made while the library loads and never destroyed: plugin libraries and the
// objects they made (the logger among them) stay usable until the process ends.
OxaInterfaceFactory* const g_factory = new (std::nothrow) OxaInterfaceFactory(PluginFolder());

} // namespace

int OxaCreateInstance(int nInterfaceId, CInterface** ppInterface)
{
    if (ppInterface == nullptr)
        return OXA_E_PLUGIN_PARAMETER;
    if (g_factory == nullptr)
        return OXA_E_PLUGIN_NO_FACTORY;
    return g_factory->CreateInstance(nInterfaceId, ppInterface);
}

int OxaReleaseInstance(CInterface* pInterface)
{
    delete pInterface;
    return 0;
}
