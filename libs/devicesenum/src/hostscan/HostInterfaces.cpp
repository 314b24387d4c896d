#include "HostInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <map>
#include <memory>

namespace devicesenum::hostscan {

namespace {

uint32_t HostOrder(const sockaddr* address)
{
    return address ? ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) : 0;
}

// "eth0:1" (a labelled address) belongs to "eth0".
std::string BaseName(const char* name)
{
    std::string text = name ? name : "";
    const size_t colon = text.find(':');
    return colon == std::string::npos ? text : text.substr(0, colon);
}

} // namespace

std::vector<HostInterface> SystemInterfaces()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(list, &freeifaddrs);

    std::map<unsigned, HostInterface> byIndex;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const std::string name = BaseName(entry->ifa_name);
        const unsigned index = if_nametoindex(name.c_str());
        if (index == 0)
            continue;
        HostInterface& host = byIndex[index];
        host.index = index;
        if (host.name.empty())
            host.name = name;
        host.loopback = host.loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
        if (!entry->ifa_addr)
            continue;
        if (entry->ifa_addr->sa_family == AF_INET) {
            host.addresses.push_back({HostOrder(entry->ifa_addr), HostOrder(entry->ifa_netmask)});
        } else if (entry->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
            host.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
        }
    }
    std::vector<HostInterface> interfaces;
    for (auto& [index, host] : byIndex)
        interfaces.push_back(std::move(host));
    return interfaces;
}

} // namespace devicesenum::hostscan
