#pragma once
// One simulated camera on 127.0.0.2 and an SDK handle for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "TestAddresses.h"
#include "TqVisionSensorControl.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace sdktest {

using ::kCameraIp;
using ::kHostIp;
inline constexpr const char* kPassword = "secret";

inline uint32_t Code(int ret) { return static_cast<uint32_t>(ret); }

class SimCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDKTEST_LOG keeps the SDK log of a run for a look afterwards.
        if (const char* folder = std::getenv("SDKTEST_LOG"))
            TQ_VS_SetSDKLogPath(folder);
        StartCamera(Options());
    }
    void TearDown() override
    {
        if (handle)
            TQ_VS_DestroyHandle(handle);
        camera.reset();
    }
    static camsim::CameraOptions Options()
    {
        camsim::CameraOptions options;
        options.bindAddress = "127.0.0.2";
        options.serial = "SIM0002";
        options.password = kPassword;
        return options;
    }
    void StartCamera(const camsim::CameraOptions& options)
    {
        camera = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        ASSERT_TRUE(camera->start(&error)) << error;
        const TQ_VS_DEVICE_INFO info = DeviceInfo();
        ASSERT_EQ(TQ_VS_CreateHandle(&handle, &info), 0);
    }
    // The camera's record as a client on this PC finds it.
    static TQ_VS_DEVICE_INFO DeviceInfo()
    {
        TQ_VS_DEVICE_INFO info {};
        info.nCurrentIp = kCameraIp;
        info.nNetExport = kHostIp;
        std::snprintf(info.chModelName, sizeof info.chModelName, "%s", "SC-Sim");
        std::snprintf(info.chSerialNumber, sizeof info.chSerialNumber, "%s", "SIM0002");
        return info;
    }
    void Login() { ASSERT_EQ(Code(TQ_VS_Login(handle, "admin", kPassword)), TQ_VS_OK); }
    // A new camera with a heartbeat timeout of `ms` and a logged-in handle for it.
    void RestartLoggedInWithHeartbeat(uint32_t ms)
    {
        auto options = Options();
        options.heartbeatTimeoutMs = ms;
        TQ_VS_DestroyHandle(handle);
        handle = nullptr;
        camera.reset();
        StartCamera(options);
        Login();
    }

    std::unique_ptr<camsim::SimulatedCamera> camera;
    void* handle = nullptr;
};

} // namespace sdktest
