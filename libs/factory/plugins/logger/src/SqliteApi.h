#pragma once
// The SQLite entry points the log plugin uses. SQLite is not linked: the
// library is loaded at run time on first use, so a machine without it still
// logs to its files and only the history queries report the library missing.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

class OxaDynamicLibrary;

namespace logplugin {

struct SqliteApi {
    decltype(&sqlite3_open_v2) open_v2 = nullptr;
    decltype(&sqlite3_close_v2) close_v2 = nullptr;
    decltype(&sqlite3_exec) exec = nullptr;
    decltype(&sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&sqlite3_errmsg) errmsg = nullptr;
    decltype(&sqlite3_errcode) errcode = nullptr;
    decltype(&sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&sqlite3_bind_text) bind_text = nullptr;
    decltype(&sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_reset) reset = nullptr;
    decltype(&sqlite3_column_count) column_count = nullptr;
    decltype(&sqlite3_column_name) column_name = nullptr;
    decltype(&sqlite3_column_text) column_text = nullptr;
    decltype(&sqlite3_column_int64) column_int64 = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;

    // The process-wide library: loaded on the first call that finds it, kept
    // until the process ends. Null while it cannot be loaded or lacks an entry
    // point; every call tries again then.
    static std::shared_ptr<const SqliteApi> Shared();

    // Loads the first of the candidate paths that opens and has every entry
    // point; null if none does. Candidates without a slash go through the
    // system's library search, never the current directory.
    static std::shared_ptr<const SqliteApi> Load(const std::vector<std::string>& candidates);

    // The system's name of the library, tried by name first and then from
    // the plugin's own folder.
    static constexpr const char* kLibraryName = "libsqlite3.so.0";

private:
    std::shared_ptr<OxaDynamicLibrary> m_library;
};

} // namespace logplugin
