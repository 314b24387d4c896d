// The device session against the simulated camera: login, wrong password,
// heartbeat and a lost camera, logout, the device description, the
// error-text table and the password features.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SimCameraFixture.h"

using namespace sdktest;

namespace {

std::atomic<int> g_exceptions {0};
std::atomic<unsigned> g_exceptionType {0};

void CountException(unsigned int type, void* user)
{
    // Before the count, which the test thread waits on.
    *static_cast<bool*>(user) = true;
    g_exceptionType = type;
    ++g_exceptions;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The camera's password change: old, new and confirmation, then the command.
int ChangePassword(void* handle, const char* old, const char* next)
{
    for (const auto& [feature, value] : {std::pair<const char*, const char*> {"LoDeviceOldPassword", old},
                                         {"LoDeviceNewPassword", next},
                                         {"LoDeviceConfirmPassword", next}})
        if (int ret = TQ_VS_SetStringValue(handle, feature, value); ret != 0)
            return ret;
    return TQ_VS_SetCommandValue(handle, "CommandConfirmPassword");
}

} // namespace

TEST_F(SimCamera, LoginTakesThePrivilegeAndLogoutReleasesIt)
{
    ASSERT_EQ(Code(TQ_VS_Login(handle, "admin", kPassword)), TQ_VS_OK);
    EXPECT_TRUE(TQ_VS_IsLogin(handle));
    EXPECT_TRUE(camera->status().privilegeHeld);
    EXPECT_EQ(camera->status().privilegeHolderIp, kHostIp);
    // A second login leaves the running session alone.
    EXPECT_EQ(Code(TQ_VS_Login(handle, "admin", kPassword)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_TRUE(TQ_VS_IsLogin(handle));
    TQ_VS_INTVALUE payload {};
    EXPECT_EQ(TQ_VS_GetIntValue(handle, "PayloadSize", &payload), 0);

    ASSERT_EQ(Code(TQ_VS_Logout(handle)), TQ_VS_OK);
    EXPECT_FALSE(TQ_VS_IsLogin(handle));
    EXPECT_FALSE(camera->status().privilegeHeld);
    EXPECT_EQ(Code(TQ_VS_Logout(handle)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_EQ(Code(TQ_VS_GetIntValue(handle, "PayloadSize", &payload)), TQ_VS_E_SDK_CALLORDER);
    // A later login starts from scratch.
    Login();
}

TEST_F(SimCamera, WrongPasswordIsRefusedAndLeavesNoSession)
{
    EXPECT_EQ(Code(TQ_VS_Login(handle, "admin", "wrong")), TQ_VS_E_PWD_ERROR); // device status 0x9000
    EXPECT_FALSE(TQ_VS_IsLogin(handle));
    EXPECT_FALSE(camera->status().privilegeHeld);
    EXPECT_EQ(Code(TQ_VS_Login(handle, "admin", nullptr)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(Code(TQ_VS_RegisterExceptionCallBack(handle, CountException, nullptr)), TQ_VS_E_SDK_CALLORDER);
    Login();
}

TEST_F(SimCamera, HeartbeatKeepsThePrivilegeAndASilentCameraIsReportedOnce)
{
    RestartLoggedInWithHeartbeat(600);
    bool called = false;
    g_exceptions = 0;
    ASSERT_EQ(TQ_VS_RegisterExceptionCallBack(handle, CountException, &called), 0);

    // Three heartbeat timeouts of silence from the caller: the heartbeat alone keeps it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    EXPECT_TRUE(camera->status().privilegeHeld);
    TQ_VS_INTVALUE value {};
    EXPECT_EQ(TQ_VS_GetIntValue(handle, "PayloadSize", &value), 0);

    camera->setFaults({0.0, true});
    ASSERT_TRUE(WaitFor([] { return g_exceptions.load() > 0; }, std::chrono::seconds(15)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(g_exceptions.load(), 1);
    EXPECT_EQ(g_exceptionType.load(), TQ_VS_EXCEPTION_DEV_DISCONNECT);
    EXPECT_TRUE(called);
    // Still logged in until the caller logs out; commands fail at once.
    EXPECT_TRUE(TQ_VS_IsLogin(handle));
    EXPECT_EQ(Code(TQ_VS_SetIntValue(handle, "TLParamsLocked", 1)), TQ_VS_E_NET_ERROR);
    EXPECT_EQ(Code(TQ_VS_Logout(handle)), TQ_VS_OK);
    EXPECT_FALSE(TQ_VS_IsLogin(handle));
}

// A command waiting for an answer the camera announced for a minute ends as
// soon as the heartbeat finds the camera lost (it gave the privilege away
// while stuck in its work), as a command after the loss would, long before
// the command's own deadline.
TEST_F(SimCamera, LosingTheCameraEndsACommandWaitingForItsAnswer)
{
    constexpr auto kBound = std::chrono::seconds(12); // the command's deadline is more than 25 s away
    Login();
    bool called = false;
    g_exceptions = 0;
    ASSERT_EQ(TQ_VS_RegisterExceptionCallBack(handle, CountException, &called), 0);
    // The heartbeat's first pass reads its timeout on the first channel: a
    // command stuck there before it would hold the heartbeat back too. A
    // poll on the second channel after login means that read is done.
    const uint64_t polls = camera->status().secondChannelCommands;
    ASSERT_TRUE(WaitFor([&] { return camera->status().secondChannelCommands > polls; }, kBound));
    camsim::FaultSwitches stuck;
    stuck.endlessPendingOnFirstChannel = true;
    camera->setFaults(stuck);

    auto command = std::async(std::launch::async, [&] { return TQ_VS_SetIntValue(handle, "TLParamsLocked", 1); });
    ASSERT_TRUE(WaitFor([&] { return camera->status().commandsLeftPending > 0; }, kBound));
    ASSERT_TRUE(camera->releasePrivilege());
    ASSERT_EQ(command.wait_for(kBound), std::future_status::ready) << "the command waited out its deadline";
    EXPECT_EQ(Code(command.get()), TQ_VS_E_NET_ERROR);
    ASSERT_TRUE(WaitFor([] { return g_exceptions.load() > 0; }, kBound));
    EXPECT_EQ(g_exceptionType.load(), TQ_VS_EXCEPTION_DEV_DISCONNECT);
    EXPECT_EQ(Code(TQ_VS_SetIntValue(handle, "TLParamsLocked", 1)), TQ_VS_E_NET_ERROR);
    camera->setFaults({});
    EXPECT_EQ(Code(TQ_VS_Logout(handle)), TQ_VS_OK);
}

// A camera that answers a long operation with pending acknowledges, then
// falls silent: the heartbeat, polling on the second channel, finds it lost
// within its timeout and a poll's deadline, not after the operation's own
// deadline (its check on the first channel never queues behind the
// operation), and the operation ends with it.
TEST_F(SimCamera, ACameraLostDuringALongPendingOperationIsFoundWithinTheHeartbeatTimeout)
{
    constexpr auto kBound = std::chrono::seconds(10); // the operation's deadline is more than 20 s away
    RestartLoggedInWithHeartbeat(1000);
    bool called = false;
    g_exceptions = 0;
    ASSERT_EQ(TQ_VS_RegisterExceptionCallBack(handle, CountException, &called), 0);
    const uint64_t polls = camera->status().secondChannelCommands;
    ASSERT_TRUE(WaitFor([&] { return camera->status().secondChannelCommands > polls; }, kBound));
    camsim::FaultSwitches faults;
    faults.endlessPendingOnFirstChannel = true;
    camera->setFaults(faults);
    auto command = std::async(std::launch::async, [&] { return TQ_VS_SetIntValue(handle, "TLParamsLocked", 1); });
    ASSERT_TRUE(WaitFor([&] { return camera->status().commandsLeftPending > 0; }, kBound));
    // Pending a while, the heartbeat still answered on its own channel.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(g_exceptions.load(), 0) << "a camera working on a long operation is not lost";

    faults.silent = true;
    camera->setFaults(faults);
    const auto silentSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([] { return g_exceptions.load() > 0; }, kBound)) << "the loss went unreported";
    EXPECT_EQ(g_exceptionType.load(), TQ_VS_EXCEPTION_DEV_DISCONNECT);
    EXPECT_LT(std::chrono::steady_clock::now() - silentSince, kBound);
    ASSERT_EQ(command.wait_for(std::chrono::seconds(3)), std::future_status::ready) << "the operation waits on";
    EXPECT_EQ(Code(command.get()), TQ_VS_E_NET_ERROR);
    camera->setFaults({});
    EXPECT_EQ(Code(TQ_VS_Logout(handle)), TQ_VS_OK);
}

namespace {

// Two clients on one PC: a second SDK session, with sockets of its own, for
// the camera the fixture's handle holds and streams from.
class TwoClientsOnOnePc : public SimCamera {
protected:
    void SetUp() override
    {
        auto options = Options();
        options.frameRate = 50.0;
        options.heartbeatTimeoutMs = 600; // the heartbeat polls every 200 ms
        StartCamera(options);
        Login();
        g_exceptions = 0;
        ASSERT_EQ(TQ_VS_RegisterExceptionCallBack(handle, CountException, &m_called), 0);
        ASSERT_EQ(TQ_VS_SetImageNodeNum(handle, 4), 0);
        ASSERT_EQ(TQ_VS_StartRun(handle), 0);
        const TQ_VS_DEVICE_INFO info = DeviceInfo();
        ASSERT_EQ(TQ_VS_CreateHandle(&second, &info), 0);
    }
    void TearDown() override
    {
        if (second)
            TQ_VS_DestroyHandle(second);
        SimCamera::TearDown();
    }
    // The block id of the first's next frame (0 when none came).
    uint64_t NextFrame()
    {
        TQ_VS_RESULT_DATA result {};
        if (TQ_VS_GetResultData(handle, &result, 3000) != 0)
            return 0;
        TQ_VS_ReleaseResultData(handle, &result);
        return (uint64_t(result.nBlockIdHigh) << 32) | result.nBlockIdLow;
    }
    // The first keeps its camera: frames keep coming for several heartbeat
    // periods, and no disconnect is reported.
    void ExpectFirstStreaming()
    {
        uint64_t last = NextFrame();
        ASSERT_NE(last, 0u);
        for (int i = 0; i < 50; ++i) { // a second at 50 frames per second
            const uint64_t next = NextFrame();
            ASSERT_GT(next, last) << "frame " << i;
            last = next;
        }
        EXPECT_TRUE(TQ_VS_IsLogin(handle));
        EXPECT_EQ(g_exceptions.load(), 0);
        TQ_VS_INTVALUE value {};
        EXPECT_EQ(TQ_VS_GetIntValue(handle, "PayloadSize", &value), 0);
        EXPECT_EQ(TQ_VS_SetIntValue(handle, "TLParamsLocked", 0), 0) << "it still controls the camera";
    }

    void* second = nullptr;

private:
    bool m_called = false;
};

struct SecondLogin {
    const char* name;
    const char* password;
};

void PrintTo(const SecondLogin& row, std::ostream* out) { *out << row.name; }

class SecondClientLogin : public TwoClientsOnOnePc, public ::testing::WithParamInterface<SecondLogin> {};

// The second is refused as the camera is another's, whatever its password;
// its failed login's release leaves the first's privilege alone.
TEST_P(SecondClientLogin, IsRefusedAndTheFirstKeepsStreaming)
{
    const uint16_t firstPort = camera->status().privilegeHolderPort;
    EXPECT_EQ(Code(TQ_VS_Login(second, "admin", GetParam().password)), TQ_VS_E_NET_ACCESS_DENIED);
    EXPECT_FALSE(TQ_VS_IsLogin(second));
    EXPECT_EQ(camera->status().privilegeHolderPort, firstPort);
    ExpectFirstStreaming();

    ASSERT_EQ(TQ_VS_DestroyHandle(second), 0);
    second = nullptr;
    ExpectFirstStreaming();
}

INSTANTIATE_TEST_SUITE_P(Passwords, SecondClientLogin,
                         ::testing::Values(SecondLogin {"RightPassword", kPassword},
                                           SecondLogin {"WrongPassword", "wrong"}),
                         [](const ::testing::TestParamInfo<SecondLogin>& info) { return std::string(info.param.name); });

// The camera takes the privilege away and the second client takes the
// camera at once: the first learns it from its heartbeat and reports the
// disconnect once.
TEST_F(TwoClientsOnOnePc, AFirstWhosePrivilegeTheCameraTookReportsTheDisconnectOnce)
{
    ASSERT_NE(NextFrame(), 0u);
    ASSERT_TRUE(camera->releasePrivilege());
    ASSERT_EQ(Code(TQ_VS_Login(second, "admin", kPassword)), TQ_VS_OK);

    ASSERT_TRUE(WaitFor([] { return g_exceptions.load() > 0; }, std::chrono::seconds(15)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(g_exceptions.load(), 1);
    EXPECT_EQ(g_exceptionType.load(), TQ_VS_EXCEPTION_DEV_DISCONNECT);
    EXPECT_TRUE(TQ_VS_IsLogin(handle)) << "logged in until its caller logs out";
    EXPECT_EQ(Code(TQ_VS_Logout(handle)), TQ_VS_OK);

    EXPECT_TRUE(TQ_VS_IsLogin(second));
    EXPECT_TRUE(camera->status().privilegeHeld) << "the first's logout releases nothing of the second's";
    EXPECT_EQ(TQ_VS_SetIntValue(second, "TLParamsLocked", 0), 0);
}

// An exception callback that holds on until the test lets it go and then
// calls into its own handle, which another thread may be ending meanwhile.
struct HeldReport {
    void* handle = nullptr;
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    bool finished = false;
    bool ended = false;

    static void OnException(unsigned int, void* user)
    {
        auto* self = static_cast<HeldReport*>(user);
        {
            std::unique_lock<std::mutex> held(self->lock);
            self->entered = true;
            self->changed.notify_all();
            self->changed.wait(held, [self] { return self->released; });
        }
        TQ_VS_Logout(self->handle);
        std::lock_guard<std::mutex> held(self->lock);
        self->finished = true;
    }
    template <typename Condition>
    bool WaitUntil(Condition condition, std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> held(lock);
        return changed.wait_for(held, limit, condition);
    }
    void Set(bool HeldReport::*flag)
    {
        std::lock_guard<std::mutex> held(lock);
        this->*flag = true;
        changed.notify_all();
    }
};

void IgnoreException(unsigned int, void*) {}

struct EndingOperation {
    const char* name;
    int (*end)(void* handle);
    bool destroysHandle;
};

void PrintTo(const EndingOperation& operation, std::ostream* out) { *out << operation.name; }

// The callee ends everything from inside the report: unregistering, logging
// out and destroying the handle return there without waiting for themselves.
struct SelfClosingReport {
    void* handle = nullptr;
    int unregistered = -1;
    int loggedOut = -1;
    int destroyed = -1;
    std::atomic<bool> done {false};

    static void OnException(unsigned int, void* user)
    {
        auto* self = static_cast<SelfClosingReport*>(user);
        self->unregistered = TQ_VS_RegisterExceptionCallBack(self->handle, nullptr, nullptr);
        self->loggedOut = TQ_VS_Logout(self->handle);
        self->destroyed = TQ_VS_DestroyHandle(self->handle);
        self->done = true;
    }
};

class LostCamera : public SimCamera {
protected:
    // A logged-in camera that loses the session, with `callback` registered for
    // the report; `receiverHandle` learns the handle before anything is reported.
    void LoseCameraReportingTo(TQ_VS_ExceptionCallBack callback, void* user, void** receiverHandle)
    {
        RestartLoggedInWithHeartbeat(600);
        *receiverHandle = handle;
        ASSERT_EQ(TQ_VS_RegisterExceptionCallBack(handle, callback, user), 0);
        // Silent past its heartbeat timeout, the camera drops the privilege,
        // which the heartbeat finds as soon as the camera answers again.
        camera->setFaults({0.0, true});
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        camera->setFaults({});
    }
};

class EndingTheReceiversUse : public LostCamera, public ::testing::WithParamInterface<EndingOperation> {};

// Whoever unregisters, replaces or closes may free the receiver as soon as the
// call returns: a report in flight has finished by then, even when it calls
// into the handle that is being ended.
TEST_P(EndingTheReceiversUse, WaitsForTheReportInFlight)
{
    HeldReport report;
    ASSERT_NO_FATAL_FAILURE(LoseCameraReportingTo(&HeldReport::OnException, &report, &report.handle));
    ASSERT_TRUE(report.WaitUntil([&] { return report.entered; }, std::chrono::seconds(30)));

    bool finishedWhenEnded = false;
    std::thread closer([&] {
        GetParam().end(handle);
        std::lock_guard<std::mutex> held(report.lock);
        finishedWhenEnded = report.finished;
        report.ended = true;
        report.changed.notify_all();
    });
    // A call that does not wait comes back now; one that waits stays until the release.
    report.WaitUntil([&] { return report.ended; }, std::chrono::milliseconds(500));
    report.Set(&HeldReport::released);
    closer.join();
    EXPECT_TRUE(finishedWhenEnded);
    if (GetParam().destroysHandle)
        handle = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EndingTheReceiversUse,
    ::testing::Values(
        EndingOperation {"Unregistering", [](void* h) { return TQ_VS_RegisterExceptionCallBack(h, nullptr, nullptr); },
                         false},
        EndingOperation {"Replacing",
                         [](void* h) { return TQ_VS_RegisterExceptionCallBack(h, &IgnoreException, nullptr); }, false},
        EndingOperation {"LoggingOut", &TQ_VS_Logout, false},
        EndingOperation {"DestroyingTheHandle", &TQ_VS_DestroyHandle, true}),
    [](const ::testing::TestParamInfo<EndingOperation>& info) { return std::string(info.param.name); });

TEST_F(LostCamera, CalleeClosesItsOwnDeviceFromTheReport)
{
    // Static: nothing is left to wait for the report once its handle is gone.
    static SelfClosingReport report;
    report.unregistered = report.loggedOut = report.destroyed = -1;
    report.done = false;
    ASSERT_NO_FATAL_FAILURE(LoseCameraReportingTo(&SelfClosingReport::OnException, &report, &report.handle));
    ASSERT_TRUE(WaitFor([] { return report.done.load(); }, std::chrono::seconds(30)));
    handle = nullptr;
    EXPECT_EQ(report.unregistered, 0);
    EXPECT_EQ(report.loggedOut, 0);
    EXPECT_EQ(report.destroyed, 0);
}

} // namespace

TEST_F(SimCamera, DescriptionIsHandedOutUnzipped)
{
    std::vector<char> text(1 << 20);
    unsigned length = 0;
    EXPECT_EQ(Code(TQ_VS_GetGenICamXML(handle, text.data(), text.size(), &length)), TQ_VS_E_SDK_CALLORDER);
    Login();
    ASSERT_EQ(TQ_VS_GetGenICamXML(handle, text.data(), text.size(), &length), 0);
    const std::string xml(text.data(), length);
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    EXPECT_NE(xml.find("GevPrivMCPHostPort"), std::string::npos);
    EXPECT_NE(xml.find("</RegisterDescription>"), std::string::npos);

    unsigned needed = 0;
    EXPECT_EQ(Code(TQ_VS_GetGenICamXML(handle, text.data(), length - 1, &needed)), TQ_VS_E_SDK_INPUT_BUFFER);
    EXPECT_EQ(needed, length);
    EXPECT_EQ(Code(TQ_VS_GetGenICamXML(handle, nullptr, 10, &needed)), TQ_VS_E_SDK_PARAMETER);
}

TEST_F(SimCamera, ErrorTextFileTurnsDeviceStatusesIntoTexts)
{
    Login();
    // Wrong old password: with the device's table loaded the status passes through.
    const unsigned code = Code(ChangePassword(handle, "not-it", "n3w-Pass"));
    EXPECT_EQ(code, TQ_VS_E_DEVICE_BASE + 0xA001);
    const char* english = TQ_VS_GetErrDescription(handle, code, 0);
    ASSERT_NE(english, nullptr);
    EXPECT_GT(std::strlen(english), 0u);
    EXPECT_NE(TQ_VS_GetErrDescription(handle, code, 1), nullptr);
}

TEST_F(SimCamera, PasswordFeaturesCarryTheDigestSoTheNewPasswordLogsIn)
{
    Login();
    ASSERT_EQ(ChangePassword(handle, kPassword, "n3w-Pass"), 0);
    ASSERT_EQ(TQ_VS_Logout(handle), 0);
    EXPECT_NE(TQ_VS_Login(handle, "admin", kPassword), 0);
    EXPECT_EQ(TQ_VS_Login(handle, "admin", "n3w-Pass"), 0);
}

TEST_F(SimCamera, KeyFileResetsThePassword)
{
    Login();
    ASSERT_EQ(ChangePassword(handle, kPassword, "other"), 0);
    ASSERT_EQ(TQ_VS_Logout(handle), 0);

    lotqr::test::TempDir dir;
    const std::string empty = dir.path().toStdString() + "/empty.key";
    std::fclose(std::fopen(empty.c_str(), "wb"));
    EXPECT_EQ(Code(TQ_VS_ResetPassword(handle, empty.c_str())), TQ_VS_E_SDK_FILE);
    EXPECT_EQ(Code(TQ_VS_ResetPassword(handle, (empty + ".missing").c_str())), TQ_VS_E_SDK_FILE);
    EXPECT_EQ(Code(TQ_VS_ResetPassword(handle, "")), TQ_VS_E_SDK_PARAMETER);
    // A file larger than the key area is no key file: refused before anything is sent.
    const std::string huge = dir.write(QStringLiteral("huge.key"), QByteArray(0x10000 + 1, 'k')).toStdString();
    EXPECT_EQ(Code(TQ_VS_ResetPassword(handle, huge.c_str())), TQ_VS_E_SDK_FILE);
    EXPECT_EQ(camera->status().resetKeyBytes, 0u);
    // Another camera's key is refused by the camera.
    const std::string other = dir.write(QStringLiteral("other.key"), QByteArray(40, 'k')).toStdString();
    EXPECT_NE(Code(TQ_VS_ResetPassword(handle, other.c_str())), TQ_VS_OK);
    // Not logged in: the reset opens a session of its own and closes it again.
    const std::string key = camera->stateFolder() + "/reset.key";
    ASSERT_EQ(TQ_VS_ResetPassword(handle, key.c_str()), 0);
    EXPECT_FALSE(TQ_VS_IsLogin(handle));
    EXPECT_EQ(TQ_VS_Login(handle, "admin", kPassword), 0);
}
