// Time of the control object's StopRun, the call behind the run page's Stop
// and each monitoring tile's Stop, with 1, 3 and 9 cameras running and
// stopped one after another as an operator stops them: from the call to its
// return, per camera. Each camera streams 640x480 JPEG frames at 30 frames/s
// into its control object (data task and render thread running) before the
// stops; every round starts them all again. The cameras run in this process
// on 127.0.0.2 and up; the control objects are the build's plugin's, made,
// found and logged in as the main program makes them.
//   scripts/netns-exec build/bench/control_stop_time
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ControlChainFixture.h"
#include "benchsupport/WarningsOnlyLog.h"

namespace {

using lotqr::chain::ControlChain;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr double kCameraFps = 30.0;
constexpr int kRunBeforeStopMs = 400; // frames flowing through the data task and the render thread
constexpr double kTargetMs = 50.0;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool StartCameras(int count, std::vector<std::unique_ptr<ControlChain>>* chains)
{
    for (int i = 0; i < count; ++i) {
        const std::string address = "127.0.0." + std::to_string(2 + i);
        const std::string serial = "SIMSTOP" + std::to_string(i);
        lotqr::chain::ChainOptions options = lotqr::chain::chainOptions(address.c_str(), serial.c_str());
        options.camera.frameRate = kCameraFps;
        options.camera.resendFirstFrame = true;
        auto chain = std::make_unique<ControlChain>(options);
        if (!chain->ready()) {
            std::fprintf(stderr, "%s: %s (run under scripts/netns-exec)\n", serial.c_str(), chain->error().c_str());
            return false;
        }
        chains->push_back(std::move(chain));
    }
    return true;
}

// One round: every camera started, running, then stopped in turn; the time of each stop.
bool StopInTurn(const std::vector<std::unique_ptr<ControlChain>>& chains, std::vector<double>* stops)
{
    std::vector<uint64_t> sentBefore;
    for (const auto& chain : chains) {
        sentBefore.push_back(chain->camera().status().framesSent);
        if (!chain->control()->StartContinuousRun()) {
            std::fprintf(stderr, "StartContinuousRun: %s\n", lotqr::chain::describeLastError(chain->control()).c_str());
            return false;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kRunBeforeStopMs));
    for (size_t i = 0; i < chains.size(); ++i) {
        if (chains[i]->camera().status().framesSent == sentBefore[i]) {
            std::fprintf(stderr, "camera %zu sent no frames\n", i);
            return false;
        }
    }
    for (const auto& chain : chains) {
        const auto start = Clock::now();
        const bool stopped = chain->control()->StopRun();
        stops->push_back(MsSince(start));
        if (!stopped) {
            std::fprintf(stderr, "StopRun: %s\n", lotqr::chain::describeLastError(chain->control()).c_str());
            return false;
        }
    }
    return true;
}

bool Measure(int count)
{
    std::vector<std::unique_ptr<ControlChain>> chains;
    if (!StartCameras(count, &chains))
        return false;
    std::vector<double> warmUp, stops;
    if (!StopInTurn(chains, &warmUp))
        return false;
    std::vector<double> rounds; // all cameras of a round, one after another
    for (int round = 0; round < kRounds; ++round) {
        const size_t before = stops.size();
        if (!StopInTurn(chains, &stops))
            return false;
        double total = 0;
        for (size_t i = before; i < stops.size(); ++i)
            total += stops[i];
        rounds.push_back(total);
    }
    std::sort(stops.begin(), stops.end());
    std::sort(rounds.begin(), rounds.end());
    const double median = stops[stops.size() / 2];
    std::printf("  %d camera%s: StopRun per camera median %.1f ms (%.1f-%.1f, %zu stops), all %d in turn median "
                "%.1f ms (%.1f-%.1f); target %.0f ms or less: %s\n",
                count, count == 1 ? "" : "s", median, stops.front(), stops.back(), stops.size(), count,
                rounds[rounds.size() / 2], rounds.front(), rounds.back(), kTargetMs,
                median <= kTargetMs ? "met" : "NOT met");
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchsupport::KeepLogWarningsOnly();
    double load[3]{};
    getloadavg(load, 3);
    std::printf("control_stop_time: the control object's StopRun, cameras running at %.0f frames/s stopped one after "
                "another, %d rounds after a warm-up round; load average before %.2f %.2f %.2f\n",
                kCameraFps, kRounds, load[0], load[1], load[2]);
    bool ok = true;
    for (int count : {1, 3, 9})
        ok = Measure(count) && ok;
    getloadavg(load, 3);
    std::printf("ratio: none; the figure is the time from the call to its return, against the target of %.0f ms\n"
                "conditions: simulated cameras in this process over loopback in a private namespace, %ld cores, "
                "load average after %.2f %.2f %.2f\n",
                kTargetMs, sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
    return ok ? 0 : 1;
}
