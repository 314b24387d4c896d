#include "CrashDumpFilter.h"

#include <QByteArray>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "ZevTools.h"

// Everything below the handler's entry must be async-signal-safe: no
// allocation, no stdio, no Qt. Texts are prepared at installation.
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 128;
constexpr size_t kPathCapacity = 4096;

char g_dumpFolder[kPathCapacity];
char g_filePrefix[kPathCapacity]; // "<folder>/<app>_<version>_"
char g_title[256];                // "<app> <version>"
// Room for the handler when the crash is a stack overflow.
alignas(16) char g_alternateStack[64 * 1024];

class Writer {
public:
    explicit Writer(int fd) : m_fd(fd) {}
    Writer& Text(const char* text)
    {
        size_t length = 0;
        while (text[length] != '\0')
            ++length;
        Raw(text, length);
        return *this;
    }
    Writer& Number(unsigned long long value, unsigned base = 10, int minDigits = 1)
    {
        char digits[32];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0 && count < 32);
        while (count < minDigits && count < 32)
            digits[count++] = '0';
        char reversed[32];
        for (int i = 0; i < count; ++i)
            reversed[i] = digits[count - 1 - i];
        Raw(reversed, static_cast<size_t>(count));
        return *this;
    }

private:
    void Raw(const char* data, size_t length)
    {
        while (length > 0) {
            const ssize_t written = ::write(m_fd, data, length);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return;
            data += written;
            length -= static_cast<size_t>(written);
        }
    }
    int m_fd;
};

const char* SignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

bool Copy(char* target, const QByteArray& text)
{
    if (static_cast<size_t>(text.size()) >= kPathCapacity)
        return false;
    std::copy(text.constData(), text.constData() + text.size() + 1, target);
    return true;
}

// mkdir -p over a fixed buffer.
void MakeFolders(const char* folder)
{
    char partial[kPathCapacity];
    size_t i = 0;
    for (; folder[i] != '\0' && i + 1 < kPathCapacity; ++i) {
        if (folder[i] == '/' && i > 0) {
            partial[i] = '\0';
            ::mkdir(partial, 0700);
        }
        partial[i] = folder[i];
    }
    partial[i] = '\0';
    ::mkdir(partial, 0700);
}

// "<prefix>yyyyMMddhhmmss.DMP" into target.
bool DumpFileName(char* target)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local))
        return false;
    const int fields[] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour, local.tm_min, local.tm_sec};
    const int widths[] = {4, 2, 2, 2, 2, 2};
    size_t at = 0;
    for (; g_filePrefix[at] != '\0'; ++at)
        target[at] = g_filePrefix[at];
    if (at + 14 + 5 >= kPathCapacity)
        return false;
    for (int f = 0; f < 6; ++f) {
        int value = fields[f];
        for (int d = widths[f] - 1; d >= 0; --d) {
            target[at + static_cast<size_t>(d)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        at += static_cast<size_t>(widths[f]);
    }
    for (const char* suffix = ".DMP"; *suffix != '\0'; ++suffix)
        target[at++] = *suffix;
    target[at] = '\0';
    return true;
}

void WriteDump(int signalNumber, const siginfo_t* info)
{
    if (g_filePrefix[0] == '\0')
        return;
    MakeFolders(g_dumpFolder);
    char path[kPathCapacity];
    if (!DumpFileName(path))
        return;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::flock(fd, LOCK_EX | LOCK_NB);
    Writer out(fd);
    out.Text(g_title).Text(" crashed\nsignal: ").Number(static_cast<unsigned>(signalNumber)).Text(" (")
        .Text(SignalName(signalNumber)).Text(")\n");
    if (info)
        out.Text("fault address: 0x").Number(reinterpret_cast<uintptr_t>(info->si_addr), 16).Text("\n");
    out.Text("thread: ").Number(static_cast<unsigned long long>(::syscall(SYS_gettid))).Text("\nbacktrace:\n");
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

} // namespace

void CrashDumpFilter(int signalNumber, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    WriteDump(signalNumber, info);
    errno = savedErrno;
    // The handler was reset on entry and the signal is not blocked, so this
    // ends the process the way the fault would have.
    ::raise(signalNumber);
}

namespace lotqr::startup {

void InstallCrashDumpFilter()
{
    const QString folder = QDir::fromNativeSeparators(TQRInterface::userDataPath() + QStringLiteral("/Dump"));
    const QString prefix = QStringLiteral("%1/%2_%3_")
                               .arg(folder, TQRInterface::appName(), TQRInterface::softwareVersion());
    const QByteArray title = (TQRInterface::appName() + QLatin1Char(' ') + TQRInterface::softwareVersion()).toUtf8();
    if (!Copy(g_dumpFolder, folder.toLocal8Bit()) || !Copy(g_filePrefix, prefix.toLocal8Bit()))
        g_filePrefix[0] = '\0';
    qstrncpy(g_title, title.constData(), sizeof g_title);
    ::tzset();
    // The first backtrace loads the unwinder, which allocates: do it now.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&alternate, nullptr);

    struct sigaction action{};
    action.sa_sigaction = &CrashDumpFilter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kFatalSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace lotqr::startup
