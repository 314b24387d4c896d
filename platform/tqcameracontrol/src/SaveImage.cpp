// Encodes Mono8 and RGB8 frames as binary PGM and PPM: no compression and
// no padding, so an encoded frame always fits the w x h x 3 + 1024 bytes
// its caller provides, and Qt reads it without being told the format.
#include "TqCameraControl.h"

#include <cstdio>
#include <cstring>

extern "C" int TQ_CC_SaveImage(void* pRequest)
{
    auto* request = static_cast<TQ_CC_SAVE_IMAGE_PARAM*>(pRequest);
    if (request == nullptr || request->pSrcData == nullptr || request->pImageBuffer == nullptr
        || request->nWidth == 0 || request->nHeight == 0)
        return TQ_CC_E_PARAMETER;
    request->nImageLen = 0;
    if (request->enImageType != TQ_CC_IMAGE_TYPE_PNM)
        return TQ_CC_E_IMAGE_TYPE;

    uint64_t channels;
    const char* magic;
    if (request->enPixelType == TQ_CC_PIXEL_MONO8) {
        channels = 1;
        magic = "P5";
    } else if (request->enPixelType == TQ_CC_PIXEL_RGB8) {
        channels = 3;
        magic = "P6";
    } else {
        return TQ_CC_E_PIXEL_TYPE;
    }
    const uint64_t pixels = uint64_t(request->nWidth) * request->nHeight * channels;
    if (request->nSrcDataLen < pixels)
        return TQ_CC_E_SHORT_DATA;

    char header[32];
    const int headerLength =
        std::snprintf(header, sizeof(header), "%s\n%u %u\n255\n", magic, unsigned(request->nWidth),
                      unsigned(request->nHeight));
    if (headerLength <= 0 || uint64_t(headerLength) + pixels > request->nBufferSize)
        return TQ_CC_E_BUFFER_TOO_SMALL;
    std::memcpy(request->pImageBuffer, header, size_t(headerLength));
    std::memcpy(request->pImageBuffer + headerLength, request->pSrcData, size_t(pixels));
    request->nImageLen = uint32_t(uint64_t(headerLength) + pixels);
    return TQ_CC_OK;
}
