#include "SqliteApi.h"

#include <dlfcn.h>

#include <mutex>

#include "OxaDynamicLibrary.h"

namespace logplugin {
namespace {

template <typename Fn>
bool Resolve(const OxaDynamicLibrary& library, const char* name, Fn& entry)
{
    entry = library.Entry<Fn>(name);
    return entry != nullptr;
}

std::shared_ptr<SqliteApi> Bind(const OxaDynamicLibrary& lib)
{
    auto api = std::make_shared<SqliteApi>();
    const bool complete = Resolve(lib, "sqlite3_open_v2", api->open_v2)
        && Resolve(lib, "sqlite3_close_v2", api->close_v2) && Resolve(lib, "sqlite3_exec", api->exec)
        && Resolve(lib, "sqlite3_busy_timeout", api->busy_timeout)
        && Resolve(lib, "sqlite3_errmsg", api->errmsg) && Resolve(lib, "sqlite3_errcode", api->errcode)
        && Resolve(lib, "sqlite3_prepare_v2", api->prepare_v2)
        && Resolve(lib, "sqlite3_bind_text", api->bind_text)
        && Resolve(lib, "sqlite3_bind_int64", api->bind_int64) && Resolve(lib, "sqlite3_step", api->step)
        && Resolve(lib, "sqlite3_reset", api->reset)
        && Resolve(lib, "sqlite3_column_count", api->column_count)
        && Resolve(lib, "sqlite3_column_name", api->column_name)
        && Resolve(lib, "sqlite3_column_text", api->column_text)
        && Resolve(lib, "sqlite3_column_int64", api->column_int64)
        && Resolve(lib, "sqlite3_finalize", api->finalize);
    return complete ? api : nullptr;
}

// Folder of the shared object holding this code: the plugin folder.
std::string OwnFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname)
        return {};
    const std::string file(info.dli_fname);
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace

std::shared_ptr<const SqliteApi> SqliteApi::Load(const std::vector<std::string>& candidates)
{
    for (const std::string& path : candidates) {
        auto library = OxaDynamicLibrary::Load(path);
        if (!library)
            continue;
        if (auto api = Bind(*library)) {
            api->m_library = std::move(library);
            return api;
        }
    }
    return nullptr;
}

std::shared_ptr<const SqliteApi> SqliteApi::Shared()
{
    static std::mutex mutex;
    static std::shared_ptr<const SqliteApi> loaded; // held to process end
    std::lock_guard<std::mutex> lock(mutex);
    if (!loaded) {
        std::vector<std::string> candidates{kLibraryName};
        const std::string own = OwnFolder();
        if (!own.empty())
            candidates.push_back(own + "/" + kLibraryName);
        loaded = Load(candidates);
    }
    return loaded;
}

} // namespace logplugin
