#include "OxaInterfaceFactory.h"

#include <algorithm>
#include <dirent.h>
#include <utility>

namespace {

constexpr const char* kPluginSuffix = "Plugin.so";

// Plugin files of the folder, sorted by name so the load order is stable.
std::vector<std::string> ListPluginFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), &closedir);
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        if (OxaInterfaceFactory::IsPluginFileName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

OxaInterfaceFactory::OxaInterfaceFactory(std::string pluginFolder)
    : m_pluginFolder(std::move(pluginFolder)), m_host{this, &OxaInterfaceFactory::RegisterCallBack}
{
}

OxaInterfaceFactory::~OxaInterfaceFactory()
{
    UnloadPlugins();
}

bool OxaInterfaceFactory::IsPluginFileName(const std::string& fileName)
{
    const std::string suffix = kPluginSuffix;
    return fileName.size() >= suffix.size() &&
           fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int OxaInterfaceFactory::CreateInstance(int interfaceId, CInterface** object)
{
    if (object == nullptr)
        return OXA_E_PLUGIN_PARAMETER;
    OXA_PLUGIN_CREATE_FN create = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_loadMutex);
        if (!m_loaded) {
            const int code = LoadPlugins();
            if (code != 0)
                return code;
            m_loaded = true;
        }
        create = FindCreator(interfaceId);
    }
    // The table is only read once loaded, so the object is made unlocked.
    CInterface* created = create != nullptr ? create() : nullptr;
    if (created == nullptr)
        return OXA_E_PLUGIN_NO_CREATOR;
    *object = created;
    return 0;
}

int OxaInterfaceFactory::LoadPlugins()
{
    const std::vector<std::string> files = ListPluginFiles(m_pluginFolder);
    if (files.empty())
        return OXA_E_PLUGIN_NONE_LOADED;
    int loaded = 0;
    for (const std::string& file : files) {
        if (LoadPlugin(m_pluginFolder + "/" + file) == 0)
            ++loaded;
    }
    return loaded > 0 ? 0 : OXA_E_PLUGIN_NONE_LOADED;
}

int OxaInterfaceFactory::LoadPlugin(const std::string& path)
{
    if (m_libraries.count(path) != 0)
        return OXA_E_PLUGIN_EXISTS;
    std::shared_ptr<OxaDynamicLibrary> library = OxaDynamicLibrary::Load(path);
    if (!library)
        return OXA_E_PLUGIN_LOAD;
    // From here on the library stays loaded, whatever its entries do.
    m_libraries.emplace(path, library);
    auto init = library->Entry<OXA_PLUGIN_INIT_FN>(OXA_PLUGIN_INIT_ENTRY);
    auto deinit = library->Entry<OXA_PLUGIN_DEINIT_FN>(OXA_PLUGIN_DEINIT_ENTRY);
    if (init == nullptr || deinit == nullptr)
        return OXA_E_PLUGIN_ENTRY;
    m_deinits.push_back(deinit);
    return init(&m_host);
}

int OxaInterfaceFactory::RegisterCallBack(const OXA_PLUGIN_INFO* info, void* context)
{
    if (context == nullptr)
        return OXA_E_PLUGIN_RECORD;
    return static_cast<OxaInterfaceFactory*>(context)->RegisterPlugin(info);
}

int OxaInterfaceFactory::RegisterPlugin(const OXA_PLUGIN_INFO* info)
{
    if (info == nullptr || info->pName == nullptr || info->Create == nullptr || info->Destroy == nullptr)
        return OXA_E_PLUGIN_RECORD;
    if (info->nMajor != OXA_PLUGIN_VERSION_MAJOR || info->nMinor != OXA_PLUGIN_VERSION_MINOR ||
        info->nRevision != OXA_PLUGIN_VERSION_REVISION)
        return OXA_E_PLUGIN_VERSION;
    if (!m_plugins.emplace(info->pName, *info).second)
        return OXA_E_PLUGIN_EXISTS;
    return 0;
}

OXA_PLUGIN_CREATE_FN OxaInterfaceFactory::FindCreator(int interfaceId) const
{
    for (const auto& entry : m_plugins) {
        if (entry.second.nInterfaceId == interfaceId && entry.second.Create != nullptr)
            return entry.second.Create;
    }
    return nullptr;
}

void OxaInterfaceFactory::UnloadPlugins()
{
    for (OXA_PLUGIN_DEINIT_FN deinit : m_deinits)
        deinit();
    m_libraries.clear();
    m_deinits.clear();
    m_plugins.clear();
}
