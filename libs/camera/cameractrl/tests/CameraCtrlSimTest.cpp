// The camera control library against the simulated camera over the real
// chain (interface factory, smart camera plugin, SDK): it connects, and since
// it does not log in, the camera refuses grabbing and node access.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CCamInterface.h"
#include "OxaCameraCtrl.h"
#include "OxaInterface.h"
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

TEST(CameraCtrlSimulatedCamera, ConnectsButWithoutALoginTheCameraRefusesGrabbingAndNodes)
{
    lotqr::test::TempDir folder;
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.bindAddressForced = true;
    options.serial = "SIM0002";
    options.stateFolder = folder.path().toStdString();
    camsim::SimulatedCamera camera(options);
    std::string error;
    ASSERT_TRUE(camera.start(&error)) << error;
    OXA_STRUCT_CAMERA_INFO record{};
    ASSERT_TRUE(Enumerate("SIM0002", &record));

    void* h = nullptr;
    ASSERT_EQ(0, OXA_CAMERACTRL_Create(&h, &record, OXA_INTERFACE_CAMERA));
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
    EXPECT_FALSE(camera.status().privilegeHeld);
}

} // namespace
