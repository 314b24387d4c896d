#include "device/DeviceFileCatalogue.h"

namespace camsim {

const std::vector<DeviceFileKind>& deviceFileKinds()
{
    static const std::vector<DeviceFileKind> kinds = {
        {"Json", 0, true, true},
        {"Solution", 1, true, true},
        {"TestImage", 4, true, true},
        {"SaveImage", 5, true, false},
        {"ProjectList", 6, false, false},
        {"ModuleList", 7, false, true},
        {"DeviceAbiList", 8, false, false},
        {"DisplayJson", 9, true, false},
        {"ModuleRoi", 10, true, true},
        {"BaseImage", 11, true, true},
        {"AlgoPrivate", 12, true, true},
        {"ModelRoi", 13, true, true},
        {"ImageList", 14, false, false},
        {"SubscribeSource", 15, false, true},
        {"Translate", 15, false, false},
        {"BaseThumbnail", 17, true, false},
        {"LogJson", 18, false, false},
        {"ImageMask", 19, true, true},
        {"HistJson", 20, true, false},
        {"DlModel", 21, true, true},
        {"EdgePointJson", 22, true, false},
        {"DevGlobalConfig", 23, true, true},
        {"ModelImage", 24, true, false},
        {kUpgradeFile, kUpgradeFileSelector, false, true},
        {"ModelMng", 26, true, true},
        {"DISwitchSrc", 26, false, false},
        {"LoAlgoCalibCoord", 29, true, true},
        {"LoAlgoCalibData", 30, true, true},
        {"SampleMng", 31, true, true},
        {"TrainImage", 32, true, true},
        {"ScriptFile", 33, true, true},
        {"AlgoRegExp", 34, true, true},
        {kErrorCodeFile, -1, false, false},
    };
    return kinds;
}

const DeviceFileKind* findDeviceFileKind(const std::string& name)
{
    for (const auto& k : deviceFileKinds())
        if (name == k.name)
            return &k;
    return nullptr;
}

int32_t fileSelectorIndex(const std::string& name)
{
    const auto& kinds = deviceFileKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (name == kinds[i].name)
            return int32_t(i);
    return -1;
}

} // namespace camsim
