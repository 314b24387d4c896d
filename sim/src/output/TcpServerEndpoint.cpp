#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include <OxaLog.h>

#include "SimLog.h"
#include "output/Endpoints.h"
#include "output/SocketSteps.h"

namespace camsim {

namespace {

class TcpServerEndpoint final : public CommunicationEndpoint {
public:
    explicit TcpServerEndpoint(const LinkSettings& s) : CommunicationEndpoint(s.moduleId, s.kind), m_settings(s) {}
    ~TcpServerEndpoint() override { stopThread(); }

private:
    bool prepare(LinkReason* reason) override
    {
        if (m_settings.port == 0) {
            *reason = {"no port to listen on", "没有可监听的端口"};
            return false;
        }
        m_listener = listeningSocket(m_settings.cameraIp, m_settings.port, reason);
        if (!m_listener.valid())
            return false;
        OXA_LOG_Format(oxalog::Info, kLogModule, "%s: listening on %s", name().c_str(), where().c_str());
        return true;
    }

    void addWaits(std::vector<pollfd>& waits) override { waits.push_back({m_listener.get(), POLLIN, 0}); }

    void onReady(const pollfd&) override
    {
        for (;;) {
            sockaddr_in from{};
            socklen_t size = sizeof from;
            net::Fd fd(::accept4(m_listener.get(), reinterpret_cast<sockaddr*>(&from), &size,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!fd.valid())
                return;
            const std::string label = endpointText(from);
            if (peerCount() >= kMaxServerPeers) {
                OXA_LOG_Format(oxalog::Warn, kLogModule, "%s: %s refused: %zu clients are connected already",
                               name().c_str(), label.c_str(), kMaxServerPeers);
                continue;
            }
            tuneStream(fd.get());
            auto peer = std::make_unique<Peer>();
            peer->fd = std::move(fd);
            peer->label = label;
            addPeer(std::move(peer));
            OXA_LOG_Format(oxalog::Info, kLogModule, "%s: %s connected", name().c_str(), label.c_str());
        }
    }

    void peerLost(const std::string& label) override
    {
        OXA_LOG_Format(oxalog::Info, kLogModule, "%s: %s left", name().c_str(), label.c_str());
    }

    std::string noPeer() const override { return "no client is connected to " + where(); }

    std::string where() const override { return net::ipText(m_settings.cameraIp) + ":" + std::to_string(m_settings.port); }

    const LinkSettings m_settings;
    net::Fd m_listener;
};

} // namespace

std::unique_ptr<CommunicationEndpoint> makeTcpServerEndpoint(const LinkSettings& settings)
{
    return std::make_unique<TcpServerEndpoint>(settings);
}

} // namespace camsim
