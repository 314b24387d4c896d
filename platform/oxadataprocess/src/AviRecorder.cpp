#include "AviRecorder.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "PixelTypes.h"

namespace oxadataprocess {
namespace {

// The header block: RIFF, the hdrl list (avih, strl with strh and strf) and
// the head of the movi list; frames follow it.
constexpr uint32_t kAvihAt = 24, kStrhAt = 100, kStrfAt = 164, kMoviAt = 212, kHeaderBytes = 224;
constexpr uint32_t kMoviTypeAt = kMoviAt + 8;  // index offsets count from here
constexpr uint32_t kHasIndex = 0x10, kKeyFrame = 0x10;
constexpr uint64_t kMaxRecordPixels = 64ull * 1024 * 1024;

class RiffBlock {
public:
    explicit RiffBlock(uint8_t* at) : m_at(at) {}
    RiffBlock& Tag(const char (&tag)[5]) { memcpy(m_at + m_pos, tag, 4); m_pos += 4; return *this; }
    RiffBlock& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_at[m_pos++] = uint8_t(v >> (8 * i));
        return *this;
    }
    RiffBlock& U16(uint16_t v) { m_at[m_pos++] = uint8_t(v); m_at[m_pos++] = uint8_t(v >> 8); return *this; }

private:
    uint8_t* m_at;
    size_t m_pos = 0;
};

int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool WriteAllAt(int fd, const iovec* parts, int count, uint64_t at)
{
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += parts[i].iov_len;
    const ssize_t written = pwritev(fd, parts, count, off_t(at));
    return written == ssize_t(total);
}

} // namespace

AviRecorder::~AviRecorder()
{
    Close();
    if (m_compressor)
        tjDestroy(m_compressor);
    if (m_decompressor)
        tjDestroy(m_decompressor);
    if (m_jpeg)
        tjFree(m_jpeg);
}

int AviRecorder::Open(const OXA_DATAPROCESS_RECORD_PARAM& param)
{
    Close();
    if (param.pchFilePath == nullptr || param.pchFilePath[0] == '\0')
        return OXA_E_DATAPROC_PARAMETER;
    if (param.enRecordFormat != OXA_DATAPROC_RECORD_AVI_MJPEG)
        return OXA_E_DATAPROC_NOT_SUPPORT;
    const bool jpeg = param.enPixelType == OXA_DATAPROC_JPEG_FRAME;
    if (!jpeg) {
        if (param.nWidth == 0 || param.nHeight == 0)
            return OXA_E_DATAPROC_PARAMETER;
        if (param.enPixelType != pixel::kMono8 && param.enPixelType != pixel::kRgb8 &&
            ConvertedType(param.enPixelType) == 0)
            return OXA_E_DATAPROC_NOT_SUPPORT;
    }
    if (uint64_t(param.nWidth) * param.nHeight > kMaxRecordPixels)
        return OXA_E_DATAPROC_TOO_LARGE;
    m_fd = open(param.pchFilePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return OXA_E_DATAPROC_FILE;
    m_pixelType = param.enPixelType;
    // A JPEG frame reported as 0 x 0 gives the size from its own header.
    m_width = param.nWidth != 0 && param.nHeight != 0 ? param.nWidth : 0;
    m_height = m_width != 0 ? param.nHeight : 0;
    m_givenRate = param.fFrameRate;
    const uint32_t bitRate = std::clamp<uint32_t>(param.nBitRate, 128, 8164);
    m_jpegQuality = int(50 + (bitRate - 128) * 49 / 8036);
    m_end = kHeaderBytes;
    m_largestFrame = 0;
    m_index.clear();
    m_indexed = false;
    m_headersWrittenUs = 0;
    if (!WriteHeaders()) {
        Close();
        return OXA_E_DATAPROC_FILE;
    }
    return 0;
}

int AviRecorder::TakeSizeFrom(const uint8_t* jpeg, uint32_t length)
{
    if (!m_decompressor && !(m_decompressor = tjInitDecompress()))
        return OXA_E_DATAPROC_RESOURCE;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(m_decompressor, const_cast<uint8_t*>(jpeg), length, &width, &height, &subsampling,
                            &colourspace) != 0 ||
        width <= 0 || height <= 0)
        return OXA_E_DATAPROC_DATA;
    m_width = uint32_t(width);
    m_height = uint32_t(height);
    return 0;
}

int AviRecorder::JpegOf(const uint8_t* data, uint32_t length, const uint8_t** jpeg, uint32_t* jpegLength)
{
    if (m_pixelType == OXA_DATAPROC_JPEG_FRAME) {
        *jpeg = data;
        *jpegLength = length;
        return 0;
    }
    const uint64_t pixels = uint64_t(m_width) * m_height;
    uint32_t type = m_pixelType;
    const uint8_t* src = data;
    if (type != pixel::kMono8 && type != pixel::kRgb8) {
        if (length < SourceBytes(type, pixels))
            return OXA_E_DATAPROC_DATA;
        m_converted.resize(ConvertedBytes(type, pixels));
        if (!m_converter.Convert(type, data, m_width, m_height, m_converted.data()))
            return OXA_E_DATAPROC_NOT_SUPPORT;
        type = ConvertedType(type);
        src = m_converted.data();
    } else if (length < pixels * (type == pixel::kMono8 ? 1 : 3)) {
        return OXA_E_DATAPROC_DATA;
    }
    if (!m_compressor && !(m_compressor = tjInitCompress()))
        return OXA_E_DATAPROC_RESOURCE;
    const bool mono = type == pixel::kMono8;
    unsigned long size = m_jpegCapacity;
    if (tjCompress2(m_compressor, src, int(m_width), 0, int(m_height), mono ? TJPF_GRAY : TJPF_RGB, &m_jpeg, &size,
                    mono ? TJSAMP_GRAY : TJSAMP_420, m_jpegQuality, 0) != 0)
        return OXA_E_DATAPROC_DATA;
    m_jpegCapacity = std::max(m_jpegCapacity, size);
    *jpeg = m_jpeg;
    *jpegLength = uint32_t(size);
    return 0;
}

int AviRecorder::Add(const void* data, uint32_t length)
{
    if (m_fd < 0)
        return OXA_E_DATAPROC_CALLORDER;
    if (data == nullptr || length == 0)
        return OXA_E_DATAPROC_PARAMETER;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (m_width == 0) {
        const int code = TakeSizeFrom(bytes, length);
        if (code != 0)
            return code;
    }
    const uint8_t* jpeg = nullptr;
    uint32_t jpegLength = 0;
    int code = JpegOf(bytes, length, &jpeg, &jpegLength);
    if (code != 0)
        return code;
    // The chunk, its pad byte, and room for its index entry and the index head.
    const uint64_t padded = uint64_t(jpegLength) + (jpegLength & 1);
    const uint64_t riffAfter = m_end + 8 + padded + 16 * (m_index.size() + 1) + 8 - 8;
    if (riffAfter > m_maxRiffBytes)
        return OXA_E_DATAPROC_TOO_LARGE;
    uint8_t head[8];
    RiffBlock(head).Tag("00dc").U32(jpegLength);
    static const uint8_t kPad = 0;
    const iovec parts[] = {{head, 8}, {const_cast<uint8_t*>(jpeg), jpegLength}, {const_cast<uint8_t*>(&kPad), 1}};
    if (!WriteAllAt(m_fd, parts, (jpegLength & 1) ? 3 : 2, m_end))
        return OXA_E_DATAPROC_FILE;
    m_index.push_back({uint32_t(m_end - kMoviTypeAt), jpegLength});
    m_end += 8 + padded;
    m_largestFrame = std::max(m_largestFrame, jpegLength);
    m_lastArrivalUs = NowUs();
    if (m_index.size() == 1)
        m_firstArrivalUs = m_lastArrivalUs;
    if (m_index.size() > 1 && m_lastArrivalUs - m_headersWrittenUs < m_headerIntervalUs)
        return 0;
    m_headersWrittenUs = m_lastArrivalUs;
    return WriteHeaders() ? 0 : OXA_E_DATAPROC_FILE;
}

void AviRecorder::Close()
{
    if (m_fd < 0)
        return;
    std::vector<uint8_t> index(8 + 16 * m_index.size());
    RiffBlock head(index.data());
    head.Tag("idx1").U32(uint32_t(16 * m_index.size()));
    for (size_t i = 0; i < m_index.size(); ++i)
        RiffBlock(index.data() + 8 + 16 * i).Tag("00dc").U32(kKeyFrame).U32(m_index[i].offset).U32(m_index[i].length);
    const iovec part{index.data(), index.size()};
    if (WriteAllAt(m_fd, &part, 1, m_end)) {
        m_indexed = true;
        WriteHeaders();
    }
    close(m_fd);
    m_fd = -1;
}

double AviRecorder::FrameRate() const
{
    // The headers hold the rate in thousandths of a frame per second.
    constexpr double kSlowest = 0.001, kFastest = 1e6;
    if (m_givenRate > 0.f)
        return std::clamp(double(m_givenRate), kSlowest, kFastest);
    // Measured from the frames' arrival; 25 until two frames came.
    const int64_t span = m_lastArrivalUs - m_firstArrivalUs;
    if (m_index.size() < 2 || span <= 0)
        return 25.0;
    return std::clamp(double(m_index.size() - 1) * 1e6 / double(span), kSlowest, kFastest);
}

bool AviRecorder::WriteHeaders()
{
    const double rate = FrameRate();
    const auto frames = uint32_t(m_index.size());
    const uint64_t fileEnd = m_end + (m_indexed ? 8 + 16 * m_index.size() : 0);
    uint8_t h[kHeaderBytes] = {};
    RiffBlock(h).Tag("RIFF").U32(uint32_t(fileEnd - 8)).Tag("AVI ").Tag("LIST").U32(kMoviAt - 20).Tag("hdrl");
    RiffBlock(h + kAvihAt)
        .Tag("avih").U32(56)
        .U32(uint32_t(std::lround(1e6 / rate)))                 // µs per frame
        .U32(uint32_t(std::min(double(m_largestFrame) * rate, 4e9)))
        .U32(0)                                                 // padding granularity
        .U32(m_indexed ? kHasIndex : 0)
        .U32(frames).U32(0).U32(1)                              // frames, initial frames, streams
        .U32(m_largestFrame).U32(m_width).U32(m_height);
    RiffBlock(h + kStrhAt - 12).Tag("LIST").U32(kMoviAt - kStrhAt + 4).Tag("strl");
    RiffBlock(h + kStrhAt)
        .Tag("strh").U32(56).Tag("vids").Tag("MJPG")
        .U32(0).U16(0).U16(0).U32(0)                            // flags, priority, language, initial frames
        .U32(1000).U32(uint32_t(std::lround(rate * 1000)))     // scale, rate: frames per second = rate / scale
        .U32(0).U32(frames).U32(m_largestFrame).U32(0xFFFFFFFFu).U32(0)
        .U16(0).U16(0).U16(uint16_t(m_width)).U16(uint16_t(m_height));
    RiffBlock(h + kStrfAt)
        .Tag("strf").U32(40)
        .U32(40).U32(m_width).U32(m_height).U16(1).U16(24).Tag("MJPG")
        .U32(m_width * m_height * 3).U32(0).U32(0).U32(0).U32(0);
    RiffBlock(h + kMoviAt).Tag("LIST").U32(uint32_t(m_end - kMoviAt - 8)).Tag("movi");
    const iovec part{h, kHeaderBytes};
    return WriteAllAt(m_fd, &part, 1, 0);
}

} // namespace oxadataprocess
