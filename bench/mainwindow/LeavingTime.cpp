// Leaving the program: the whole program (start-up services, the main window,
// the build's plugins) runs in a child process; it closes its main window and
// confirms the exit, and the time runs from that close to the child's end as
// its parent sees it, split at the end of the event loop and the shutdown of
// the services. With a camera logged in (the simulated camera, in this
// parent process, logged in through the registry's control object as the
// login window leaves it) beside the baseline: the same program with no
// camera. Rounds alternate the two kinds after a warm-up of each.
//   QT_QPA_PLATFORM=offscreen scripts/netns-exec build/bench/lotqr_leaving_time
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "ControlChainFixture.h"
#include "LotqrStartup.h"
#include "PluginLoader.h"
#include "SmartCamClientStartup.h"
#include "TqLoControlManager.h"
#include "TqSmartCamClient.h"
#include "ZEVCustomModalHook.h"
#include "lotqr/testsupport/TempDir.h"
#include "lotqr/testsupport/XdgRedirect.h"

extern char** environ;

namespace {

constexpr int kRounds = 7;
constexpr int kSettleMs = 400; // the heartbeat and the receivers in their stride before the close
constexpr const char* kProgramMode = "--program";

double NowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void Mark(const char* what)
{
    printf("%s %.3f\n", what, NowMs());
    fflush(stdout);
}

// The child: the program as main() runs it, closed by itself once settled.
int RunProgram(int argc, char** argv, bool withCamera)
{
    QApplication application(argc, argv);
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_BENCH_APP_DIR));
    LotqrStartup startup;
    startup.PrepareServices();
    OXA_STRUCT_DEVICE_INFO device {};
    if (withCamera) {
        lotqr::chain::ChainOptions options = lotqr::chain::chainOptions();
        options.ownCamera = false; // the parent's
        options.login = false;
        lotqr::chain::ControlChain finder(options);
        if (!finder.ready()) {
            fprintf(stderr, "camera not found: %s\n", finder.error().c_str());
            return 2;
        }
        device = finder.device();
    }
    // The login window is left at once, as after an operator's login; "Exit now?" is confirmed.
    ZEVCustomModalHook hook;
    hook.setDialogHandler([](ZEVCustomMainWindow*) { return 0; });
    SmartCamClientStartup* program = nullptr;
    const int code = startup.Run(
        [&program] {
            auto made = std::make_unique<SmartCamClientStartup>();
            program = made.get();
            return made;
        },
        [&] {
            TqSmartCamClient* window = program->Window();
            if (withCamera) {
                TqLoControlInterface* control = TqLoControlManager::Instance()->GetOrCreateControl(&device);
                if (!control || !control->Login(lotqr::chain::kUser, lotqr::chain::kPassword)) {
                    fprintf(stderr, "login failed\n");
                    return 2;
                }
                window->OnSigLogin(device.nDeviceID);
            }
            QTimer::singleShot(kSettleMs, [window] {
                Mark("closing");
                window->close();
            });
            const int loopCode = QApplication::exec();
            Mark("loop-end");
            return loopCode;
        });
    Mark("services-down");
    return code;
}

struct Leaving {
    double toLoopEnd = 0;
    double toServicesDown = 0;
    double toProcessEnd = 0;
};

// Runs one child; false when it failed or did not report its steps.
bool LeaveOnce(const char* self, bool withCamera, Leaving* out)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string mode = kProgramMode;
    std::string kind = withCamera ? "camera" : "bare";
    char* childArgs[] = {const_cast<char*>(self), mode.data(), kind.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, childArgs, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double end = NowMs();
    std::string output;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, size_t(n));
    close(pipeFds[0]);
    double closing = 0, loopEnd = 0, servicesDown = 0;
    const char* text = output.c_str();
    const char* at;
    if ((at = strstr(text, "closing ")))
        closing = atof(at + 8);
    if ((at = strstr(text, "loop-end ")))
        loopEnd = atof(at + 9);
    if ((at = strstr(text, "services-down ")))
        servicesDown = atof(at + 14);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || closing == 0 || loopEnd == 0 || servicesDown == 0) {
        fprintf(stderr, "the program (%s) did not end cleanly: status %d\n%s", kind.c_str(), status, text);
        return false;
    }
    out->toLoopEnd = loopEnd - closing;
    out->toServicesDown = servicesDown - closing;
    out->toProcessEnd = end - closing;
    return true;
}

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void Print(const char* what, const std::vector<double>& samples)
{
    printf("  %-46s median %7.1f ms, min %7.1f, max %7.1f\n", what, Median(samples),
           *std::min_element(samples.begin(), samples.end()), *std::max_element(samples.begin(), samples.end()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && strcmp(argv[1], kProgramMode) == 0)
        return RunProgram(argc, argv, strcmp(argv[2], "camera") == 0);

    lotqr::test::XdgRedirect home; // the children's settings and logs
    lotqr::test::TempDir state;
    camsim::CameraOptions options = lotqr::chain::chainOptions().camera;
    options.stateFolder = state.path().toStdString();
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    self[length] = '\0';

    std::vector<double> bare[3], logged[3];
    for (int round = -1; round < kRounds; ++round) {
        // The order within a pair alternates, so that neither side always goes first.
        for (int side = 0; side < 2; ++side) {
            const bool withCamera = (side + round) % 2 == 0;
            Leaving leaving;
            if (!LeaveOnce(self, withCamera, &leaving))
                return 1;
            if (round < 0)
                continue; // warm-up
            std::vector<double>* into = withCamera ? logged : bare;
            into[0].push_back(leaving.toLoopEnd);
            into[1].push_back(leaving.toServicesDown);
            into[2].push_back(leaving.toProcessEnd);
        }
    }
    camera.stop();
    double load[3] {};
    getloadavg(load, 3);
    printf("leaving the program, %d interleaved pairs after a warm-up; %ld cores, load average %.2f %.2f %.2f\n",
           kRounds, sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
    printf("baseline: the same program closed without a camera (nothing to log out)\n");
    Print("without a camera: close to event loop end", bare[0]);
    Print("                  close to services down", bare[1]);
    Print("                  close to process end", bare[2]);
    Print("camera logged in: close to event loop end", logged[0]);
    Print("                  close to services down", logged[1]);
    Print("                  close to process end", logged[2]);
    printf("camera logged in, close to process end: median %.0f ms, %.2f x the baseline (target: 500 ms or less)\n",
           Median(logged[2]), Median(logged[2]) / Median(bare[2]));
    return 0;
}
