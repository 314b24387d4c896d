#pragma once
// The device files a new camera comes with.
#include <string>
#include <utility>
#include <vector>

namespace camsim {

// (device file name, content) pairs.
const std::vector<std::pair<std::string, std::string>>& defaultDeviceFiles();

} // namespace camsim
