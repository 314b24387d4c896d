#pragma once
// The device control protocol (GVCP on UDP 3966): every constant and packet
// layout the SDK uses, with the encoders and decoders beside them. All fields
// on the wire are big-endian; everything here takes and gives host order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tqvs::gvcp {

inline constexpr uint16_t kPort = 3966;
inline constexpr uint16_t kSecondChannelPort = 3976;
inline constexpr uint32_t kBroadcastIp = 0xFFFFFFFFu;

inline constexpr uint8_t kKey = 0x42;
inline constexpr uint8_t kFlagAckRequired = 0x01;
inline constexpr uint8_t kFlagBroadcastAck = 0x10;

inline constexpr size_t kHeaderSize = 8;
inline constexpr size_t kMaxAnswerSize = 1472;

// Packet size limits: IP + UDP headers, and those plus a memory command's
// address word and the GVCP header.
inline constexpr uint32_t kUdpOverhead = 28;
inline constexpr uint32_t kMemoryOverhead = 40;
inline constexpr uint32_t kMinPacketSize = 64;
inline constexpr uint32_t kMaxPacketSize = 1500;
inline constexpr uint32_t kInitialPacketSize = 576;

enum Command : uint16_t {
    kDiscoveryCmd = 0x0002,
    kDiscoveryAck = 0x0003,
    kForceIpCmd = 0x0004,
    kForceIpAck = 0x0005,
    kReadRegCmd = 0x0080,
    kReadRegAck = 0x0081,
    kWriteRegCmd = 0x0082,
    kWriteRegAck = 0x0083,
    kReadMemCmd = 0x0084,
    kReadMemAck = 0x0085,
    kWriteMemCmd = 0x0086,
    kWriteMemAck = 0x0087,
    kPendingAck = 0x0089,
};

// Bootstrap and private registers.
enum Register : uint32_t {
    kRegCurrentIpConfig = 0x0014,
    kRegFirstUrl = 0x0200,
    kRegGvcpCapability = 0x0934,
    kRegHeartbeatTimeout = 0x0938,
    kRegPendingTimeout = 0x0954,
    kRegControlPrivilege = 0x0A00,
    kRegMessagePort = 0x0B00,
    kRegMessageAddress = 0x0B10,
    kRegPasswordKeyArea = 0x10000,
    kRegStreamHostPort = 0x50000,
    kRegStreamHostIp = 0x50004,
};

inline constexpr size_t kFirstUrlSize = 512;
// The password key area holds a whole reset key file.
inline constexpr size_t kPasswordKeyAreaSize = 0x10000;
inline constexpr size_t kUserNameSize = 16;
inline constexpr size_t kDigestSize = 32;
inline constexpr size_t kPrivilegeBlockSize = 4 + kUserNameSize + kDigestSize;
inline constexpr uint16_t kAccessProbeRequestId = 12345;

struct AckHeader {
    uint16_t status = 0;
    uint16_t command = 0;
    uint16_t length = 0;
    uint16_t ackId = 0;
};

// The discovery answer's payload, as the device describes itself.
struct DiscoveryAnswer {
    static constexpr size_t kPayloadSize = 248;
    uint16_t versionMajor = 0;
    uint16_t versionMinor = 0;
    uint32_t deviceMode = 0;
    uint16_t macHigh = 0;
    uint32_t macLow = 0;
    uint32_t ipConfigOptions = 0;
    uint32_t ipConfigCurrent = 0;
    uint32_t currentIp = 0;
    uint32_t subnetMask = 0;
    uint32_t defaultGateway = 0;
    char manufacturerName[32] = {};
    char modelName[32] = {};
    char deviceVersion[32] = {};
    char manufacturerInfo[48] = {};
    char serialNumber[16] = {};
    char userDefinedName[16] = {};
};

using Packet = std::vector<uint8_t>;

// --- encoders: complete command packets --------------------------------
Packet EncodeDiscovery(uint8_t flags, uint16_t requestId);
Packet EncodeReadRegister(uint32_t address, uint16_t requestId);
Packet EncodeWriteRegister(uint32_t address, uint32_t value, uint16_t requestId);
Packet EncodeReadMemory(uint32_t address, uint16_t count, uint16_t requestId);
Packet EncodeWriteMemory(uint32_t address, const uint8_t* data, uint16_t count, uint16_t requestId);
Packet EncodeForceIp(uint16_t macHigh, uint32_t macLow, uint32_t ip, uint32_t mask, uint32_t gateway,
                     uint16_t requestId);
// u32 1, the user name (zero padded, not terminated when 16 bytes long) and the digest.
std::vector<uint8_t> EncodePrivilegeBlock(const char* user, const char* digest);
// Replaces the request id of an encoded command.
void SetRequestId(Packet& packet, uint16_t requestId);

// --- decoders: false when the datagram is too short for what it claims ---
// The header alone; false below 8 bytes.
bool DecodeAckHeader(const uint8_t* datagram, size_t size, AckHeader& header);
// The payload the header announces, bounded by the datagram; false when the
// announced length runs past its end.
bool AckPayload(const uint8_t* datagram, size_t size, const uint8_t*& payload, size_t& length);
bool DecodeReadRegisterAck(const uint8_t* datagram, size_t size, uint32_t& value);
bool DecodeWriteAckIndex(const uint8_t* datagram, size_t size, uint16_t& index);
// The data after the echoed address.
bool DecodeReadMemoryAck(const uint8_t* datagram, size_t size, const uint8_t*& data, size_t& length);
bool DecodePendingAck(const uint8_t* datagram, size_t size, uint16_t& timeMs);
bool DecodeDiscoveryAck(const uint8_t* datagram, size_t size, DiscoveryAnswer& answer);

// --- byte order helpers -------------------------------------------------
uint16_t ReadU16(const uint8_t* p);
uint32_t ReadU32(const uint8_t* p);
void WriteU16(uint8_t* p, uint16_t value);
void WriteU32(uint8_t* p, uint32_t value);

} // namespace tqvs::gvcp
