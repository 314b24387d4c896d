#include "device/MaintFunctions.h"

#include "device/Maintenance.h"
#include "device/OperationLog.h"
#include "device/RegionFunction.h"
#include "device/StoredImages.h"
#include "device/TestImages.h"

namespace camsim {

void appendMaintFunctions(std::vector<std::unique_ptr<DeviceFunction>>& functions, DeviceServices& services)
{
    functions.push_back(std::make_unique<OperationLog>(services));
    functions.push_back(std::make_unique<StoredImages>(services));
    functions.push_back(std::make_unique<TestImages>(services));
    functions.push_back(std::make_unique<Maintenance>(services));
    functions.push_back(std::make_unique<RegionFunction>(services));
}

} // namespace camsim
