#include "DatabaseFile.h"

#include <cstdio>
#include <sys/stat.h>

namespace logplugin {
namespace {
bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}
} // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

std::string MoveDamagedDatabase(const std::string& path, int& crashCounter)
{
    int n = crashCounter + 1;
    while (Exists(path + "_crash" + std::to_string(n)))
        ++n;
    const std::string moved = path + "_crash" + std::to_string(n);
    if (std::rename(path.c_str(), moved.c_str()) != 0)
        return {};
    crashCounter = n;
    const std::string journal = path + "-journal";
    if (Exists(journal))
        std::rename(journal.c_str(), (moved + "-journal").c_str());
    return moved;
}

} // namespace logplugin
