#include "NetworkAdapters.h"

#include <cstdio>

#include "../CameraRecordFields.h"
#include "../DevicesEnumLog.h"
#include "HostFiles.h"
#include "PciIds.h"
#include "RouteTable.h"

namespace devicesenum::hostscan {

namespace {

// The route table is one line per route; a few thousand routes fit easily.
constexpr size_t kMaxRouteTableBytes = 4u << 20;

std::string DottedText(uint32_t ip)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
    return text;
}

// What sysfs says of one interface. A network namespace without its own
// sysfs mount shows the host's interfaces there, so a folder counts only
// when its ifindex is the interface's.
class InterfaceFolder {
public:
    InterfaceFolder(const HostScanRoots& roots, const HostInterface& host)
        : m_path(roots.sysRoot + "/class/net/" + host.name)
    {
        const std::optional<uint64_t> index = ReadNumber(m_path + "/ifindex", 10);
        m_usable = !host.name.empty() && index && *index == host.index;
    }

    std::string ConnectionName(const std::string& fallback) const
    {
        const std::optional<std::string> alias = m_usable ? ReadFirstLine(m_path + "/ifalias") : std::nullopt;
        return alias && !alias->empty() ? *alias : fallback;
    }

    uint32_t Speed() const
    {
        const std::optional<uint64_t> speed = m_usable ? ReadNumber(m_path + "/speed", 10) : std::nullopt;
        return speed && *speed <= UINT32_MAX ? static_cast<uint32_t>(*speed) : 0;
    }

    std::string Model(const HostInterface& host, PciIdsFile& pciIds) const
    {
        if (m_usable) {
            const std::optional<uint64_t> vendor = ReadNumber(m_path + "/device/vendor", 16);
            const std::optional<uint64_t> device = ReadNumber(m_path + "/device/device", 16);
            if (vendor && device && *vendor <= 0xFFFF && *device <= 0xFFFF) {
                if (std::optional<std::string> name =
                        pciIds.DeviceName(static_cast<uint16_t>(*vendor), static_cast<uint16_t>(*device)))
                    return *name;
            }
            if (std::optional<std::string> driver = LinkTargetName(m_path + "/device/driver"))
                return *driver;
        }
        return host.loopback ? "Loopback" : "Virtual network adapter";
    }

private:
    std::string m_path;
    bool m_usable = false;
};

} // namespace

std::string MacText(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, i + 1 < bytes.size() ? "%02X-" : "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

std::vector<OXA_NETWORK> NetworkAdapters(const std::vector<HostInterface>& interfaces, const HostScanRoots& roots)
{
    const std::map<std::string, uint32_t> gateways =
        DefaultGateways(ReadFile(roots.procRoot + "/net/route", kMaxRouteTableBytes).value_or(std::string()));
    PciIdsFile pciIds(roots.pciIds);

    std::vector<OXA_NETWORK> adapters;
    for (const HostInterface& host : interfaces) {
        const InterfaceFolder folder(roots, host);
        OXA_NETWORK adapter{};
        // An interface without IPv4 shows one empty address, as a
        // disconnected adapter does.
        std::vector<InterfaceAddress> addresses = host.addresses;
        if (addresses.empty())
            addresses.push_back({});
        const auto gateway = gateways.find(host.name);
        adapter.ipNum = 0;
        for (const InterfaceAddress& address : addresses) {
            if (adapter.ipNum == OXA_NETWORK_MAX_IP)
                break;
            adapter.stIp[adapter.ipNum++] = {address.ip, address.mask, gateway == gateways.end() ? 0 : gateway->second};
        }
        CopyText(adapter.chHumanReadableName,
                 folder.ConnectionName(host.name) + "[" + DottedText(addresses.front().ip) + "]");
        CopyText(adapter.chModel, folder.Model(host, pciIds));
        CopyText(adapter.chMac, MacText(host.hardwareAddress));
        adapter.nLinkSpeed = folder.Speed();
        OXA_LOG_Format(oxalog::Info, kLogModule,
                       "<%d>\t<%s>,Card Index %d: NetId %d  chHumanReadableName %s chModel %s chMac %s ipNum %d ip %d",
                       __LINE__, "CDevicesEnum::EnumNetWorks", static_cast<int>(adapters.size()), adapter.NetId,
                       adapter.chHumanReadableName, adapter.chModel, adapter.chMac, static_cast<int>(adapter.ipNum),
                       static_cast<int>(adapter.stIp[0].nIp));
        adapters.push_back(adapter);
    }
    return adapters;
}

} // namespace devicesenum::hostscan
