#pragma once
#include <string>

namespace logplugin {

// One loaded shared library, freed when the object goes.
class DynamicLibrary {
public:
    // Empty when the library cannot be loaded; see error().
    explicit DynamicLibrary(const std::string& path);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool isLoaded() const { return m_handle != nullptr; }
    const std::string& error() const { return m_error; }
    void* symbol(const char* name) const;

    // Folder of the shared object that holds this code (the plugin folder).
    static std::string OwnFolder();

private:
    void* m_handle = nullptr;
    std::string m_error;
};

} // namespace logplugin
