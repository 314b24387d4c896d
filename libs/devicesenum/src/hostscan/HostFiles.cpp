#include "HostFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace devicesenum::hostscan {

std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        if (text.size() > maxBytes)
            return std::nullopt;
    }
    if (file.bad())
        return std::nullopt;
    return text;
}

std::optional<std::string> ReadFirstLine(const std::string& path)
{
    // sysfs attributes are one short line; 4 KiB is a page, their limit.
    std::optional<std::string> text = ReadFile(path, 4096);
    if (!text)
        return std::nullopt;
    const size_t end = text->find_first_of("\r\n");
    if (end != std::string::npos)
        text->erase(end);
    return text;
}

std::optional<uint64_t> ReadNumber(const std::string& path, int base)
{
    const std::optional<std::string> line = ReadFirstLine(path);
    if (!line || line->empty() || (*line)[0] == '-' || (*line)[0] == '+' || (*line)[0] == ' ')
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(line->c_str(), &end, base);
    if (errno != 0 || end == line->c_str() || *end != '\0')
        return std::nullopt;
    return value;
}

std::optional<std::string> LinkTargetName(const std::string& path)
{
    char target[4096];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return std::nullopt;
    std::string text(target, static_cast<size_t>(length));
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    const size_t slash = text.rfind('/');
    text = slash == std::string::npos ? text : text.substr(slash + 1);
    if (text.empty())
        return std::nullopt;
    return text;
}

bool IsDirectory(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> FolderEntries(const std::string& path)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), &closedir);
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace devicesenum::hostscan
