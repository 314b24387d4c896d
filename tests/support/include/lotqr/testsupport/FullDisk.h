#pragma once
#include <csignal>
#include <sys/resource.h>

namespace lotqr::test {

// While it lives, every write of this process past `bytes` into a file fails
// (EFBIG) the way a full disk fails a write that opened fine. Unlike writing to
// a device node, the target stays an ordinary file that an atomic save may
// replace.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
    bool m_active = false;
};

} // namespace lotqr::test
