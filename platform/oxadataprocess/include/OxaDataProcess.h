#pragma once
// Stand-in for the maker's image processing library: JPEG frames decoded to
// Mono8, camera pixel types converted to what a 2-D render engine shows
// (Mono8 or RGB8), frames written as image files and recorded into videos.
// Sizes are checked in 64 bits against both buffers.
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
#define OXA_E_DATAPROC_FILE ((int)0x90001007)            // the image or video file could not be written
#define OXA_E_DATAPROC_CALLORDER ((int)0x90001008)       // no recording started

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
    uint32_t nPictureWidth;      // out: the decoded picture's size
    uint32_t nPictureHeight;
    // In: when both are set, the picture is decoded at the smallest of 1/2,
    // 1/4 and 1/8 of its size that still covers this size, else whole.
    uint32_t nFitWidth;
    uint32_t nFitHeight;
    uint32_t nReserved[2];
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

// Image files: the type numbers of the recorder's image-save settings.
#define OXA_DATAPROC_IMAGE_BMP 0u
#define OXA_DATAPROC_IMAGE_JPG 1u
#define OXA_DATAPROC_IMAGE_RAW 2u    // the frame's bytes as they are
#define OXA_DATAPROC_IMAGE_PNG 3u
#define OXA_DATAPROC_IMAGE_TIF 4u

typedef struct _OXA_DATAPROCESS_ENCODE_PARAM_ {
    uint32_t enPixelType;        // Mono8 and RGB8 as they are; other camera types converted first
    const void* pData;
    uint32_t nDataLen;
    uint16_t nWidth;
    uint16_t nHeight;
    uint32_t nImageType;         // OXA_DATAPROC_IMAGE_*
    uint32_t nQuality;           // PNG: 0 (fastest) to 3 (smallest); JPEG: 50 to 99; others unused
    char chFileName[256];        // NUL-terminated within its 256 bytes
    uint32_t nReserved;
} OXA_DATAPROCESS_ENCODE_PARAM;

// Recordings: an AVI of Motion JPEG, one per handle. Its headers are
// brought up to date after the first frame and then at least once a second
// with a frame, so a recording that is never closed still plays up to then;
// the next RecordStart or Destroy adds the index and closes it.
#define OXA_DATAPROC_RECORD_AVI_MJPEG 0u
#define OXA_DATAPROC_JPEG_FRAME 0x80180001u

typedef struct _OXA_DATAPROCESS_RECORD_PARAM_ {
    uint32_t enPixelType;        // OXA_DATAPROC_JPEG_FRAME: stored as they come; other types encoded
    uint16_t nWidth;             // 0 x 0 for JPEG frames: the size is read from the first frame
    uint16_t nHeight;
    float fFrameRate;            // 0 or less: measured from the frames' arrival
    uint32_t nBitRate;           // 128 to 8164: the JPEG quality (50 to 99) of encoded frames
    uint32_t enRecordFormat;     // OXA_DATAPROC_RECORD_AVI_MJPEG; others refused
    const char* pchFilePath;
} OXA_DATAPROCESS_RECORD_PARAM;

int OXA_DATAPROCESS_Create(void** phHandle);
int OXA_DATAPROCESS_Destroy(void* hHandle);
int OXA_DATAPROCESS_DecodeData(void* hHandle, OXA_DATAPROCESS_DECODE_PARAM* pParam);
int OXA_DATAPROCESS_CovertPixelType(void* hHandle, OXA_DATAPROCESS_CONVERT_PARAM* pParam);
int OXA_DATAPROCESS_Encode2File(void* hHandle, OXA_DATAPROCESS_ENCODE_PARAM* pParam);
int OXA_DATAPROCESS_RecordStart(void* hHandle, const OXA_DATAPROCESS_RECORD_PARAM* pParam);
int OXA_DATAPROCESS_RecordDataIn(void* hHandle, const void* pData, uint32_t nDataLen);

#ifdef __cplusplus
}
#endif
