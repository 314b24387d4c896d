#include "output/CommunicationLinks.h"

#include <OxaLog.h>

#include "SimLog.h"
#include "output/Endpoints.h"

namespace camsim {

CommunicationLinks::CommunicationLinks(CurrentScheme& scheme, std::function<uint32_t()> cameraIp,
                                       std::string stateFolder)
    : m_scheme(scheme), m_cameraIp(std::move(cameraIp)), m_stateFolder(std::move(stateFolder))
{
}

CommunicationLinks::~CommunicationLinks() { stop(); }

void CommunicationLinks::start()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_started = true;
    }
    m_scheme.setObserver([this] { refresh(); });
    refresh();
}

void CommunicationLinks::stop()
{
    m_scheme.setObserver(nullptr);
    std::map<int, Link> closing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_started = false;
        closing.swap(m_links);
    }
    // Closed outside the lock: their threads end with them.
    for (const auto& [id, link] : closing)
        if (link.endpoint)
            OXA_LOG_Format(oxalog::Info, kLogModule, "%s closed: the camera stops", link.endpoint->name().c_str());
}

void CommunicationLinks::open(Link& link)
{
    link.endpoint = makeEndpoint(link.settings);
    LinkReason reason{"no such kind of endpoint", "没有这种通信端点"};
    if (link.endpoint && link.endpoint->open(&reason)) {
        link.failure = {};
        return;
    }
    link.endpoint.reset();
    // A failure is logged once, not at each retry.
    if (reason != link.failure)
        OXA_LOG_Format(oxalog::Warn, kLogModule, "%s %d sends nothing: %s", link.settings.kind.c_str(),
                       link.settings.moduleId, reason.en.c_str());
    link.failure = reason;
}

void CommunicationLinks::refresh()
{
    const std::vector<ModuleInstance> modules = m_scheme.modules();
    const uint32_t ip = m_cameraIp();
    std::vector<std::unique_ptr<CommunicationEndpoint>> closing;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started)
        return;
    std::map<int, Link> wanted;
    // Communication modules sit at the top level of the scheme.
    for (const ModuleInstance& m : modules)
        if (auto settings = linkSettingsOf(m, ip, m_stateFolder))
            wanted[m.id].settings = *settings;
    for (auto& [id, link] : m_links) {
        auto kept = wanted.find(id);
        if (kept != wanted.end() && link.endpoint && kept->second.settings.sameEndpoint(link.settings)) {
            if (!kept->second.settings.sameAs(link.settings))
                link.endpoint->adjust(kept->second.settings);
            link.settings = kept->second.settings;
            kept->second = std::move(link);
        } else if (link.endpoint) {
            OXA_LOG_Format(oxalog::Info, kLogModule, "%s closed: %s", link.endpoint->name().c_str(),
                           kept == wanted.end() ? "switched off or gone from the scheme" : "its settings changed");
            closing.push_back(std::move(link.endpoint));
        } else if (kept != wanted.end() && kept->second.settings.sameEndpoint(link.settings)) {
            kept->second.failure = link.failure;
        }
    }
    // Old endpoints go before new ones open: a changed module may take the same port.
    closing.clear();
    for (auto& [id, link] : wanted)
        if (!link.endpoint)
            open(link); // a failed one is tried again at every change
    m_links.swap(wanted);
}

void CommunicationLinks::send(const PeerQueue::Text& text, const std::vector<int>& moduleIds, std::vector<int>& took)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int id : moduleIds) {
        auto it = m_links.find(id);
        if (it != m_links.end() && it->second.endpoint && it->second.endpoint->send(text))
            took.push_back(id);
    }
}

std::string CommunicationLinks::notSending(int moduleId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_links.find(moduleId);
    if (it == m_links.end())
        return "no endpoint";
    return it->second.endpoint ? it->second.endpoint->noPeer() : it->second.failure.en;
}

std::optional<LinkReason> CommunicationLinks::failure(int moduleId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_links.find(moduleId);
    if (it == m_links.end())
        return std::nullopt;
    if (it->second.endpoint)
        return it->second.endpoint->failure();
    if (it->second.failure.empty())
        return std::nullopt;
    return it->second.failure;
}

std::vector<OutputLink> CommunicationLinks::links() const
{
    std::vector<OutputLink> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, link] : m_links) {
        if (link.endpoint) {
            out.push_back(link.endpoint->status());
            continue;
        }
        OutputLink failed;
        failed.moduleId = id;
        failed.kind = link.settings.kind;
        failed.failure = link.failure.en;
        out.push_back(failed);
    }
    return out;
}

} // namespace camsim
