#pragma once
// The adapter list of a pass: one OXA_NETWORK per interface of the address
// source, named and described from sysfs, with the default gateway of the
// route table. Roots are injectable so that tests read fixture trees.
#include <string>
#include <vector>

#include "HostInterfaces.h"
#include "OxaDeviceInfo.h"

namespace devicesenum::hostscan {

struct HostScanRoots {
    std::string sysRoot = "/sys";
    std::string procRoot = "/proc";
    std::string pciIds = "/usr/share/misc/pci.ids";
};

// In the interfaces' order; ids (NetId) are left 0 for the adapter pass.
std::vector<OXA_NETWORK> NetworkAdapters(const std::vector<HostInterface>& interfaces, const HostScanRoots& roots);

// "02-FC-00-00-00-01": upper-case byte pairs joined by "-".
std::string MacText(const std::vector<uint8_t>& bytes);

} // namespace devicesenum::hostscan
