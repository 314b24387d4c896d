#include <sys/socket.h>

#include <OxaLog.h>

#include "SimLog.h"
#include "output/Endpoints.h"
#include "output/SocketSteps.h"

namespace camsim {

namespace {

class UdpEndpoint final : public CommunicationEndpoint {
public:
    explicit UdpEndpoint(const LinkSettings& s) : CommunicationEndpoint(s.moduleId, s.kind), m_settings(s) {}
    ~UdpEndpoint() override { stopThread(); }

private:
    bool prepare(LinkReason* reason) override
    {
        const auto target = targetAddress(m_settings.targetIp);
        if (!target || m_settings.port == 0) {
            const std::string target = "\"" + m_settings.targetIp + "\":" + std::to_string(m_settings.port);
            *reason = {target + " is no target address", target + " 不是有效的目标地址"};
            return false;
        }
        auto peer = std::make_unique<Peer>();
        peer->fd = boundSocket(SOCK_DGRAM, m_settings.cameraIp, reason);
        if (!peer->fd.valid())
            return false;
        ::setsockopt(peer->fd.get(), SOL_SOCKET, SO_SNDBUF, &kPeerSendBuffer, sizeof kPeerSendBuffer);
        peer->datagram = true;
        peer->to = net::socketAddress(*target, m_settings.port);
        peer->label = where();
        addPeer(std::move(peer));
        OXA_LOG_Format(oxalog::Info, kLogModule, "%s: sending datagrams to %s", name().c_str(), where().c_str());
        return true;
    }

    std::string where() const override { return m_settings.targetIp + ":" + std::to_string(m_settings.port); }

    const LinkSettings m_settings;
};

} // namespace

std::unique_ptr<CommunicationEndpoint> makeUdpEndpoint(const LinkSettings& settings)
{
    return std::make_unique<UdpEndpoint>(settings);
}

} // namespace camsim
