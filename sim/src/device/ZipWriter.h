#pragma once
#include <string>
#include <vector>

namespace camsim {

// A zip archive holding one deflated file, built in a scratch file beside
// `scratchPath` and returned as bytes. Empty on failure.
std::vector<uint8_t> zipSingleFile(const std::string& scratchPath, const std::string& entryName,
                                   const std::string& content);

} // namespace camsim
