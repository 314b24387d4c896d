#pragma once
// The SDK's own text log: "TQVSCtrl_00.log" in the folder "TQVSCtrlLog",
// rotated to "TQVSCtrl_01.log" past 5 MiB. Lines are formatted by the caller
// and queued; one writer thread per process appends them.
#include <string>

namespace tqvs {

enum SdkLogLevel { kLogError = 1, kLogWarning = 2, kLogInfo = 3 };

inline constexpr const char* kSdkLogFolderName = "TQVSCtrlLog";
inline constexpr const char* kSdkLogFileName = "TQVSCtrl_00.log";
inline constexpr const char* kSdkLogOldFileName = "TQVSCtrl_01.log";
inline constexpr long kSdkLogRotateAfter = 0x4FFFFF;

// Parent of the log folder; refused once a writer runs.
int SetSdkLogPath(const char* folder);
// Reference-counted start and stop of the process's writer.
int StartSdkLog();
void StopSdkLog();
// 0..4; a line is written when its level is at most the threshold.
void SetSdkLogLevel(int level);
// The folder the log goes to (the per-user default unless a parent was set).
std::string SdkLogFolder();
// The per-user folder the log goes to when no parent is set.
std::string SdkLogDefaultFolder();

// Formats and queues one line; never fails towards the caller (a line that
// finds the queue full is dropped). A null source file writes nothing.
void WriteSdkLog(int level, const char* sourceFile, int sourceLine, const char* devId,
                 const char* solution, const char* format, ...) __attribute__((format(printf, 6, 7)));

} // namespace tqvs

#define SDK_LOG(level, devId, fmt, ...) \
    ::tqvs::WriteSdkLog((level), __FILE__, __LINE__, (devId), "\r\n", fmt, ##__VA_ARGS__)
#define SDK_LOG_HINT(level, devId, solution, fmt, ...) \
    ::tqvs::WriteSdkLog((level), __FILE__, __LINE__, (devId), (solution), fmt, ##__VA_ARGS__)
