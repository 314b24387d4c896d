#include "device/ResultFrames.h"

#include "device/DeviceDescription.h"
#include "protocol/StreamProtocol.h"

namespace camsim {

namespace {
constexpr uint32_t kMaskFormatJpeg = 1;
constexpr size_t kMaskFieldsSize = 16; // module id, width, height, format
} // namespace

size_t payloadBesidesResult(const std::vector<uint8_t>& jpeg, const std::vector<ModuleMask>& masks)
{
    size_t bytes = jpeg.size() + stream::kChunkTrailerSize; // the picture, the result chunk's trailer
    for (const auto& m : masks)
        bytes += kMaskFieldsSize + m.jpeg.size() + stream::kChunkTrailerSize;
    return bytes;
}

wire::Bytes resultFrame(uint64_t blockId, uint64_t timestampNs, const std::vector<uint8_t>& jpeg,
                        const std::vector<ModuleMask>& masks, const std::string& resultJson)
{
    wire::Bytes chunks;
    for (const auto& m : masks) {
        wire::Bytes mask;
        wire::Writer w(mask);
        w.u32(uint32_t(m.moduleId));
        w.u32(m.width);
        w.u32(m.height);
        w.u32(kMaskFormatJpeg);
        w.bytes(m.jpeg.data(), m.jpeg.size());
        stream::appendChunk(chunks, kMaskImageChunkId, mask);
    }
    stream::appendChunk(chunks, kResultChunkId, wire::Bytes(resultJson.begin(), resultJson.end()));

    stream::FrameHeader h;
    h.blockId = blockId;
    h.timestamp = timestampNs;
    h.payloadType = stream::JpegWithChunks;
    h.widthOrPictureSize = uint32_t(jpeg.size());
    h.payloadLength = uint32_t(jpeg.size() + chunks.size());
    wire::Bytes out = stream::encodeHeader(h);
    out.reserve(out.size() + h.payloadLength);
    out.insert(out.end(), jpeg.begin(), jpeg.end());
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

} // namespace camsim
