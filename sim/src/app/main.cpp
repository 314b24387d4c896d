// camsim: one simulated smart camera, served until SIGINT or SIGTERM.
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <pthread.h>

#include <OxaLog.h>

#include "CommandLine.h"
#include "camsim/SimulatedCamera.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("camsim");
    camsim::CommandLine cl = camsim::parseCommandLine(QCoreApplication::arguments());
    QTextStream out(stdout), err(stderr);
    if (cl.helpWanted) {
        out << cl.helpText;
        return 0;
    }
    if (!cl.error.isEmpty()) {
        err << "camsim: " << cl.error << "\n\n" << cl.helpText;
        return 2;
    }
    // Block the stop signals before any thread starts, then wait for one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    camsim::SimulatedCamera camera(cl.options);
    std::string error;
    if (!camera.start(&error)) {
        err << "camsim: " << QString::fromStdString(error) << "\n";
        return 1;
    }
    OXA_LOG_Format(oxalog::Info, "camsim", "state folder %s; stop with Ctrl+C", camera.stateFolder().c_str());
    int signal = 0;
    sigwait(&stopSignals, &signal);
    OXA_LOG_Format(oxalog::Info, "camsim", "signal %d: stopping", signal);
    camera.stop();
    return 0;
}
