#pragma once
// One recording: an AVI (RIFF) of Motion JPEG frames, JPEG frames stored as
// they come and other frames encoded. The headers are written after the
// first frame and then at most a header interval apart, with a frame, so the
// file plays while it grows and after a crash, up to the frame of their last
// writing; Close() adds the index and writes them once more. The sizes of the
// container are 32-bit: a frame that would take the file past them is
// refused and the recording stays playable.
#include <chrono>
#include <cstdint>
#include <vector>

#include <turbojpeg.h>

#include "OxaDataProcess.h"
#include "PixelConverter.h"

namespace oxadataprocess {

class AviRecorder {
public:
    static constexpr uint64_t kRiffLimit = 0xFFFFFFFFull;
    // A crash loses at most the frames of this long from what plays.
    static constexpr std::chrono::microseconds kHeaderInterval = std::chrono::seconds(1);

    // maxRiffBytes: the largest RIFF size written (tests make it small).
    explicit AviRecorder(uint64_t maxRiffBytes = kRiffLimit,
                         std::chrono::microseconds headerInterval = kHeaderInterval)
        : m_maxRiffBytes(maxRiffBytes), m_headerIntervalUs(headerInterval.count())
    {
    }
    ~AviRecorder();
    AviRecorder(const AviRecorder&) = delete;
    AviRecorder& operator=(const AviRecorder&) = delete;

    // Creates the file (a recording still open is closed first).
    int Open(const OXA_DATAPROCESS_RECORD_PARAM& param);
    int Add(const void* data, uint32_t length);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    struct IndexEntry {
        uint32_t offset;  // from the "movi" list type
        uint32_t length;
    };
    // The frame's JPEG bytes: `data` itself or m_jpeg.
    int JpegOf(const uint8_t* data, uint32_t length, const uint8_t** jpeg, uint32_t* jpegLength);
    int TakeSizeFrom(const uint8_t* jpeg, uint32_t length);
    bool WriteHeaders();
    double FrameRate() const;

    const uint64_t m_maxRiffBytes;
    const int64_t m_headerIntervalUs;
    int64_t m_headersWrittenUs = 0; // when the headers last counted the frames
    int m_fd = -1;
    uint32_t m_pixelType = 0;
    uint32_t m_width = 0, m_height = 0;
    float m_givenRate = 0.f;
    int m_jpegQuality = 75;
    uint64_t m_end = 0;                 // where the next chunk goes
    uint32_t m_largestFrame = 0;
    std::vector<IndexEntry> m_index;
    bool m_indexed = false;
    int64_t m_firstArrivalUs = 0, m_lastArrivalUs = 0;

    tjhandle m_compressor = nullptr;
    tjhandle m_decompressor = nullptr;
    PixelConverter m_converter;
    std::vector<uint8_t> m_converted;
    unsigned char* m_jpeg = nullptr;    // turbojpeg's buffer, reused
    unsigned long m_jpegCapacity = 0;
};

} // namespace oxadataprocess
