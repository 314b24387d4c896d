// Enumeration of simulated cameras through the real factory, smart camera
// plugin and SDK, in a network namespace with only loopback: the adapter the
// cameras answer on, their states, a vanished camera and devices added by
// address.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CameraRecordFields.h"
#include "EventRecorder.h"
#include "OwnedCamera.h"
#include "OxaDevicesEnum.h"
#include "OxaInterface.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/ScriptedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace devicesenum::test {
namespace {

using lotqr::test::Ipv4;

constexpr const char* kPassword = "Enum-Pass-1";
constexpr int kFirstPassAttempts = 5;

class SimulatedCameras : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (m_handle)
            OXA_DEVICESENUM_Destroy(m_handle);
        for (auto& camera : m_cameras)
            camera->stop();
    }

    camsim::SimulatedCamera& Start(const char* address, const char* serial)
    {
        m_states.push_back(std::make_unique<lotqr::test::TempDir>());
        camsim::CameraOptions options;
        options.bindAddress = address;
        options.serial = serial;
        options.password = kPassword;
        options.stateFolder = m_states.back()->path().toStdString();
        m_cameras.push_back(std::make_unique<camsim::SimulatedCamera>(options));
        std::string error;
        EXPECT_TRUE(m_cameras.back()->start(&error)) << error;
        return *m_cameras.back();
    }

    void CreateEnumerator()
    {
        ASSERT_EQ(0, OXA_DEVICESENUM_Create(&m_handle, OXA_INTERFACE_CAMERA, OXA_TLAYER_VS, false));
        ASSERT_EQ(0, OXA_DEVICESENUM_RegisterEventSink(m_handle, &EventRecorder::Sink, &m_events));
    }

    // A search ends after 100 ms of silence, so on a loaded machine a camera
    // can answer too late for one pass (the next search finds it). The first
    // pass of a fresh enumerator is taken again until it lists `serials`.
    std::vector<RecordedEvent> FirstPassListing(std::initializer_list<const char*> serials)
    {
        for (int attempt = 1;; ++attempt) {
            CreateEnumerator();
            std::vector<RecordedEvent> events = Pass();
            const bool all = std::all_of(serials.begin(), serials.end(),
                                         [&](const char* serial) { return Device(events, serial) != nullptr; });
            if (all || attempt == kFirstPassAttempts)
                return events;
            OXA_DEVICESENUM_Destroy(m_handle);
            m_handle = nullptr;
            m_events.Take(); // a destroyed enumerator reports nothing more
        }
    }

    std::vector<RecordedEvent> Pass()
    {
        OXA_DEVICESENUM_UpdateOnce(m_handle, 1);
        EXPECT_TRUE(m_events.WaitForPasses(++m_passes, std::chrono::seconds(30)));
        return m_events.Take();
    }

    // "<code>" per event, with the serial of device events: "3 SIM0002".
    static std::vector<std::string> Codes(const std::vector<RecordedEvent>& events)
    {
        std::vector<std::string> codes;
        for (const RecordedEvent& e : events)
            codes.push_back(std::to_string(e.code)
                            + (e.device ? " " + BoundedText(e.device->stCameraInfo.chSerialNumber) : std::string())
                            + (e.code == OXA_DEVICESENUM_ENUM_END ? " " + std::to_string(e.argument) : std::string()));
        return codes;
    }

    static const OXA_STRUCT_DEVICE_INFO* Device(const std::vector<RecordedEvent>& events, const char* serial)
    {
        for (const RecordedEvent& e : events) {
            if (e.device && BoundedText(e.device->stCameraInfo.chSerialNumber) == serial)
                return &*e.device;
        }
        return nullptr;
    }
    // The record lives in `events`: a pass's temporary list would leave it dangling.
    static const OXA_STRUCT_DEVICE_INFO* Device(std::vector<RecordedEvent>&&, const char*) = delete;

    void* m_handle = nullptr;
    EventRecorder m_events;
    int m_passes = 0;
    std::vector<std::unique_ptr<lotqr::test::TempDir>> m_states;
    std::vector<std::unique_ptr<camsim::SimulatedCamera>> m_cameras;
};

TEST_F(SimulatedCameras, TwoCamerasOnLoopbackAreFreeAndAttachedToIt)
{
    Start("127.0.0.2", "SIM0002");
    Start("127.0.0.3", "SIM0003");
    const std::vector<RecordedEvent> events = FirstPassListing({"SIM0002", "SIM0003"});
    const std::vector<std::string> expected = {"6", "0", "3 SIM0002", "3 SIM0003", "7 0"};
    ASSERT_EQ(expected, Codes(events));

    const OXA_NETWORK& lo = events[1].network->Record.stNetwork;
    EXPECT_EQ(OXA_TLAYER_VS, events[1].network->nKind);
    EXPECT_STREQ("lo[127.0.0.1]", lo.chHumanReadableName);
    EXPECT_STREQ("Loopback", lo.chModel);
    EXPECT_EQ(OXA_DEVICESENUM_NETWORK_ID_BASE + 1, lo.NetId);

    for (const char* serial : {"SIM0002", "SIM0003"}) {
        const OXA_STRUCT_DEVICE_INFO* device = Device(events, serial);
        ASSERT_NE(nullptr, device);
        EXPECT_EQ(OXA_DEV_STATE_VS_FREE, device->nDeviceState) << serial;
        EXPECT_GT(device->nDeviceID, 10000);
        EXPECT_EQ(1, device->stDeviceNetwork.bFound) << serial;
        EXPECT_STREQ("lo[127.0.0.1]", device->stDeviceNetwork.chHumanReadableName);
        EXPECT_EQ(Ipv4("127.0.0.1"), device->stDeviceNetwork.nIp);
        EXPECT_EQ(0, device->bRemote);
    }
    EXPECT_EQ(Ipv4("127.0.0.2"), Device(events, "SIM0002")->stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp);
}

TEST_F(SimulatedCameras, CameraHeldByAnotherHostIsInUse)
{
    camsim::SimulatedCamera& camera = Start("127.0.0.2", "SIM0002");
    const std::vector<RecordedEvent> firstPass = FirstPassListing({"SIM0002"});
    const OXA_STRUCT_DEVICE_INFO* found = Device(firstPass, "SIM0002");
    ASSERT_NE(nullptr, found);
    ASSERT_EQ(OXA_DEV_STATE_VS_FREE, found->nDeviceState);

    // Another client logs in, answering from its own loopback address.
    OXA_STRUCT_CAMERA_INFO other = found->stCameraInfo;
    other.SpecialInfo.stVsInfo.nNetExport = Ipv4("127.0.0.5");
    OwnedCamera client = CreateCamera(OXA_INTERFACE_CAMERA);
    ASSERT_TRUE(client);
    ASSERT_EQ(0, client->SetDeviceInfo(&other, 0));
    ASSERT_EQ(0, client->OpenDevice(OXA_ACCESS_EXCLUSIVE));
    ASSERT_EQ(0, client->Login("admin", kPassword));
    ASSERT_TRUE(camera.status().privilegeHeld);

    const std::vector<RecordedEvent> events = Pass();
    const std::vector<std::string> expected = {"6", "1", "4 SIM0002", "7 0"};
    EXPECT_EQ(expected, Codes(events));
    ASSERT_NE(nullptr, Device(events, "SIM0002"));
    EXPECT_EQ(OXA_DEV_STATE_VS_INUSE, Device(events, "SIM0002")->nDeviceState);
    client->CloseDevice(0);
}

TEST_F(SimulatedCameras, StoppedCameraIsGoneNextPass)
{
    Start("127.0.0.2", "SIM0002");
    camsim::SimulatedCamera& leaving = Start("127.0.0.3", "SIM0003");
    const std::vector<RecordedEvent> firstPass = FirstPassListing({"SIM0002", "SIM0003"});
    const OXA_STRUCT_DEVICE_INFO* before = Device(firstPass, "SIM0003");
    ASSERT_NE(nullptr, before);
    const int id = before->nDeviceID;

    leaving.stop();
    const std::vector<RecordedEvent> events = Pass();
    const std::vector<std::string> expected = {"6", "1", "4 SIM0002", "5 SIM0003", "7 0"};
    EXPECT_EQ(expected, Codes(events));
    ASSERT_NE(nullptr, Device(events, "SIM0003"));
    EXPECT_EQ(id, Device(events, "SIM0003")->nDeviceID);
}

TEST_F(SimulatedCameras, AddingByAddress)
{
    Start("127.0.0.2", "SIM0002");
    const std::vector<RecordedEvent> firstPass = FirstPassListing({"SIM0002"});
    const OXA_STRUCT_DEVICE_INFO* listed = Device(firstPass, "SIM0002");
    ASSERT_NE(nullptr, listed);

    OXA_STRUCT_DEVICE_INFO byAddress{};
    byAddress.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    byAddress.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp = Ipv4("127.0.0.2");
    EXPECT_EQ(listed->nDeviceID, OXA_DEVICESENUM_AddRemoteDevice(m_handle, &byAddress));
    EXPECT_TRUE(m_events.Take().empty()) << "a listed camera is not reported again";

    OXA_STRUCT_DEVICE_INFO silent{};
    silent.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    silent.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp = Ipv4("127.0.0.9");
    EXPECT_EQ(-1, OXA_DEVICESENUM_AddRemoteDevice(m_handle, &silent));
    EXPECT_TRUE(m_events.Take().empty());
}

} // namespace
} // namespace devicesenum::test
