#pragma once
// The USB host controllers of the PC: the PCI devices of class 0x0c03 in
// sysfs, described from pci.ids or, failing that, by their programming
// interface (UHCI, OHCI, EHCI, xHCI).
#include <vector>

#include "NetworkAdapters.h"
#include "OxaDeviceInfo.h"

namespace devicesenum::hostscan {

// In PCI address order; controller indexes are left 0 for the controller pass.
std::vector<OXA_STRUCT_USB_CONTROLLER> UsbHostControllers(const HostScanRoots& roots);

} // namespace devicesenum::hostscan
