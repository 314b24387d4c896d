// A test-only stand-in for the run-time bound libraries: its K3R_* entries
// record each call in a log the test reads back, and its TQ_CC_SaveImage
// claims success without writing anything (a decoy the binding must never
// load). Copied under the library file names into a test's own folder.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string g_log;
int g_handleToken;

void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    g_log += line;
    g_log += '\n';
}

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int K3R_CreateHandle(void** handle, void* window, int reserved, unsigned width, unsigned height)
{
    Record("create %s %p %d %u %u", handle != nullptr ? "handle" : "null", window, reserved, width, height);
    if (handle != nullptr)
        *handle = &g_handleToken;
    return 0;
}

EXPORT int K3R_DestroyHandle(void* handle)
{
    Record("destroy %s", handle == &g_handleToken ? "own" : "other");
    return 0;
}

EXPORT int K3R_ResizeWindow(void* handle, unsigned width, unsigned height)
{
    Record("resize %u %u", width, height);
    return 0;
}

EXPORT int K3R_UpdateData(void* handle, unsigned format, const char* data, unsigned length)
{
    Record("update %u %u", format, length);
    return 0;
}

EXPORT int K3R_SetParam(void* handle, const char* name, const char* value)
{
    Record("set %s %s", name, value);
    return 0;
}

EXPORT int K3R_GetParam(void* handle, const char* name, char* value)
{
    Record("get %s", name);
    std::strcpy(value, "7");
    return 0;
}

EXPORT int K3R_ResetCamera(void* handle)
{
    Record("reset");
    return 0;
}

EXPORT int TQ_CC_SaveImage(void* request)
{
    Record("save");
    return 0;
}

// Returns the calls recorded since the last take, one per line.
EXPORT const char* RECORDER_TakeLog()
{
    static std::string taken;
    taken.swap(g_log);
    g_log.clear();
    return taken.c_str();
}
