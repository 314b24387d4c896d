#pragma once
// One loaded shared library, freed when the object goes. Shared ownership
// (std::shared_ptr) keeps a library loaded while anything still uses it.
#include <memory>
#include <string>

class OxaDynamicLibrary {
public:
    // Null when the library cannot be loaded.
    static std::shared_ptr<OxaDynamicLibrary> Load(const std::string& path);
    ~OxaDynamicLibrary();
    OxaDynamicLibrary(const OxaDynamicLibrary&) = delete;
    OxaDynamicLibrary& operator=(const OxaDynamicLibrary&) = delete;

    // Null when the library has no such entry.
    void* Symbol(const char* name) const;
    template <class Fn>
    Fn Entry(const char* name) const
    {
        return reinterpret_cast<Fn>(Symbol(name));
    }

private:
    explicit OxaDynamicLibrary(void* handle) : m_handle(handle) {}
    void* m_handle;
};
