#pragma once
// Loads the plugins of one folder on the first request and creates
// interface objects through the records they register.
#include "OxaDynamicLibrary.h"
#include "OxaInterface.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class OxaInterfaceFactory {
public:
    explicit OxaInterfaceFactory(std::string pluginFolder);
    // Calls every plugin's deinit entry, then frees the libraries.
    ~OxaInterfaceFactory();
    OxaInterfaceFactory(const OxaInterfaceFactory&) = delete;
    OxaInterfaceFactory& operator=(const OxaInterfaceFactory&) = delete;

    // OxaCreateInstance without the null-factory check.
    int CreateInstance(int interfaceId, CInterface** object);

    // File name pattern of a plugin library: "*Plugin.so".
    static bool IsPluginFileName(const std::string& fileName);

private:
    int LoadPlugins();
    int LoadPlugin(const std::string& path);
    int RegisterPlugin(const OXA_PLUGIN_INFO* info);
    static int RegisterCallBack(const OXA_PLUGIN_INFO* info, void* context);
    OXA_PLUGIN_CREATE_FN FindCreator(int interfaceId) const;
    void UnloadPlugins();

    const std::string m_pluginFolder;
    OXA_PLUGIN_HOST m_host;
    std::map<std::string, OXA_PLUGIN_INFO> m_plugins; // by name, byte order
    std::map<std::string, std::shared_ptr<OxaDynamicLibrary>> m_libraries; // by path loaded with
    std::vector<OXA_PLUGIN_DEINIT_FN> m_deinits; // in load order
    bool m_loaded = false;
    std::mutex m_loadMutex; // two first requests must not load the folder twice
};
