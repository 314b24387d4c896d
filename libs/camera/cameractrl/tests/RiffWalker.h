#pragma once
// Reads an AVI back chunk by chunk, as a player would, without our writer's
// code: the main header, the stream header, the frames of the movi list and
// the index. Every size is checked against the file.
#include <cstdint>
#include <string>
#include <vector>

namespace recordtest {

struct AviChunk {
    uint64_t offset;  // of the chunk's data in the file
    uint32_t length;
};

struct AviFile {
    std::string error;           // empty when the file walked cleanly
    uint32_t usPerFrame = 0, flags = 0, totalFrames = 0, width = 0, height = 0;
    uint32_t scale = 0, rate = 0, length = 0;
    std::string handler;
    uint32_t moviTypeAt = 0;     // where index offsets count from
    std::vector<AviChunk> frames;
    bool indexed = false;
    std::vector<AviChunk> index; // offsets as the index gives them
};

AviFile WalkAvi(const std::vector<uint8_t>& file);

} // namespace recordtest
