#pragma once
// The control-object registry: loads the device control plugin, creates one
// control object per camera when a login starts, hands it out by camera id
// and releases it on logout or failed login. Windows never own a control
// object; they look it up each time they need it.
//
// Pointers handed out stay safe to call after the object was released
// (every call then fails), and releasing waits until calls that other
// threads are making on the object have returned.
#include <QList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "OxaDeviceInfo.h"

class GuardedControl;
class TqLoControlInterface;
class TqLoControlPluginInterface;

class TqLoControlManager {
public:
    // Exists from static initialisation until DestroyInstance; null after.
    static TqLoControlManager* Instance();
    // Releases every listed control object and the registry itself.
    static void DestroyInstance();

    ~TqLoControlManager();
    TqLoControlManager(const TqLoControlManager&) = delete;
    TqLoControlManager& operator=(const TqLoControlManager&) = delete;

    // Loads "TqLoControl" from the application's plugins folder unless loaded.
    void LoadPlugin();
    // LoadPlugin, then the plugin or null.
    TqLoControlPluginInterface* GetPlugin();

    // The control object of the record's camera, created and given the
    // record when there is none; null without a record, plugin or object.
    TqLoControlInterface* GetOrCreateControl(const OXA_STRUCT_DEVICE_INFO* info);
    // A negative id means the current camera, except in multi-camera mode.
    TqLoControlInterface* FindControl(int cameraId);
    void ReleaseControl(TqLoControlInterface* control);
    void ReleaseControlByID(int cameraId);
    // Ids of the listed objects, in creation order.
    QList<int> GetControlIDs();

private:
    TqLoControlManager();
    friend struct TqLoControlManagerFactory;
    TqLoControlPluginInterface* GetPluginIfLoaded();
    GuardedControl* FindListed(int cameraId); // caller holds m_mutex
    std::unique_ptr<GuardedControl> Unlist(const std::function<bool(const GuardedControl&)>& match);
    void Release(std::unique_ptr<GuardedControl> control);

    std::mutex m_pluginMutex;
    TqLoControlPluginInterface* m_plugin = nullptr;
    std::mutex m_mutex; // guards the two lists, not the objects
    std::vector<std::unique_ptr<GuardedControl>> m_controls;
    // Released wrappers, kept because callers may still hold them.
    std::vector<std::unique_ptr<GuardedControl>> m_retired;
};
