// The handle table of the exports: slots, unknown and destroyed handles, the
// producer path, pass requests, and exports racing Destroy.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "EventRecorder.h"
#include "OxaDevicesEnum.h"
#include "OxaInterface.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace devicesenum::test {
namespace {

using lotqr::test::ScriptedCameraNetwork;

class HandleTable : public ::testing::Test {
protected:
    void SetUp() override { ScriptedCameraNetwork::Instance().Reset(); }
    void TearDown() override
    {
        for (void* handle : m_handles)
            OXA_DEVICESENUM_Destroy(handle);
    }

    void* Create(unsigned int flags = OXA_TLAYER_VS)
    {
        void* handle = nullptr;
        EXPECT_EQ(0, OXA_DEVICESENUM_Create(&handle, OXA_INTERFACE_CAMERA, flags, false));
        if (handle)
            m_handles.push_back(handle);
        return handle;
    }
    void Forget(void* handle) { m_handles.erase(std::find(m_handles.begin(), m_handles.end(), handle)); }

    std::vector<void*> m_handles;
};

// Every export that takes a handle, called with `handle`.
std::vector<int> CallEveryExport(void* handle)
{
    OXA_STRUCT_DEVICE_INFO record{};
    const OXA_DEVICESENUM_FILTER filter{};
    return {OXA_DEVICESENUM_RegisterEventSink(handle, &EventRecorder::Sink, nullptr),
            OXA_DEVICESENUM_AddRemoteDevice(handle, &record),
            OXA_DEVICESENUM_RemoveRemoteDevice(handle, &record),
            OXA_DEVICESENUM_UpdateOnce(handle, 1),
            OXA_DEVICESENUM_SetSleepTime(handle, 100),
            OXA_DEVICESENUM_SetCtiPath(handle, "a.cti"),
            OXA_DEVICESENUM_SetFilter(handle, &filter),
            OXA_DEVICESENUM_SetGenTLInterfaceHandle(handle, 70001, &record),
            OXA_DEVICESENUM_Destroy(handle)};
}

TEST_F(HandleTable, FiftySlotsThenFullUntilOneIsFreed)
{
    for (int i = 0; i < OXA_DEVICESENUM_MAX_ENUMERATORS; ++i)
        ASSERT_NE(nullptr, Create()) << i;
    EXPECT_EQ(OXA_DEVICESENUM_MAX_ENUMERATORS, ScriptedCameraNetwork::Instance().LiveInterfaces());

    void* extra = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(OXA_E_DEVENUM_RESOURCE, OXA_DEVICESENUM_Create(&extra, OXA_INTERFACE_CAMERA, OXA_TLAYER_VS, false));
    EXPECT_EQ(nullptr, extra) << "the out handle is cleared first";

    void* freed = m_handles[17];
    ASSERT_EQ(0, OXA_DEVICESENUM_Destroy(freed));
    Forget(freed);
    EXPECT_EQ(OXA_DEVICESENUM_MAX_ENUMERATORS - 1, ScriptedCameraNetwork::Instance().LiveInterfaces());
    EXPECT_NE(nullptr, Create()) << "the freed slot is used again";
    EXPECT_EQ(OXA_E_DEVENUM_RESOURCE, OXA_DEVICESENUM_Create(&extra, OXA_INTERFACE_CAMERA, OXA_TLAYER_VS, false));
}

TEST_F(HandleTable, CreateFailuresLeaveNothingBehind)
{
    EXPECT_EQ(OXA_E_DEVENUM_HANDLE, OXA_DEVICESENUM_Create(nullptr, OXA_INTERFACE_CAMERA, OXA_TLAYER_VS, false));
    void* handle = nullptr;
    EXPECT_EQ(OXA_E_DEVENUM_RESOURCE, OXA_DEVICESENUM_Create(&handle, 9, OXA_TLAYER_VS, false))
        << "no plugin offers id 9";
    EXPECT_EQ(nullptr, handle);
    EXPECT_EQ(0, ScriptedCameraNetwork::Instance().LiveInterfaces());
    for (int i = 0; i < OXA_DEVICESENUM_MAX_ENUMERATORS; ++i)
        ASSERT_NE(nullptr, Create()) << "failed creates took no slot: " << i;
}

TEST_F(HandleTable, NullAndDestroyedHandlesAreRefusedByEveryExport)
{
    for (const int code : CallEveryExport(nullptr))
        EXPECT_EQ(OXA_E_DEVENUM_HANDLE, code);
    void* handle = Create();
    ASSERT_EQ(0, OXA_DEVICESENUM_Destroy(handle));
    Forget(handle);
    for (const int code : CallEveryExport(handle))
        EXPECT_EQ(OXA_E_DEVENUM_HANDLE, code);
    int stranger = 0;
    EXPECT_EQ(OXA_E_DEVENUM_HANDLE, OXA_DEVICESENUM_UpdateOnce(&stranger, 1));

    void* live = Create();
    EXPECT_EQ(OXA_E_DEVENUM_HANDLE, OXA_DEVICESENUM_AddRemoteDevice(live, nullptr));
    EXPECT_EQ(OXA_E_DEVENUM_HANDLE, OXA_DEVICESENUM_RemoveRemoteDevice(live, nullptr));
    EXPECT_EQ(0, OXA_DEVICESENUM_SetFilter(live, nullptr));
    EXPECT_EQ(0, OXA_DEVICESENUM_SetCtiPath(live, nullptr));
}

TEST_F(HandleTable, VersionIsAnEmptyText)
{
    const char* version = OXA_DEVICESENUM_GetVersion();
    ASSERT_NE(nullptr, version);
    EXPECT_STREQ("", version);
}

TEST_F(HandleTable, SameProducerPathKeepsTheInterfaceHandles)
{
    auto& network = ScriptedCameraNetwork::Instance();
    OXA_STRUCT_GENTL_INTERFACE genTL{};
    std::snprintf(genTL.chInterfaceId, sizeof genTL.chInterfaceId, "IF-A");
    network.SetGenTLInterfaces(0, {genTL});
    static int token = 0;
    network.SetGenTLDevices(&token, 0, {});

    void* handle = Create(OXA_TLAYER_GENTL);
    EventRecorder events;
    OXA_DEVICESENUM_RegisterEventSink(handle, &EventRecorder::Sink, &events);
    OXA_DEVICESENUM_SetCtiPath(handle, "producer.cti");
    OXA_DEVICESENUM_UpdateOnce(handle, 1);
    ASSERT_TRUE(events.WaitForPasses(1));
    int interfaceId = 0;
    for (const RecordedEvent& e : events.Take()) {
        if (e.code == OXA_DEVICESENUM_NEW_NETWORK)
            interfaceId = e.network->Record.stGenTLInterface.nInterfaceIndex;
    }
    ASSERT_GT(interfaceId, OXA_DEVICESENUM_GENTL_INTERFACE_ID_BASE);
    OXA_DEVICESENUM_SetGenTLInterfaceHandle(handle, interfaceId, &token);
    network.ClearCalls();

    OXA_DEVICESENUM_SetCtiPath(handle, "producer.cti");
    OXA_DEVICESENUM_UpdateOnce(handle, 1);
    ASSERT_TRUE(events.WaitForPasses(2));
    EXPECT_EQ(0, network.CountCalls("ReleaseGenTLProducer"));
    EXPECT_EQ(1, network.CountCalls("EnumDevicesByGenTLEx")) << "the handle survived";

    OXA_DEVICESENUM_SetCtiPath(handle, "other.cti");
    OXA_DEVICESENUM_UpdateOnce(handle, 1);
    ASSERT_TRUE(events.WaitForPasses(3));
    EXPECT_EQ(1, network.CountCalls("ReleaseGenTLProducer producer.cti"));
    EXPECT_EQ(1, network.CountCalls("EnumGenTLInterface other.cti"));
    EXPECT_EQ(1, network.CountCalls("EnumDevicesByGenTLEx")) << "a new path clears the handles";
}

TEST_F(HandleTable, EachRequestIsOnePassInTurn)
{
    ScriptedCameraNetwork::Instance().SetEnumDelay(std::chrono::milliseconds(20));
    void* handle = Create();
    EventRecorder events;
    OXA_DEVICESENUM_RegisterEventSink(handle, &EventRecorder::Sink, &events);
    for (int i = 0; i < 3; ++i)
        OXA_DEVICESENUM_UpdateOnce(handle, 1);
    ASSERT_TRUE(events.WaitForPasses(3));
    std::vector<int> codes; // pass starts and ends; adapters are the host's
    for (const RecordedEvent& e : events.Take()) {
        if (e.code == OXA_DEVICESENUM_ENUM_START || e.code == OXA_DEVICESENUM_ENUM_END)
            codes.push_back(e.code);
    }
    const std::vector<int> expected = {6, 7, 6, 7, 6, 7};
    EXPECT_EQ(expected, codes);
    EXPECT_EQ(3, ScriptedCameraNetwork::Instance().CountCalls("EnumDevices"));
}

// Exports on a handle from several threads while another thread destroys it:
// each call either works or finds the handle gone; none touches freed memory.
TEST_F(HandleTable, ExportsRacingDestroyNeverCrash)
{
    ScriptedCameraNetwork::Instance().SetEnumDelay(std::chrono::milliseconds(1));
    for (int round = 0; round < 20; ++round) {
        void* handle = Create();
        ASSERT_NE(nullptr, handle);
        Forget(handle);
        EventRecorder events;
        OXA_DEVICESENUM_RegisterEventSink(handle, &EventRecorder::Sink, &events);
        std::atomic<bool> go{false};
        std::atomic<int> unexpected{0};
        std::vector<std::thread> callers;
        for (int t = 0; t < 4; ++t) {
            callers.emplace_back([&, t] {
                while (!go) {
                }
                for (int i = 0; i < 200; ++i) {
                    OXA_DEVICESENUM_FILTER filter{};
                    int code = 0;
                    switch ((i + t) % 4) {
                    case 0: code = OXA_DEVICESENUM_UpdateOnce(handle, 1); break;
                    case 1: code = OXA_DEVICESENUM_SetFilter(handle, &filter); break;
                    case 2: code = OXA_DEVICESENUM_SetCtiPath(handle, i % 2 ? "a.cti" : "b.cti"); break;
                    default: code = OXA_DEVICESENUM_RegisterEventSink(handle, &EventRecorder::Sink, &events); break;
                    }
                    if (code != 0 && code != OXA_E_DEVENUM_HANDLE)
                        ++unexpected;
                }
            });
        }
        go = true;
        std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        EXPECT_EQ(0, OXA_DEVICESENUM_Destroy(handle));
        for (std::thread& caller : callers)
            caller.join();
        EXPECT_EQ(0, unexpected.load());
        EXPECT_EQ(OXA_E_DEVENUM_HANDLE, OXA_DEVICESENUM_Destroy(handle));
    }
    EXPECT_EQ(0, ScriptedCameraNetwork::Instance().LiveInterfaces());
}

// Creates and destroys churn while other threads call with handles that
// come and go (a later Create may reuse an address).
TEST_F(HandleTable, StaleHandlesDuringChurnAreRefusedOrServed)
{
    std::atomic<void*> latest{nullptr};
    std::atomic<bool> done{false};
    std::atomic<int> unexpected{0};
    std::thread caller([&] {
        while (!done) {
            const int code = OXA_DEVICESENUM_SetSleepTime(latest.load(), 5);
            if (code != 0 && code != OXA_E_DEVENUM_HANDLE)
                ++unexpected;
        }
    });
    for (int i = 0; i < 100; ++i) {
        void* handle = nullptr;
        ASSERT_EQ(0, OXA_DEVICESENUM_Create(&handle, OXA_INTERFACE_CAMERA, OXA_TLAYER_VS, false));
        latest = handle;
        OXA_DEVICESENUM_UpdateOnce(handle, 1);
        ASSERT_EQ(0, OXA_DEVICESENUM_Destroy(handle));
    }
    done = true;
    caller.join();
    EXPECT_EQ(0, unexpected.load());
}

} // namespace
} // namespace devicesenum::test
