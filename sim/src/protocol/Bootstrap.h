#pragma once
// The camera's register map: the standard bootstrap registers the client
// reads, the private registers of this camera family and the addresses where
// the feature registers and memory windows of the device description live.
#include <cstdint>

namespace camsim::reg {

// Bootstrap registers.
inline constexpr uint32_t Version = 0x0000;
inline constexpr uint32_t DeviceMode = 0x0004;
inline constexpr uint32_t MacHigh = 0x0008;
inline constexpr uint32_t MacLow = 0x000C;
inline constexpr uint32_t IpConfigOptions = 0x0010;
inline constexpr uint32_t IpConfigCurrent = 0x0014;
inline constexpr uint32_t CurrentIp = 0x0024;
inline constexpr uint32_t CurrentSubnetMask = 0x0034;
inline constexpr uint32_t CurrentGateway = 0x0044;
inline constexpr uint32_t ManufacturerName = 0x0048; // 32 bytes
inline constexpr uint32_t ModelName = 0x0068;        // 32 bytes
inline constexpr uint32_t DeviceVersion = 0x0088;    // 32 bytes
inline constexpr uint32_t ManufacturerInfo = 0x00A8; // 48 bytes
inline constexpr uint32_t SerialNumber = 0x00D8;     // 16 bytes
inline constexpr uint32_t UserDefinedName = 0x00E8;
inline constexpr uint32_t UserDefinedNameSize = 16;
inline constexpr uint32_t FirstUrl = 0x0200;         // 512 bytes
inline constexpr uint32_t SecondUrl = 0x0400;        // 512 bytes
inline constexpr uint32_t NetworkInterfaceCount = 0x0600;
inline constexpr uint32_t GvcpCapability = 0x0934;
inline constexpr uint32_t HeartbeatTimeout = 0x0938;
inline constexpr uint32_t TimestampFrequencyHigh = 0x093C;
inline constexpr uint32_t TimestampFrequencyLow = 0x0940;
inline constexpr uint32_t PendingTimeout = 0x0954;
inline constexpr uint32_t ControlChannelPrivilege = 0x0A00;
inline constexpr uint32_t MessageChannelPort = 0x0B00;
inline constexpr uint32_t MessageChannelDestination = 0x0B10;
inline constexpr uint32_t MessageChannelTransmissionTimeout = 0x0B14;
inline constexpr uint32_t MessageChannelRetryCount = 0x0B18;

// Current IP configuration bits: persistent IP, DHCP, link-local.
inline constexpr uint32_t IpConfigPersistent = 0x1;
inline constexpr uint32_t IpConfigDhcp = 0x2;
inline constexpr uint32_t IpConfigLinkLocal = 0x4;
inline constexpr uint32_t IpConfigMask = 0x7;

inline constexpr uint32_t UrlSize = 512;
inline constexpr uint32_t FixedTextEnd = 0x00F8; // end of the identity texts

// The privilege block: u32 value, 16-byte user name, 32-character digest.
inline constexpr uint32_t PrivilegeBlockSize = 52;
inline constexpr uint32_t PrivilegeUserSize = 16;
inline constexpr uint32_t PrivilegeDigestSize = 32;
// Values read back from the privilege register.
inline constexpr uint32_t PrivilegeFree = 0;
inline constexpr uint32_t PrivilegeExclusive = 1;

// Capability bits: events, extended status codes, pending acknowledge,
// heartbeat may be disabled, write-memory, concatenation.
inline constexpr uint32_t CapabilityEvents = 0x10;
inline constexpr uint32_t CapabilityEventData = 0x08;
inline constexpr uint32_t CapabilityPendingAck = 0x20;
inline constexpr uint32_t CapabilityWriteMem = 0x02;
inline constexpr uint32_t CapabilityConcatenation = 0x01;

inline constexpr uint32_t DefaultHeartbeatTimeoutMs = 3000;
inline constexpr uint32_t DefaultPendingTimeoutMs = 1000;

// Private registers.
inline constexpr uint32_t PasswordKeyArea = 0x10000;
inline constexpr uint32_t PasswordKeyAreaSize = 0x10000;
// Register blocks of the device functions (device/DeviceFunction.h), 16 KiB
// each, one per function so that their features never overlap.
inline constexpr uint32_t FunctionBlockSize = 0x4000;
inline constexpr uint32_t ModuleFunctionBlock = 0x20000;
inline constexpr uint32_t RunFunctionBlock = 0x24000;
inline constexpr uint32_t SchemeFunctionBlock = 0x28000;
inline constexpr uint32_t ImageLogFunctionBlock = 0x2C000;
inline constexpr uint32_t MaintenanceFunctionBlock = 0x30000;
inline constexpr uint32_t EditingFunctionBlock = 0x34000;
inline constexpr uint32_t EngineFunctionBlock = 0x38000;
inline constexpr uint32_t RegionFunctionBlock = 0x3C000;
// The region function's block shared with anomaly detection, half each.
inline constexpr uint32_t RegionFunctionBlockSize = 0x2000;
inline constexpr uint32_t AnomalyFunctionBlock = 0x3E000;
inline constexpr uint32_t AnomalyFunctionBlockSize = 0x2000;
inline constexpr uint32_t SpareFunctionBlock = 0x40000;
inline constexpr uint32_t SensorFunctionBlock = 0x44000;
inline constexpr uint32_t ClockFunctionBlock = 0x48000;
inline constexpr uint32_t IoFunctionBlock = 0x4C000;
inline constexpr uint32_t StreamHostPort = 0x50000;
inline constexpr uint32_t StreamHostIp = 0x50004;
// Past the stream host's registers.
inline constexpr uint32_t FocusFunctionBlock = 0x54000;
inline constexpr uint32_t LightFunctionBlock = 0x58000;
// The OCR model function's block shared with colour-template training, half each.
inline constexpr uint32_t OcrModelFunctionBlock = 0x5C000;
inline constexpr uint32_t OcrModelFunctionBlockSize = 0x2000;
inline constexpr uint32_t ColorTemplateFunctionBlock = 0x5E000;
inline constexpr uint32_t ColorTemplateFunctionBlockSize = 0x2000;

// Feature registers of the device description (4 bytes each unless noted).
inline constexpr uint32_t FeatureBase = 0x60000;
inline constexpr uint32_t AcquisitionStart = 0x60000;
inline constexpr uint32_t AcquisitionStop = 0x60004;
inline constexpr uint32_t TLParamsLocked = 0x60008;
inline constexpr uint32_t PayloadSize = 0x6000C;
inline constexpr uint32_t AcquisitionFrameRate = 0x60010; // IEEE float
inline constexpr uint32_t FileChannelPort = 0x60014;      // GevPrivMCPHostPort
inline constexpr uint32_t EventSelector = 0x60018;
inline constexpr uint32_t EventNotification = 0x6001C;
inline constexpr uint32_t FileSelector = 0x60024;
inline constexpr uint32_t ChunkModeActive = 0x60028;
inline constexpr uint32_t ChunkSelector = 0x6002C;
inline constexpr uint32_t ChunkEnable = 0x60030;
inline constexpr uint32_t DeviceReset = 0x60034;
inline constexpr uint32_t FileAccessName = 0x60100; // string, 256 bytes
inline constexpr uint32_t FileAccessNameSize = 256;
// Password change: old, new and confirmation (32-character MD5 texts), then
// the command that applies them.
inline constexpr uint32_t PasswordOld = 0x60200;
inline constexpr uint32_t PasswordNew = 0x60220;
inline constexpr uint32_t PasswordConfirm = 0x60240;
inline constexpr uint32_t PasswordCommand = 0x60260;
inline constexpr uint32_t PasswordFieldSize = 32;

// Device-file blocks: the open block (selector, operation, size) and the
// seek block (offset, length), then the transfer window on the file port.
inline constexpr uint32_t FileOperationBlock = 0x70000;
inline constexpr uint32_t FileOperationBlockSize = 12;
inline constexpr uint32_t FileSeekBlock = 0x70010;
inline constexpr uint32_t FileSeekBlockSize = 8;
inline constexpr uint32_t FileAccessBuffer = 0x01000000;
inline constexpr uint32_t FileAccessBufferSize = 0x100000;
inline constexpr uint32_t FileMaxOffset = 0x7FFFFFFF;

// Where the zipped device description sits in device memory.
inline constexpr uint32_t DescriptionAddress = 0x00800000;
inline constexpr uint32_t DescriptionMaxSize = 0x00400000;

} // namespace camsim::reg
