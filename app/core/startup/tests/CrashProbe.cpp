// Child process of the crash tests: installs the crash handler, then dies
// the way its argument names.
#include <QCoreApplication>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "CrashDumpFilter.h"

namespace {
volatile int* g_nowhere = nullptr;
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    lotqr::startup::InstallCrashDumpFilter();
    const char* how = argc > 1 ? argv[1] : "";
    if (std::strcmp(how, "segv") == 0)
        *g_nowhere = 1;
    if (std::strcmp(how, "throw") == 0)
        throw std::runtime_error("nobody catches this");
    if (std::strcmp(how, "abort") == 0)
        std::abort();
    return 0;
}
