#include "RuntimeLibraryBinding.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

enum Module { kBxr3D, kKestrel3D, kCameraControl, kStereoAppCtrl, kModules };
const char* const kModuleFiles[kModules] = {"libBXR_3DRender.so", "libKestrel3DRender.so", "libTqCameraControl.so",
                                            "libTqStereoAppCtrl.so"};

// Loaded modules and resolved entries, shared by every binding. The frame
// converter encodes on the render thread while the GUI thread may bind, so
// both caches are guarded.
struct Libraries {
    std::mutex mutex;
    std::string folder;  // empty: the program's folder
    void* modules[kModules] = {};
    std::map<std::string, void*> entries;
};

Libraries& Shared()
{
    static Libraries* libraries = new Libraries;  // never released, as the libraries are never unloaded
    return *libraries;
}

// The running program's folder; empty before the application object exists.
std::string ProgramFolder()
{
    if (QCoreApplication::instance() == nullptr)
        return std::string();
    return QCoreApplication::applicationDirPath().toStdString();
}

void Load(Module module)
{
    Libraries& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.modules[module] != nullptr)
        return;
    const std::string folder = shared.folder.empty() ? ProgramFolder() : shared.folder;
    if (folder.empty() || folder[0] != '/')
        return;  // only ever an absolute path
    shared.modules[module] = dlopen((folder + "/" + kModuleFiles[module]).c_str(), RTLD_NOW | RTLD_LOCAL);
}

template <class Function>
Function Entry(Module module, const char* name)
{
    Libraries& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    const auto found = shared.entries.find(name);
    if (found != shared.entries.end())
        return reinterpret_cast<Function>(found->second);
    if (shared.modules[module] == nullptr)
        return nullptr;
    void* address = dlsym(shared.modules[module], name);
    if (address != nullptr)
        shared.entries[name] = address;
    return reinterpret_cast<Function>(address);
}

// Calls the entry when it is there, else answers kEntryMissing.
template <class... Params, class... Args>
int Call(Module module, const char* name, Args... args)
{
    using Function = int (*)(Params...);
    const Function function = Entry<Function>(module, name);
    return function == nullptr ? RuntimeLibraryBinding::kEntryMissing : function(args...);
}

} // namespace

RuntimeLibraryBinding::RuntimeLibraryBinding(Role role)
    : m_engineType(role == Role3D ? RENDER_ENGINE_KESTREL_3D : RENDER_ENGINE_BXR_3D)
{
    if (role == Role3D) {
        Load(kBxr3D);
        Load(kKestrel3D);
    } else {
        Load(kCameraControl);
        Load(kStereoAppCtrl);
    }
}

int RuntimeLibraryBinding::CreateHandle(void* window, unsigned width, unsigned height)
{
    if (m_engineType == RENDER_ENGINE_KESTREL_3D)
        return Call<void**, void*, int, unsigned, unsigned>(kKestrel3D, "K3R_CreateHandle", &m_handle, window, 0,
                                                            width, height);
    if (m_engineType == RENDER_ENGINE_BXR_3D)
        return Call<void**, void*, unsigned, unsigned>(kBxr3D, "BXR_3DRENDER_CreateHandle", &m_handle, window, width,
                                                       height);
    return kEntryMissing;
}

int RuntimeLibraryBinding::DestroyHandle()
{
    if (m_engineType == RENDER_ENGINE_KESTREL_3D)
        return Call<void*>(kKestrel3D, "K3R_DestroyHandle", m_handle);
    if (m_engineType == RENDER_ENGINE_BXR_3D)
        return Call<void*>(kBxr3D, "BXR_3DRENDER_DestroyHandle", m_handle);
    return kEntryMissing;
}

int RuntimeLibraryBinding::ResizeWindow(unsigned width, unsigned height)
{
    if (m_engineType == RENDER_ENGINE_KESTREL_3D)
        return Call<void*, unsigned, unsigned>(kKestrel3D, "K3R_ResizeWindow", m_handle, width, height);
    if (m_engineType == RENDER_ENGINE_BXR_3D)
        return Call<void*, unsigned, unsigned>(kBxr3D, "BXR_3DRENDER_ResizeWindow", m_handle, width, height);
    return kEntryMissing;
}

int RuntimeLibraryBinding::UpdateData(unsigned format, const char* data, unsigned length, void* info, int count,
                                      void* extra)
{
    if (m_engineType == RENDER_ENGINE_KESTREL_3D)
        return Call<void*, unsigned, const char*, unsigned>(kKestrel3D, "K3R_UpdateData", m_handle, format, data,
                                                            length);
    if (m_engineType == RENDER_ENGINE_BXR_3D)
        return Call<void*, int, const char*, unsigned, void*, int, void*>(
            kBxr3D, "BXR_3DRENDER_UpdateData", m_handle, 0, data, length, info, count, extra);
    return kEntryMissing;
}

int RuntimeLibraryBinding::SetParam(const char* name, const char* value)
{
    if (m_engineType == RENDER_ENGINE_KESTREL_3D)
        return Call<void*, const char*, const char*>(kKestrel3D, "K3R_SetParam", m_handle, name, value);
    if (m_engineType == RENDER_ENGINE_BXR_3D)
        return Call<void*, const char*, const char*>(kBxr3D, "BXR_3DRENDER_SetParam", m_handle, name, value);
    return kEntryMissing;
}

int RuntimeLibraryBinding::GetParam(const char* name, char* value)
{
    if (m_engineType == RENDER_ENGINE_KESTREL_3D)
        return Call<void*, const char*, char*>(kKestrel3D, "K3R_GetParam", m_handle, name, value);
    if (m_engineType == RENDER_ENGINE_BXR_3D)
        return kEntryNotOffered;
    return kEntryMissing;
}

int RuntimeLibraryBinding::ResetCamera()
{
    if (m_engineType == RENDER_ENGINE_KESTREL_3D)
        return Call<void*>(kKestrel3D, "K3R_ResetCamera", m_handle);
    return kEntryMissing;
}

int RuntimeLibraryBinding::SaveImageThroughSdk(void* request)
{
    return Call<void*>(kCameraControl, "TQ_CC_SaveImage", request);
}

void RuntimeLibraryBinding::SetLibraryFolder(const std::string& folder)
{
    Libraries& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.folder = folder;
}

void RuntimeLibraryBinding::ForgetLibrariesForTesting()
{
    Libraries& shared = Shared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    for (void*& module : shared.modules)
        module = nullptr;
    shared.entries.clear();
}
