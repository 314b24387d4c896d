#include "PciIds.h"

#include "HostFiles.h"

namespace devicesenum::hostscan {

namespace {

// Debian's database is about 1.5 MB; anything far larger is not one.
constexpr size_t kMaxDatabaseBytes = 32u << 20;

// "XXXX" then at least one blank, then a non-empty name: the id and the name.
bool ParseEntry(std::string_view line, uint16_t& id, std::string_view& name)
{
    if (line.size() < 6)
        return false;
    unsigned value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int digit = HexDigitValue(line[i]);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    if (line[4] != ' ' && line[4] != '\t')
        return false;
    size_t start = 4;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    size_t end = line.size();
    while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r'))
        --end;
    if (start == end)
        return false;
    id = static_cast<uint16_t>(value);
    name = line.substr(start, end - start);
    return true;
}

} // namespace

std::optional<std::string> PciDeviceName(std::string_view ids, uint16_t vendor, uint16_t device)
{
    bool inVendor = false;
    size_t position = 0;
    while (position < ids.size()) {
        const size_t newline = ids.find('\n', position);
        const size_t end = newline == std::string_view::npos ? ids.size() : newline;
        const std::string_view line = ids.substr(position, end - position);
        position = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        if (line.size() >= 2 && line[0] == 'C' && line[1] == ' ')
            break; // the class section: no more vendors
        uint16_t id = 0;
        std::string_view name;
        if (line[0] != '\t') {
            if (inVendor)
                break; // the vendor's devices are over
            inVendor = ParseEntry(line, id, name) && id == vendor;
            continue;
        }
        if (inVendor && line.size() > 1 && line[1] != '\t' && ParseEntry(line.substr(1), id, name) && id == device)
            return std::string(name);
    }
    return std::nullopt;
}

std::optional<std::string> PciIdsFile::DeviceName(uint16_t vendor, uint16_t device)
{
    if (!m_read) {
        m_read = true;
        m_text = ReadFile(m_path, kMaxDatabaseBytes).value_or(std::string());
    }
    return PciDeviceName(m_text, vendor, device);
}

} // namespace devicesenum::hostscan
