#include "OxaDynamicLibrary.h"

#include <dlfcn.h>

std::shared_ptr<OxaDynamicLibrary> OxaDynamicLibrary::Load(const std::string& path)
{
    if (path.empty())
        return nullptr;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    return std::shared_ptr<OxaDynamicLibrary>(new OxaDynamicLibrary(handle));
}

OxaDynamicLibrary::~OxaDynamicLibrary()
{
    dlclose(m_handle);
}

void* OxaDynamicLibrary::Symbol(const char* name) const
{
    return dlsym(m_handle, name);
}
