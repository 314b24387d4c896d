// The control object through the whole chain against simulated cameras:
// login and logout, identity, series, and two cameras at once.
#include "ControlChainFixture.h"
#include "ControlErrorCodes.h"

#include "OxaCamDefine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <cstring>

namespace lotqr::chain {
namespace {

uint32_t hostAddress(const char* text)
{
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return ntohl(a.s_addr);
}

// The SDK's own log file, once it holds `marker` (its writer thread lags).
QByteArray sdkLogOnce(const char* marker)
{
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/TQVSCtrlLog/TQVSCtrl_00.log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    QByteArray text;
    do {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll();
        if (text.contains(marker))
            break;
        QThread::msleep(20);
    } while (std::chrono::steady_clock::now() < deadline);
    return text;
}

class ControlChainLogin : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.login = false;
        return o;
    }
};

TEST_F(ControlChainLogin, RightPasswordLogsInAndOut)
{
    ASSERT_TRUE(chain().login()) << lastError();
    EXPECT_EQ(0u, control()->GetLastErrorCode());
    EXPECT_TRUE(camera().status().privilegeHeld);
    EXPECT_EQ(QString::fromLatin1(kPassword), control()->GetLoginPassword());
    EXPECT_TRUE(control()->CheckLoginPassword(kPassword));
    EXPECT_FALSE(control()->CheckLoginPassword("Chain-Pass-"));

    // The camera interface refuses a second login; the first one goes on.
    EXPECT_FALSE(control()->Login(kUser, kPassword));
    EXPECT_EQ(0x90006103u, control()->GetLastErrorCode()) << lastError(); // call order
    EXPECT_FALSE(control()->GetModuleXml(QStringLiteral("image")).isEmpty());
    EXPECT_TRUE(camera().status().privilegeHeld);

    ASSERT_TRUE(chain().logout()) << lastError();
    EXPECT_FALSE(camera().status().privilegeHeld);
    // Logout keeps the camera interface and what login learnt; a new login works.
    EXPECT_EQ(2, control()->GetDeviceSeries());
    ASSERT_TRUE(chain().login()) << lastError();
    EXPECT_TRUE(camera().status().privilegeHeld);
}

TEST_F(ControlChainLogin, WrongPasswordIsRefusedAndLoggedWithoutIt)
{
    const char* wrong = "Wrong-Secret-77";
    const QByteArray wrongDigest = QCryptographicHash::hash(wrong, QCryptographicHash::Md5).toHex();
    CapturedLog log;
    EXPECT_FALSE(chain().login(kUser, wrong));
    // The camera's "wrong password" reaches the user as such.
    EXPECT_EQ(0x90006600u, control()->GetLastErrorCode()) << lastError();
    EXPECT_EQ(QStringLiteral("Password Error"), control()->GetLastErrorString());
    EXPECT_FALSE(camera().status().privilegeHeld);
    EXPECT_TRUE(control()->GetLoginPassword().isEmpty()); // only a login that worked keeps it

    // The SDK writes the refusal to its log; no log holds the password or its digest.
    const QByteArray sdkLog = sdkLogOnce("[TQ_VS_Login] Fail");
    EXPECT_TRUE(sdkLog.contains("[TQ_VS_Login] Fail")) << sdkLog.right(2000).toStdString();
    EXPECT_FALSE(sdkLog.contains(wrong));
    EXPECT_FALSE(sdkLog.contains(wrongDigest));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(std::string::npos, line.find(wrong)) << line;
        EXPECT_EQ(std::string::npos, line.find(wrongDigest.constData())) << line;
    }

    // The refusal leaves the object usable: the right password logs in.
    ASSERT_TRUE(chain().login()) << lastError();
}

TEST_F(ControlChainLogin, FullLoginKnowsTheModuleKinds)
{
    ASSERT_TRUE(chain().login()) << lastError();
    // Login converted the image source's description: the camera lists the kind.
    const QString image = control()->GetModuleXml(QStringLiteral("image"));
    EXPECT_FALSE(image.isEmpty());
    EXPECT_TRUE(control()->GetModuleXml(QStringLiteral("nosuchkind")).isEmpty());
}

TEST_F(ControlChainLogin, KeyFileResetsAChangedPassword)
{
    ASSERT_TRUE(chain().login()) << lastError();
    const char* changed = "Changed-Pass-5";
    ASSERT_TRUE(control()->SetStringNodeValue("LoDeviceOldPassword", kPassword));
    ASSERT_TRUE(control()->SetStringNodeValue("LoDeviceNewPassword", changed));
    ASSERT_TRUE(control()->SetStringNodeValue("LoDeviceConfirmPassword", changed));
    ASSERT_TRUE(control()->SetCommandNodeValue("CommandConfirmPassword")) << lastError();
    ASSERT_TRUE(chain().logout()) << lastError();
    EXPECT_FALSE(chain().login());

    // A key file that cannot be read fails; its path is logged, never a key.
    const QString key = QDir(QString::fromStdString(camera().stateFolder())).filePath(QStringLiteral("reset.key"));
    EXPECT_FALSE(control()->ResetPassword("/nonexistent/reset.key"));
    EXPECT_NE(0u, control()->GetLastErrorCode());
    EXPECT_TRUE(sdkLogOnce("[TQ_VS_ResetPassword] Fail").contains("[TQ_VS_ResetPassword] Fail"));

    ASSERT_TRUE(control()->ResetPassword(key.toLocal8Bit().constData())) << lastError();
    EXPECT_FALSE(chain().login(kUser, changed));
    ASSERT_TRUE(chain().login()) << lastError();
    QFile keyFile(key);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    const QByteArray secret = keyFile.readAll().trimmed();
    ASSERT_FALSE(secret.isEmpty());
    EXPECT_FALSE(sdkLogOnce("[TQ_VS_ResetPassword] Fail").contains(secret));
}

TEST_F(ControlChainLogin, ForceIpMovesTheCamera)
{
    EXPECT_FALSE(control()->ForceIPType(0x07000000)); // no such configuration
    EXPECT_NE(0u, control()->GetLastErrorCode());
    EXPECT_FALSE(control()->GetLastErrorString().isEmpty());
    ASSERT_TRUE(control()->ForceIPType(OXA_IP_CFG_DHCP)) << lastError();

    ASSERT_TRUE(control()->ForceIP(hostAddress("127.0.0.7"), 0xFF000000u, 0)) << lastError();
    EXPECT_EQ("127.0.0.7", camera().address());
    EXPECT_EQ(0u, control()->GetLastErrorCode());
}

TEST_F(ControlChainLogin, LoginWithoutACameraInterfaceFails)
{
    TqLoControlInterface* unbound = nullptr;
    auto* plugin = qobject_cast<TqLoControlPluginInterface*>(
        QPluginLoader(QStringLiteral(LOTQR_TEST_APP_DIR "/plugins/libTqLoControl.so")).instance());
    ASSERT_NE(nullptr, plugin);
    ASSERT_TRUE(plugin->CreateControl(&unbound, 99));
    EXPECT_FALSE(unbound->Login(kUser, kPassword));
    EXPECT_EQ(kCameraMissing, unbound->GetLastErrorCode());
    plugin->ReleaseControl(unbound);
}

using ControlChainIdentity = ControlChainFixture;

TEST_F(ControlChainIdentity, RecordAndDeviceNames)
{
    EXPECT_EQ(chain().device().nDeviceID, control()->GetDeviceID());
    EXPECT_EQ(QStringLiteral("SIM0002"), control()->GetSerialNumber());
    EXPECT_EQ(QStringLiteral("LoSense SC-Sim (SIM0002)"), control()->GetDisplayName());
    OXA_STRUCT_CAMERA_INFO record{};
    control()->GetDeviceInfo(&record);
    EXPECT_EQ(0, std::memcmp(&record, &chain().device().stCameraInfo, sizeof record));
    EXPECT_EQ(hostAddress("127.0.0.2"), record.SpecialInfo.stVsInfo.nCurrentIp);

    ASSERT_TRUE(control()->SetDeviceUserID("Line 3 cam")) << lastError();
    EXPECT_EQ(QStringLiteral("Line 3 cam (SIM0002)"), control()->GetDisplayName());
    QString onDevice;
    ASSERT_TRUE(control()->GetStringNodeValue("DeviceUserID", &onDevice, nullptr, true)) << lastError();
    EXPECT_EQ(QStringLiteral("Line 3 cam"), onDevice);

    // The device holds 15 bytes: a longer name is refused and the record keeps the old one.
    EXPECT_FALSE(control()->SetDeviceUserID("A name of twenty byte"));
    EXPECT_NE(0u, control()->GetLastErrorCode());
    EXPECT_EQ(QStringLiteral("Line 3 cam (SIM0002)"), control()->GetDisplayName());
}

struct SeriesCase {
    const char* claimed; // the camera's "DeviceSeries" entry; empty: no such feature
    int series;
};

class ControlChainSeries : public ControlChainFixture, public ::testing::WithParamInterface<SeriesCase> {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.camera.deviceSeries = GetParam().claimed;
        return o;
    }
};

TEST_P(ControlChainSeries, LoginTellsTheSeries)
{
    EXPECT_EQ(GetParam().series, control()->GetDeviceSeries());
}

INSTANTIATE_TEST_SUITE_P(Entries, ControlChainSeries,
                         ::testing::Values(SeriesCase{"VK210", 1}, SeriesCase{"VK210E", 2}, SeriesCase{"VK210EM", 3},
                                           SeriesCase{"VK310", 4}, SeriesCase{"VK510", 5}, SeriesCase{"VK710", 6},
                                           SeriesCase{"", 0}, SeriesCase{"SC100", 0}),
                         [](const auto& info) {
                             return *info.param.claimed ? std::string(info.param.claimed) : std::string("None");
                         });

// What the host's callbacks heard, waited for from the test thread.
struct Heard {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    std::vector<unsigned> exceptions;
    std::vector<int> devices;

    static void Event(const OXA_STRUCT_EVENT_INFO* info, int device, void* user)
    {
        auto* self = static_cast<Heard*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->events.emplace_back(info->chEventName);
        self->devices.push_back(device);
        self->changed.notify_all();
    }
    static void Exception(unsigned type, int device, void* user)
    {
        auto* self = static_cast<Heard*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->exceptions.push_back(type);
        self->devices.push_back(device);
        self->changed.notify_all();
    }
    template <class Done>
    bool waitFor(Done done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return done(); });
    }
};

using ControlChainCallbacks = ControlChainFixture;

TEST_F(ControlChainCallbacks, DeviceEventsAndConnectionLossReachTheHost)
{
    Heard heard;
    EXPECT_TRUE(control()->SetEventCallback(&Heard::Event, &heard));
    EXPECT_TRUE(control()->SetExceptionCallback(&Heard::Exception, &heard));
    ASSERT_TRUE(camera().sendEvent("DeviceTemperature"));
    ASSERT_TRUE(heard.waitFor([&] { return !heard.events.empty(); }));
    EXPECT_EQ("DeviceTemperature", heard.events.front());

    // A camera silent for longer than the heartbeat timeout drops the
    // login; the camera interface reports the loss.
    ASSERT_TRUE(control()->SetIntegerNodeValue("GevHeartbeatTimeout", 500)) << lastError();
    camsim::FaultSwitches silent;
    silent.silent = true;
    camera().setFaults(silent);
    QThread::msleep(900);
    camera().setFaults({});
    EXPECT_TRUE(heard.waitFor([&] { return !heard.exceptions.empty(); }));
    EXPECT_FALSE(camera().status().privilegeHeld);
    std::lock_guard<std::mutex> lock(heard.mutex);
    EXPECT_EQ(OXA_CAM_EXCEPTION_DEV_DISCONNECT, heard.exceptions.front());
    for (int device : heard.devices)
        EXPECT_EQ(chain().device().nDeviceID, device);
    // The callbacks go before `heard` does.
    control()->SetEventCallback(nullptr, nullptr);
    control()->SetExceptionCallback(nullptr, nullptr);
}

// Two clients on one PC: a second control object, with its own camera
// interface and sockets, for the camera the first holds and runs.
class ControlChainSecondClient : public ControlChainFixture {
protected:
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        ASSERT_TRUE(control()->SetExceptionCallback(&Heard::Exception, &heard));
        ASSERT_TRUE(control()->StartContinuousRun()) << lastError();
        ChainOptions o = chainOptions();
        o.ownCamera = false;
        o.login = false;
        second = makeChain(o);
        ASSERT_TRUE(second->ready()) << second->error();
    }
    void TearDown() override
    {
        second.reset();
        control()->StopRun();
        control()->SetExceptionCallback(nullptr, nullptr);
        ControlChainFixture::TearDown();
    }
    // The first's frames keep coming and it heard of no loss.
    void expectFirstRunning()
    {
        const uint64_t sent = camera().status().framesSent;
        EXPECT_TRUE(eventuallyTrue([&] { return camera().status().framesSent >= sent + 5; }));
        EXPECT_TRUE(control()->IsContinuousRunning());
        std::lock_guard<std::mutex> lock(heard.mutex);
        EXPECT_TRUE(heard.exceptions.empty());
    }
    template <class Done>
    static bool eventuallyTrue(Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    Heard heard;
    std::unique_ptr<ControlChain> second;
};

TEST_F(ControlChainSecondClient, IsRefusedWithAccessDeniedWhateverItsPasswordAndTheFirstRunsOn)
{
    for (const char* password : {kPassword, "Wrong-Secret-77"}) {
        SCOPED_TRACE(password);
        EXPECT_FALSE(second->login(kUser, password));
        // The camera's access denied, not a wrong password.
        EXPECT_EQ(0x90006303u, second->control()->GetLastErrorCode()) << describeLastError(second->control());
        EXPECT_TRUE(camera().status().privilegeHeld);
        expectFirstRunning();
    }
    second.reset(); // the second client ends
    expectFirstRunning();
    OXA_STRUCT_INTVALUE value{};
    EXPECT_TRUE(control()->GetIntegerNodeValue("LoDeviceSolutionTotalNumber", &value, true)) << lastError();
}

TEST_F(ControlChainSecondClient, AFirstWhosePrivilegeTheCameraTookReportsTheLossOnce)
{
    ASSERT_TRUE(camera().releasePrivilege());
    ASSERT_TRUE(second->login()) << describeLastError(second->control());
    ASSERT_TRUE(heard.waitFor([&] { return !heard.exceptions.empty(); }));
    QThread::msleep(1500); // more heartbeat periods: no second report
    std::lock_guard<std::mutex> lock(heard.mutex);
    EXPECT_EQ(heard.exceptions, (std::vector<unsigned>{OXA_CAM_EXCEPTION_DEV_DISCONNECT}));
    EXPECT_TRUE(camera().status().privilegeHeld) << "the second holds it";
}

// A host callback that holds on until the test lets it go, then lets go of
// the control object itself.
struct HeldException {
    TqLoControlInterface* control = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, released = false, finished = false, replaced = false;

    static void Exception(unsigned, int, void* user)
    {
        auto* self = static_cast<HeldException*>(user);
        {
            std::unique_lock<std::mutex> lock(self->mutex);
            self->entered = true;
            self->changed.notify_all();
            self->changed.wait(lock, [self] { return self->released; });
        }
        self->control->SetExceptionCallback(nullptr, nullptr); // its own: returns without waiting for itself
        std::lock_guard<std::mutex> lock(self->mutex);
        self->finished = true;
    }
    template <class Done>
    bool waitFor(Done done, std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, limit, [&] { return done(); });
    }
};

// The host may free the receiver once its callback is replaced: a call in
// flight has returned by then.
TEST_F(ControlChainCallbacks, ReplacingTheExceptionCallbackWaitsForACallInFlight)
{
    HeldException held;
    held.control = control();
    control()->SetExceptionCallback(&HeldException::Exception, &held);
    ASSERT_TRUE(control()->SetIntegerNodeValue("GevHeartbeatTimeout", 500)) << lastError();
    camsim::FaultSwitches silent;
    silent.silent = true;
    camera().setFaults(silent);
    QThread::msleep(900); // past the camera's heartbeat timeout: it drops the privilege
    camera().setFaults({});
    ASSERT_TRUE(held.waitFor([&] { return held.entered; }, std::chrono::seconds(30)));

    bool finishedWhenReplaced = false;
    std::thread host([&] {
        control()->SetExceptionCallback(nullptr, nullptr);
        std::lock_guard<std::mutex> lock(held.mutex);
        finishedWhenReplaced = held.finished;
        held.replaced = true;
        held.changed.notify_all();
    });
    // A replacement that does not wait comes back now; one that waits stays until the release.
    held.waitFor([&] { return held.replaced; }, std::chrono::milliseconds(500));
    {
        std::lock_guard<std::mutex> lock(held.mutex);
        held.released = true;
        held.changed.notify_all();
    }
    host.join();
    EXPECT_TRUE(finishedWhenReplaced);
}

using ControlChainCameras = ControlChainFixture;

TEST_F(ControlChainCameras, TwoCamerasAtOnce)
{
    auto second = makeChain(chainOptions("127.0.0.3", "SIM0003"));
    ASSERT_TRUE(second->ready()) << second->error();
    EXPECT_EQ(QStringLiteral("SIM0002"), control()->GetSerialNumber());
    EXPECT_EQ(QStringLiteral("SIM0003"), second->control()->GetSerialNumber());
    EXPECT_NE(control()->GetDeviceID(), second->control()->GetDeviceID());
    EXPECT_EQ(hostAddress("127.0.0.3"), second->device().stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp);
    EXPECT_TRUE(camera().status().privilegeHeld);
    EXPECT_TRUE(second->camera().status().privilegeHeld);

    // Each object talks to its own camera.
    ASSERT_TRUE(control()->SetDeviceUserID("first")) << lastError();
    ASSERT_TRUE(second->control()->SetDeviceUserID("second")) << describeLastError(second->control());
    QString name;
    ASSERT_TRUE(control()->GetStringNodeValue("DeviceUserID", &name, nullptr, true));
    EXPECT_EQ(QStringLiteral("first"), name);
    ASSERT_TRUE(second->control()->GetStringNodeValue("DeviceUserID", &name, nullptr, true));
    EXPECT_EQ(QStringLiteral("second"), name);

    // Logging one out leaves the other logged in.
    ASSERT_TRUE(second->logout());
    EXPECT_FALSE(second->camera().status().privilegeHeld);
    EXPECT_TRUE(camera().status().privilegeHeld);
    ASSERT_TRUE(control()->GetStringNodeValue("DeviceUserID", &name, nullptr, true)) << lastError();
}

} // namespace
} // namespace lotqr::chain
