// The firmware upgrade thread on a fake clock, and its dialog, against the
// scripted fake camera: the displayed progress, success, stall, refusal and
// bad progress, and that every run ends with a logout and no dialog left open.
#include <QProgressBar>
#include <QSignalSpy>

#include "CurrentFakeCamera.h"
#include "MaintenanceTestSupport.h"
#include "TQRFirmwareUpdateThread.h"
#include "TQRFirmwareUpdateWidget.h"
#include "ZEVCustomFolderSelectWidget.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/EndsWithin.h"

#include <condition_variable>
#include <mutex>

namespace lotqr::connection::test {
namespace {

using namespace std::chrono_literals;

// What one run reported, in order.
struct RunReport {
    QList<int> progress;
    QStringList messages; // "text|detail|failed"
    int ends = 0;
    std::chrono::seconds elapsed{0};
    int polls = 0;
    int pauses = 0;
};

class FirmwareThread : public CurrentFakeCamera {
protected:
    // Runs the thread once; before each pause `device` gives the progress the
    // camera reports next, from the seconds passed on the fake clock.
    RunReport Run(std::chrono::milliseconds interval, const std::function<unsigned(int64_t seconds)>& device)
    {
        RunReport report;
        const auto start = std::chrono::steady_clock::time_point() + 1h;
        auto clock = std::make_shared<std::chrono::steady_clock::time_point>(start);
        camera->SetResult(QStringLiteral("GetUpgradeProgress"), device(0));
        TQRFirmwareUpdateThread::Timing timing;
        timing.now = [clock] { return *clock; };
        timing.pollInterval = interval;
        timing.sleep = [this, clock, start, &device, &report](std::chrono::milliseconds pause) {
            ++report.pauses;
            *clock += pause;
            camera->SetResult(QStringLiteral("GetUpgradeProgress"),
                              device(std::chrono::duration_cast<std::chrono::seconds>(*clock - start).count()));
        };
        TQRFirmwareUpdateThread thread(timing);
        thread.SetFilePath(QStringLiteral("/firmware/camera.dav"));
        QObject::connect(&thread, &TQRFirmwareUpdateThread::SigUpdateProgress, [&](int p) { report.progress << p; });
        QObject::connect(&thread, &TQRFirmwareUpdateThread::SigUpdateInfo, [&](QString text, QString detail, bool failed) {
            report.messages << text + '|' + detail + '|' + (failed ? "failed" : "ok");
        });
        QObject::connect(&thread, &TQRFirmwareUpdateThread::SigEndUpdate, [&] { ++report.ends; });
        thread.start();
        EXPECT_TRUE(thread.wait(60000));
        EXPECT_FALSE(thread.IsBusy());
        report.elapsed = std::chrono::duration_cast<std::chrono::seconds>(*clock - start);
        report.polls = camera->CallCount(QStringLiteral("GetUpgradeProgress"));
        return report;
    }
    static QString Success() { return QStringLiteral("Update firmware success! Please login again.||ok"); }
};

TEST_F(FirmwareThread, ShowsTheTransferThenTheDevicesShareOfTheRest)
{
    const std::pair<unsigned, int> cases[] = {{50, 55}, {99, 99}, {1, 10}, {0, 10}};
    for (const auto& [device, shown] : cases) {
        camera->ClearCallLog();
        // The value at the first poll, 100 at the next.
        const RunReport report = Run(1000ms, [device = device](int64_t s) { return s == 0 ? device : 100u; });
        EXPECT_EQ(report.progress, (QList<int>{5, 10, shown, 100})) << device;
        EXPECT_EQ(report.messages, QStringList{Success()}) << device;
        EXPECT_EQ(report.ends, 1);
    }
    EXPECT_TRUE(camera->CallLog().contains(QStringLiteral("LocalUpgrade(/firmware/camera.dav)")));
}

TEST_F(FirmwareThread, AHundredAtTheFirstPollSucceedsOneIntervalLater)
{
    const RunReport report = Run(200ms, [](int64_t) { return 100u; });
    EXPECT_EQ(report.progress, (QList<int>{5, 10, 100}));
    EXPECT_EQ(report.messages, QStringList{Success()});
    EXPECT_EQ(report.polls, 1);
    EXPECT_EQ(report.pauses, 1);
}

TEST_F(FirmwareThread, OnlyAStallOfMoreThanTwoHundredSecondsTimesOut)
{
    const RunReport stalled = Run(200ms, [](int64_t) { return 0u; });
    EXPECT_EQ(stalled.messages, QStringList{QStringLiteral("Getting upgrade progress timed out.||failed")});
    EXPECT_EQ(stalled.ends, 1);
    EXPECT_GE(stalled.elapsed, 200s);
    EXPECT_LE(stalled.elapsed, 202s);

    // A rise every 199 s up to 3, then done: never a timeout.
    camera->ClearCallLog();
    const RunReport slow = Run(1000ms, [](int64_t s) { return s >= 4 * 199 ? 100u : unsigned(s / 199); });
    EXPECT_EQ(slow.messages, QStringList{Success()});
    EXPECT_GE(slow.elapsed, 4 * 199s);
}

TEST_F(FirmwareThread, RefusalsAndBadProgressEndTheRunWithTheirMessage)
{
    camera->FailCall(QStringLiteral("LocalUpgrade"), 0x90006001u, 1);
    const RunReport refused = Run(200ms, [](int64_t) { return 100u; });
    EXPECT_EQ(refused.messages, QStringList{QStringLiteral("Upgrading failed.|ErrorCode = 90006001.|failed")});
    EXPECT_EQ(refused.progress, (QList<int>{5, 10}));
    EXPECT_EQ(refused.polls, 0);

    camera->ClearCallLog();
    camera->FailCall(QStringLiteral("GetUpgradeProgress"), 0x90006003u, 1);
    const RunReport unreadable = Run(200ms, [](int64_t) { return 100u; });
    EXPECT_EQ(unreadable.messages, QStringList{QStringLiteral("Getting upgrade progress failed.||failed")});

    // Above 100 is no progress a camera can report.
    const RunReport beyond = Run(200ms, [](int64_t) { return 111u; });
    EXPECT_EQ(beyond.messages, QStringList{QStringLiteral("Getting upgrade progress failed.||failed")});
    EXPECT_EQ(beyond.progress, (QList<int>{5, 10}));
    for (const RunReport* r : {&refused, &unreadable, &beyond})
        EXPECT_EQ(r->ends, 1);
}

TEST_F(FirmwareThread, WithoutAPathOrACameraTheRunStillEnds)
{
    TQRFirmwareUpdateThread thread;
    QSignalSpy infos(&thread, &TQRFirmwareUpdateThread::SigUpdateInfo);
    QSignalSpy ends(&thread, &TQRFirmwareUpdateThread::SigEndUpdate);
    thread.start();
    ASSERT_TRUE(thread.wait(60000));
    ASSERT_EQ(infos.count(), 1);
    EXPECT_EQ(infos.at(0).at(0).toString(), QStringLiteral("Select the package for firmware upgrade."));
    EXPECT_FALSE(infos.at(0).at(2).toBool());

    ForgetCamera();
    thread.SetFilePath(QStringLiteral("/firmware/camera.bin"));
    thread.start();
    ASSERT_TRUE(thread.wait(60000));
    ASSERT_EQ(infos.count(), 2);
    EXPECT_EQ(infos.at(1).at(0).toString(), QStringLiteral("Upgrading failed."));
    EXPECT_TRUE(infos.at(1).at(2).toBool());
    EXPECT_EQ(ends.count(), 2);
    EXPECT_EQ(camera->CallLog(), QStringList());
}

// The pause between polls is the camera's, but destroying the thread ends
// it at once: an owner that goes does not sit out the rest of it.
TEST_F(FirmwareThread, DestructionEndsThePauseBetweenPollsAtOnce)
{
    camera->SetResult(QStringLiteral("GetUpgradeProgress"), 50);
    std::mutex mutex;
    std::condition_variable paused;
    int pauses = 0;
    TQRFirmwareUpdateThread::Timing timing;
    timing.pollInterval = 60s;
    timing.pausing = [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++pauses;
        }
        paused.notify_all();
    };
    auto thread = std::make_unique<TQRFirmwareUpdateThread>(timing);
    thread->SetFilePath(QStringLiteral("/firmware/camera.dav"));
    QSignalSpy infos(thread.get(), &TQRFirmwareUpdateThread::SigUpdateInfo);
    thread->start();
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(paused.wait_for(lock, 10s, [&] { return pauses >= 1; }));
    }
    EXPECT_TRUE(lotqr::test::EndsWithin(10s, [&] { thread.reset(); }))
        << "the destruction waited for the pause to run out";
    EXPECT_EQ(camera->CallCount(QStringLiteral("GetUpgradeProgress")), 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(infos.count(), 0) << "a cut run reports nothing of its own";
}

class FirmwareDialog : public CurrentFakeCamera {
protected:
    void SetUp() override
    {
        CurrentFakeCamera::SetUp();
        TQRInterface::setFileDialogAnswer([this](const TQRInterface::FileDialogRequest& request) {
            requests << request.caption + '|' + request.filter;
            return answer;
        });
    }
    void TearDown() override
    {
        TQRInterface::setFileDialogAnswer(nullptr);
        CurrentFakeCamera::TearDown();
    }
    // Presses OK and lets the upgrade run behind its progress dialog.
    void Upgrade()
    {
        ShowDialogsUntilClosed(hook);
        widget.show();
        widget.OnBtnUpdate();
        ASSERT_TRUE(ProcessEventsUntil([this] { return logouts.count() > runs; }));
        ++runs;
    }

    QString answer;
    QStringList requests;
    TQRFirmwareUpdateWidget widget;
    QSignalSpy logouts{&widget, &TQRFirmwareUpdateWidget::sigLogout};
    int runs = 0;
};

TEST_F(FirmwareDialog, AnEmptyPathStopsTheCameraFirstThenAsksForAFile)
{
    BusLog bus([this] { return hook.count(); });
    widget.OnBtnUpdate();
    EXPECT_EQ(bus.messages, QList<int>{NOTIFY_STOP_FOR_DEVICE_OPERATION});
    EXPECT_EQ(bus.probes, QList<int>{0});
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("simple"));
    EXPECT_EQ(hook.last().text, QStringLiteral("Select the upgrade file."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Error"));
    EXPECT_EQ(camera->CallLog(), QStringList());
    EXPECT_EQ(logouts.count(), 0);
}

TEST_F(FirmwareDialog, TheBrowseButtonOffersFirmwareFiles)
{
    answer = QStringLiteral("/firmware/new.bin");
    widget.PathField()->cLineEdit()->cSearchButton()->click();
    EXPECT_EQ(requests, QStringList{QStringLiteral("Select Upgrade File|File(*.dav *.bin)")});
    EXPECT_EQ(widget.PathField()->cFolder(), answer);
    EXPECT_EQ(hook.count(), 0) << "no folder dialog of the field itself";
}

TEST_F(FirmwareDialog, EveryRunEndsWithItsMessageClosedProgressAndALogout)
{
    widget.PathField()->cSetFolder(QStringLiteral("/firmware/new.dav"));
    camera->SetResult(QStringLiteral("GetUpgradeProgress"), 100u);
    Upgrade();
    EXPECT_EQ(hook.last().text, QStringLiteral("Update firmware success! Please login again."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Prompt"));
    ASSERT_NE(widget.ProgressDialog(), nullptr);
    EXPECT_FALSE(widget.ProgressDialog()->isVisible());
    EXPECT_EQ(widget.ProgressDialog()->ProgressBar()->value(), 100);
    EXPECT_TRUE(widget.PathField()->isEnabled());

    camera->FailCall(QStringLiteral("LocalUpgrade"), 0x90006001u, 1);
    Upgrade();
    EXPECT_EQ(hook.last().text, QStringLiteral("ErrorCode = 90006001."));
    EXPECT_EQ(hook.last().detail, QStringLiteral("Upgrading failed."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Error"));
    EXPECT_EQ(logouts.count(), 2);
}

TEST_F(FirmwareDialog, WithoutACameraTheProgressDialogStillCloses)
{
    ForgetCamera();
    widget.PathField()->cSetFolder(QStringLiteral("/firmware/new.dav"));
    Upgrade();
    EXPECT_EQ(hook.last().text, QStringLiteral("Upgrading failed."));
    EXPECT_FALSE(widget.ProgressDialog()->isVisible());
    EXPECT_EQ(logouts.count(), 1);
}

} // namespace
} // namespace lotqr::connection::test
