#include "Log/SdkLog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include "Log/SdkLogWriter.h"
#include "TqVisionSensorControl.h"

namespace tqvs {
namespace {

constexpr size_t kMaxParentLength = 255;
constexpr size_t kMaxLine = 1023;
constexpr size_t kMaxPrefix = 511;
constexpr const char* kLibraryFile = "libTqVisionSensorControl.so";

struct LogState {
    std::mutex pathLock;
    std::string parent;
    std::mutex logLock;
    std::unique_ptr<SdkLogWriter> writer;
    int refCount = 0;
    std::string processName;
    int processId = 0;
};

LogState& State()
{
    static LogState state;
    return state;
}

// Per user, never a shared temp folder.
std::string DefaultParent()
{
    if (const char* data = getenv("XDG_DATA_HOME"); data && *data == '/')
        return data;
    const char* home = getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share";
}

const char* LevelWord(int level)
{
    switch (level) {
    case kLogError: return "Error";
    case kLogWarning: return "Warning";
    default: return "Info";
    }
}

const char* BaseName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::string ProcessName()
{
    char path[4096] = {};
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? BaseName(path) : "unknown";
}

} // namespace

int SetSdkLogPath(const char* folder)
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.pathLock);
    struct stat info {};
    if (!folder || !*folder || stat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
        return static_cast<int>(TQ_VS_E_SDK_PARAMETER);
    {
        std::lock_guard<std::mutex> logLock(state.logLock);
        if (state.writer)
            return static_cast<int>(TQ_VS_E_SDK_CALLORDER);
    }
    if (strlen(folder) > kMaxParentLength)
        return static_cast<int>(TQ_VS_E_SDK_BUFFER_FULL);
    state.parent = folder;
    return 0;
}

std::string SdkLogFolder()
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.pathLock);
    return state.parent.empty() ? SdkLogDefaultFolder() : state.parent + "/" + kSdkLogFolderName;
}

std::string SdkLogDefaultFolder() { return DefaultParent() + "/" + kSdkLogFolderName; }

int StartSdkLog()
{
    const std::string folder = SdkLogFolder();
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.logLock);
    if (!state.writer) {
        state.processName = ProcessName();
        state.processId = static_cast<int>(getpid());
        auto writer = std::make_unique<SdkLogWriter>(folder);
        if (int ret = writer->Start(); ret != 0)
            return ret;
        state.writer = std::move(writer);
    }
    ++state.refCount;
    return 0;
}

void StopSdkLog()
{
    LogState& state = State();
    std::unique_ptr<SdkLogWriter> ending;
    {
        std::lock_guard<std::mutex> lock(state.logLock);
        if (state.refCount > 0 && --state.refCount > 0)
            return;
        ending = std::move(state.writer);
    }
    // Drained outside the lock so other threads' lines are not held up.
    ending.reset();
}

void SetSdkLogLevel(int level)
{
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.logLock);
    if (state.writer && level >= 0 && level <= 4)
        state.writer->SetLevel(level);
}

void WriteSdkLog(int level, const char* sourceFile, int sourceLine, const char* devId,
                 const char* solution, const char* format, ...)
{
    if (!sourceFile || !format)
        return;
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.logLock);
    if (!state.writer || !state.writer->Running())
        return;

    const int64_t nowMs = LocalTimeMs();
    const time_t seconds = static_cast<time_t>(nowMs / 1000);
    struct tm local {};
    localtime_r(&seconds, &local);

    char line[kMaxLine + 1];
    int used = snprintf(line, kMaxPrefix + 1,
                        "%-7s %d-%02d-%02d %02d:%02d:%02d:%04d  DevID:%s  Source-Line:%s(%s-L%04d)  "
                        "ProcessName:%s(%d)  Description:",
                        LevelWord(level), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(nowMs % 1000),
                        devId ? devId : "", kLibraryFile, BaseName(sourceFile), sourceLine,
                        state.processName.c_str(), state.processId);
    size_t length = used < 0 ? 0 : std::min<size_t>(static_cast<size_t>(used), kMaxPrefix);

    char tail[kMaxLine + 1];
    int tailUsed = snprintf(tail, sizeof tail, "     Solution:%s", solution ? solution : "");
    const size_t tailLength = tailUsed < 0 ? 0 : std::min<size_t>(static_cast<size_t>(tailUsed), kMaxLine - length);

    // The message gets the room between the prefix and the solution text.
    const size_t room = kMaxLine - length - tailLength;
    va_list args;
    va_start(args, format);
    int written = vsnprintf(line + length, room + 1, format, args);
    va_end(args);
    if (written > 0)
        length += std::min<size_t>(static_cast<size_t>(written), room);
    memcpy(line + length, tail, tailLength);
    line[length + tailLength] = '\0';

    state.writer->Enqueue(level, line);
}

} // namespace tqvs
