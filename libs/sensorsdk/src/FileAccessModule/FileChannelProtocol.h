#pragma once
// The device-file TCP channel: GVCP-style memory commands framed with a
// 12-byte header whose payload length is 32 bits wide. Big-endian on the
// wire; host order here. The command codes are the control channel's.
#include <cstddef>
#include <cstdint>

#include "GVCPModule/GvcpProtocol.h"

namespace tqvs::filechannel {

inline constexpr size_t kHeaderSize = 12;
inline constexpr size_t kAddressSize = 4;
// Largest data block of one command.
inline constexpr uint32_t kMaxBlock = 0x100000;
inline constexpr size_t kReadMemPacketSize = kHeaderSize + 8;
// Longest acknowledge payload a device can send (a read's address and block);
// a header announcing more is not an answer of this channel.
inline constexpr uint32_t kMaxAckLength = kMaxBlock + kAddressSize;
inline constexpr uint32_t kPendingAckLength = 4;
inline constexpr uint32_t kWriteAckLength = 4;
inline constexpr uint32_t kRequestIdWrap = 0x10000;

struct CommandHeader {
    uint16_t command = 0;
    uint32_t length = 0;
    uint16_t requestId = 0;
};

struct AckHeader {
    uint16_t status = 0;
    uint16_t command = 0;
    uint32_t length = 0;
    uint16_t ackId = 0;
};

void EncodeCommandHeader(const CommandHeader& header, uint8_t* out);
// A part that is exactly one command header (key and flags at its start).
bool IsCommandHeader(const uint8_t* part, size_t length);
void SetRequestId(uint8_t* header, uint16_t requestId);
AckHeader DecodeAckHeader(const uint8_t* data);
// READMEM: header (length 8), address, byte count.
void EncodeReadMem(uint32_t address, uint32_t count, uint16_t requestId, uint8_t* out);
// PENDING_ACK payload: reserved, time to completion in ms.
uint16_t DecodePendingTime(const uint8_t* payload);

} // namespace tqvs::filechannel
