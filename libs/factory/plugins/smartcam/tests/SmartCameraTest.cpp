// The camera operations against the scripted SDK stand-in.
#include "CSmartCamera.h"
#include "FakeSdk.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kCallOrder = static_cast<int>(0x90006003u);
constexpr int kParameter = static_cast<int>(0x90006001u);

OXA_STRUCT_CAMERA_INFO VisionSensor(uint32_t ip)
{
    OXA_STRUCT_CAMERA_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.nTLayerType = OXA_TLAYER_VS;
    std::strcpy(info.chModelName, "SC-Sim with a model name longer than thirty-two");
    std::strcpy(info.chSerialNumber, "SIM00000000000001234"); // 20 characters
    info.SpecialInfo.stVsInfo.nCurrentIp = ip;
    std::strcpy(info.SpecialInfo.stVsInfo.chUserDefinedName, "line 3");
    return info;
}

class SmartCameraTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFake(); }
    void Open()
    {
        const OXA_STRUCT_CAMERA_INFO info = VisionSensor(0x7F000002);
        ASSERT_EQ(0, m_camera.SetDeviceInfo(&info, 0));
        ASSERT_EQ(0, m_camera.OpenDevice(OXA_ACCESS_EXCLUSIVE));
    }
    CSmartCamera m_camera;
};

TEST_F(SmartCameraTest, CallOrderBeforeOpen)
{
    EXPECT_EQ(kParameter, m_camera.OpenDevice(OXA_ACCESS_EXCLUSIVE)); // kept record is type 0
    EXPECT_EQ(kCallOrder, m_camera.Login("admin", "pw"));
    EXPECT_EQ(kCallOrder, m_camera.StartGrabbing());
    bool login = true;
    EXPECT_EQ(kCallOrder, m_camera.IsLogin(&login));
    int mode = 9;
    EXPECT_EQ(static_cast<int>(0x90006103u), m_camera.GetNodeAccessMode("Width", &mode, 0));
    EXPECT_EQ(nullptr, m_camera.GetErrDescription(0xA0000001u, 0));
    EXPECT_TRUE(Fake().calls.empty());
    EXPECT_EQ(0, m_camera.CloseDevice(0));
}

TEST_F(SmartCameraTest, OpenConvertsKeptRecordAndCloseLogsOut)
{
    Open();
    EXPECT_EQ(0, m_camera.OpenDevice(OXA_ACCESS_EXCLUSIVE)); // open already: nothing new
    EXPECT_EQ(1, Fake().handlesCreated);
    EXPECT_EQ(0x7F000002u, Fake().createdFor.nCurrentIp);
    // The first characters that fit the SDK's fields.
    EXPECT_EQ(0, std::memcmp(VisionSensor(0).chModelName, Fake().createdFor.chModelName, 32));
    EXPECT_EQ(0, std::memcmp("SIM0000000000000", Fake().createdFor.chSerialNumber, 16));
    EXPECT_STREQ("line 3", Fake().createdFor.chUserDefinedName);

    ASSERT_EQ(0, m_camera.Login("admin", "pw"));
    bool login = false;
    ASSERT_EQ(0, m_camera.IsLogin(&login));
    EXPECT_TRUE(login);
    EXPECT_EQ(0, m_camera.CloseDevice(0));
    EXPECT_FALSE(Fake().loggedIn);
    EXPECT_EQ(1, Fake().handlesDestroyed);
    EXPECT_EQ(0, m_camera.CloseDevice(0));
    EXPECT_EQ(1, Fake().handlesDestroyed);
    EXPECT_EQ(kCallOrder, m_camera.Logout());
}

TEST_F(SmartCameraTest, FailedOpenLeavesNoHandle)
{
    Fake().failWith["TQ_VS_CreateHandle"] = static_cast<int>(TQ_VS_E_SDK_RESOURCE);
    const OXA_STRUCT_CAMERA_INFO info = VisionSensor(1);
    m_camera.SetDeviceInfo(&info, 0);
    EXPECT_EQ(static_cast<int>(0x90006105u), m_camera.OpenDevice(OXA_ACCESS_EXCLUSIVE));
    EXPECT_EQ(kCallOrder, m_camera.Login("admin", "pw"));
}

TEST_F(SmartCameraTest, SdkCodesAreTranslatedAndDeviceCodesPass)
{
    Open();
    Fake().failWith["TQ_VS_Login"] = static_cast<int>(0xA000A001u);
    EXPECT_EQ(static_cast<int>(0x900061FFu), m_camera.Login("admin", "bad"));
    Fake().descriptions[0xA000A001u] = "wrong password";
    EXPECT_EQ(static_cast<int>(0xA000A001u), m_camera.Login("admin", "bad"));
    EXPECT_STREQ("wrong password", m_camera.GetErrDescription(0xA000A001u, 0));
    Fake().failWith["TQ_VS_StartRun"] = static_cast<int>(TQ_VS_E_NET_TIMEOUT);
    EXPECT_EQ(static_cast<int>(0x90006309u), m_camera.StartGrabbing());
}

TEST_F(SmartCameraTest, ForceIpMovesTheKeptRecordAndDropsTheHandle)
{
    Open();
    Fake().failWith["TQ_VS_ForceIp"] = static_cast<int>(TQ_VS_E_NET_ACCESS_DENIED);
    EXPECT_EQ(static_cast<int>(0x90006303u), m_camera.ForceIP(0x7F000009, 0xFF000000, 0));
    EXPECT_EQ(0, Fake().handlesDestroyed); // a failed one keeps the handle
    Fake().failWith.clear();
    ASSERT_EQ(0, m_camera.ForceIP(0x7F000009, 0xFF000000, 0x7F000001));
    EXPECT_EQ(1, Fake().handlesDestroyed);
    EXPECT_EQ(kCallOrder, m_camera.Login("admin", "pw"));
    ASSERT_EQ(0, m_camera.OpenDevice(OXA_ACCESS_EXCLUSIVE));
    EXPECT_EQ(0x7F000009u, Fake().createdFor.nCurrentIp);
    EXPECT_EQ(0x7F000001u, Fake().createdFor.nDefultGateWay);

    ASSERT_EQ(0, m_camera.ForceIPType(OXA_IP_CFG_DHCP));
    EXPECT_EQ(2, Fake().handlesDestroyed);
    // GetDeviceInfo opens a handle of its own and keeps it.
    OXA_STRUCT_CAMERA_INFO info;
    ASSERT_EQ(0, m_camera.GetDeviceInfo(&info));
    EXPECT_EQ(OXA_TLAYER_VS, info.nTLayerType);
    EXPECT_EQ(0x7F000009u, info.SpecialInfo.stVsInfo.nCurrentIp);
    EXPECT_EQ(3, Fake().handlesCreated);
}

TEST_F(SmartCameraTest, EnumerationReusesItsTable)
{
    TQ_VS_DEVICE_INFO device;
    std::memset(&device, 0, sizeof(device));
    std::memset(device.chSerialNumber, 'S', sizeof(device.chSerialNumber)); // no terminator
    device.nCurrentIp = 1;
    Fake().devices = {device, device};
    Fake().devices[1].nCurrentIp = 2;
    OXA_STRUCT_CAMERA_INFO_LIST first;
    ASSERT_EQ(0, m_camera.EnumDevices(OXA_TLAYER_VS, &first, 0));
    ASSERT_EQ(2u, first.nDeviceNum);
    EXPECT_STREQ("SSSSSSSSSSSSSSSS", first.pDeviceInfo[0]->chSerialNumber);
    EXPECT_EQ(2u, first.pDeviceInfo[1]->SpecialInfo.stVsInfo.nCurrentIp);

    Fake().devices.resize(1);
    Fake().devices[0].nCurrentIp = 5;
    OXA_STRUCT_CAMERA_INFO_LIST second;
    ASSERT_EQ(0, m_camera.EnumDevices(OXA_TLAYER_VS, &second, 0));
    EXPECT_EQ(1u, second.nDeviceNum);
    EXPECT_EQ(first.pDeviceInfo[0], second.pDeviceInfo[0]);
    EXPECT_EQ(5u, first.pDeviceInfo[0]->SpecialInfo.stVsInfo.nCurrentIp);
    EXPECT_EQ(kParameter, m_camera.EnumDevices(OXA_TLAYER_VS, nullptr, 0));

    bool accessible = false;
    EXPECT_EQ(0, m_camera.IsDeviceAccessable(first.pDeviceInfo[0], OXA_ACCESS_MONITOR, &accessible));
    EXPECT_TRUE(accessible);
    EXPECT_EQ(0, m_camera.IsDeviceAccessable(first.pDeviceInfo[0], 3, &accessible));
    EXPECT_FALSE(accessible); // any other mode asks as exclusive
}

TEST_F(SmartCameraTest, TypedNodeValues)
{
    Open();
    Fake().ints["Width"] = TQ_VS_INTVALUE{640, 1024, 16, 8, {}};
    OXA_STRUCT_INTVALUE integer;
    ASSERT_EQ(0, m_camera.GetIntegerNodeValue("Width", &integer, 0));
    EXPECT_EQ(640, integer.nCurValue);
    EXPECT_EQ(1024, integer.nMax);
    EXPECT_EQ(16, integer.nMin);
    EXPECT_EQ(8, integer.nInc);
    OXA_STRUCT_FLOATVALUE real;
    ASSERT_EQ(0, m_camera.GetFloatNodeValue("Gain", &real, 0));
    EXPECT_FLOAT_EQ(1.5f, real.fCurValue);

    TQ_VS_ENUMVALUE many;
    std::memset(&many, 0, sizeof(many));
    many.nCurValue = 3;
    many.nSupportedNum = 130;
    for (uint32_t i = 0; i < TQ_VS_MAX_ENUM_ENTRIES; ++i)
        many.nSupportValue[i] = i * 2;
    Fake().enums["Mode"] = many;
    OXA_STRUCT_ENUMVALUE enumeration;
    ASSERT_EQ(0, m_camera.GetEnumNodeValue("Mode", &enumeration, 0));
    EXPECT_EQ(3u, enumeration.nCurValue);
    EXPECT_EQ(128u, enumeration.nSupportedNum);
    EXPECT_EQ(254u, enumeration.nSupportValue[127]);

    Fake().strings["DeviceUserID"] = "camera on line 3";
    char text[8];
    int maxLength = 0;
    ASSERT_EQ(0, m_camera.GetStringNodeValue("DeviceUserID", text, sizeof(text), &maxLength, 0));
    EXPECT_STREQ("camera ", text);
    EXPECT_EQ(64, maxLength);
    ASSERT_EQ(0, m_camera.GetStringNodeValue("DeviceUserID", text, sizeof(text), nullptr, 0));

    Fake().accessModes["Width"] = 4;
    Fake().accessModes["Odd"] = 9;
    int mode = -1;
    EXPECT_EQ(0, m_camera.GetNodeAccessMode("Width", &mode, 0));
    EXPECT_EQ(4, mode);
    EXPECT_EQ(0, m_camera.GetNodeAccessMode("Odd", &mode, 0));
    EXPECT_EQ(0, mode);

    EXPECT_EQ(kParameter, m_camera.SetIntegerNodeValue(nullptr, 1));
    EXPECT_EQ(kParameter, m_camera.GetBoolNodeValue("On", nullptr, 0));
    EXPECT_EQ(0, m_camera.SetCommandNodeValue("TriggerSoftware"));
    Fake().failWith["TQ_VS_SetIntValue"] = static_cast<int>(TQ_VS_E_GC_RANGE);
    EXPECT_EQ(static_cast<int>(0x90006202u), m_camera.SetIntegerNodeValue("Width", 1 << 20));
    EXPECT_EQ(1, Fake().Count("TQ_VS_SetCommandValue"));
}

TEST_F(SmartCameraTest, FileAccessCopiesSizes)
{
    Open();
    Fake().fileSize = 1000;
    OXA_STRUCT_FILE_ACCESS access;
    std::memset(&access, 0, sizeof(access));
    access.pFileName = "scheme.json";
    // A read without a buffer fails yet reports the file size.
    EXPECT_EQ(static_cast<int>(0x90006104u), m_camera.FileAccessRead(&access));
    EXPECT_EQ(1000u, access.nFileSize);
    unsigned char buffer[300];
    access.pBuffer = buffer;
    access.nBufferSize = sizeof(buffer);
    access.nOffset = 900;
    ASSERT_EQ(0, m_camera.FileAccessRead(&access));
    EXPECT_EQ(100u, access.nTransferredLen);
    EXPECT_STREQ("scheme.json", Fake().lastFileAccess.pFileName);
    EXPECT_EQ(900u, Fake().lastFileAccess.nOffset);

    std::memset(&access, 0, sizeof(access));
    access.pFileName = "upload.bin";
    access.pBuffer = buffer;
    access.nBufferSize = 200;
    access.nOffset = 100;
    Fake().failWith["TQ_VS_FileAccessWrite"] = static_cast<int>(TQ_VS_E_NET_ERROR);
    EXPECT_EQ(static_cast<int>(0x90006306u), m_camera.FileAccessWrite(&access));
    EXPECT_EQ(0u, access.nTransferredLen); // only copied back on success
    Fake().failWith.clear();
    ASSERT_EQ(0, m_camera.FileAccessWrite(&access));
    EXPECT_EQ(200u, access.nTransferredLen);
    EXPECT_EQ(300u, access.nFileSize);

    Fake().progress.nCompleted = 10;
    Fake().progress.nTotal = 50;
    int64_t total = -1;
    int64_t done = -1;
    ASSERT_EQ(0, m_camera.FileAccessProgress(&total, &done));
    EXPECT_EQ(50, total);
    EXPECT_EQ(10, done);
    EXPECT_EQ(kParameter, m_camera.FileAccessProgress(&total, nullptr));
}

struct ReceivedEvent {
    int calls = 0;
    OXA_STRUCT_EVENT_INFO info{};
};

void OnEvent(OXA_STRUCT_EVENT_INFO* info, void* user)
{
    auto* received = static_cast<ReceivedEvent*>(user);
    ++received->calls;
    received->info = *info;
}

TEST_F(SmartCameraTest, EventsReachTheLatestCallback)
{
    ReceivedEvent first;
    ReceivedEvent latest;
    EXPECT_EQ(kCallOrder, m_camera.RegisterAllEventCallBack(&OnEvent, &first));
    Open();
    ASSERT_EQ(0, m_camera.RegisterAllEventCallBack(&OnEvent, &first));
    ASSERT_EQ(0, m_camera.RegisterEventCallBack("SchemeChanged", &OnEvent, &latest));
    EXPECT_EQ("SchemeChanged", Fake().eventName);

    TQ_VS_EVENT_INFO event;
    std::memset(&event, 0, sizeof(event));
    std::memset(event.chEventName, 'E', sizeof(event.chEventName)); // no terminator
    event.nEventID = 0x9001;
    event.nBlockIdLow = 77;
    event.nTimestampHigh = 5;
    event.pEventData = &event;
    event.nEventDataSize = 12;
    Fake().eventCallback(&event, Fake().eventUser);
    Fake().eventCallback(nullptr, Fake().eventUser);
    EXPECT_EQ(0, first.calls);
    ASSERT_EQ(1, latest.calls);
    EXPECT_EQ(127u, strnlen(latest.info.chEventName, sizeof(latest.info.chEventName)));
    EXPECT_EQ(0x9001, latest.info.nEventID);
    EXPECT_EQ(77u, latest.info.nBlockIdLow);
    EXPECT_EQ(5u, latest.info.nTimestampHigh);
    EXPECT_EQ(&event, latest.info.pEventData);
    EXPECT_EQ(12u, latest.info.nEventDataSize);
}

TEST_F(SmartCameraTest, UnsupportedOperationsTouchNothing)
{
    Open();
    int size = 123;
    bool flag = true;
    unsigned int value = 456;
    OXA_STRUCT_CAMERA_INFO info = VisionSensor(1);
    const int notSupported = static_cast<int>(0x90006004u);
    EXPECT_EQ(notSupported, m_camera.QueryDeviceFlag(&info, &flag));
    EXPECT_EQ(notSupported, m_camera.GetOptimalPacketSize(&size));
    EXPECT_EQ(notSupported, m_camera.IsDriverWorking(&flag));
    EXPECT_EQ(notSupported, m_camera.GetGigeGvcpTimeout(&value));
    EXPECT_EQ(notSupported, m_camera.GetSupportBaudrate(&value));
    EXPECT_EQ(notSupported, m_camera.Reserved4());
    EXPECT_EQ(notSupported, m_camera.LoadFeatures("x"));
    OXA_STRUCT_GENTL_INTERFACE_LIST interfaces{};
    interfaces.nInterfaceNum = 7;
    OXA_STRUCT_CAMERA_INFO_LIST devices{};
    devices.nDeviceNum = 9;
    EXPECT_EQ(notSupported, m_camera.EnumGenTLInterface(&interfaces, "producer.cti"));
    EXPECT_EQ(notSupported, m_camera.EnumDevicesByGenTLEx(&interfaces, &devices));
    EXPECT_EQ(notSupported, m_camera.ReleaseGenTLProducer("producer.cti"));
    EXPECT_EQ(7u, interfaces.nInterfaceNum);
    EXPECT_EQ(9u, devices.nDeviceNum);
    EXPECT_EQ(123, size);
    EXPECT_TRUE(flag);
    EXPECT_EQ(456u, value);
    EXPECT_STREQ("1.0.0.4", m_camera.GetSDKVersion());
    EXPECT_STREQ("CCamInterface", m_camera.GetInterfaceName());
}

} // namespace
