#include "TqLoControlManager.h"

#include <algorithm>

#include "AppGlobals.h"
#include "GuardedControl.h"
#include "PluginLoader.h"
#include "TqLoControlPluginInterface.h"

// Outside the anonymous namespace so it can reach the private constructor.
struct TqLoControlManagerFactory {
    static TqLoControlManager* Create() { return new (std::nothrow) TqLoControlManager(); }
};

namespace {

// The holder itself is never destroyed: the registry ends only through
// DestroyInstance, never by static destruction after plugins have gone.
std::unique_ptr<TqLoControlManager>& ManagerHolder()
{
    static auto* const holder = new std::unique_ptr<TqLoControlManager>(TqLoControlManagerFactory::Create());
    return *holder;
}

// Made during static initialisation, before the program's entry point.
[[maybe_unused]] const bool g_instanceCreated = ManagerHolder() != nullptr;

} // namespace

TqLoControlManager* TqLoControlManager::Instance()
{
    return ManagerHolder().get();
}

void TqLoControlManager::DestroyInstance()
{
    ManagerHolder().reset();
}

TqLoControlManager::TqLoControlManager() = default;

TqLoControlManager::~TqLoControlManager()
{
    std::vector<std::unique_ptr<GuardedControl>> listed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        listed.swap(m_controls);
    }
    for (auto& control : listed)
        Release(std::move(control));
}

void TqLoControlManager::LoadPlugin()
{
    std::lock_guard<std::mutex> lock(m_pluginMutex);
    if (!m_plugin)
        m_plugin = lotqr::LoadPluginInterface<TqLoControlPluginInterface>(QStringLiteral("TqLoControl"));
}

TqLoControlPluginInterface* TqLoControlManager::GetPluginIfLoaded()
{
    std::lock_guard<std::mutex> lock(m_pluginMutex);
    return m_plugin;
}

TqLoControlPluginInterface* TqLoControlManager::GetPlugin()
{
    LoadPlugin();
    std::lock_guard<std::mutex> lock(m_pluginMutex);
    return m_plugin;
}

TqLoControlInterface* TqLoControlManager::GetOrCreateControl(const OXA_STRUCT_DEVICE_INFO* info)
{
    TqLoControlPluginInterface* plugin = GetPluginIfLoaded();
    if (!info || !plugin)
        return nullptr;
    // The record's id is looked up as it is: the current-camera rule is for callers' -1.
    const int cameraId = info->nDeviceID;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (GuardedControl* listed = FindListed(cameraId))
            return listed;
    }

    TqLoControlInterface* created = nullptr;
    if (!plugin->CreateControl(&created, cameraId) || !created)
        return nullptr;
    created->SetDeviceInfo(info); // may take as long as opening the device: no lock held

    std::unique_lock<std::mutex> lock(m_mutex);
    if (GuardedControl* listed = FindListed(cameraId)) {
        lock.unlock();
        plugin->ReleaseControl(created);
        return listed;
    }
    m_controls.push_back(std::make_unique<GuardedControl>(created, cameraId));
    return m_controls.back().get();
}

TqLoControlInterface* TqLoControlManager::FindControl(int cameraId)
{
    if (cameraId < 0 && !IsMultiCameraMode())
        cameraId = GetCurrentCameraId();
    std::lock_guard<std::mutex> lock(m_mutex);
    return FindListed(cameraId);
}

// Only a listed object is released: a stale pointer from an earlier login
// must not release the object that now serves the same camera.
void TqLoControlManager::ReleaseControl(TqLoControlInterface* control)
{
    if (!control || !GetPluginIfLoaded())
        return;
    if (auto released = Unlist([control](const GuardedControl& listed) { return &listed == control; }))
        Release(std::move(released));
}

void TqLoControlManager::ReleaseControlByID(int cameraId)
{
    if (auto released = Unlist([cameraId](const GuardedControl& listed) { return listed.DeviceId() == cameraId; }))
        Release(std::move(released));
}

std::unique_ptr<GuardedControl> TqLoControlManager::Unlist(const std::function<bool(const GuardedControl&)>& match)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_controls.begin(), m_controls.end(), [&](const auto& listed) { return match(*listed); });
    if (it == m_controls.end())
        return nullptr;
    std::unique_ptr<GuardedControl> found = std::move(*it);
    m_controls.erase(it);
    return found;
}

QList<int> TqLoControlManager::GetControlIDs()
{
    QList<int> ids;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& control : m_controls)
        ids.append(control->DeviceId());
    return ids;
}

GuardedControl* TqLoControlManager::FindListed(int cameraId)
{
    for (const auto& control : m_controls) {
        if (control->DeviceId() == cameraId)
            return control.get();
    }
    return nullptr;
}

// Waits for other threads' calls outside the registry lock, so lookups of
// other cameras go on meanwhile and a call in flight may use the registry.
void TqLoControlManager::Release(std::unique_ptr<GuardedControl> control)
{
    TqLoControlPluginInterface* plugin = GetPluginIfLoaded();
    control->Retire([plugin](TqLoControlInterface* target) {
        if (plugin)
            plugin->ReleaseControl(target);
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    m_retired.push_back(std::move(control));
}
