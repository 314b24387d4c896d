#pragma once
// Names of PCI devices from a "pci.ids" database text: vendor lines
// ("8086  Intel Corporation"), device lines below them with one tab
// ("\t1533  I210 Gigabit Network Connection"), subsystem lines with two;
// '#' starts a comment, and the class section ("C 0c ...") ends the
// device part. Malformed lines are skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace devicesenum::hostscan {

// The device's name, or nothing when the text does not list it.
std::optional<std::string> PciDeviceName(std::string_view ids, uint16_t vendor, uint16_t device);

// The database file, read at most once and only when a name is asked for.
class PciIdsFile {
public:
    explicit PciIdsFile(std::string path) : m_path(std::move(path)) {}
    std::optional<std::string> DeviceName(uint16_t vendor, uint16_t device);

private:
    std::string m_path;
    bool m_read = false;
    std::string m_text;
};

} // namespace devicesenum::hostscan
