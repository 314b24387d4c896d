#pragma once
// The functions of the camera's records and upkeep: operation log, stored and
// test images, maintenance, and (as they come) regions and editing lists.
#include <memory>
#include <vector>

#include "device/DeviceFunction.h"

namespace camsim {

void appendMaintFunctions(std::vector<std::unique_ptr<DeviceFunction>>& functions, DeviceServices& services);

} // namespace camsim
