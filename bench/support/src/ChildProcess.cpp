#include "benchsupport/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace benchsupport {

bool ChildProcess::Start(const std::vector<std::string>& args)
{
    // The program's path as readlink gives it, not /proc/self/exe itself:
    // under a profiler that runs the bench (valgrind) the link names the
    // profiler's own program, the path it reports names the bench.
    char self[PATH_MAX] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return false;
    int input[2], output[2];
    if (pipe(input) != 0)
        return false;
    if (pipe(output) != 0) {
        close(input[0]);
        close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<char*> argv {self};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // In a session of its own, as a program started apart would be: the
    // kernel shares a core between sessions (autogroups) before threads, and
    // splits a session's share among the cores its threads busy, so a child
    // in the bench's session would take from the measured threads' share.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const bool spawned = posix_spawn(&m_pid, self, &actions, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    m_output = fdopen(output[0], "r");
    if (!spawned)
        m_pid = -1;
    return spawned && m_output && Line() == "ready";
}

std::string ChildProcess::Line()
{
    char text[64] = {};
    if (!m_output || !fgets(text, sizeof text, m_output))
        return {};
    text[strcspn(text, "\n")] = 0;
    return text;
}

void ChildProcess::Send(char command)
{
    if (m_input >= 0)
        [[maybe_unused]] const ssize_t n = write(m_input, &command, 1);
}

ChildProcess::~ChildProcess()
{
    if (m_input >= 0)
        close(m_input); // the child ends
    if (m_pid > 0)
        waitpid(m_pid, nullptr, 0);
    if (m_output)
        fclose(m_output);
}

} // namespace benchsupport
