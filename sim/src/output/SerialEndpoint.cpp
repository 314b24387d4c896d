#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <OxaLog.h>

#include "SimLog.h"
#include "output/Endpoints.h"

namespace camsim {

namespace {

// How soon a reader that opened the terminal is noticed.
constexpr auto kReaderRecheck = std::chrono::milliseconds(50);

speed_t speedOf(int64_t baud)
{
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B115200;
    }
}

class SerialEndpoint final : public CommunicationEndpoint {
public:
    explicit SerialEndpoint(const LinkSettings& s) : CommunicationEndpoint(s.moduleId, s.kind), m_settings(s) {}
    ~SerialEndpoint() override
    {
        stopThread();
        if (!m_pathFile.empty())
            std::remove(m_pathFile.c_str());
    }

    void adjust(const LinkSettings& settings) override
    {
        // Only the line's rate and parity can differ here; the thread never
        // touches them, and the terminal stays where its readers found it.
        m_settings.baudRate = settings.baudRate;
        m_settings.parity = settings.parity;
        if (!setLine())
            OXA_LOG_Format(oxalog::Warn, kLogModule, "%s: cannot set up %s: %s", name().c_str(), m_path.c_str(),
                           std::strerror(errno));
    }

private:
    bool prepare(LinkReason* reason) override
    {
        m_master = net::Fd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        char path[PATH_MAX] = {};
        if (!m_master.valid() || ::grantpt(m_master.get()) != 0 || ::unlockpt(m_master.get()) != 0 ||
            ::ptsname_r(m_master.get(), path, sizeof path) != 0) {
            const std::string error = std::strerror(errno);
            *reason = {"no pseudo-terminal: " + error, "无法打开伪终端：" + error};
            return false;
        }
        ::fcntl(m_master.get(), F_SETFL, ::fcntl(m_master.get(), F_GETFL) | O_NONBLOCK);
        m_path = path;
        // Raw: the bytes go as composed (no CR to LF, no echo). Opened and
        // closed once, the terminal reads as hung up until a reader opens it.
        if (!setLine()) {
            const std::string error = std::strerror(errno);
            *reason = {"cannot set up " + m_path + ": " + error, "无法设置 " + m_path + "：" + error};
            return false;
        }
        m_pathFile = m_settings.stateFolder + "/" + m_settings.kind + std::to_string(m_settings.moduleId) + ".pty";
        if (FILE* f = std::fopen(m_pathFile.c_str(), "w")) {
            std::fprintf(f, "%s\n", m_path.c_str());
            std::fclose(f);
        } else {
            OXA_LOG_Format(oxalog::Warn, kLogModule, "%s: cannot write %s", name().c_str(), m_pathFile.c_str());
            m_pathFile.clear();
        }
        m_recheck = Clock::now();
        return true;
    }

    // Applies raw mode and the rate to the terminal (a pseudo-terminal keeps
    // the rate for stty and ignores it; it takes no parity at all, which is
    // therefore only logged).
    bool setLine()
    {
        // Its own opening of the terminal must not look like a reader.
        std::lock_guard<std::mutex> lock(m_lineMutex);
        net::Fd slave(::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        termios line{};
        if (!slave.valid() || ::tcgetattr(slave.get(), &line) != 0)
            return false;
        ::cfmakeraw(&line);
        ::cfsetspeed(&line, speedOf(m_settings.baudRate));
        if (::tcsetattr(slave.get(), TCSANOW, &line) != 0)
            return false;
        OXA_LOG_Format(oxalog::Info, kLogModule,
                       "%s: pseudo-terminal %s (%lld baud as stty reads it; parity %s kept only: a "
                       "pseudo-terminal takes none)",
                       name().c_str(), m_path.c_str(), static_cast<long long>(m_settings.baudRate),
                       m_settings.parity.c_str());
        return true;
    }

    Clock::time_point nextDeadline() const override { return m_recheck; }

    // Without a reader the terminal is not watched (it reads as hung up at
    // once); it is looked at again shortly.
    void onDeadline() override
    {
        pollfd wait{m_master.get(), POLLOUT, 0};
        std::unique_lock<std::mutex> lock(m_lineMutex);
        const bool read = ::poll(&wait, 1, 0) == 1 && !(wait.revents & POLLHUP);
        lock.unlock();
        if (read) {
            auto peer = std::make_unique<Peer>();
            peer->fd = net::Fd(::fcntl(m_master.get(), F_DUPFD_CLOEXEC, 0));
            peer->socket = false;
            peer->label = m_path;
            addPeer(std::move(peer));
            m_recheck = Clock::time_point::max();
            OXA_LOG_Format(oxalog::Info, kLogModule, "%s: %s has a reader", name().c_str(), m_path.c_str());
            return;
        }
        m_recheck = Clock::now() + kReaderRecheck;
    }

    void peerLost(const std::string&) override
    {
        // What the reader left unread must not reach the next one.
        std::lock_guard<std::mutex> lock(m_lineMutex);
        net::Fd slave(::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (slave.valid())
            ::tcflush(slave.get(), TCIFLUSH);
        m_recheck = Clock::now() + kReaderRecheck;
        OXA_LOG_Format(oxalog::Info, kLogModule, "%s: the reader of %s left", name().c_str(), m_path.c_str());
    }

    std::string noPeer() const override { return "no reader has " + m_path + " open"; }

    std::string where() const override { return m_path; }

    LinkSettings m_settings;
    std::mutex m_lineMutex;
    net::Fd m_master;
    std::string m_path, m_pathFile;
    Clock::time_point m_recheck = Clock::time_point::max();
};

} // namespace

std::unique_ptr<CommunicationEndpoint> makeSerialEndpoint(const LinkSettings& settings)
{
    return std::make_unique<SerialEndpoint>(settings);
}

std::unique_ptr<CommunicationEndpoint> makeEndpoint(const LinkSettings& settings)
{
    if (settings.kind == "tcpserver")
        return makeTcpServerEndpoint(settings);
    if (settings.kind == "tcpclient")
        return makeTcpClientEndpoint(settings);
    if (settings.kind == "udp")
        return makeUdpEndpoint(settings);
    if (settings.kind == "serial")
        return makeSerialEndpoint(settings);
    return nullptr;
}

} // namespace camsim
