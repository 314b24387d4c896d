// The camera control library against the simulated camera over the real
// chain (interface factory, smart camera plugin, SDK). The library itself
// never logs in: opened through the smart camera it connects and the camera
// refuses grabbing and nodes; opened through the test plugin that logs in
// after the open (LoginOnOpenCamera.h) it grabs at the camera's rate and
// records what it grabs.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "CCamInterface.h"
#include "LoginOnOpenCamera.h"
#include "OxaCameraCtrl.h"
#include "OxaInterface.h"
#include "RiffWalker.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

constexpr int kNotLoggedIn = int(0x90006103u);

// The record the smart camera plugin's enumeration gives for `serial`.
bool Enumerate(const std::string& serial, OXA_STRUCT_CAMERA_INFO* found)
{
    CInterface* object = nullptr;
    if (OxaCreateInstance(OXA_INTERFACE_CAMERA, &object) != 0)
        return false;
    auto* camera = dynamic_cast<CCamInterface*>(object);
    bool ok = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (camera != nullptr && !ok && std::chrono::steady_clock::now() < deadline) {
        OXA_STRUCT_CAMERA_INFO_LIST list{};
        const int code = camera->EnumDevices(OXA_TLAYER_VS, &list, 0);
        for (uint32_t i = 0; code == 0 && i < list.nDeviceNum && !ok; ++i) {
            if (list.pDeviceInfo[i] && serial == list.pDeviceInfo[i]->chSerialNumber) {
                *found = *list.pDeviceInfo[i];
                ok = true;
            }
        }
        if (!ok)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    OxaReleaseInstance(object);
    return ok;
}

uint32_t FramesGrabbed(void* h)
{
    OXA_STRUCT_STATISTIC_INFO stats{};
    OXA_CAMERACTRL_GetStatisticInfo(h, &stats);
    return stats.nFramesReceived;
}

// Frames in the recording as a player finds them (its headers are rewritten
// after every frame).
uint32_t FramesRecorded(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.empty() ? 0 : uint32_t(recordtest::WalkAvi(bytes).frames.size());
}

class CameraCtrlSimulatedCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        camsim::CameraOptions options;
        options.bindAddress = "127.0.0.2";
        options.bindAddressForced = true;
        options.serial = "SIM0002";
        options.userName = kLoginOnOpenUser;
        options.password = kLoginOnOpenPassword;
        options.frameRate = 10.0;
        options.stateFolder = m_folder.path().toStdString();
        m_camera = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        ASSERT_TRUE(m_camera->start(&error)) << error;
        ASSERT_TRUE(Enumerate("SIM0002", &m_record));
    }

    lotqr::test::TempDir m_folder;
    std::unique_ptr<camsim::SimulatedCamera> m_camera;
    OXA_STRUCT_CAMERA_INFO m_record{};
};

TEST_F(CameraCtrlSimulatedCamera, ConnectsButWithoutALoginTheCameraRefusesGrabbingAndNodes)
{
    void* h = nullptr;
    ASSERT_EQ(0, OXA_CAMERACTRL_Create(&h, &m_record, OXA_INTERFACE_CAMERA));
    ASSERT_EQ(0, OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE));
    EXPECT_EQ(kNotLoggedIn, OXA_CAMERACTRL_StartGrabbing(h));
    OXA_STRUCT_INTVALUE payload{};
    EXPECT_EQ(kNotLoggedIn, OXA_CAMERACTRL_GetIntegerNodeValue(h, "PayloadSize", &payload, true));
    char xml[64];
    unsigned int length = 0;
    EXPECT_EQ(kNotLoggedIn, OXA_CAMERACTRL_GetGenICamXml(h, xml, sizeof xml, &length));
    int state = -1;
    ASSERT_EQ(0, OXA_CAMERACTRL_GetCameraState(h, &state));
    EXPECT_EQ(OXA_CAMCTRL_STATE_CONNECTED, state);

    EXPECT_EQ(0, OXA_CAMERACTRL_DisConnect(h));
    EXPECT_EQ(0, OXA_CAMERACTRL_Destroy(h));
    // Opening without a login never took the control privilege; nothing is left holding it.
    EXPECT_FALSE(m_camera->status().privilegeHeld);
}

// The grab loop holds one frame while it waits for the next: with the SDK's
// single result buffer it got one frame in two seconds. Grabbing asks for
// more, so it keeps the camera's rate, and the recording holds every frame
// grabbed while it ran.
TEST_F(CameraCtrlSimulatedCamera, GrabsAtTheCamerasRateAndRecordsEveryFrameGrabbed)
{
    void* h = nullptr;
    ASSERT_EQ(0, OXA_CAMERACTRL_Create(&h, &m_record, kLoginOnOpenCameraInterface));
    ASSERT_EQ(0, OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE));
    ASSERT_TRUE(m_camera->status().privilegeHeld);
    // A caller's single buffer is raised too.
    ASSERT_EQ(0, OXA_CAMERACTRL_SetImageNodeNum(h, 1));
    ASSERT_EQ(0, OXA_CAMERACTRL_StartGrabbing(h));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FramesGrabbed(h) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(FramesGrabbed(h), 0u);

    // Started just after a frame, a tenth of a second before the next.
    const std::string video = m_folder.path().toStdString() + "/grabbed.avi";
    const uint32_t before = FramesGrabbed(h);
    ASSERT_EQ(0, OXA_CAMERACTRL_StartRecord(h, video.c_str(), 0, 80));
    const uint32_t started = FramesGrabbed(h);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(0, OXA_CAMERACTRL_StopGrabbing(h));
    const uint32_t grabbed = FramesGrabbed(h) - started;
    EXPECT_GE(grabbed, 14u) << "10 frames per second for two seconds";
    EXPECT_LE(grabbed, 22u);

    // The recorder writes on a thread of its own: its last frames land a moment later.
    const auto written = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FramesRecorded(video) < grabbed && std::chrono::steady_clock::now() < written)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(0, OXA_CAMERACTRL_StopRecord(h));
    const uint32_t recorded = FramesRecorded(video);
    EXPECT_GE(recorded, grabbed);
    // The loop counts a frame before it feeds the recorder, so the frame counted
    // just before the start may still reach the recording; beyond that, none twice.
    EXPECT_LE(recorded, grabbed + (started - before) + 1) << "frames grabbed while the recording started";

    EXPECT_EQ(0, OXA_CAMERACTRL_DisConnect(h));
    EXPECT_EQ(0, OXA_CAMERACTRL_Destroy(h));
    EXPECT_FALSE(m_camera->status().privilegeHeld) << "closing logged out";
}

} // namespace
