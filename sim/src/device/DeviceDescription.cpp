#include "device/DeviceDescription.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "device/DescriptionWriter.h"
#include "device/DeviceFileCatalogue.h"
#include "device/DeviceFunction.h"
#include "protocol/Bootstrap.h"

namespace camsim {

const std::vector<EventKind>& eventKinds()
{
    static const std::vector<EventKind> kinds = {
        {"AcquisitionStart", 0x9001},
        {"AcquisitionEnd", 0x9002},
        {"SolutionSwitched", 0x9003},
        {"DeviceTemperature", 0x9004},
        {"IoInputChanged", 0x9005},
        {"TestImageEnd_OK", 0x9006}, // a run over the test images ended
    };
    return kinds;
}

std::string descriptionUrl(uint32_t address, uint32_t length)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "Local:%s;%x;%x", kDescriptionZipName, address, length);
    return buf;
}

std::string deviceDescriptionXml(const DescriptionInfo& info,
                                 const std::vector<std::unique_ptr<DeviceFunction>>& functions)
{
    DescriptionWriter x;
    x.out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          << "<RegisterDescription ModelName=\"" << info.model << "\" VendorName=\"" << info.manufacturer
          << "\" ToolTip=\"Simulated smart camera\" StandardNameSpace=\"GEV\""
          << " SchemaMajorVersion=\"1\" SchemaMinorVersion=\"1\" SchemaSubMinorVersion=\"0\""
          << " MajorVersion=\"1\" MinorVersion=\"0\" SubMinorVersion=\"0\" ProductGuid=\"0\" VersionGuid=\"0\""
          << " xmlns=\"http://www.genicam.org/GenApi/Version_1_1\">\n";

    std::vector<std::string> root = {"DeviceControl",    "AcquisitionControl", "EventControl",
                                     "FileAccessControl", "ChunkDataControl",  "TransportLayerControl"};
    for (const auto& f : functions)
        root.push_back(f->category());
    x.category("Root", root);
    for (const auto& f : functions)
        f->describe(x);
    x.category("DeviceControl", {"DeviceVendorName", "DeviceModelName", "DeviceVersion",
                                 "DeviceManufacturerInfo", "DeviceSerialNumber", "DeviceUserID",
                                 "LoDeviceOldPassword", "LoDeviceNewPassword", "LoDeviceConfirmPassword",
                                 "CommandConfirmPassword", "DeviceReset"});
    x.category("AcquisitionControl", {"AcquisitionStart", "AcquisitionStop", "AcquisitionFrameRate",
                                      "PayloadSize", "TLParamsLocked"});
    x.category("EventControl", {"EventSelector", "EventNotification"});
    x.category("FileAccessControl", {"FileSelector", "FileAccessName", "LoFileSelector",
                                     "LoFileOperationSelector", "LoFileSize", "LoFileOperation",
                                     "LoFileAccessOffset", "LoFileAccessLength", "LoFileSeek",
                                     "LoFileAccessBuffer"});
    x.category("ChunkDataControl", {"ChunkModeActive", "ChunkSelector", "ChunkEnable"});
    x.category("TransportLayerControl", {"GevPrivMCPHostPort", "GevHeartbeatTimeout", "GevMCPHostPort",
                                         "GevMCDA", "GevCurrentIPAddress"});

    // Device identity.
    x.stringReg("DeviceVendorName", reg::ManufacturerName, 32, "RO");
    x.stringReg("DeviceModelName", reg::ModelName, 32, "RO");
    x.stringReg("DeviceVersion", reg::DeviceVersion, 32, "RO");
    x.stringReg("DeviceManufacturerInfo", reg::ManufacturerInfo, 48, "RO");
    x.stringReg("DeviceSerialNumber", reg::SerialNumber, 16, "RO");
    x.stringReg("DeviceUserID", reg::UserDefinedName, 16, "RW");
    const char* md5 = "<Encrypt>MD5</Encrypt>";
    x.stringReg("LoDeviceOldPassword", reg::PasswordOld, reg::PasswordFieldSize, "WO", md5);
    x.stringReg("LoDeviceNewPassword", reg::PasswordNew, reg::PasswordFieldSize, "WO", md5);
    x.stringReg("LoDeviceConfirmPassword", reg::PasswordConfirm, reg::PasswordFieldSize, "WO", md5);
    x.command("CommandConfirmPassword", "CommandConfirmPasswordReg");
    x.intReg("CommandConfirmPasswordReg", reg::PasswordCommand, 4, "WO");
    x.command("DeviceReset", "DeviceResetReg");
    x.intReg("DeviceResetReg", reg::DeviceReset, 4, "WO");

    // Acquisition.
    x.command("AcquisitionStart", "AcquisitionStartReg");
    x.intReg("AcquisitionStartReg", reg::AcquisitionStart, 4, "WO");
    x.command("AcquisitionStop", "AcquisitionStopReg");
    x.intReg("AcquisitionStopReg", reg::AcquisitionStop, 4, "WO");
    x.floatReg("AcquisitionFrameRate", reg::AcquisitionFrameRate, "RW");
    x.integer("PayloadSize", "PayloadSizeReg", "Largest result frame in bytes");
    x.intReg("PayloadSizeReg", reg::PayloadSize, 4, "RO", "Device", false);
    x.integer("TLParamsLocked", "TLParamsLockedReg", "Transport parameters locked", 0, 1);
    x.intReg("TLParamsLockedReg", reg::TLParamsLocked, 4, "RW");

    // Events.
    std::vector<std::pair<std::string, int64_t>> events;
    for (const auto& e : eventKinds())
        events.emplace_back(e.name, e.id);
    x.enumeration("EventSelector", "EventSelectorReg", events);
    x.intReg("EventSelectorReg", reg::EventSelector, 4, "RW");
    x.enumeration("EventNotification", "EventNotificationReg", {{"Off", 0}, {"On", 1}});
    x.intReg("EventNotificationReg", reg::EventNotification, 4, "RW");

    // Device files.
    std::vector<std::pair<std::string, int64_t>> kinds, files;
    std::set<int32_t> seen;
    for (const auto& k : deviceFileKinds()) {
        if (!info.fileBasedUpgrade && k.selector == kUpgradeFileSelector)
            continue;
        files.emplace_back(k.name, fileSelectorIndex(k.name));
        if (k.selector >= 0 && seen.insert(k.selector).second)
            kinds.emplace_back(k.name, k.selector);
    }
    x.enumeration("FileSelector", "FileSelectorReg", kinds);
    x.intReg("FileSelectorReg", reg::FileSelector, 4, "RW");
    x.stringReg("FileAccessName", reg::FileAccessName, reg::FileAccessNameSize, "RW");
    x.enumeration("LoFileSelector", "LoFileSelectorReg", files);
    x.intReg("LoFileSelectorReg", reg::FileOperationBlock, 4, "RW", "Device", false);
    x.enumeration("LoFileOperationSelector", "LoFileOperationSelectorReg", {{"Read", 0}, {"Write", 1}});
    x.intReg("LoFileOperationSelectorReg", reg::FileOperationBlock + 4, 4, "RW", "Device", false);
    x.integer("LoFileSize", "LoFileSizeReg", "Size of the selected device file");
    x.intReg("LoFileSizeReg", reg::FileOperationBlock + 8, 4, "RW", "Device", false);
    x.registerNode("LoFileOperation", reg::FileOperationBlock, reg::FileOperationBlockSize, "RW", "Device");
    x.integer("LoFileAccessOffset", "LoFileAccessOffsetReg", "Offset of the next piece", 0, reg::FileMaxOffset);
    x.intReg("LoFileAccessOffsetReg", reg::FileSeekBlock, 4, "RW", "Device", false);
    x.integer("LoFileAccessLength", "LoFileAccessLengthReg", "Length of the next piece", 0, reg::FileAccessBufferSize);
    x.intReg("LoFileAccessLengthReg", reg::FileSeekBlock + 4, 4, "RW", "Device", false);
    x.registerNode("LoFileSeek", reg::FileSeekBlock, reg::FileSeekBlockSize, "RW", "Device");
    x.registerNode("LoFileAccessBuffer", reg::FileAccessBuffer, reg::FileAccessBufferSize, "RW", "FilePort");

    // Chunks of the result stream.
    x.boolean("ChunkModeActive", "ChunkModeActiveReg");
    x.intReg("ChunkModeActiveReg", reg::ChunkModeActive, 4, "RW");
    x.enumeration("ChunkSelector", "ChunkSelectorReg", {{"Result", 0}, {"MaskImage", 1}});
    x.intReg("ChunkSelectorReg", reg::ChunkSelector, 4, "RW");
    x.boolean("ChunkEnable", "ChunkEnableReg");
    x.intReg("ChunkEnableReg", reg::ChunkEnable, 4, "RW");
    x.chunkPort("ResultPort", kResultChunkId);
    x.chunkPort("MaskImagePort", kMaskImageChunkId);
    x.category("ChunkResult", {"ChunkResultData"});
    x.intReg("ChunkResultData", 0, 4, "RO", "ResultPort");
    x.category("ChunkMaskImage", {"ChunkMaskModuleID", "ChunkMaskModuleWidth", "ChunkMaskModuleHight",
                                  "ChunkMaskModuleFormat", "ChunkMaskImageData"});
    x.intReg("ChunkMaskModuleID", 0, 4, "RO", "MaskImagePort");
    x.intReg("ChunkMaskModuleWidth", 4, 4, "RO", "MaskImagePort");
    x.intReg("ChunkMaskModuleHight", 8, 4, "RO", "MaskImagePort");
    x.intReg("ChunkMaskModuleFormat", 12, 4, "RO", "MaskImagePort");
    x.intReg("ChunkMaskImageData", kMaskHeaderSize, 4, "RO", "MaskImagePort");

    // Transport layer.
    x.integer("GevPrivMCPHostPort", "GevPrivMCPHostPortReg", "TCP port of the device-file channel");
    x.intReg("GevPrivMCPHostPortReg", reg::FileChannelPort, 4, "RO");
    x.integer("GevHeartbeatTimeout", "GevHeartbeatTimeoutReg", "Heartbeat timeout in ms", 500, 600000);
    x.intReg("GevHeartbeatTimeoutReg", reg::HeartbeatTimeout, 4, "RW");
    x.integer("GevMCPHostPort", "GevMCPHostPortReg", "Event destination port");
    x.intReg("GevMCPHostPortReg", reg::MessageChannelPort, 4, "RW");
    x.integer("GevMCDA", "GevMCDAReg", "Event destination address");
    x.intReg("GevMCDAReg", reg::MessageChannelDestination, 4, "RW");
    x.integer("GevCurrentIPAddress", "GevCurrentIPAddressReg", "Current IP address");
    x.intReg("GevCurrentIPAddressReg", reg::CurrentIp, 4, "RO");

    x.out << "  <Port Name=\"Device\" NameSpace=\"Standard\"/>\n"
          << "  <Port Name=\"FilePort\" NameSpace=\"Custom\"/>\n"
          << "</RegisterDescription>\n";
    return x.out.str();
}

} // namespace camsim
