#include "RouteTable.h"

#include "HostFiles.h"

#include <arpa/inet.h>

#include <vector>

namespace devicesenum::hostscan {

namespace {

constexpr unsigned kRouteUp = 0x0001; // RTF_UP

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

bool Hex32(std::string_view field, uint32_t& value)
{
    if (field.empty() || field.size() > 8)
        return false;
    uint32_t v = 0;
    for (const char c : field) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        v = v * 16 + static_cast<uint32_t>(digit);
    }
    value = v;
    return true;
}

} // namespace

std::map<std::string, uint32_t> DefaultGateways(std::string_view routeTable)
{
    std::map<std::string, uint32_t> gateways;
    size_t position = routeTable.find('\n'); // the header line
    while (position != std::string_view::npos && position < routeTable.size()) {
        const size_t start = position + 1;
        position = routeTable.find('\n', start);
        const std::string_view line =
            routeTable.substr(start, position == std::string_view::npos ? std::string_view::npos : position - start);
        const std::vector<std::string_view> f = Fields(line);
        uint32_t destination = 0, gateway = 0, flags = 0, mask = 0;
        if (f.size() < 8 || !Hex32(f[1], destination) || !Hex32(f[2], gateway) || !Hex32(f[3], flags)
            || !Hex32(f[7], mask))
            continue;
        if (destination != 0 || mask != 0 || (flags & kRouteUp) == 0)
            continue;
        // The kernel prints the in-memory (network order) value as a number.
        gateways.emplace(std::string(f[0]), ntohl(gateway));
    }
    return gateways;
}

} // namespace devicesenum::hostscan
