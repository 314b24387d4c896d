#pragma once
// Crash handling of the main program. A fatal signal, or an exception that no
// handler catches (it ends in abort), writes a text file with the faulting
// thread's backtrace into the "Dump" folder of the user data path, named
// "<appName>_<softwareVersion>_<yyyyMMddhhmmss>.DMP", and the process then
// dies of the same signal. Never a memory image: that would hold passwords.
#include <csignal>

// The handler itself, installed for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT.
void CrashDumpFilter(int signalNumber, siginfo_t* info, void* context);

namespace lotqr::startup {

// Fixes the dump folder and file name prefix (they cannot be built safely
// inside a signal handler) and installs CrashDumpFilter for the process.
void InstallCrashDumpFilter();

} // namespace lotqr::startup
