#include "device/AnomalyFunction.h"
#include "device/ClockFunction.h"
#include "device/ColorTemplateFunction.h"
#include "device/DeviceFunction.h"
#include "device/ModuleFunction.h"
#include "device/DeviceInfoFunction.h"
#include "device/IoFunction.h"
#include "device/SchemeFunction.h"
#include "device/RunFunction.h"
#include "device/MaintFunctions.h"
#include "device/EditingFunction.h"
#include "device/FocusFunction.h"
#include "device/LightFunction.h"
#include "device/OcrModelFunction.h"
#include "device/SensorWindow.h"

namespace camsim {

std::vector<std::unique_ptr<DeviceFunction>> makeDeviceFunctions(DeviceServices& services)
{
    std::vector<std::unique_ptr<DeviceFunction>> functions;
    // One line per function, e.g.
    // functions.push_back(std::make_unique<ModuleFunction>(services));
    functions.push_back(std::make_unique<ModuleFunction>(services));
    functions.push_back(std::make_unique<DeviceInfoFunction>(services));
    functions.push_back(std::make_unique<SchemeFunction>(services));
    functions.push_back(std::make_unique<RunFunction>(services));
    appendMaintFunctions(functions, services);
    // Before the editing function: it makes an anomaly module's "AlgoPrivate".
    functions.push_back(std::make_unique<AnomalyFunction>(services));
    // Before the editing function too: it makes a colour module's "SampleMng".
    functions.push_back(std::make_unique<ColorTemplateFunction>(services));
    functions.push_back(std::make_unique<EditingFunction>(services));
    functions.push_back(std::make_unique<SensorWindow>(services));
    functions.push_back(std::make_unique<FocusFunction>(services));
    functions.push_back(std::make_unique<LightFunction>(services));
    functions.push_back(std::make_unique<OcrModelFunction>(services));
    functions.push_back(std::make_unique<ClockFunction>(services));
    functions.push_back(std::make_unique<IoFunction>(services));
    return functions;
}

} // namespace camsim
