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
#include <vector>

namespace {

constexpr int kSdkNotSupported = static_cast<int>(0x90006101u);
constexpr int kCallOrder = static_cast<int>(0x90006003u);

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

TEST_F(SimulatedCameraTest, LoginCodesAreTranslatedAndDeviceCodesPassThrough)
{
    OXA_STRUCT_CAMERA_INFO found;
    if (!Find(&found))
        GTEST_SKIP() << "the SDK does not enumerate yet";
    ASSERT_EQ(0, m_camera->SetDeviceInfo(&found, 0));
    EXPECT_EQ(kCallOrder, m_camera->Login("admin", "camsim"));
    ASSERT_EQ(0, m_camera->OpenDevice(OXA_ACCESS_EXCLUSIVE));
    const int wrong = m_camera->Login("admin", "wrong");
    if (wrong == kSdkNotSupported)
        GTEST_SKIP() << "the SDK has no device session yet";
    EXPECT_EQ(static_cast<int>(0x90006701u), wrong); // the device's "wrong password", translated
    bool login = true;
    ASSERT_EQ(0, m_camera->IsLogin(&login));
    EXPECT_FALSE(login);
    ASSERT_EQ(0, m_camera->Login("admin", "camsim"));
    ASSERT_EQ(0, m_camera->IsLogin(&login));
    EXPECT_TRUE(login);

    // Logged in, the device's own error texts describe its statuses: they pass.
    ASSERT_EQ(0, m_camera->SetStringNodeValue("LoDeviceOldPassword", "not-it"));
    ASSERT_EQ(0, m_camera->SetStringNodeValue("LoDeviceNewPassword", "n3w-Pass"));
    ASSERT_EQ(0, m_camera->SetStringNodeValue("LoDeviceConfirmPassword", "n3w-Pass"));
    const int device = m_camera->SetCommandNodeValue("CommandConfirmPassword");
    EXPECT_EQ(static_cast<int>(0xA000A001u), device);
    EXPECT_NE(nullptr, m_camera->GetErrDescription(static_cast<unsigned int>(device), 0));
    EXPECT_EQ(0, m_camera->Logout());
    EXPECT_EQ(0, m_camera->CloseDevice(0));
}

class LoggedInCameraTest : public SimulatedCameraTest {
protected:
    void SetUp() override
    {
        SimulatedCameraTest::SetUp();
        if (HasFatalFailure())
            return;
        OXA_STRUCT_CAMERA_INFO found;
        if (!Find(&found))
            GTEST_SKIP() << "the SDK does not enumerate yet";
        ASSERT_EQ(0, m_camera->SetDeviceInfo(&found, 0));
        ASSERT_EQ(0, m_camera->OpenDevice(OXA_ACCESS_EXCLUSIVE));
        ASSERT_EQ(0, m_camera->SetImageNodeNum(2));
        const int login = m_camera->Login("admin", "camsim");
        if (login == kSdkNotSupported)
            GTEST_SKIP() << "the SDK has no device session yet";
        ASSERT_EQ(0, login);
    }
    void TearDown() override
    {
        if (m_camera != nullptr)
            m_camera->CloseDevice(0);
    }
};

TEST_F(LoggedInCameraTest, TypedNodeAccess)
{
    char text[64] = {};
    int maxLength = 0;
    ASSERT_EQ(0, m_camera->GetStringNodeValue("DeviceModelName", text, sizeof(text), &maxLength, 0));
    EXPECT_STREQ("LoSense SC-Sim", text);
    ASSERT_EQ(0, m_camera->SetStringNodeValue("DeviceUserID", "line-7"));
    ASSERT_EQ(0, m_camera->GetStringNodeValue("DeviceUserID", text, sizeof(text), nullptr, 0));
    EXPECT_STREQ("line-7", text);

    OXA_STRUCT_INTVALUE integer{};
    ASSERT_EQ(0, m_camera->SetIntegerNodeValue("TLParamsLocked", 1));
    ASSERT_EQ(0, m_camera->GetIntegerNodeValue("TLParamsLocked", &integer, 0));
    EXPECT_EQ(1, integer.nCurValue);
    EXPECT_EQ(0, integer.nMin);
    EXPECT_EQ(1, integer.nMax);

    OXA_STRUCT_FLOATVALUE real{};
    ASSERT_EQ(0, m_camera->SetFloatNodeValue("AcquisitionFrameRate", 5.0f));
    ASSERT_EQ(0, m_camera->GetFloatNodeValue("AcquisitionFrameRate", &real, 0));
    EXPECT_FLOAT_EQ(5.0f, real.fCurValue);

    OXA_STRUCT_ENUMVALUE enumeration{};
    ASSERT_EQ(0, m_camera->SetEnumNodeValue("EventNotification", 1));
    ASSERT_EQ(0, m_camera->GetEnumNodeValue("EventNotification", &enumeration, 0));
    EXPECT_EQ(1u, enumeration.nCurValue);
    ASSERT_EQ(2u, enumeration.nSupportedNum);
    EXPECT_EQ(0u, enumeration.nSupportValue[0]);
    EXPECT_EQ(1u, enumeration.nSupportValue[1]);

    bool flag = false;
    ASSERT_EQ(0, m_camera->SetBoolNodeValue("ChunkModeActive", true));
    ASSERT_EQ(0, m_camera->GetBoolNodeValue("ChunkModeActive", &flag, 0));
    EXPECT_TRUE(flag);

    int readOnly = 0;
    int readWrite = 0;
    ASSERT_EQ(0, m_camera->GetNodeAccessMode("DeviceModelName", &readOnly, 0));
    ASSERT_EQ(0, m_camera->GetNodeAccessMode("DeviceUserID", &readWrite, 0));
    EXPECT_GE(readOnly, 1);
    EXPECT_LE(readWrite, 6);
    EXPECT_NE(readOnly, readWrite);

    EXPECT_NE(0, m_camera->GetIntegerNodeValue("NoSuchNode", &integer, 0));
    EXPECT_EQ(0, m_camera->ClearGenIcamBuffers());
}

TEST_F(LoggedInCameraTest, DeviceDescription)
{
    unsigned int needed = 0;
    char small[16];
    EXPECT_EQ(static_cast<int>(0x90006109u), m_camera->GetGenICamXml(small, sizeof(small), &needed));
    ASSERT_GT(needed, sizeof(small));
    std::string xml(needed, '\0');
    unsigned int length = 0;
    ASSERT_EQ(0, m_camera->GetGenICamXml(&xml[0], needed, &length));
    EXPECT_EQ(0u, xml.rfind("<?xml", 0));
    EXPECT_NE(std::string::npos, xml.find("ChunkDataControl"));
}

TEST_F(LoggedInCameraTest, DeviceFilesRoundTrip)
{
    std::vector<unsigned char> written(100 * 1024 + 1);
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<unsigned char>(i * 31 + 7);
    OXA_STRUCT_FILE_ACCESS access;
    std::memset(&access, 0, sizeof(access));
    access.pFileName = "ScriptFile";
    access.pBuffer = written.data();
    access.nBufferSize = static_cast<uint32_t>(written.size());
    access.nFileSize = access.nBufferSize; // a whole file
    ASSERT_EQ(0, m_camera->FileAccessWrite(&access));
    EXPECT_EQ(written.size(), access.nTransferredLen);

    // A read without a buffer fails but tells the file's size.
    std::memset(&access, 0, sizeof(access));
    access.pFileName = "ScriptFile";
    EXPECT_EQ(static_cast<int>(0x90006109u), m_camera->FileAccessRead(&access));
    EXPECT_EQ(written.size(), access.nFileSize);

    std::vector<unsigned char> read(written.size());
    std::memset(&access, 0, sizeof(access));
    access.pFileName = "ScriptFile";
    access.pBuffer = read.data();
    access.nBufferSize = static_cast<uint32_t>(read.size());
    ASSERT_EQ(0, m_camera->FileAccessRead(&access));
    EXPECT_EQ(written.size(), access.nTransferredLen);
    EXPECT_EQ(written, read);
    int64_t total = -1;
    int64_t done = -1;
    EXPECT_EQ(0, m_camera->FileAccessProgress(&total, &done));
}

TEST_F(LoggedInCameraTest, RunControl)
{
    EXPECT_EQ(0, m_camera->StartGrabbing());
    EXPECT_EQ(0, m_camera->Pause(true));
    EXPECT_EQ(0, m_camera->Pause(false));
    EXPECT_EQ(0, m_camera->StopGrabbing());
}

} // namespace
