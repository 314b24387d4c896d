#pragma once
// Small reads from sysfs, procfs and data files. Anything unreadable reads
// as "nothing", so a missing or odd file only shortens what is listed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devicesenum::hostscan {

// The value of one hexadecimal digit, or -1.
inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The whole file, when it can be read and is at most maxBytes long.
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes);
// The file's first line without its line end.
std::optional<std::string> ReadFirstLine(const std::string& path);
// An unsigned number written in decimal or, with "0x", hexadecimal, alone on
// the file's first line.
std::optional<uint64_t> ReadNumber(const std::string& path, int base);
// The last path component of a symbolic link's target.
std::optional<std::string> LinkTargetName(const std::string& path);
bool IsDirectory(const std::string& path);
// Names in a folder, sorted; none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& path);

} // namespace devicesenum::hostscan
