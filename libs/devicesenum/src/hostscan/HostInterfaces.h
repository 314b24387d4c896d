#pragma once
// The PC's network interfaces as the address source reports them: name,
// index, IPv4 addresses and hardware address. The system source reads
// getifaddrs; tests hand in their own lists.
#include <cstdint>
#include <string>
#include <vector>

namespace devicesenum::hostscan {

struct InterfaceAddress {
    uint32_t ip = 0; // host byte order
    uint32_t mask = 0;
};

struct HostInterface {
    std::string name;
    unsigned index = 0;
    bool loopback = false;
    std::vector<InterfaceAddress> addresses; // IPv4, in the source's order
    std::vector<uint8_t> hardwareAddress;
};

// Every interface of this network namespace, in index order.
std::vector<HostInterface> SystemInterfaces();

} // namespace devicesenum::hostscan
