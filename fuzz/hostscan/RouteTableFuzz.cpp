// The kernel's route table text.
#include <cstdint>
#include <string_view>

#include "RouteTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    devicesenum::hostscan::DefaultGateways(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
