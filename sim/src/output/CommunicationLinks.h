#pragma once
// The endpoints of the current scheme's switched-on communication modules.
// After every change of the scheme (a switch, a port, a deleted module,
// another scheme) and of the camera's address it opens what is new, closes
// what went and reopens what changed; it routes each run's text to the
// modules that send it. A module whose endpoint cannot open (a port in use)
// or cannot send now (a client without its server) has a reason, which the
// run reports as the module's failure.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "camsim/SimulatedCamera.h"
#include "device/CurrentScheme.h"
#include "output/CommunicationEndpoint.h"

namespace camsim {

class CommunicationLinks {
public:
    // `cameraIp`: the camera's address now (host order).
    CommunicationLinks(CurrentScheme& scheme, std::function<uint32_t()> cameraIp, std::string stateFolder);
    ~CommunicationLinks();
    CommunicationLinks(const CommunicationLinks&) = delete;
    CommunicationLinks& operator=(const CommunicationLinks&) = delete;

    // Follows the scheme from now on, opening what it has switched on.
    void start();
    // Closes every endpoint and stops following.
    void stop();
    // Opens, closes and reopens to match the scheme and the address now.
    void refresh();

    // Queues `text` at the endpoints of `moduleIds` that have a peer now
    // (their peers share it); `took` gets their ids.
    void send(const PeerQueue::Text& text, const std::vector<int>& moduleIds, std::vector<int>& took);
    // Why the module takes no text now: its endpoint failed, or has no peer.
    std::string notSending(int moduleId) const;
    // Why the module's endpoint sends nothing; none when it can send or is not ours.
    std::optional<LinkReason> failure(int moduleId) const;
    std::vector<OutputLink> links() const;

private:
    struct Link {
        LinkSettings settings;
        std::unique_ptr<CommunicationEndpoint> endpoint; // null when it failed
        LinkReason failure;
    };
    void open(Link& link);

    CurrentScheme& m_scheme;
    const std::function<uint32_t()> m_cameraIp;
    const std::string m_stateFolder;
    mutable std::mutex m_mutex;
    bool m_started = false;
    std::map<int, Link> m_links; // by module id
};

} // namespace camsim
