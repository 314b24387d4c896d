#pragma once
// Default gateways from the kernel's IPv4 route table text (/proc/net/route):
// a header line, then per route "Iface Destination Gateway Flags RefCnt Use
// Metric Mask ...", addresses as the hexadecimal of their in-memory value.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace devicesenum::hostscan {

// Per interface name, the gateway of its first default route that is up
// (host byte order). Malformed lines are skipped.
std::map<std::string, uint32_t> DefaultGateways(std::string_view routeTable);

} // namespace devicesenum::hostscan
