#pragma once
// What an adapter or USB controller pass asks of the PC. Passes use the
// process's current scanner: the system's, unless a test put its own in place.
#include <memory>
#include <vector>

#include "NetworkAdapters.h"
#include "OxaDeviceInfo.h"

namespace devicesenum::hostscan {

class HostScanner {
public:
    virtual ~HostScanner() = default;
    virtual std::vector<OXA_NETWORK> Adapters() = 0;
    virtual std::vector<OXA_STRUCT_USB_CONTROLLER> UsbControllers() = 0;
};

// getifaddrs with sysfs, procfs and pci.ids under the given roots.
class SystemHostScanner : public HostScanner {
public:
    explicit SystemHostScanner(HostScanRoots roots = {}) : m_roots(std::move(roots)) {}
    std::vector<OXA_NETWORK> Adapters() override;
    std::vector<OXA_STRUCT_USB_CONTROLLER> UsbControllers() override;

private:
    HostScanRoots m_roots;
};

std::shared_ptr<HostScanner> CurrentHostScanner();
// Null puts the system's scanner back.
void SetHostScanner(std::shared_ptr<HostScanner> scanner);

} // namespace devicesenum::hostscan
