#pragma once
// Buffers into which the result road copies one frame for its reader. The
// reader owns the memory; the road fills it and reports the sizes it needed.
#include <cstdint>

struct FRAME_BUFFER {
    unsigned char* pData;
    uint32_t nCapacity;
    uint32_t nLength;
    uint32_t nWidth;
    uint32_t nHeight;
    uint32_t nFrameNum;
};

struct RESULT_BUFFER {
    unsigned char* pData;
    uint32_t nCapacity;
    uint32_t nLength;
};
