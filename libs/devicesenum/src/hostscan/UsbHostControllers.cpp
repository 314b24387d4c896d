#include "UsbHostControllers.h"

#include <cstdio>
#include <optional>

#include "../CameraRecordFields.h"
#include "HostFiles.h"
#include "PciIds.h"

namespace devicesenum::hostscan {

namespace {

constexpr uint64_t kUsbControllerClass = 0x0c03; // serial bus controller, USB

const char* ProgrammingInterfaceName(uint64_t progIf)
{
    switch (progIf) {
    case 0x00: return "UHCI USB host controller";
    case 0x10: return "OHCI USB host controller";
    case 0x20: return "EHCI USB host controller";
    case 0x30: return "xHCI USB host controller";
    default: return "USB host controller";
    }
}

std::string HexText(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

std::vector<OXA_STRUCT_USB_CONTROLLER> UsbHostControllers(const HostScanRoots& roots)
{
    const std::string devices = roots.sysRoot + "/bus/pci/devices/";
    PciIdsFile pciIds(roots.pciIds);
    std::vector<OXA_STRUCT_USB_CONTROLLER> controllers;
    for (const std::string& address : FolderEntries(devices)) {
        const std::string folder = devices + address + "/";
        const std::optional<uint64_t> classCode = ReadNumber(folder + "class", 16);
        if (!classCode || (*classCode >> 8) != kUsbControllerClass)
            continue;
        const std::optional<uint64_t> vendor = ReadNumber(folder + "vendor", 16);
        const std::optional<uint64_t> device = ReadNumber(folder + "device", 16);
        if (!vendor || !device || *vendor > 0xFFFF || *device > 0xFFFF)
            continue; // not identifiable: left out
        const uint64_t subVendor = ReadNumber(folder + "subsystem_vendor", 16).value_or(0) & 0xFFFF;
        const uint64_t subDevice = ReadNumber(folder + "subsystem_device", 16).value_or(0) & 0xFFFF;
        const uint64_t revision = ReadNumber(folder + "revision", 16).value_or(0);

        OXA_STRUCT_USB_CONTROLLER controller{};
        const std::optional<std::string> name =
            pciIds.DeviceName(static_cast<uint16_t>(*vendor), static_cast<uint16_t>(*device));
        CopyText(controller.chDescription, name ? *name : ProgrammingInterfaceName(*classCode & 0xFF));
        CopyText(controller.chVendorId, HexText(*vendor));
        CopyText(controller.chDeviceId, HexText(*device));
        CopyText(controller.chSubSystemId, HexText((subDevice << 16) | subVendor));
        CopyText(controller.chRevision, HexText(revision));
        controllers.push_back(controller);
    }
    return controllers;
}

} // namespace devicesenum::hostscan
