// camsim-script: runs one script module's code for the simulated camera, in
// a process of its own, so that nothing a script does can hold the camera
// up: the camera kills it at the run's time bound and starts another for the
// next run. It reads requests on its standard input and answers on its
// standard output (ScriptMessages.h) until the input ends.
//
//   camsim-script <time bound in ms>
//
// Besides the sandbox's own memory cap it limits its address space, and,
// should the camera be gone while a run goes on, its CPU and wall-clock
// time: a run never outlives its bound by more than a few seconds.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "script/LuaSandbox.h"
#include "script/ScriptMessages.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAMSIM_SCRIPT_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CAMSIM_SCRIPT_SANITIZED 1
#endif

namespace {

using namespace camsim::script;

constexpr int kRequests = 0; // file descriptors
constexpr int kAnswers = 1;
// Far above what the sandbox's state, the libraries and the program take.
constexpr rlim_t kAddressSpace = rlim_t(256) << 20;
// What a request may take beyond the camera's bound before the runner ends itself.
constexpr unsigned kBackstopSeconds = 2;

bool writeAll(const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(kAnswers, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

void limitProcess()
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef CAMSIM_SCRIPT_SANITIZED // the sanitizer's shadow memory is far larger
    const rlimit space{kAddressSpace, kAddressSpace};
    setrlimit(RLIMIT_AS, &space);
#endif
}

// Ends the runner should one request take `seconds` more of CPU or of the
// wall clock (0: no such end, between requests).
void limitRequest(unsigned seconds)
{
    alarm(seconds);
    if (seconds == 0)
        return;
    rusage used{};
    rlimit cpu{};
    if (getrusage(RUSAGE_SELF, &used) != 0 || getrlimit(RLIMIT_CPU, &cpu) != 0)
        return;
    const rlim_t wanted = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 1 + seconds;
    cpu.rlim_cur = cpu.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, cpu.rlim_max);
    setrlimit(RLIMIT_CPU, &cpu);
}

// The lines a script prints, for the camera's log: each one's start and
// size, at most kPrintedPerSecond a second; the others are counted, and the
// count goes out once the second is over.
class PrintedLines {
public:
    void line(std::string_view start, size_t size)
    {
        settle();
        if (m_inSecond >= kPrintedPerSecond) {
            ++m_dropped;
            return;
        }
        ++m_inSecond;
        std::string text = "printed: " + std::string(start);
        if (size > start.size())
            text += "... (" + std::to_string(size) + " bytes)";
        writeAll(printedMessage(text).bytes());
    }
    // Starts a new second once the last one is over.
    void settle()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_second < std::chrono::seconds(1))
            return;
        if (m_dropped > 0)
            writeAll(printedMessage("printed " + std::to_string(m_dropped) + " more lines in the last second").bytes());
        m_second = now;
        m_inSecond = 0;
        m_dropped = 0;
    }

private:
    std::chrono::steady_clock::time_point m_second{};
    int m_inSecond = 0;
    unsigned long long m_dropped = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const unsigned long boundMs = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000;
    const unsigned backstop = unsigned(boundMs / 1000) + kBackstopSeconds;
    limitProcess();
    PrintedLines printed;
    LuaSandbox sandbox([&printed](std::string_view start, size_t size) { printed.line(start, size); });
    MessageStream requests;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(kRequests, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0; // the camera closed its end
        requests.feed(buffer, size_t(n));
        while (std::optional<std::string> message = requests.next()) {
            MessageReader r(message->data() + 1, message->size() - 1);
            Outcome outcome;
            limitRequest(backstop);
            if (Kind((*message)[0]) == Kind::Load) {
                const std::string code = r.text(kCodeLimit);
                if (!r.good() || !r.atEnd())
                    return 2;
                outcome = sandbox.load(code);
            } else if (Kind((*message)[0]) == Kind::Run) {
                const std::vector<ScriptVariable> inputs = readVariables(r);
                std::vector<ScriptVariable> outputs = readVariables(r);
                if (!r.good() || !r.atEnd())
                    return 2;
                outcome = sandbox.run(inputs, std::move(outputs));
                printed.settle();
            } else {
                return 2;
            }
            limitRequest(0);
            outcome.loaded = sandbox.loaded();
            if (!writeAll(outcomeMessage(outcome).bytes()))
                return 0;
        }
        if (requests.bad())
            return 2;
    }
}
