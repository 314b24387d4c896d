#pragma once
// The device control protocol as the camera speaks it: GVCP commands and
// acknowledges on UDP (control channels and discovery), the same memory
// commands with a 12-byte header on the device-file TCP channel, and the
// event messages the camera sends to the host. All fields are big-endian.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Bytes.h"

namespace camsim::gvcp {

inline constexpr uint16_t kControlPort = 3966;
inline constexpr uint16_t kSecondControlPort = 3976;

inline constexpr uint8_t kKey = 0x42;
inline constexpr uint8_t kFlagAckRequired = 0x01;
inline constexpr uint8_t kFlagExtendedEvent = 0x08;
inline constexpr uint8_t kFlagBroadcastAck = 0x10;

inline constexpr size_t kHeaderSize = 8;
inline constexpr size_t kMaxDatagram = 1472;

enum Command : uint16_t {
    DiscoveryCmd = 0x0002,
    DiscoveryAck = 0x0003,
    ForceIpCmd = 0x0004,
    ForceIpAck = 0x0005,
    ReadRegCmd = 0x0080,
    ReadRegAck = 0x0081,
    WriteRegCmd = 0x0082,
    WriteRegAck = 0x0083,
    ReadMemCmd = 0x0084,
    ReadMemAck = 0x0085,
    WriteMemCmd = 0x0086,
    WriteMemAck = 0x0087,
    PendingAck = 0x0089,
    EventCmd = 0x00C0,
    EventAck = 0x00C1,
    EventDataCmd = 0x00C2,
    EventDataAck = 0x00C3,
};

// Acknowledge statuses. 0x9000.., 0xA000.. and 0xB000.. are the camera's own
// ranges; the simulator uses one of each kind for the faults it reports.
enum Status : uint16_t {
    Success = 0x0000,
    NotImplemented = 0x8001,
    InvalidParameter = 0x8002,
    InvalidAddress = 0x8003,
    WriteProtect = 0x8004,
    BadAlignment = 0x8005,
    AccessDenied = 0x8006,
    Busy = 0x8007,
    GenericError = 0x8FFF,
    DeviceLoginRefused = 0x9000, // the privilege block's password (or user name) is wrong
    DeviceFileNotFound = 0x9001,
    DeviceFileTooLarge = 0x9002,
    DeviceWrongPassword = 0xA001,
    DevicePasswordMismatch = 0xA002,
    DeviceWrongKey = 0xA003,     // a reset key file that is not the camera's
    ModuleNotSelected = 0xB001,  // a module-scoped feature without a current module
    ModuleKindMismatch = 0xB002, // a parameter of another kind than the current module's
    ModuleNotFound = 0xB003,     // no module of the scheme has the id
    ModuleKindUnknown = 0xB004,  // the camera offers no module of the name
    LimitsCrossed = 0xB005,      // a lower limit above its upper limit
    ModelTooFewFeatures = 0xB006, // a model region with too few edge points to teach
    ImageWindowInvalid = 0xB007,  // a read-out window off the grid, too small or outside the sensor
    ModelStoreFull = 0xB010,      // as many models as the camera keeps
    AnomalyNoOkImages = 0xB011,   // anomaly training without an OK image
    ColorTemplateFull = 0xB012,   // a colour template's tags or a tag's samples at their maximum
    ColorTemplateNoBox = 0xB013,  // a colour sample without a drawn box to cut it from
    NtpServerMissing = 0xA201,   // an NTP correction without a server
    // The scheme store.
    SchemeNotFound = 0xA101,
    SchemeNameInUse = 0xA102,
    SchemeStoreFull = 0xA103,
    SchemeRunning = 0xA104,
    SchemeFileInvalid = 0xA105,
};

// Largest memory transfers in one UDP command: the data of a WRITEMEM and of a
// READMEM acknowledge must fit one datagram after the 8-byte header and the
// 4-byte address.
inline constexpr uint32_t kMaxMemoryPayload = kMaxDatagram - kHeaderSize - 4;
inline constexpr uint16_t kReadRegMaxCount = uint16_t((kMaxDatagram - kHeaderSize) / 4);

struct CommandHeader {
    uint8_t flags = 0;
    uint16_t command = 0;
    uint16_t length = 0;
    uint16_t requestId = 0;
};

// A command datagram: its header when the key is right and the length field
// fits what arrived (the payload then is data + 8, length bytes).
std::optional<CommandHeader> parseCommand(const uint8_t* data, size_t size);
wire::Bytes ack(uint16_t status, uint16_t command, uint16_t requestId, const wire::Bytes& payload = {});
wire::Bytes ack(uint16_t status, uint16_t command, uint16_t requestId, const uint8_t* payload, size_t size);
wire::Bytes pendingAck(uint16_t requestId, uint16_t milliseconds);
// Acknowledges built in a buffer kept from one command to the next, without
// an allocation once it has grown: the header in front of the payload `out`
// holds after its first kHeaderSize bytes, and a WRITEREG/WRITEMEM
// acknowledge whole (u16 reserved, u16 index: registers or bytes written).
void putAckHeader(wire::Bytes& out, uint16_t status, uint16_t command, uint16_t requestId);
void putWriteAck(wire::Bytes& out, uint16_t status, uint16_t command, uint16_t requestId, uint16_t index);

// DISCOVERY_ACK payload (248 bytes).
struct DeviceIdentity {
    uint16_t versionMajor = 2;
    uint16_t versionMinor = 0;
    uint32_t deviceMode = 0x80000001; // big-endian, class transmitter
    uint16_t macHigh = 0;
    uint32_t macLow = 0;
    uint32_t ipConfigOptions = 0x80000007;
    uint32_t ipConfigCurrent = 0x00000005;
    uint32_t ip = 0;
    uint32_t subnetMask = 0xFF000000;
    uint32_t gateway = 0;
    std::string manufacturer, model, deviceVersion, manufacturerInfo, serial, userName;
};
inline constexpr size_t kDiscoveryPayloadSize = 248;
wire::Bytes discoveryPayload(const DeviceIdentity& id);
// The identity in a camera's DISCOVERY_ACK payload (a relay answering for it).
std::optional<DeviceIdentity> parseDiscoveryPayload(const uint8_t* p, size_t size);

// FORCEIP_CMD payload (56 bytes).
struct ForceIpRequest {
    uint16_t macHigh = 0;
    uint32_t macLow = 0;
    uint32_t ip = 0, subnetMask = 0, gateway = 0;
};
inline constexpr size_t kForceIpPayloadSize = 56;
std::optional<ForceIpRequest> parseForceIp(const uint8_t* payload, size_t size);

// Device-file TCP channel: the same memory commands, 12-byte headers with a
// 32-bit length and the request id in the last two bytes.
namespace file {
inline constexpr size_t kHeaderSize = 12;
inline constexpr uint32_t kMaxPiece = 0x100000;
struct Header {
    uint8_t key = 0, flags = 0;
    uint16_t command = 0;
    uint32_t length = 0;
    uint16_t requestId = 0;
};
Header parseHeader(const uint8_t* p);
wire::Bytes ackHeader(uint16_t status, uint16_t command, uint32_t length, uint16_t requestId);
// The same header without an allocation, for the answers sent per piece.
std::array<uint8_t, kHeaderSize> ackHeaderBytes(uint16_t status, uint16_t command, uint32_t length,
                                                uint16_t requestId);
} // namespace file

// Event messages the camera sends to the message channel.
namespace event {
inline constexpr size_t kStandardItemSize = 16;
inline constexpr size_t kExtendedItemSize = 24;
struct Item {
    uint16_t eventId = 0;
    uint16_t streamChannel = 0;
    uint64_t blockId = 0;
    uint64_t timestamp = 0;
};
wire::Bytes eventMessage(bool extended, uint16_t requestId, const Item& item);
wire::Bytes eventDataMessage(bool extended, uint16_t requestId, const Item& item, const wire::Bytes& data);
} // namespace event

} // namespace camsim::gvcp
