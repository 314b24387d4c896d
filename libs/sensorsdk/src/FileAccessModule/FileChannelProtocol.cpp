#include "FileAccessModule/FileChannelProtocol.h"

namespace tqvs::filechannel {

void EncodeCommandHeader(const CommandHeader& header, uint8_t* out)
{
    out[0] = gvcp::kKey;
    out[1] = gvcp::kFlagAckRequired;
    gvcp::WriteU16(out + 2, header.command);
    gvcp::WriteU32(out + 4, header.length);
    gvcp::WriteU16(out + 8, 0);
    gvcp::WriteU16(out + 10, header.requestId);
}

bool IsCommandHeader(const uint8_t* part, size_t length)
{
    return length == kHeaderSize && part[0] == gvcp::kKey && part[1] == gvcp::kFlagAckRequired;
}

void SetRequestId(uint8_t* header, uint16_t requestId) { gvcp::WriteU16(header + 10, requestId); }

AckHeader DecodeAckHeader(const uint8_t* data)
{
    AckHeader header;
    header.status = gvcp::ReadU16(data);
    header.command = gvcp::ReadU16(data + 2);
    header.length = gvcp::ReadU32(data + 4);
    header.ackId = gvcp::ReadU16(data + 10);
    return header;
}

void EncodeReadMem(uint32_t address, uint32_t count, uint16_t requestId, uint8_t* out)
{
    EncodeCommandHeader({gvcp::kReadMemCmd, 8, requestId}, out);
    gvcp::WriteU32(out + kHeaderSize, address);
    gvcp::WriteU32(out + kHeaderSize + 4, count);
}

uint16_t DecodePendingTime(const uint8_t* payload) { return gvcp::ReadU16(payload + 2); }

} // namespace tqvs::filechannel
