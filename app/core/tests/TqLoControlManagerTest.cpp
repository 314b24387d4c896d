// Each case starts with a fresh registry: ctest runs every case in a
// process of its own, and the registry lives for the whole process (run
// whole, the binary runs the first case and skips the others).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "AppGlobals.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "TqLoControlPluginInterface.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Gate.h"
#include "lotqr/testsupport/TempDir.h"
#include "lotqr/testsupport/RegistryCase.h"

namespace {

using lotqr::test::FakeControl;
using lotqr::test::FakeControlFactory;
using lotqr::test::Gate;

OXA_STRUCT_DEVICE_INFO Record(int deviceId, const char* serial = "SN0001")
{
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = deviceId;
    info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    std::strncpy(info.stCameraInfo.chSerialNumber, serial, sizeof info.stCameraInfo.chSerialNumber - 1);
    return info;
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!lotqr::test::FirstRegistryCaseInProcess())
            GTEST_SKIP() << lotqr::test::kRegistryCaseSkipped;
        FakeControlFactory::Instance().Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        registry->LoadPlugin();
        ASSERT_NE(registry->GetPlugin(), nullptr);
    }

    TqLoControlManager* registry = TqLoControlManager::Instance();
    FakeControlFactory& factory = FakeControlFactory::Instance();
};

TEST_F(RegistryTest, CreatesOneObjectPerCamera)
{
    const OXA_STRUCT_DEVICE_INFO first = Record(10001, "AAA");
    const OXA_STRUCT_DEVICE_INFO again = Record(10001, "BBB");
    const OXA_STRUCT_DEVICE_INFO other = Record(10002, "CCC");

    TqLoControlInterface* control = registry->GetOrCreateControl(&first);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(registry->GetOrCreateControl(&again), control);
    EXPECT_EQ(control->GetSerialNumber(), "AAA"); // the second record is ignored
    TqLoControlInterface* second = registry->GetOrCreateControl(&other);
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(registry->FindControl(10001), control);
    EXPECT_EQ(registry->FindControl(10002), second);
    EXPECT_EQ(registry->FindControl(10003), nullptr);
    EXPECT_EQ(registry->GetControlIDs(), QList<int>({10001, 10002}));
    EXPECT_EQ(factory.CreatedCount(), 2);
    EXPECT_EQ(registry->GetOrCreateControl(nullptr), nullptr);
}

TEST_F(RegistryTest, NegativeIdMeansCurrentCameraOutsideMultiCameraMode)
{
    const OXA_STRUCT_DEVICE_INFO info = Record(10007);
    TqLoControlInterface* control = registry->GetOrCreateControl(&info);

    EXPECT_EQ(registry->FindControl(-1), nullptr); // no current camera yet
    SetCurrentCameraId(10007);
    EXPECT_EQ(registry->FindControl(-1), control);
    SetMultiCameraMode(1);
    EXPECT_EQ(registry->FindControl(-1), nullptr);
    SetMultiCameraMode(0);
    SetCurrentCameraId(-1);
}

TEST_F(RegistryTest, CurrentModuleGoesToTheCurrentCamera)
{
    const OXA_STRUCT_DEVICE_INFO info = Record(10008);
    registry->GetOrCreateControl(&info);
    SetCurrentCameraId(10008);
    FakeControl* fake = factory.Live().value(0);
    ASSERT_NE(fake, nullptr);

    SetCurrentModuleId(3);
    SetCurrentModuleId(3);  // unchanged: no device call
    SetCurrentModuleId(-1); // announced only
    EXPECT_EQ(fake->CallCount("SetCurrentModule"), 1);
    EXPECT_TRUE(fake->CallLog().contains("SetCurrentModule(3)"));
    SetCurrentCameraId(-1);
}

TEST_F(RegistryTest, ReleaseRemovesOnlyTheListedObject)
{
    const OXA_STRUCT_DEVICE_INFO info = Record(10001);
    TqLoControlInterface* stale = registry->GetOrCreateControl(&info);
    registry->ReleaseControlByID(4242); // not listed: nothing happens
    EXPECT_EQ(registry->GetControlIDs(), QList<int>({10001}));

    registry->ReleaseControl(stale);
    EXPECT_TRUE(registry->GetControlIDs().isEmpty());
    EXPECT_EQ(registry->FindControl(10001), nullptr);
    EXPECT_EQ(factory.ReleasedCount(), 1);

    // The old pointer stays safe to call, fails, and releases nothing new.
    TqLoControlInterface* fresh = registry->GetOrCreateControl(&info);
    EXPECT_FALSE(stale->Login("admin", "pw"));
    EXPECT_EQ(stale->GetDeviceID(), 10001);
    registry->ReleaseControl(stale);
    EXPECT_EQ(registry->FindControl(10001), fresh);
    EXPECT_EQ(factory.ReleasedCount(), 1);
}

TEST_F(RegistryTest, PluginThatMakesNoObjectGivesNull)
{
    factory.SetCreateFails(true);
    const OXA_STRUCT_DEVICE_INFO info = Record(10001);
    EXPECT_EQ(registry->GetOrCreateControl(&info), nullptr);
    EXPECT_TRUE(registry->GetControlIDs().isEmpty());
}

TEST(RegistryPlugin, WrongInterfaceIdIsNotLoaded)
{
    if (!lotqr::test::FirstRegistryCaseInProcess())
        GTEST_SKIP() << lotqr::test::kRegistryCaseSkipped;
    lotqr::SetApplicationDirectory(lotqr::test::WrongIdControlAppDir());
    TqLoControlManager* registry = TqLoControlManager::Instance();
    EXPECT_EQ(registry->GetPlugin(), nullptr);
    const OXA_STRUCT_DEVICE_INFO info = Record(10001);
    EXPECT_EQ(registry->GetOrCreateControl(&info), nullptr);
}

TEST(RegistryPlugin, MissingFileIsRetriedOnTheNextCall)
{
    if (!lotqr::test::FirstRegistryCaseInProcess())
        GTEST_SKIP() << lotqr::test::kRegistryCaseSkipped;
    lotqr::test::TempDir app;
    lotqr::SetApplicationDirectory(app.path());
    TqLoControlManager* registry = TqLoControlManager::Instance();
    EXPECT_EQ(registry->GetPlugin(), nullptr);
    const OXA_STRUCT_DEVICE_INFO info = Record(10001);
    EXPECT_EQ(registry->GetOrCreateControl(&info), nullptr);

    ASSERT_TRUE(QDir(app.path()).mkpath("plugins"));
    const QString plugin = "/plugins/libTqLoControl.so";
    ASSERT_TRUE(QFile::copy(lotqr::test::FakeControlAppDir() + plugin, app.path() + plugin));
    EXPECT_NE(registry->GetPlugin(), nullptr);
    EXPECT_NE(registry->GetOrCreateControl(&info), nullptr);
}

TEST_F(RegistryTest, ConcurrentGetOrCreateYieldsOneObjectPerCamera)
{
    // A slow SetDeviceInfo widens the window between lookup and listing.
    factory.SetScript([](FakeControl& fake) {
        fake.SetCallHook("SetDeviceInfo", [] { std::this_thread::sleep_for(std::chrono::microseconds(200)); });
    });
    constexpr int kThreads = 4;
    constexpr int kCameras = 20;
    std::vector<std::vector<TqLoControlInterface*>> seen(kThreads, std::vector<TqLoControlInterface*>(kCameras));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int camera = 0; camera < kCameras; ++camera) {
                const OXA_STRUCT_DEVICE_INFO info = Record(10000 + camera);
                seen[t][camera] = registry->GetOrCreateControl(&info);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int camera = 0; camera < kCameras; ++camera) {
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(seen[t][camera], registry->FindControl(10000 + camera)) << "camera " << camera;
    }
    EXPECT_EQ(registry->GetControlIDs().size(), kCameras);
    EXPECT_EQ(factory.CreatedCount() - factory.ReleasedCount(), kCameras);
    EXPECT_EQ(factory.Live().size(), kCameras);
}

TEST_F(RegistryTest, ReleaseWaitsForACallInFlight)
{
    Gate entered, proceed;
    factory.SetScript([&](FakeControl& fake) {
        fake.SetCallHook("StartGrabbing", [&] {
            entered.Open();
            proceed.Wait();
        });
    });
    const OXA_STRUCT_DEVICE_INFO info = Record(10001);
    TqLoControlInterface* control = registry->GetOrCreateControl(&info);
    ASSERT_NE(control, nullptr);

    auto call = std::async(std::launch::async, [&] { return registry->FindControl(10001)->StartGrabbing(); });
    entered.Wait();
    auto logout = std::async(std::launch::async, [&] { registry->ReleaseControlByID(10001); });

    // Unlisted at once, but not destroyed while the call runs. The logout
    // thread may start late on a loaded machine: wait for the unlisting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (registry->FindControl(10001) != nullptr && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(registry->FindControl(10001), nullptr);
    EXPECT_EQ(logout.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    EXPECT_EQ(factory.ReleasedCount(), 0);

    proceed.Open();
    EXPECT_TRUE(call.get());
    logout.get();
    EXPECT_EQ(factory.ReleasedCount(), 1);
    EXPECT_FALSE(control->StartGrabbing()); // the stale pointer only fails
}

TEST_F(RegistryTest, ReleaseFromInsideACallHappensWhenTheCallEnds)
{
    TqLoControlManager* reg = registry;
    factory.SetScript([reg](FakeControl& fake) {
        fake.SetCallHook("Logout", [reg] { reg->ReleaseControlByID(10001); });
    });
    const OXA_STRUCT_DEVICE_INFO info = Record(10001);
    TqLoControlInterface* control = registry->GetOrCreateControl(&info);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->Logout());
    EXPECT_EQ(factory.ReleasedCount(), 1);
    EXPECT_EQ(registry->FindControl(10001), nullptr);
}

TEST_F(RegistryTest, DestroyInstanceReleasesEveryObject)
{
    const OXA_STRUCT_DEVICE_INFO a = Record(10001), b = Record(10002);
    registry->GetOrCreateControl(&a);
    registry->GetOrCreateControl(&b);
    TqLoControlManager::DestroyInstance();
    EXPECT_EQ(TqLoControlManager::Instance(), nullptr);
    EXPECT_EQ(factory.ReleasedCount(), 2);
    EXPECT_TRUE(factory.Live().isEmpty());
}

} // namespace
