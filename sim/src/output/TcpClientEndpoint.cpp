#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <OxaLog.h>

#include "SimLog.h"
#include "output/Endpoints.h"
#include "output/SocketSteps.h"

namespace camsim {

namespace {

constexpr auto kFirstRetry = std::chrono::milliseconds(100);
constexpr auto kLongestRetry = std::chrono::milliseconds(5000);

class TcpClientEndpoint final : public CommunicationEndpoint {
public:
    explicit TcpClientEndpoint(const LinkSettings& s) : CommunicationEndpoint(s.moduleId, s.kind), m_settings(s) {}
    ~TcpClientEndpoint() override { stopThread(); }

    std::optional<LinkReason> failure() const override
    {
        std::lock_guard<std::mutex> lock(m_failureMutex);
        return m_failure;
    }

private:
    bool prepare(LinkReason* reason) override
    {
        const auto target = targetAddress(m_settings.targetIp);
        if (!target || m_settings.port == 0) {
            const std::string target = "\"" + m_settings.targetIp + "\":" + std::to_string(m_settings.port);
            *reason = {target + " is no server address", target + " 不是有效的服务器地址"};
            return false;
        }
        m_target = net::socketAddress(*target, m_settings.port);
        m_nextAttempt = Clock::now();
        setFailure({});
        return true;
    }

    void addWaits(std::vector<pollfd>& waits) override
    {
        if (m_connecting.valid())
            waits.push_back({m_connecting.get(), POLLOUT, 0});
    }

    void onReady(const pollfd&) override
    {
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(m_connecting.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
        if (error == 0)
            connected();
        else
            failed(error);
    }

    Clock::time_point nextDeadline() const override
    {
        return m_connecting.valid() || m_connected ? Clock::time_point::max() : m_nextAttempt;
    }

    void onDeadline() override
    {
        LinkReason reason;
        m_connecting = boundSocket(SOCK_STREAM, m_settings.cameraIp, &reason);
        if (!m_connecting.valid()) {
            OXA_LOG_Format(oxalog::Warn, kLogModule, "%s: %s", name().c_str(), reason.en.c_str());
            setFailure(reason);
            backOff();
            return;
        }
        if (::connect(m_connecting.get(), reinterpret_cast<const sockaddr*>(&m_target), sizeof m_target) == 0)
            connected();
        else if (errno != EINPROGRESS)
            failed(errno);
    }

    void peerLost(const std::string& label) override
    {
        OXA_LOG_Format(oxalog::Info, kLogModule, "%s: %s closed the connection", name().c_str(), label.c_str());
        m_connected = false;
        setFailure({"the server closed the connection", "服务器关闭了连接"});
        m_retry = kFirstRetry;
        m_nextAttempt = Clock::now() + m_retry;
    }

    void connected()
    {
        tuneStream(m_connecting.get());
        auto peer = std::make_unique<Peer>();
        peer->fd = std::move(m_connecting);
        peer->label = endpointText(m_target);
        addPeer(std::move(peer));
        m_connected = true;
        m_retry = kFirstRetry;
        m_lastError = 0;
        {
            std::lock_guard<std::mutex> lock(m_failureMutex);
            m_failure.reset();
        }
        OXA_LOG_Format(oxalog::Info, kLogModule, "%s: connected to %s", name().c_str(), where().c_str());
    }

    void failed(int error)
    {
        m_connecting.reset();
        // The first refusal of a kind is logged, not each retry.
        if (error != m_lastError)
            OXA_LOG_Format(oxalog::Warn, kLogModule, "%s: cannot connect to %s: %s; trying again", name().c_str(),
                           where().c_str(), std::strerror(error));
        m_lastError = error;
        setFailure({std::strerror(error), std::strerror(error)});
        backOff();
    }

    // Not connected: why, as the runs report it until the connection is made.
    void setFailure(const LinkReason& cause)
    {
        LinkReason text{"not connected to " + where(), "未连接到 " + where()};
        if (!cause.empty()) {
            text.en += " (" + cause.en + ")";
            text.cn += "（" + cause.cn + "）";
        }
        std::lock_guard<std::mutex> lock(m_failureMutex);
        m_failure = std::move(text);
    }

    void backOff()
    {
        m_nextAttempt = Clock::now() + m_retry;
        m_retry = std::min(m_retry * 2, kLongestRetry);
    }

    std::string noPeer() const override { return "not connected to " + where(); }

    std::string where() const override { return m_settings.targetIp + ":" + std::to_string(m_settings.port); }

    const LinkSettings m_settings;
    sockaddr_in m_target{};
    net::Fd m_connecting;
    bool m_connected = false;
    int m_lastError = 0;
    std::chrono::milliseconds m_retry = kFirstRetry;
    Clock::time_point m_nextAttempt;
    mutable std::mutex m_failureMutex;
    std::optional<LinkReason> m_failure; // none while connected
};

} // namespace

std::unique_ptr<CommunicationEndpoint> makeTcpClientEndpoint(const LinkSettings& settings)
{
    return std::make_unique<TcpClientEndpoint>(settings);
}

} // namespace camsim
