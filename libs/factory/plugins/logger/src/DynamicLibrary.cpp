#include "DynamicLibrary.h"

#include <dlfcn.h>

namespace logplugin {

DynamicLibrary::DynamicLibrary(const std::string& path)
{
    if (path.empty()) {
        m_error = "empty library path";
        return;
    }
    m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = ::dlerror();
        m_error = why ? why : "cannot load " + path;
    }
}

DynamicLibrary::~DynamicLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

void* DynamicLibrary::symbol(const char* name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

std::string DynamicLibrary::OwnFolder()
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&DynamicLibrary::OwnFolder), &info) || !info.dli_fname)
        return {};
    const std::string file(info.dli_fname);
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace logplugin
