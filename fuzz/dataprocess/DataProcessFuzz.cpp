// A frame for the image processing stand-in: a 5-byte head picks decoding
// or the source type, and the width and height (little-endian); the rest is
// the frame. Decoding takes the picture size from the JPEG itself; the
// destination is as large as the head says, so short ones are tried too.
// 0xFE records the frame as a JPEG frame reported as 0 x 0 (its size read
// from its header), 0xFD as a Mono8 frame of the head's size, into
// /dev/null.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "OxaDataProcess.h"

namespace {

const uint32_t kTypes[] = {0x01100003u, 0x01100005u, 0x010C0004u, 0x010C0006u, 0x01080008u, 0x0108000Bu,
                           0x0110000Du, 0x01100012u, 0x010C0027u, 0x010C002Cu, 0x0110002Fu, 0x0210001Fu,
                           0x02100032u, 0x02180015u, 0x12345678u};

struct FuzzProcessor {
    FuzzProcessor() { OXA_DATAPROCESS_Create(&handle); }
    ~FuzzProcessor() { OXA_DATAPROCESS_Destroy(handle); }
    void* handle = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    static FuzzProcessor processor;
    const uint16_t width = uint16_t(data[1] | data[2] << 8), height = uint16_t(data[3] | data[4] << 8);
    const uint8_t* frame = data + 5;
    const uint32_t length = uint32_t(size - 5);
    // At most 1 Mi pixels in three bytes each: the fuzzer stays fast.
    const uint64_t pixels = uint64_t(width) * height;
    std::vector<uint8_t> out(pixels <= (1u << 20) ? size_t(pixels) * 3 : 16);

    if (data[0] == 0xFE || data[0] == 0xFD) {
        OXA_DATAPROCESS_RECORD_PARAM record{};
        record.enPixelType = data[0] == 0xFE ? OXA_DATAPROC_JPEG_FRAME : 0x01080001u;
        record.nWidth = data[0] == 0xFE ? 0 : width;
        record.nHeight = data[0] == 0xFE ? 0 : height;
        record.nBitRate = 4000;
        record.enRecordFormat = OXA_DATAPROC_RECORD_AVI_MJPEG;
        record.pchFilePath = "/dev/null";
        if (pixels <= (1u << 20) && OXA_DATAPROCESS_RecordStart(processor.handle, &record) == 0)
            OXA_DATAPROCESS_RecordDataIn(processor.handle, frame, length);
        return 0;
    }
    if (data[0] == 0xFF) {
        OXA_DATAPROCESS_DECODE_PARAM decode{};
        decode.pSrcData = frame;
        decode.nSrcDataLen = length;
        decode.nDecodeType = OXA_DATAPROC_DECODE_JPEG;
        decode.enDstPixelType = 0x01080001u;
        // The size given serves as the window the picture is decoded to fit.
        decode.nFitWidth = width;
        decode.nFitHeight = height;
        decode.pDstBuf = out.data();
        decode.nDstBufSize = uint32_t(out.size());
        if (OXA_DATAPROCESS_DecodeData(processor.handle, &decode) == OXA_E_DATAPROC_BUFFER_SMALL &&
            decode.nNeededSize <= (1u << 22)) {
            out.resize(decode.nNeededSize);
            decode.pDstBuf = out.data();
            decode.nDstBufSize = uint32_t(out.size());
            OXA_DATAPROCESS_DecodeData(processor.handle, &decode);
        }
        return 0;
    }
    const uint32_t type = kTypes[data[0] % (sizeof(kTypes) / sizeof(kTypes[0]))];
    for (uint32_t to : {0x01080001u, 0x02180014u}) {
        OXA_DATAPROCESS_CONVERT_PARAM convert{};
        convert.nWidth = width;
        convert.nHeight = height;
        convert.enSrcPixelType = type;
        convert.pSrcData = frame;
        convert.nSrcDataLen = length;
        convert.enDstPixelType = to;
        convert.pDstBuf = out.data();
        convert.nDstBufSize = uint32_t(out.size());
        OXA_DATAPROCESS_CovertPixelType(processor.handle, &convert);
    }
    return 0;
}
