// pci.ids text: the first four bytes pick the vendor and device asked for.
#include <cstdint>
#include <string_view>

#include "PciIds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const uint16_t vendor = static_cast<uint16_t>(data[0] << 8 | data[1]);
    const uint16_t device = static_cast<uint16_t>(data[2] << 8 | data[3]);
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    devicesenum::hostscan::PciDeviceName(text, vendor, device);
    return 0;
}
