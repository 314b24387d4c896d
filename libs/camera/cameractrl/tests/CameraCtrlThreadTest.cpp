// The camera control library's threads without Qt: handles destroyed while
// they grab, display and record, or while their display callback calls them,
// and the disconnect message racing Destroy;
// the scripted camera through the real factory, the render engine double.
// Run under AddressSanitizer (leaks) and ThreadSanitizer.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <turbojpeg.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "EndsWithin.h"
#include "OxaCameraCtrl.h"
#include "OxaInterface.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace {

using lotqr::test::ScriptedCameraNetwork;
using lotqr::test::ScriptedFrame;

std::vector<uint8_t> SmallJpeg()
{
    std::vector<uint8_t> grey(32 * 16);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint8_t(i * 5);
    tjhandle compressor = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(compressor, grey.data(), 32, 0, 16, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 80, 0);
    std::vector<uint8_t> bytes(out, out + size);
    tjFree(out);
    tjDestroy(compressor);
    return bytes;
}

class CameraCtrlThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/cameractrl-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
        net().Reset();
        lotqr::test::ScriptedDevice device;
        device.info = lotqr::test::VisionSensorInfo("SN01", "192.168.1.20", "192.168.1.5");
        info = device.info;
        net().AddDevice(device);
        const std::vector<uint8_t> jpeg = SmallJpeg();
        net().SetFrameSource([jpeg](ScriptedFrame& frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame.pixelType = 0x80180001u;
            frame.data = jpeg;
            return true;
        });
    }
    void TearDown() override
    {
        net().SetFrameSource(nullptr);
        EXPECT_EQ(0, net().LiveInterfaces());
        EXPECT_EQ(0, net().FramesLeftHeld()) << "frames held when their camera went";
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static ScriptedCameraNetwork& net() { return ScriptedCameraNetwork::Instance(); }
    static uint32_t Frames(void* h)
    {
        OXA_STRUCT_STATISTIC_INFO stats{};
        OXA_CAMERACTRL_GetStatisticInfo(h, &stats);
        return stats.nFramesReceived;
    }

    std::string folder;
    OXA_STRUCT_CAMERA_INFO info{};
};

TEST_F(CameraCtrlThreads, DestroyWhileGrabbingDisplayingAndRecording)
{
    int window = 0; // the engine double takes any window
    const std::string video = folder + "/run.avi";
    for (int round = 0; round < 100; ++round) {
        void* h = nullptr;
        ASSERT_EQ(0, OXA_CAMERACTRL_Create(&h, &info, OXA_INTERFACE_CAMERA));
        ASSERT_EQ(0, OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE));
        ASSERT_EQ(0, OXA_CAMERACTRL_StartGrabbing(h));
        if (round % 4 != 3) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (Frames(h) == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::yield();
            OXA_CAMERACTRL_AddSubPort(h, 0, &window, 0);
            OXA_CAMERACTRL_SetDisplayRate(h, 200.0f);
            ASSERT_EQ(0, OXA_CAMERACTRL_StartRecord(h, video.c_str(), 0, 50));
        }
        // Exports from another thread while the handle goes.
        std::thread caller([h] {
            OXA_STRUCT_FRAME_DATA ask{};
            for (int i = 0; i < 50; ++i) {
                const int code = OXA_CAMERACTRL_GetFrameData(h, &ask);
                if (code == OXA_E_CAMCTRL_HANDLE)
                    break;
                OXA_CAMERACTRL_Rotate(h, 0, 90.0f);
            }
        });
        ASSERT_EQ(0, OXA_CAMERACTRL_Destroy(h));
        caller.join();
        // Frames lent to the recorder went back before the camera went.
        ASSERT_EQ(0, net().FramesLeftHeld()) << "round " << round;
    }
}

// A display callback that keeps asking the library about its own camera
// until the handle is refused (at most ten seconds), as an owner polling the
// statistics while a frame is shown might.
struct SelfQueryingDisplay {
    std::atomic<void*> handle{nullptr};
    std::atomic<bool> calling{false};
    std::atomic<int> refused{0};
    std::atomic<int> unexpected{0};
    static void Display(const OXA_STRUCT_DISPLAY_INFO*, void* user)
    {
        auto* self = static_cast<SelfQueryingDisplay*>(user);
        self->calling = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            OXA_STRUCT_STATISTIC_INFO stats{};
            float rate = 0;
            const int codes[] = {OXA_CAMERACTRL_GetStatisticInfo(self->handle, &stats),
                                 OXA_CAMERACTRL_GetDisplayRate(self->handle, &rate)};
            for (int code : codes)
                if (code != 0 && code != OXA_E_CAMCTRL_HANDLE)
                    ++self->unexpected;
            if (codes[0] == OXA_E_CAMCTRL_HANDLE) {
                ++self->refused;
                return;
            }
        }
    }
};

// Another thread destroys the handle while the render thread is inside the
// callback, calling it: the calls on the dying handle are answered with the
// handle code, and Destroy, which joins that thread, returns.
TEST_F(CameraCtrlThreads, DestroyWhileTheDisplayCallbackCallsItsOwnHandle)
{
    int window = 0;
    for (int round = 0; round < 10; ++round) {
        SelfQueryingDisplay owner;
        void* h = nullptr;
        ASSERT_EQ(0, OXA_CAMERACTRL_Create(&h, &info, OXA_INTERFACE_CAMERA));
        owner.handle = h;
        ASSERT_EQ(0, OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE));
        ASSERT_EQ(0, OXA_CAMERACTRL_SetDisplayCB(h, &SelfQueryingDisplay::Display, &owner));
        OXA_CAMERACTRL_AddSubPort(h, 0, &window, 0);
        OXA_CAMERACTRL_SetDisplayRate(h, 200.0f);
        ASSERT_EQ(0, OXA_CAMERACTRL_StartGrabbing(h));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!owner.calling && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        ASSERT_TRUE(owner.calling);
        lotqr::test::EndsWithin(std::chrono::seconds(20), "OXA_CAMERACTRL_Destroy",
                                [&] { EXPECT_EQ(0, OXA_CAMERACTRL_Destroy(h)); });
        EXPECT_EQ(1, owner.refused);
        EXPECT_EQ(0, owner.unexpected);
    }
}

TEST_F(CameraCtrlThreads, TheDisconnectMessageRacesDestroy)
{
    for (int round = 0; round < 50; ++round) {
        void* h = nullptr;
        ASSERT_EQ(0, OXA_CAMERACTRL_Create(&h, &info, OXA_INTERFACE_CAMERA));
        ASSERT_EQ(0, OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE));
        ASSERT_EQ(0, OXA_CAMERACTRL_StartGrabbing(h));
        if (round % 2 == 0)
            OXA_CAMERACTRL_SetCameraDisconnectCB(h, [](void*, void*) {}, nullptr);
        net().SendException(OXA_CAM_EXCEPTION_DEV_DISCONNECT);
        ASSERT_EQ(0, OXA_CAMERACTRL_Destroy(h));
    }
}

} // namespace
