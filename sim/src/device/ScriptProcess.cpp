#include "device/ScriptProcess.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace camsim {

namespace {
constexpr const char* kRunnerName = "camsim-script";

int millisecondsUntil(ScriptProcess::Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ScriptProcess::Clock::now());
    // Rounded up: a wait of 0 ms would spin through the last millisecond.
    return int(std::clamp<long long>(left.count() + 1, 0, INT_MAX));
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Spawn attributes and file actions, destroyed with the object.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup(int runnerEnd)
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, runnerEnd, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, runnerEnd, STDOUT_FILENO);
        // Nothing else of the camera's (its sockets, files) reaches the runner.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes);
        // The camera's program blocks its stop signals in every thread; the
        // runner takes every signal as a plain process does.
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int signal : {SIGPIPE, SIGALRM, SIGXCPU, SIGINT, SIGTERM, SIGHUP})
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};
} // namespace

std::string defaultScriptRunner()
{
    Dl_info info{};
    std::string library;
    if (dladdr(reinterpret_cast<void*>(&defaultScriptRunner), &info) && info.dli_fname)
        library = info.dli_fname;
    if (char* resolved = library.empty() ? nullptr : realpath(library.c_str(), nullptr)) {
        library = resolved;
        std::free(resolved);
    }
    return folderOf(library) + "/" + kRunnerName;
}

ScriptProcess::ScriptProcess(ScriptSettings settings, LogSink log)
    : m_settings(std::move(settings)), m_log(std::move(log))
{
}

ScriptProcess::~ScriptProcess() { end(); }

bool ScriptProcess::start(std::string* error)
{
    const std::string runner = m_settings.runner.empty() ? defaultScriptRunner() : m_settings.runner;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    const std::string bound = std::to_string(m_settings.timeLimit.count());
    char* const arguments[] = {const_cast<char*>(runner.c_str()), const_cast<char*>(bound.c_str()), nullptr};
    pid_t pid = -1;
    int failed = 0;
    {
        SpawnSetup setup(ends[1]);
        failed = posix_spawn(&pid, runner.c_str(), &setup.actions, &setup.attributes, arguments, environ);
    }
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        *error = runner + ": " + std::strerror(failed);
        return false;
    }
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_socket = ends[0];
    m_pid = pid;
    return true;
}

int ScriptProcess::end()
{
    int status = -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_pid = -1;
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_loaded = false;
    return status;
}

void ScriptProcess::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept for the load or run about to begin: a stop that came just before
    // it must end it too.
    m_stopped = true;
    if (m_busy && m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

void ScriptProcess::resume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = false;
}

script::Outcome ScriptProcess::stopped() { return failure("the run was stopped", "运行已被停止"); }

script::Outcome ScriptProcess::failure(const std::string& en, const std::string& cn)
{
    script::Outcome o;
    o.en = script::shortened(en, script::kMessageLimit);
    o.cn = script::shortened(cn, script::kMessageLimit);
    return o;
}

script::Outcome ScriptProcess::load(const std::string& code, Clock::time_point deadline)
{
    end();
    std::string error;
    if (!start(&error))
        return failure("the script runner cannot start: " + error, "脚本运行程序无法启动：" + error);
    return exchange(script::loadMessage(code).bytes(), deadline);
}

script::Outcome ScriptProcess::run(const std::vector<script::ScriptVariable>& inputs,
                                   const std::vector<script::ScriptVariable>& outputs, Clock::time_point deadline)
{
    script::MessageWriter request = script::runMessage(inputs, outputs);
    if (request.bytes().size() > script::kLargestMessage)
        return failure("the script's variables are too large to pass", "脚本的变量过大，无法传递");
    script::Outcome o = exchange(request.bytes(), deadline);
    if (!o.ok)
        return o;
    // The runner is ours, but what it read is the script's: the values must be the ones asked for.
    bool asked = o.outputs.size() == outputs.size();
    for (size_t i = 0; asked && i < outputs.size(); ++i)
        asked = o.outputs[i].name == outputs[i].name && o.outputs[i].value.type == outputs[i].value.type;
    if (!asked) {
        end();
        return failure("the script runner gave other outputs than asked", "脚本运行程序给出的输出与所要的不符");
    }
    return o;
}

script::Outcome ScriptProcess::ended(const std::string& en, const std::string& cn)
{
    const int status = end();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return stopped();
    }
    if (en.empty()) {
        const std::string how = status >= 0 && WIFSIGNALED(status)
                                    ? "signal " + std::to_string(WTERMSIG(status))
                                    : "status " + std::to_string(status >= 0 ? WEXITSTATUS(status) : -1);
        return failure("the script runner ended (" + how + ")", "脚本运行程序意外结束（" + how + "）");
    }
    return failure(en, cn);
}

script::Outcome ScriptProcess::exchange(const std::string& request, Clock::time_point deadline)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return stopped(); // nothing sent: the runner keeps its state
        m_busy = true;
    }
    script::Outcome o = talk(request, deadline);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_busy = false;
    return o;
}

script::Outcome ScriptProcess::talk(const std::string& request, Clock::time_point deadline)
{
    if (m_socket < 0)
        return failure("the script runner is not running", "脚本运行程序未在运行");
    size_t sent = 0;
    script::MessageStream answers;
    char buffer[64 * 1024];
    while (Clock::now() < deadline) {
        pollfd p{m_socket, short(POLLIN | (sent < request.size() ? POLLOUT : 0)), 0};
        if (::poll(&p, 1, millisecondsUntil(deadline)) <= 0)
            continue; // interrupted, or the deadline
        if (p.revents & POLLOUT) {
            const ssize_t n = ::send(m_socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            sent += n > 0 ? size_t(n) : 0;
        }
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got <= 0)
            return ended();
        answers.feed(buffer, size_t(got));
        while (std::optional<std::string> message = answers.next()) {
            script::MessageReader r(message->data() + 1, message->size() - 1);
            const script::Kind kind = script::Kind((*message)[0]);
            if (kind == script::Kind::Printed) {
                const std::string line = r.text(script::kPrintedBytes + 64);
                if (r.good() && r.atEnd() && m_log)
                    m_log(line);
                continue;
            }
            std::optional<script::Outcome> outcome;
            if (kind == script::Kind::Outcome && sent == request.size())
                outcome = script::readOutcome(r);
            if (!outcome)
                return ended("the script runner answered out of turn", "脚本运行程序的应答不合顺序");
            m_loaded = outcome->loaded;
            return *outcome;
        }
        if (answers.bad())
            return ended("the script runner answered out of turn", "脚本运行程序的应答不合顺序");
    }
    const std::string ms = std::to_string(m_settings.timeLimit.count());
    return ended("the script ran past its time bound of " + ms + " ms", "脚本运行超过了 " + ms + " 毫秒的时限");
}

} // namespace camsim
