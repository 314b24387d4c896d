// The SDK's main road (discover, log in, read nodes, list modules, stream,
// read a file, log out) against a camera that misbehaves in one way per case.
// Each case ends with a clear code at the step the camera spoils, within a
// bounded time, leaving no descriptor or thread behind; the executable runs
// under AddressSanitizer and its leak check.
#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TqVisionSensorControl.h"
#include "camsim/HostileCamera.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/ProcessFootprint.h"

namespace {

using camsim::Misbehaviour;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kHostileIp = 0x7F000042;  // 127.0.0.66
constexpr uint32_t kNeighbourIp = 0x7F000003; // an honest camera beside it
constexpr const char* kPassword = "Hostile-1";
constexpr const char* kHostileSerial = "HOSTILE01";
constexpr int kFramesRead = 3;
constexpr uint32_t kFrameWaitMs = 3000;

uint32_t Hex(int ret) { return static_cast<uint32_t>(ret); }

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// What the road met, step by step (0 or the step's code).
struct Road {
    bool found = false;            // the hostile camera was among the enumerated ones
    bool neighbourFound = false;   // and so was the honest one beside it
    std::string serial;            // the hostile camera's serial as enumerated
    double enumerateSeconds = 0;
    int login = -1;
    int nodes = -1;                // the first failing read of the usual nodes, else 0
    int extraNode = 0;             // the node the misbehaviour adds, when it adds one
    int moduleList = -1;
    int startRun = -1;
    int framesDelivered = 0;
    int lastFrame = 0;             // the last frame call's code
    bool heldFrameIntact = true;   // a frame held across the others kept its bytes
    int fileRead = -1;
    int logout = -1;
    double seconds = 0;
    std::atomic<int> disconnects{0};
};

// The road step by step, printed with any failure so that a rare one shows
// where the road ended.
std::string Describe(const Road& r)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "road: hostile %s, neighbour %s (slowest discovery %.2f s); codes (0xffffffff: not reached): "
                  "login 0x%x, nodes 0x%x, extra node 0x%x, module list 0x%x, start 0x%x, frames %d (last 0x%x), "
                  "file 0x%x, logout 0x%x; %d reported lost; %.2f s",
                  r.found ? "found" : "not found", r.neighbourFound ? "found" : "not found", r.enumerateSeconds,
                  Hex(r.login), Hex(r.nodes), Hex(r.extraNode), Hex(r.moduleList), Hex(r.startRun),
                  r.framesDelivered, Hex(r.lastFrame), Hex(r.fileRead), Hex(r.logout), r.disconnects.load(),
                  r.seconds);
    return text;
}

void OnException(unsigned int type, void* user)
{
    if (type == TQ_VS_EXCEPTION_DEV_DISCONNECT)
        ++static_cast<Road*>(user)->disconnects;
}

// One discovery of the hostile camera and its neighbour: whether each was
// listed, and the hostile one's record.
void DiscoverOnce(Road& road, TQ_VS_DEVICE_INFO& info)
{
    TQ_VS_DEVICE_INFO_LIST list {};
    const auto start = Clock::now();
    const int ret = TQ_VS_EnumDevices(&list);
    road.enumerateSeconds = std::max(road.enumerateSeconds, SecondsSince(start));
    EXPECT_EQ(ret, 0);
    road.found = road.neighbourFound = false;
    for (uint32_t i = 0; i < list.nDeviceNum; ++i) {
        const TQ_VS_DEVICE_INFO& found = *list.pDeviceInfo[i];
        if (found.nCurrentIp == kNeighbourIp)
            road.neighbourFound = true;
        if (found.nCurrentIp == kHostileIp && found.nNetExport == kHostIp) {
            road.found = true;
            // Texts may fill their fields without a terminator.
            road.serial.assign(found.chSerialNumber, strnlen(found.chSerialNumber, sizeof found.chSerialNumber));
            info = found;
        }
    }
}

// The hostile camera's record as enumeration gives it, or made by hand when
// the misbehaviour keeps it from being found. A discovery waits only a short
// silence for answers, so on a loaded machine an honest answer can come too
// late for one of them: the road asks again, as an operator refreshes, until
// one discovery lists every camera that can be found, within a long total
// deadline. A hostile camera that cannot be found is in none of them.
TQ_VS_DEVICE_INFO Enumerate(Road& road, bool hostileFindable)
{
    TQ_VS_DEVICE_INFO info {};
    info.nCurrentIp = kHostileIp;
    info.nNetExport = kHostIp;
    std::snprintf(info.chSerialNumber, sizeof info.chSerialNumber, "%s", kHostileSerial);
    bool hostileEverFound = false;
    const auto end = Clock::now() + std::chrono::seconds(30);
    do {
        DiscoverOnce(road, info);
        hostileEverFound = hostileEverFound || road.found;
    } while (!(road.neighbourFound && road.found == hostileFindable) && Clock::now() < end);
    road.found = road.found || hostileEverFound;
    return info;
}

void ReadNodes(void* handle, Misbehaviour m, Road& road)
{
    TQ_VS_INTVALUE integer {};
    TQ_VS_STRINGVALUE text {};
    TQ_VS_ENUMVALUE selector {};
    road.nodes = TQ_VS_GetIntValue(handle, "PayloadSize", &integer);
    if (road.nodes == 0)
        road.nodes = TQ_VS_GetStringValue(handle, "DeviceModelName", &text);
    if (road.nodes == 0)
        road.nodes = TQ_VS_GetEnumValue(handle, "FileSelector", &selector);
    if (m == Misbehaviour::CyclicDescription)
        road.extraNode = TQ_VS_GetIntValue(handle, camsim::kHostileLoopFeature, &integer);
    if (m == Misbehaviour::HugeRegisterDescription)
        road.extraNode = TQ_VS_GetStringValue(handle, camsim::kHostileHugeTextFeature, &text);
}

// Frames of a continuous run; the first is held (and compared) while the
// others come and go.
void Stream(void* handle, Road& road)
{
    EXPECT_EQ(TQ_VS_SetImageNodeNum(handle, 2), 0); // one held, one coming and going
    road.startRun = TQ_VS_StartRun(handle);
    if (road.startRun != 0)
        return;
    TQ_VS_RESULT_DATA held {};
    std::vector<uint8_t> heldBytes;
    for (int i = 0; i < kFramesRead; ++i) {
        TQ_VS_RESULT_DATA frame {};
        road.lastFrame = TQ_VS_GetResultData(handle, &frame, kFrameWaitMs);
        if (road.lastFrame != 0)
            break;
        ++road.framesDelivered;
        if (!held.pData) {
            held = frame;
            heldBytes.assign(frame.pData, frame.pData + frame.nImageLen + frame.nChunkDataLen);
            continue;
        }
        EXPECT_EQ(TQ_VS_ReleaseResultData(handle, &frame), 0);
    }
    if (held.pData) {
        road.heldFrameIntact = std::memcmp(held.pData, heldBytes.data(), heldBytes.size()) == 0;
        EXPECT_EQ(TQ_VS_ReleaseResultData(handle, &held), 0);
    }
    TQ_VS_StopRun(handle);
}

void ReadFile(void* handle, Road& road)
{
    std::vector<uint8_t> buffer(0x100000);
    TQ_VS_FILE_ACCESS access {};
    access.pFileName = "LoErrorCodeFile";
    access.pBuffer = buffer.data();
    access.nBufferSize = static_cast<uint32_t>(buffer.size());
    road.fileRead = TQ_VS_FileAccessRead(handle, &access);
}

// A camera that fell silent is reported lost within its heartbeat timeout,
// its resends and the pending-timeout read; generously bounded here.
void AwaitDisconnect(Road& road)
{
    for (const auto end = Clock::now() + std::chrono::seconds(25); road.disconnects == 0 && Clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void Drive(Misbehaviour m, bool hostileFindable, Road& road)
{
    const auto start = Clock::now();
    const TQ_VS_DEVICE_INFO info = Enumerate(road, hostileFindable);
    void* handle = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&handle, &info), 0);
    road.login = TQ_VS_Login(handle, "admin", kPassword);
    if (road.login == 0) {
        TQ_VS_RegisterExceptionCallBack(handle, &OnException, &road);
        ReadNodes(handle, m, road);
        TQ_VS_ModuleList modules {};
        road.moduleList = TQ_VS_GetModuleList(handle, &modules);
        Stream(handle, road);
        if (m == Misbehaviour::HeartbeatStops)
            AwaitDisconnect(road);
        ReadFile(handle, road);
        road.logout = TQ_VS_Logout(handle);
    }
    EXPECT_EQ(TQ_VS_DestroyHandle(handle), 0);
    road.seconds = SecondsSince(start);
}

struct Scenario {
    Misbehaviour misbehaviour;
    // Where the road must end with an error (a nonzero code); the steps
    // before it succeed.
    enum Spoiled { Nothing, Discovery, Login, ExtraNode, Frames, File, Session } spoiled;
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << camsim::misbehaviourName(s.misbehaviour); }

// The SDK's own lasting state (its log writer) is made before anything is
// counted.
void WarmUp()
{
    TQ_VS_DEVICE_INFO nobody {};
    void* handle = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&handle, &nobody), 0);
    EXPECT_EQ(TQ_VS_DestroyHandle(handle), 0);
}

class HostileCamera : public ::testing::TestWithParam<Scenario> {};

// Both cameras run while the road is driven and are gone when it returns.
void DriveAgainstCameras(Misbehaviour m, bool hostileFindable, Road& road)
{
    camsim::HostileOptions options;
    options.misbehaviour = m;
    options.camera.serial = kHostileSerial;
    options.camera.password = kPassword;
    if (m == Misbehaviour::HeartbeatStops) {
        options.camera.heartbeatTimeoutMs = 1200; // found lost within seconds
        options.silentAfterMs = 4000;             // after the run, before the file is read
    }
    camsim::HostileCamera hostile(options);
    std::string error;
    ASSERT_TRUE(hostile.start(&error)) << error;
    camsim::CameraOptions neighbourOptions;
    neighbourOptions.bindAddress = "127.0.0.3";
    neighbourOptions.serial = "HONEST03";
    camsim::SimulatedCamera neighbour(neighbourOptions);
    ASSERT_TRUE(neighbour.start(&error)) << error;
    Drive(m, hostileFindable, road);
}

TEST_P(HostileCamera, MainRoadEndsWithAClearErrorInBoundedTime)
{
    const Scenario s = GetParam();
    WarmUp();
    const auto before = lotqr::test::ProcessFootprint::Now();
    Road road;
    DriveAgainstCameras(s.misbehaviour, s.spoiled != Scenario::Discovery, road);
    SCOPED_TRACE(Describe(road));
    // The simulated camera scales its pictures on Qt's thread pool: those
    // idle threads are the camera's, not the client's.
    QThreadPool::globalInstance()->waitForDone();
    const auto after = lotqr::test::ProcessFootprint::SettledTo(before);
    EXPECT_TRUE(after.NoMoreThan(before)) << "descriptors " << before.descriptors << " -> " << after.descriptors
                                          << ", threads " << before.threads << " -> " << after.threads;

    EXPECT_LT(road.enumerateSeconds, 4.0) << "discovery ends by its deadline whatever arrives";
    EXPECT_LT(road.seconds, 60.0) << "the whole road is bounded";
    EXPECT_TRUE(road.neighbourFound) << "a misbehaving camera never hides the others";
    EXPECT_EQ(road.found, s.spoiled != Scenario::Discovery);
    if (road.found) {
        EXPECT_EQ(road.serial, s.misbehaviour == Misbehaviour::UnterminatedDiscoveryTexts ? std::string(16, 'X')
                                                                                        : kHostileSerial);
    }
    if (s.spoiled == Scenario::Login) {
        EXPECT_NE(road.login, 0);
        if (s.misbehaviour == Misbehaviour::DescriptionElementFlood) {
            EXPECT_EQ(Hex(road.login), Hex(TQ_VS_E_GC_GENERIC)) << "the description's own error";
        }
        return;
    }
    ASSERT_EQ(road.login, 0) << std::hex << "0x" << Hex(road.login);
    EXPECT_EQ(road.nodes, 0);
    EXPECT_EQ(road.logout, 0) << "logout is clean, even from a camera that fell silent";
    switch (s.spoiled) {
    case Scenario::ExtraNode:
        EXPECT_NE(road.extraNode, 0);
        break;
    case Scenario::Frames:
        EXPECT_NE(road.lastFrame, 0);
        break;
    case Scenario::File:
        EXPECT_NE(road.fileRead, 0);
        break;
    case Scenario::Session:
        EXPECT_EQ(road.disconnects, 1) << "one report of the lost camera";
        EXPECT_NE(road.fileRead, 0);
        break;
    default:
        EXPECT_EQ(road.moduleList, 0);
        EXPECT_EQ(road.startRun, 0);
        EXPECT_EQ(road.framesDelivered, kFramesRead) << std::hex << "last frame 0x" << Hex(road.lastFrame);
        EXPECT_EQ(road.fileRead, 0);
        EXPECT_EQ(road.disconnects, 0);
        break;
    }
    EXPECT_TRUE(road.heldFrameIntact) << "a held frame is never overwritten";
}

std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info)
{
    return camsim::misbehaviourName(info.param.misbehaviour);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HostileCamera,
                         ::testing::Values(Scenario {Misbehaviour::None, Scenario::Nothing},
                                           Scenario {Misbehaviour::UnterminatedDiscoveryTexts, Scenario::Nothing},
                                           Scenario {Misbehaviour::TruncatedDiscoveryAnswer, Scenario::Discovery},
                                           Scenario {Misbehaviour::EmptyDatagramsInDiscovery, Scenario::Nothing},
                                           Scenario {Misbehaviour::DiscoveryChatter, Scenario::Nothing},
                                           Scenario {Misbehaviour::DiscoveryCrowdFromItsAddress, Scenario::Nothing},
                                           Scenario {Misbehaviour::DiscoveryCrowdFromManyAddresses, Scenario::Nothing},
                                           Scenario {Misbehaviour::WrongAcknowledges, Scenario::Login},
                                           Scenario {Misbehaviour::TruncatedAcknowledges, Scenario::Login},
                                           Scenario {Misbehaviour::EndlessPendingAcknowledges, Scenario::Login},
                                           Scenario {Misbehaviour::HugeHeartbeatTimeout, Scenario::Nothing},
                                           Scenario {Misbehaviour::HeartbeatStops, Scenario::Session},
                                           Scenario {Misbehaviour::MalformedDescription, Scenario::Login},
                                           Scenario {Misbehaviour::CyclicDescription, Scenario::ExtraNode},
                                           Scenario {Misbehaviour::DescriptionZipBomb, Scenario::Login},
                                           Scenario {Misbehaviour::DescriptionElementFlood, Scenario::Login},
                                           Scenario {Misbehaviour::HugeRegisterDescription, Scenario::ExtraNode},
                                           Scenario {Misbehaviour::StreamLyingLength, Scenario::Frames},
                                           Scenario {Misbehaviour::StreamReconnectsEveryFrame, Scenario::Nothing},
                                           Scenario {Misbehaviour::TrickleFileAnswers, Scenario::File},
                                           Scenario {Misbehaviour::LyingFileAcknowledge, Scenario::File},
                                           Scenario {Misbehaviour::EndlessFilePending, Scenario::File}),
                         ScenarioName);

} // namespace
