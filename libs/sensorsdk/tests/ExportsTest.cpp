// The library's dynamic symbol table is its contract with the camera plugin.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "TqVisionSensorControl.h"

namespace {

const std::set<std::string> kExpectedExports = {
    "TQ_VS_CreateHandle", "TQ_VS_DestroyHandle", "TQ_VS_EnumDevices", "TQ_VS_FileAccessRead",
    "TQ_VS_FileAccessWrite", "TQ_VS_ForceIp", "TQ_VS_GetBoolValue", "TQ_VS_GetDeviceInfo",
    "TQ_VS_GetDeviceRunningInfo", "TQ_VS_GetDeviceSaveImageList", "TQ_VS_GetEnumValue",
    "TQ_VS_GetErrDescription", "TQ_VS_GetFileAccessProgress", "TQ_VS_GetFloatValue",
    "TQ_VS_GetGenICamXML", "TQ_VS_GetImageNodeNum", "TQ_VS_GetIntValue", "TQ_VS_GetModuleList",
    "TQ_VS_GetNodeAccessMode", "TQ_VS_GetRegisterValue", "TQ_VS_GetResultData",
    "TQ_VS_GetResultFormat", "TQ_VS_GetSDKVersion", "TQ_VS_GetSolutionList",
    "TQ_VS_GetStringValue", "TQ_VS_GetTestImageList", "TQ_VS_GetUpgradeProgress",
    "TQ_VS_InvalidateNodes", "TQ_VS_IsDeviceAccessable", "TQ_VS_IsLogin", "TQ_VS_LocalUpgrade",
    "TQ_VS_Login", "TQ_VS_Logout", "TQ_VS_Pause", "TQ_VS_ReadMemory",
    "TQ_VS_RegisterAllEventCallBack", "TQ_VS_RegisterEventCallBack",
    "TQ_VS_RegisterExceptionCallBack", "TQ_VS_ReleaseResultData", "TQ_VS_ResetPassword",
    "TQ_VS_SetBoolValue", "TQ_VS_SetCommandValue", "TQ_VS_SetEnumValue",
    "TQ_VS_SetEnumValueByString", "TQ_VS_SetFloatValue", "TQ_VS_SetImageNodeNum",
    "TQ_VS_SetIntValue", "TQ_VS_SetIpConfig", "TQ_VS_SetRegisterValue", "TQ_VS_SetSDKLogPath",
    "TQ_VS_SetStringValue", "TQ_VS_StartRun", "TQ_VS_StopRun", "TQ_VS_WriteMemory",
};

// Linker-made markers that every shared object defines.
const std::set<std::string> kLinkerSymbols = {"_init", "_fini", "_edata", "_end", "__bss_start"};

} // namespace

TEST(SdkExports, DynamicSymbolsAreExactlyTheFlatInterface)
{
    const std::string cmd = std::string("nm -D --defined-only ") + SDK_LIBRARY_FILE + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        GTEST_SKIP() << "nm is not available";
    std::set<std::string> exported;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        char type = 0;
        char name[400] = {};
        if (sscanf(line, "%*s %c %399s", &type, name) == 2 && !kLinkerSymbols.count(name))
            exported.insert(name);
    }
    if (pclose(pipe) != 0 && exported.empty())
        GTEST_SKIP() << "nm failed or is not installed";

    EXPECT_EQ(exported.size(), 54u);
    EXPECT_EQ(exported, kExpectedExports);
}

TEST(SdkExports, VersionIsOneZeroZeroFour)
{
    EXPECT_EQ(TQ_VS_GetSDKVersion(), 0x01000004u);
}

TEST(SdkExports, RecordLayoutsMatchThePlugin)
{
#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
    EXPECT_EQ(sizeof(TQ_VS_RESULT_DATA), 328u);
#endif
    EXPECT_EQ(sizeof(TQ_VS_STRINGVALUE), 276u);
    EXPECT_EQ(offsetof(TQ_VS_DEVICE_INFO, chManufacturerName), 32u);
    EXPECT_EQ(offsetof(TQ_VS_DEVICE_INFO, nNetExport), 32u + 176u);
}
