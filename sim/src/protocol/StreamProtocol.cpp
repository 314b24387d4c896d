#include "protocol/StreamProtocol.h"

namespace camsim::stream {

wire::Bytes encodeHeader(const FrameHeader& h)
{
    wire::Bytes out(kHeaderSize, 0);
    uint8_t* p = out.data();
    wire::putU32(p + kOffMagic, kMagic);
    wire::putU16(p + kOffStatus, 0);
    p[kOffMarker] = kFrameMarker;
    wire::putU32(p + kOffBlockIdHigh, uint32_t(h.blockId >> 32));
    wire::putU32(p + kOffBlockIdLow, uint32_t(h.blockId));
    wire::putU16(p + kOffPayloadType, h.payloadType);
    wire::putU32(p + kOffTimestampHigh, uint32_t(h.timestamp >> 32));
    wire::putU32(p + kOffTimestampLow, uint32_t(h.timestamp));
    wire::putU32(p + kOffPixelFormat, h.pixelFormat);
    wire::putU32(p + kOffWidthOrPictureSize, h.widthOrPictureSize);
    wire::putU32(p + kOffHeight, h.height);
    wire::putU32(p + kOffPayloadLength, h.payloadLength);
    return out;
}

void appendChunk(wire::Bytes& chunks, uint32_t chunkId, const wire::Bytes& data)
{
    chunks.insert(chunks.end(), data.begin(), data.end());
    wire::Writer w(chunks);
    w.u32(chunkId);
    w.u32(uint32_t(data.size()));
}

} // namespace camsim::stream
