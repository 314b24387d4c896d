#pragma once
// The log database as a file: telling whether the path still names the file
// a connection opened, and moving a damaged one aside.
#include <optional>
#include <string>
#include <sys/types.h>

namespace logplugin {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
    bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};

std::optional<FileIdentity> IdentityOf(const std::string& path);

// Renames a damaged database to path + "_crash" + N, N being one more than
// crashCounter or, when that name is taken by an earlier run, the next free
// number; crashCounter becomes N. Its rollback journal goes along, so that it
// is never replayed into the fresh database made at the path. Returns the
// new name, empty when the rename failed.
std::string MoveDamagedDatabase(const std::string& path, int& crashCounter);

} // namespace logplugin
