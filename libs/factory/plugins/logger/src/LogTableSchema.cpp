#include "LogTableSchema.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace logplugin {

std::optional<std::string> TableNameOf(const std::string& sql)
{
    static const std::string kTable = "TABLE";
    const size_t table = sql.find(kTable);
    const size_t paren = sql.find('(');
    if (table == std::string::npos || paren == std::string::npos || paren < table + kTable.size())
        return std::nullopt;
    std::string name = sql.substr(table + kTable.size(), paren - table - kTable.size());
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!name.empty() && isSpace(name.back()))
        name.pop_back();
    size_t first = 0;
    while (first < name.size() && isSpace(name[first]))
        ++first;
    name.erase(0, first);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return std::nullopt;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_')
            return std::nullopt;
    }
    return name;
}

std::string TimeText(int64_t micros)
{
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    const int millis = static_cast<int>((micros % 1000000) / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

} // namespace logplugin
