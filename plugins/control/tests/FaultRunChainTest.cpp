// The control chain's main road on a bad line: a tenth of the control
// datagrams lost, a result stream cut in the middle of frames, and a camera
// that falls silent, which must end in one offline report and a clean logout.
#include "ControlChainFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

using Clock = std::chrono::steady_clock;

struct Frames {
    std::atomic<int> count{0};
    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void* result, const void*, void* user)
    {
        if (frame && result)
            ++static_cast<Frames*>(user)->count;
    }
};

struct Offline {
    std::atomic<int> reports{0};
    static void OnException(unsigned, int, void* user) { ++static_cast<Offline*>(user)->reports; }
};

class FaultRun : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.login = false;               // the faults are on before the login
        o.camera.frameRate = 20;
        o.camera.heartbeatTimeoutMs = 1200; // a silent camera is found lost within seconds
        return o;
    }
    void TearDown() override
    {
        control()->StopRun();
        control()->SetImageCallback(nullptr, nullptr);
        control()->SetExceptionCallback(nullptr, nullptr);
        ControlChainFixture::TearDown();
    }
    // Follows a scheme operation to its end, as the host's progress dialog does.
    bool operationDone()
    {
        int type = 0, state = -1;
        qint64 rate = -1;
        for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
            if (control()->GetPushInfo(&type, &state, &rate) && (state != 0 || rate == 100))
                return state == 0 && rate == 100;
            QThread::msleep(20);
        }
        return false;
    }
    // Results through the image callback during a continuous run.
    int runFor(int wanted, std::chrono::seconds most)
    {
        Frames frames;
        control()->SetImageCallback(&Frames::OnImage, &frames);
        EXPECT_TRUE(control()->StartContinuousRun()) << lastError();
        for (const auto end = Clock::now() + most; frames.count < wanted && Clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(control()->StopRun()) << lastError();
        control()->SetImageCallback(nullptr, nullptr);
        return frames.count;
    }
    test::TempDir scratch;
};

// Log in, read and write nodes, move a scheme file out and back in, switch
// schemes, run and receive results, log out: every step on a line that
// loses a tenth of the control datagrams, each way.
TEST_F(FaultRun, MainRoadPassesWithATenthOfTheDatagramsLost)
{
    camsim::FaultSwitches lossy;
    lossy.dropShare = 0.1;
    camera().setFaults(lossy);

    ASSERT_TRUE(chain().login()) << lastError();
    for (qint64 value : {1500, 2500, 4500}) {
        OXA_STRUCT_INTVALUE integer{};
        ASSERT_TRUE(control()->SetIntegerNodeValue("GevHeartbeatTimeout", value)) << lastError();
        ASSERT_TRUE(control()->GetIntegerNodeValue("GevHeartbeatTimeout", &integer, false)) << lastError();
        EXPECT_EQ(value, integer.nCurValue);
    }
    ASSERT_TRUE(control()->CopyProject("Solution1", "Lossy")) << lastError();
    ASSERT_TRUE(operationDone());
    const int size = control()->GetSolutionFileSize("Lossy");
    ASSERT_GT(size, 0) << lastError();
    ASSERT_TRUE(control()->ExportSolution("Lossy", scratch.filePath("lossy.scheme"), size)) << lastError();
    ASSERT_TRUE(control()->DeleteProject("Lossy")) << lastError();
    ASSERT_TRUE(control()->ImportSolution(scratch.filePath("lossy.scheme"))) << lastError();
    ASSERT_TRUE(operationDone());
    ASSERT_TRUE(control()->LoadProject("Lossy")) << lastError();
    ASSERT_TRUE(operationDone());
    EXPECT_EQ(QStringLiteral("Lossy"), control()->GetCurrentSolutionName());

    EXPECT_GE(runFor(10, std::chrono::seconds(15)), 10);
    ASSERT_TRUE(chain().logout()) << lastError();
    EXPECT_FALSE(camera().status().privilegeHeld);
    EXPECT_GT(camera().status().droppedDatagrams, 0u) << "the line really lost datagrams";
}

// Every tenth frame is cut in the middle and the stream opened again: the
// results after it keep coming, and the run stops and logs out cleanly.
TEST_F(FaultRun, StreamClosedMidFrameResumes)
{
    ASSERT_TRUE(chain().login()) << lastError();
    camsim::FaultSwitches cut;
    cut.closeStreamMidFrame = true;
    camera().setFaults(cut);
    EXPECT_GE(runFor(25, std::chrono::seconds(20)), 25);
    ASSERT_TRUE(chain().logout()) << lastError();
}

// A camera that stops answering while it runs: one offline report, then the
// run stops and the logout ends, both without the camera.
TEST_F(FaultRun, SilentCameraEndsInOneOfflineReportAndACleanLogout)
{
    ASSERT_TRUE(chain().login()) << lastError();
    Offline offline;
    control()->SetExceptionCallback(&Offline::OnException, &offline);
    Frames frames;
    control()->SetImageCallback(&Frames::OnImage, &frames);
    ASSERT_TRUE(control()->StartContinuousRun()) << lastError();

    camsim::FaultSwitches silent;
    silent.silent = true;
    camera().setFaults(silent);
    const auto start = Clock::now();
    while (offline.reports == 0 && Clock::now() - start < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(1, offline.reports);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20)) << "found lost within its heartbeat timeout and resends";

    const auto stop = Clock::now();
    control()->StopRun();
    EXPECT_TRUE(chain().logout()) << lastError();
    EXPECT_LT(Clock::now() - stop, std::chrono::seconds(10)) << "nothing waits on the silent camera for long";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(1, offline.reports) << "reported once";
}

} // namespace
} // namespace lotqr::chain
