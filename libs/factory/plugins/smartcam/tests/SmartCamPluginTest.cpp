// The built plugin, loaded by the factory from the application directory,
// against the simulated camera over the real SDK.
#include "CCamInterface.h"
#include "OxaInterfaceFactory.h"
#include "OxaLogger.h"
#include "camsim/SimulatedCamera.h"

#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr int kSdkNotSupported = static_cast<int>(0x90006101u);

uint32_t Address(const char* text)
{
    in_addr address{};
    inet_pton(AF_INET, text, &address);
    return ntohl(address.s_addr);
}

// Releases a factory object through its virtual destructor, as OxaReleaseInstance does.
struct Release {
    void operator()(CInterface* object) const { delete object; }
};
using CameraObject = std::unique_ptr<CInterface, Release>;

class SmartCamPluginTest : public ::testing::Test {
protected:
    CameraObject CreateCamera()
    {
        CInterface* object = nullptr;
        EXPECT_EQ(0, m_factory.CreateInstance(OXA_INTERFACE_CAMERA, &object));
        return CameraObject(object);
    }

    OxaInterfaceFactory m_factory{PLUGIN_FOLDER};
};

TEST_F(SmartCamPluginTest, RegistersTheCameraInterface)
{
    CameraObject object = CreateCamera();
    ASSERT_NE(nullptr, object);
    auto* camera = dynamic_cast<CCamInterface*>(object.get());
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ(nullptr, dynamic_cast<OxaLogger*>(object.get()));
    EXPECT_STREQ("CCamInterface", camera->GetInterfaceName());
    EXPECT_STREQ("1.0.0.4", camera->GetSDKVersion());
}

TEST_F(SmartCamPluginTest, LoggerObjectIsNoCamera)
{
    CInterface* object = nullptr;
    ASSERT_EQ(0, m_factory.CreateInstance(OXA_INTERFACE_LOGGER, &object));
    CameraObject logger(object);
    EXPECT_EQ(nullptr, dynamic_cast<CCamInterface*>(logger.get()));
    EXPECT_NE(nullptr, dynamic_cast<OxaLogger*>(logger.get()));
}

class SimulatedCameraTest : public SmartCamPluginTest {
protected:
    void SetUp() override
    {
        camsim::CameraOptions options;
        options.bindAddress = "127.0.0.2";
        options.serial = "SIM0002";
        m_sim = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        ASSERT_TRUE(m_sim->start(&error)) << error;
        m_object = CreateCamera();
        m_camera = dynamic_cast<CCamInterface*>(m_object.get());
        ASSERT_NE(nullptr, m_camera);
    }

    // The simulated camera as the plugin enumerates it.
    bool Find(OXA_STRUCT_CAMERA_INFO* found)
    {
        OXA_STRUCT_CAMERA_INFO_LIST list{};
        const int code = m_camera->EnumDevices(OXA_TLAYER_VS, &list, 0);
        if (code == kSdkNotSupported)
            return false;
        EXPECT_EQ(0, code);
        for (uint32_t i = 0; i < list.nDeviceNum; ++i) {
            if (std::string(list.pDeviceInfo[i]->chSerialNumber) == "SIM0002") {
                *found = *list.pDeviceInfo[i];
                return true;
            }
        }
        ADD_FAILURE() << "the simulated camera was not enumerated";
        return false;
    }

    std::unique_ptr<camsim::SimulatedCamera> m_sim;
    CameraObject m_object;
    CCamInterface* m_camera = nullptr;
};

TEST_F(SimulatedCameraTest, EnumeratesOpensAndDescribesTheDevice)
{
    OXA_STRUCT_CAMERA_INFO found;
    if (!Find(&found))
        GTEST_SKIP() << "the SDK does not enumerate yet";
    EXPECT_EQ(OXA_TLAYER_VS, found.nTLayerType);
    EXPECT_STREQ("LoSense SC-Sim", found.chModelName);
    EXPECT_EQ(Address("127.0.0.2"), found.SpecialInfo.stVsInfo.nCurrentIp);

    bool accessible = false;
    EXPECT_EQ(0, m_camera->IsDeviceAccessable(&found, OXA_ACCESS_EXCLUSIVE, &accessible));
    EXPECT_TRUE(accessible);
    ASSERT_EQ(0, m_camera->SetDeviceInfo(&found, 0));
    ASSERT_EQ(0, m_camera->OpenDevice(OXA_ACCESS_EXCLUSIVE));
    OXA_STRUCT_CAMERA_INFO described;
    ASSERT_EQ(0, m_camera->GetDeviceInfo(&described));
    EXPECT_STREQ("SIM0002", described.chSerialNumber);
    EXPECT_EQ(found.SpecialInfo.stVsInfo.nMacAddrLow, described.SpecialInfo.stVsInfo.nMacAddrLow);
    EXPECT_EQ(0, m_camera->CloseDevice(0));
}

TEST_F(SimulatedCameraTest, ForceIpReaddressesTheDeviceAndTheKeptRecord)
{
    OXA_STRUCT_CAMERA_INFO found;
    if (!Find(&found))
        GTEST_SKIP() << "the SDK does not enumerate yet";
    ASSERT_EQ(0, m_camera->SetDeviceInfo(&found, 0));
    const uint32_t moved = Address("127.0.0.7");
    ASSERT_EQ(0, m_camera->ForceIP(moved, 0xFF000000u, 0));
    EXPECT_EQ("127.0.0.7", m_sim->address());
    // The next handle is opened at the new address.
    OXA_STRUCT_CAMERA_INFO described;
    ASSERT_EQ(0, m_camera->GetDeviceInfo(&described));
    EXPECT_EQ(moved, described.SpecialInfo.stVsInfo.nCurrentIp);
    EXPECT_EQ(0, m_camera->CloseDevice(0));
}

} // namespace
