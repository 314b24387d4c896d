// The login thread with the fake control plugin behind the real registry:
// order of logins, requests joining a running batch, run states, failures,
// the loading dialog and the order of the signals. The registry lives for
// the whole process: each case gives back the control objects it made.
#include <gtest/gtest.h>

#include <QMutex>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>

#include "AppGlobals.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoLoginThread.h"
#include "ZEVCustomLoadingDialog.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Gate.h"

namespace {

using lotqr::test::FakeControl;
using lotqr::test::FakeControlFactory;
using lotqr::test::Gate;

LOGIN_REQUEST Request(int cameraId, const char* password = "Pass-1")
{
    LOGIN_REQUEST request;
    request.deviceRecord.nDeviceID = cameraId;
    request.deviceRecord.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    request.password = QString::fromLatin1(password);
    return request;
}

QMap<int, LOGIN_REQUEST> Requests(std::initializer_list<LOGIN_REQUEST> list)
{
    QMap<int, LOGIN_REQUEST> map;
    for (const LOGIN_REQUEST& request : list)
        map.insert(request.deviceRecord.nDeviceID, request);
    return map;
}

class LoginThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        factory.Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        // Every signal noted on the worker (direct connections), in the order
        // it was sent; a login also notes the password the object was given.
        QObject::connect(&thread, &TqLoLoginThread::SigThreadStart, [this] { Note(QStringLiteral("start")); });
        QObject::connect(&thread, &TqLoLoginThread::SigThreadEnd, [this] { Note(QStringLiteral("end")); });
        QObject::connect(&thread, &TqLoLoginThread::SigOneCameraLogin, [this](int id, const QString& error, uint code) {
            TqLoControlInterface* control = TqLoControlManager::Instance()->FindControl(id);
            const QString password = control ? control->GetLoginPassword() : QString();
            Note(error.isEmpty() ? QStringLiteral("in %1 %2").arg(id).arg(password)
                                 : QStringLiteral("failed %1 %2 %3").arg(id).arg(code, 0, 16).arg(error));
        });
        QObject::connect(&thread, &TqLoLoginThread::SigOneCameraLogout,
                         [this](int id) { Note(QStringLiteral("out %1").arg(id)); });
    }
    void TearDown() override
    {
        if (!thread.isRunning()) // a case that failed waiting leaves them to the thread
            lotqr::test::ReleaseEveryControl();
    }
    void Note(const QString& event)
    {
        QMutexLocker lock(&m_mutex);
        m_events << event;
    }
    QStringList Events()
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }
    bool WaitForEnd(int ends = 1)
    {
        return QTest::qWaitFor([&] { return Events().count(QStringLiteral("end")) >= ends && !thread.isRunning(); },
                               10000);
    }

    FakeControlFactory& factory = FakeControlFactory::Instance();
    QMutex m_mutex; // before the thread, which may still note while it ends
    QStringList m_events;
    TqLoLoginThread thread;
};

TEST_F(LoginThreadTest, CamerasAreLoggedInBySmallestIdFirst)
{
    thread.StartLogin(Requests({Request(7, "Seven-7"), Request(3, "Three-3")}), QString());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Events(), (QStringList{"start", "in 3 Three-3", "in 7 Seven-7", "end"}));
    EXPECT_TRUE(thread.GetResult());
    EXPECT_NE(TqLoControlManager::Instance()->FindControl(3), nullptr);
    EXPECT_NE(TqLoControlManager::Instance()->FindControl(7), nullptr);
    for (FakeControl* fake : factory.Live())
        EXPECT_TRUE(fake->CallLog().contains(QStringLiteral("Login()"))) << "an empty user name";
}

TEST_F(LoginThreadTest, RequestsGivenDuringABatchJoinItNewestFirst)
{
    Gate gate;
    factory.SetScript([&gate](FakeControl& fake) {
        if (fake.DeviceIndex() == 1)
            fake.SetCallHook(QStringLiteral("Login"), [&gate] { gate.Wait(); });
    });
    thread.StartLogin(Requests({Request(1), Request(5, "Old-5")}), QString());
    gate.WaitUntilReached();
    thread.StartLogin(Requests({Request(5, "New-5"), Request(2, "Two-2")}), QString());
    gate.Open();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Events(), (QStringList{"start", "in 1 Pass-1", "in 2 Two-2", "in 5 New-5", "in 5 Old-5", "end"}));
}

TEST_F(LoginThreadTest, ALoginGivenDuringALogoutBatchRunsRightAfterIt)
{
    thread.StartLogin(Requests({Request(4)}), QString());
    ASSERT_TRUE(WaitForEnd());
    Gate gate;
    factory.Live().first()->SetCallHook(QStringLiteral("Logout"), [&gate] { gate.Wait(); });
    thread.StartLogout({4, 9}, QString());
    gate.WaitUntilReached();
    thread.StartLogin(Requests({Request(4, "Again-4")}), QString());
    gate.Open();
    ASSERT_TRUE(WaitForEnd(2));
    EXPECT_EQ(Events().mid(3), (QStringList{"start", "out 4", "out 9", "in 4 Again-4", "end"}))
        << "a camera without an object is reported logged out too";
    EXPECT_TRUE(thread.GetResult());
}

TEST_F(LoginThreadTest, ARunningCameraRunsOnAfterLogin)
{
    factory.SetScript([](FakeControl& fake) {
        TqLoControlInterface::RuntimeInfo info{};
        info.runningState = 1;
        fake.SetRuntimeInfo(info);
    });
    thread.StartLogin(Requests({Request(11)}), QString());
    ASSERT_TRUE(WaitForEnd());
    const CameraRunState state = FromCameraState(GetCameraState(11));
    EXPECT_EQ(state.testImageMode, 0);
    EXPECT_EQ(state.running, 1);
    EXPECT_EQ(factory.Live().first()->CallCount(QStringLiteral("StartContinuousRun")), 1);
}

TEST_F(LoginThreadTest, ACameraInTestImageModeIsNotStarted)
{
    factory.SetScript([](FakeControl& fake) {
        fake.SetBoolNode(QStringLiteral("TestImageEnable"), true);
        TqLoControlInterface::RuntimeInfo info{};
        info.runningState = 3;
        fake.SetRuntimeInfo(info);
    });
    thread.StartLogin(Requests({Request(12)}), QString());
    ASSERT_TRUE(WaitForEnd());
    const CameraRunState state = FromCameraState(GetCameraState(12));
    EXPECT_EQ(state.testImageMode, 1);
    EXPECT_EQ(state.running, 0);
    EXPECT_EQ(factory.Live().first()->CallCount(QStringLiteral("StartContinuousRun")), 0);
}

TEST_F(LoginThreadTest, AFailedLoginLeavesNoObjectAndTheBatchGoesOn)
{
    factory.SetScript([](FakeControl& fake) {
        if (fake.DeviceIndex() == 21)
            fake.FailCall(QStringLiteral("Login"), 0x90006600u);
    });
    thread.StartLogin(Requests({Request(21), Request(22)}), QString());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Events(), (QStringList{"start", "failed 21 90006600 ErrorCode = 90006600.", "in 22 Pass-1", "end"}));
    EXPECT_EQ(TqLoControlManager::Instance()->FindControl(21), nullptr);
    EXPECT_EQ(factory.ReleasedCount(), 1);
    EXPECT_FALSE(thread.GetResult());
}

TEST_F(LoginThreadTest, ARefusedSecondLoginKeepsTheSessionOfTheFirst)
{
    thread.StartLogin(Requests({Request(25, "Good_1")}), QString());
    ASSERT_TRUE(WaitForEnd());
    TqLoControlInterface* session = TqLoControlManager::Instance()->FindControl(25);
    ASSERT_NE(session, nullptr);
    // A camera already logged in refuses another login (a double click).
    factory.Live().first()->FailCall(QStringLiteral("Login"), 0x90006103u, 1);
    thread.StartLogin(Requests({Request(25, "Good_1")}), QString());
    ASSERT_TRUE(WaitForEnd(2));
    EXPECT_EQ(Events().at(4), QStringLiteral("failed 25 90006103 ErrorCode = 90006103."));
    EXPECT_EQ(TqLoControlManager::Instance()->FindControl(25), session) << "the pages' object stays";
    EXPECT_EQ(factory.ReleasedCount(), 0);
}

TEST_F(LoginThreadTest, NoControlObjectCountsAsAFailedLogin)
{
    factory.SetCreateFails(true);
    thread.StartLogin(Requests({Request(31), Request(32)}), QString());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Events(), (QStringList{"start", "failed 31 90006000 Login failed.", "failed 32 90006000 Login failed.",
                                     "end"}));
    EXPECT_FALSE(thread.GetResult());
}

TEST_F(LoginThreadTest, TheLoadingTextShowsTheLoadingDialogForTheBatch)
{
    thread.StartLogin(Requests({Request(41)}), QString());
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0)) << "an empty text shows nothing";
    ASSERT_TRUE(WaitForEnd());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(0));

    thread.StartLogout({41}, QStringLiteral("Logging Out..."));
    EXPECT_TRUE(ZEVCustomLoadingDialog::isLoading(0));
    EXPECT_EQ(ZEVCustomLoadingDialog::loadingDialog(0)->labelText(), QStringLiteral("Logging Out..."));
    ASSERT_TRUE(WaitForEnd(2));
    EXPECT_TRUE(QTest::qWaitFor([] { return !ZEVCustomLoadingDialog::isLoading(0); }, 5000))
        << "hidden when the batch ends";
}

TEST_F(LoginThreadTest, StartsTimedAgainstBatchEndsLoseNoRequest)
{
    // The worker lingers after it found its queues empty, where a start
    // given then could be swallowed.
    QObject::connect(&thread, &TqLoLoginThread::SigThreadEnd, [] { QThread::usleep(300); });
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 600);
    constexpr int kRequests = 150;
    for (int id = 100; id < 100 + kRequests; ++id) {
        thread.StartLogin(Requests({Request(id)}), QString());
        QThread::usleep(pause(random));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Events().filter(QStringLiteral("in ")).size() >= kRequests && !thread.isRunning(); }, 30000));
    const QStringList logins = Events().filter(QStringLiteral("in "));
    EXPECT_EQ(logins.size(), kRequests);
    for (int id = 100; id < 100 + kRequests; ++id)
        EXPECT_EQ(logins.count(QStringLiteral("in %1 Pass-1").arg(id)), 1) << id;
    EXPECT_EQ(Events().count(QStringLiteral("start")), Events().count(QStringLiteral("end")));
    EXPECT_EQ(Events().last(), QStringLiteral("end"));
}

} // namespace
