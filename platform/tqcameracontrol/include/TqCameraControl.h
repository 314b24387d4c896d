#pragma once
// Our stand-in for the camera SDK's image encoder: the one entry the render
// widget library binds at run time, and the request record both sides use.
// The library is found by absolute path in the application directory.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Pixel types the encoder takes (GenICam pixel format numbers).
#define TQ_CC_PIXEL_MONO8 0x01080001u
#define TQ_CC_PIXEL_RGB8 0x02180014u

// The one image type: a binary portable grey map (Mono8) or pixel map
// (RGB8), which every image reader recognises by its first bytes.
#define TQ_CC_IMAGE_TYPE_PNM 1u

// Results: 0 success, otherwise what was wrong with the request.
#define TQ_CC_OK 0
#define TQ_CC_E_PARAMETER 0x1001       // no request, no data, no output, zero size
#define TQ_CC_E_PIXEL_TYPE 0x1002      // neither Mono8 nor RGB8
#define TQ_CC_E_IMAGE_TYPE 0x1003
#define TQ_CC_E_SHORT_DATA 0x1004      // fewer source bytes than width x height pixels
#define TQ_CC_E_BUFFER_TOO_SMALL 0x1005

typedef struct TQ_CC_SAVE_IMAGE_PARAM {
    unsigned char* pSrcData;    // the frame's pixels, row by row
    uint32_t nSrcDataLen;       // bytes at pSrcData
    uint32_t enPixelType;
    uint16_t nWidth;
    uint16_t nHeight;
    unsigned char* pImageBuffer;  // where the encoded image goes
    uint32_t nImageLen;           // out: encoded bytes
    uint32_t nBufferSize;         // bytes at pImageBuffer
    uint32_t enImageType;
    uint32_t nReserved[8];        // zero
} TQ_CC_SAVE_IMAGE_PARAM;

// Encodes the request's frame; takes a TQ_CC_SAVE_IMAGE_PARAM*.
__attribute__((visibility("default"))) int TQ_CC_SaveImage(void* pRequest);

#ifdef __cplusplus
}
#endif
