#pragma once
// The wire form of one result frame: the stream header, the picture, then the
// chunk data: one mask chunk per module mask and the result chunk.
#include <cstdint>
#include <string>
#include <vector>

#include "device/SchemeEngine.h"
#include "protocol/Bytes.h"

namespace camsim {

wire::Bytes resultFrame(uint64_t blockId, uint64_t timestampNs, const std::vector<uint8_t>& jpeg,
                        const std::vector<ModuleMask>& masks, const std::string& resultJson);

// Room a frame needs besides its picture and masks (headers, result JSON).
inline constexpr uint32_t kFrameChunkReserve = 256 * 1024;

// The bytes of the payload resultFrame() makes besides the result JSON.
size_t payloadBesidesResult(const std::vector<uint8_t>& jpeg, const std::vector<ModuleMask>& masks);

} // namespace camsim
