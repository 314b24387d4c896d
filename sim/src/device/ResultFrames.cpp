#include "device/ResultFrames.h"

#include <QImage>

#include <cstdio>

#include "device/DeviceDescription.h"
#include "protocol/StreamProtocol.h"

namespace camsim {

namespace {
constexpr uint32_t kMaskModuleId = 2;
constexpr uint32_t kMaskFormatJpeg = 1;
constexpr uint32_t kChunkReserve = 64 * 1024;
} // namespace

ResultFrames::ResultFrames(const ImageSource& images) : m_images(images)
{
    QImage mask(int(m_maskWidth), int(m_maskHeight), QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 12; y < 36; ++y)
        for (int x = 16; x < 48; ++x)
            mask.setPixel(x, y, qRgb(255, 255, 255));
    m_maskJpeg = encodeJpeg(mask);
    m_payloadSize = uint32_t(m_images.largestJpeg() + m_maskJpeg.size() + kChunkReserve);
}

wire::Bytes ResultFrames::chunks(uint64_t blockId, const SourceImage& image) const
{
    wire::Bytes out;
    wire::Bytes mask;
    wire::Writer w(mask);
    w.u32(kMaskModuleId);
    w.u32(m_maskWidth);
    w.u32(m_maskHeight);
    w.u32(kMaskFormatJpeg);
    w.bytes(m_maskJpeg.data(), m_maskJpeg.size());
    stream::appendChunk(out, kMaskImageChunkId, mask);

    char json[512];
    int n = std::snprintf(json, sizeof json,
                          "{\"FrameID\":%llu,\"Image\":\"%s\",\"Result\":\"%s\",\"Modules\":[{\"ModuleID\":2,"
                          "\"ModuleName\":\"BlobCount\",\"Count\":%d}]}",
                          static_cast<unsigned long long>(blockId), image.name.c_str(),
                          image.objects % 2 == 0 ? "OK" : "NG", image.objects);
    wire::Bytes result(json, json + std::min<int>(n, int(sizeof json) - 1));
    stream::appendChunk(out, kResultChunkId, result);
    return out;
}

wire::Bytes ResultFrames::frame(uint64_t blockId, uint64_t timestampNs) const
{
    const SourceImage& image = m_images.at(blockId - 1);
    wire::Bytes chunkData = chunks(blockId, image);
    stream::FrameHeader h;
    h.blockId = blockId;
    h.timestamp = timestampNs;
    h.payloadType = stream::JpegWithChunks;
    h.widthOrPictureSize = uint32_t(image.jpeg.size());
    h.payloadLength = uint32_t(image.jpeg.size() + chunkData.size());
    wire::Bytes out = stream::encodeHeader(h);
    out.insert(out.end(), image.jpeg.begin(), image.jpeg.end());
    out.insert(out.end(), chunkData.begin(), chunkData.end());
    return out;
}

} // namespace camsim
