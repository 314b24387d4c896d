#pragma once
// This bench program started again in a child process (its camera or a bare
// sender), so that the child's CPU stays out of the measured process's, in a
// session of its own, so that its threads do not share the measured
// process's scheduling group. The child's standard input and output are
// pipes: it ends when its input closes.
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace benchsupport {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts this program again with `args`; true once the child wrote "ready".
    bool Start(const std::vector<std::string>& args);
    // One line the child writes, without its end; empty at its end.
    std::string Line();
    // One byte to the child's standard input.
    void Send(char command);
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    FILE* m_output = nullptr;
};

} // namespace benchsupport
