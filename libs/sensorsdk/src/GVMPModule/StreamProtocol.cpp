#include "GVMPModule/StreamProtocol.h"

#include <cstring>

#include "GVCPModule/GvcpProtocol.h"
#include "Log/SdkLog.h"
#include "SdkResult.h"

namespace tqvs::stream {
using gvcp::ReadU16;
using gvcp::ReadU32;

int CheckHeader(const uint8_t* header, size_t length, const char* devId)
{
    if (length < kHeaderSize) {
        SDK_LOG(kLogError, devId, "[CheckHeader]SDK: Get msg head len is (%d) is not eq (%d), so continue!",
                static_cast<int>(length), static_cast<int>(kHeaderSize));
        return Code(TQ_VS_E_NET_PACKET);
    }
    const uint32_t magic = ReadU32(header + kOffMagic);
    if (magic != kMagic) {
        SDK_LOG(kLogError, devId, "[CheckHeader]SDK: Get msg head info is (%x) is not eq (%x), so continue!", magic,
                kMagic);
        return Code(TQ_VS_E_NET_PACKET);
    }
    if (ReadU16(header + kOffStatus) != 0)
        return Code(TQ_VS_E_NET_PACKET);
    return 0;
}

uint32_t PayloadLength(const uint8_t* header) { return ReadU32(header + kOffPayloadLength); }

bool DescribeFrame(const uint8_t* header, uint64_t hostTime, FrameInfo& info)
{
    info = FrameInfo {};
    if (header[kOffMarker] != kFrameMarker)
        return true;
    info.blockId = (uint64_t(ReadU32(header + kOffBlockIdHigh)) << 32) | ReadU32(header + kOffBlockIdLow);
    const uint16_t type = ReadU16(header + kOffPayloadType);
    switch (type) {
    case kImage:
    case kImageExtended:
        info.pixelType = ReadU32(header + kOffPixelFormat);
        info.width = ReadU32(header + kOffWidth);
        info.height = ReadU32(header + kOffHeight);
        // Unsigned 32-bit arithmetic, as the camera computes it.
        info.imageLength = info.width * info.height * PixelBits(info.pixelType) / 8;
        break;
    case kJpeg:
    case kJpeg2000:
    case kJpegExtended:
    case kJpeg2000Extended:
        info.pixelType = kCompressedPixelType;
        info.imageLength = ReadU32(header + kOffWidth);
        break;
    default:
        return true;
    }
    info.timestampHigh = ReadU32(header + kOffTimestampHigh);
    info.timestampLow = ReadU32(header + kOffTimestampLow);
    const uint32_t payload = PayloadLength(header);
    if (info.imageLength > payload)
        return false;
    info.imageEnd = info.imageLength;
    info.chunkLength = payload - info.imageLength;
    info.hostTime = hostTime;
    return true;
}

void FillResult(const FrameInfo& info, uint8_t* data, TQ_VS_RESULT_DATA& result)
{
    result.pData = data + info.dataOffset;
    result.nImageLen = info.imageLength;
    result.nWidth = info.width;
    result.nHeight = info.height;
    result.nBlockIdLow = static_cast<uint32_t>(info.blockId);
    result.nBlockIdHigh = static_cast<uint32_t>(info.blockId >> 32);
    result.nPixelType = info.pixelType;
    result.nDevTimeStampHigh = info.timestampHigh;
    result.nDevTimeStampLow = info.timestampLow;
    result.nHostTimeStampLow = static_cast<uint32_t>(info.hostTime);
    result.nHostTimeStampHigh = static_cast<uint32_t>(info.hostTime >> 32);
    result.pChunkData = result.pData + info.imageLength;
    result.nChunkDataLen = info.chunkLength;
}

void EncodeHeader(const HeaderFields& fields, uint8_t* header)
{
    using gvcp::WriteU16;
    using gvcp::WriteU32;
    std::memset(header, 0, kHeaderSize);
    WriteU32(header + kOffMagic, fields.magic);
    WriteU16(header + kOffStatus, fields.status);
    header[kOffMarker] = fields.marker;
    WriteU32(header + kOffBlockIdHigh, static_cast<uint32_t>(fields.blockId >> 32));
    WriteU32(header + kOffBlockIdLow, static_cast<uint32_t>(fields.blockId));
    WriteU16(header + kOffPayloadType, fields.payloadType);
    WriteU32(header + kOffTimestampHigh, static_cast<uint32_t>(fields.timestamp >> 32));
    WriteU32(header + kOffTimestampLow, static_cast<uint32_t>(fields.timestamp));
    WriteU32(header + kOffPixelFormat, fields.pixelFormat);
    WriteU32(header + kOffWidth, fields.width);
    WriteU32(header + kOffHeight, fields.height);
    WriteU32(header + kOffPayloadLength, fields.payloadLength);
}

} // namespace tqvs::stream
