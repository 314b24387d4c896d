#pragma once
// Stand-in for the maker's image processing library: JPEG frames decoded to
// Mono8 and camera pixel types converted to what a 2-D render engine shows
// (Mono8 or RGB8). Sizes are checked in 64 bits against both buffers.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OXA_E_DATAPROC_HANDLE ((int)0x90001000)          // unknown or null handle
#define OXA_E_DATAPROC_PARAMETER ((int)0x90001001)       // null record, buffer or zero size
#define OXA_E_DATAPROC_RESOURCE ((int)0x90001002)        // allocation failed
#define OXA_E_DATAPROC_NOT_SUPPORT ((int)0x90001003)     // pixel type pair not offered
#define OXA_E_DATAPROC_BUFFER_SMALL ((int)0x90001004)    // destination short: see nNeededSize
#define OXA_E_DATAPROC_DATA ((int)0x90001005)            // short source or undecodable data
#define OXA_E_DATAPROC_TOO_LARGE ((int)0x90001006)       // more pixels than a camera picture has

// The decoder: JPEG only.
#define OXA_DATAPROC_DECODE_JPEG 1u

typedef struct _OXA_DATAPROCESS_DECODE_PARAM_ {
    const void* pSrcData;
    uint32_t nSrcDataLen;
    uint32_t nDecodeType;        // OXA_DATAPROC_DECODE_JPEG
    uint32_t nWidth;             // as the camera reported it (0 for a JPEG frame); not trusted
    uint32_t nHeight;
    void* pDstBuf;
    uint32_t nDstBufSize;
    uint32_t nDstDataLen;        // out: bytes written
    uint32_t enDstPixelType;     // Mono8
    uint32_t nNeededSize;        // out, also on OXA_E_DATAPROC_BUFFER_SMALL: bytes the picture needs
    uint32_t nPictureWidth;      // out: the picture's size from its header
    uint32_t nPictureHeight;
    uint32_t nReserved[4];
} OXA_DATAPROCESS_DECODE_PARAM;

typedef struct _OXA_DATAPROCESS_CONVERT_PARAM_ {
    uint16_t nWidth;
    uint16_t nHeight;
    uint32_t enSrcPixelType;
    const void* pSrcData;
    uint32_t nSrcDataLen;
    uint32_t enDstPixelType;     // Mono8 for mono sources, RGB8 for colour ones
    void* pDstBuf;
    uint32_t nDstDataLen;        // out: bytes written
    uint32_t nDstBufSize;
    uint32_t nBayerInterpolation;  // one method here: each 2x2 cell's colours
    uint32_t nReserved[4];
} OXA_DATAPROCESS_CONVERT_PARAM;

int OXA_DATAPROCESS_Create(void** phHandle);
int OXA_DATAPROCESS_Destroy(void* hHandle);
int OXA_DATAPROCESS_DecodeData(void* hHandle, OXA_DATAPROCESS_DECODE_PARAM* pParam);
int OXA_DATAPROCESS_CovertPixelType(void* hHandle, OXA_DATAPROCESS_CONVERT_PARAM* pParam);

#ifdef __cplusplus
}
#endif
