#include "TqLoControlManager.h"

#include "AppGlobals.h"
#include "GuardedControl.h"
#include "PluginLoader.h"
#include "TqLoControlPluginInterface.h"

namespace {

std::unique_ptr<TqLoControlManager>& Holder();

// Made during static initialisation, before the program's entry point.
const bool g_instanceCreated = Holder() != nullptr;

} // namespace

// Outside the anonymous namespace so it can reach the private constructor.
struct TqLoControlManagerFactory {
    static TqLoControlManager* Create() { return new (std::nothrow) TqLoControlManager(); }
};

namespace {
std::unique_ptr<TqLoControlManager>& Holder()
{
    static std::unique_ptr<TqLoControlManager> instance(TqLoControlManagerFactory::Create());
    return instance;
}
} // namespace

TqLoControlManager* TqLoControlManager::Instance()
{
    return Holder().get();
}

void TqLoControlManager::DestroyInstance()
{
    Holder().reset();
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
    std::unique_ptr<GuardedControl> released;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_controls.begin(); it != m_controls.end(); ++it) {
            if (it->get() == control) {
                released = std::move(*it);
                m_controls.erase(it);
                break;
            }
        }
    }
    if (released)
        Release(std::move(released));
}

void TqLoControlManager::ReleaseControlByID(int cameraId)
{
    std::unique_ptr<GuardedControl> released;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_controls.begin(); it != m_controls.end(); ++it) {
            if ((*it)->DeviceId() == cameraId) {
                released = std::move(*it);
                m_controls.erase(it);
                break;
            }
        }
    }
    if (released)
        Release(std::move(released));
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
