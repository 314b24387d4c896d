#include "device/OutputSending.h"

#include <algorithm>
#include <cstdio>

#include <OxaLog.h>

#include "SimLog.h"
#include "output/CommunicationLinks.h"

namespace camsim {

OutputSending::~OutputSending()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

namespace {
constexpr auto kLogInterval = std::chrono::seconds(1);

std::string moduleName(const std::pair<int, std::string>& module)
{
    return module.second + " " + std::to_string(module.first);
}
} // namespace

void OutputSending::send(std::string_view text, std::shared_ptr<const Senders> modules,
                         std::chrono::milliseconds delay)
{
    if (!modules || modules->empty())
        return;
    Output output{m_texts.make(text), std::move(modules), Clock::now() + std::max(delay, std::chrono::milliseconds(0))};
    std::lock_guard<std::mutex> lock(m_mutex);
    if (delay.count() <= 0) {
        record(std::move(output));
        return;
    }
    schedule(std::move(output));
    if (!m_worker.joinable())
        m_worker = std::thread([this] { deliverDue(); });
    m_changed.notify_all();
}

void OutputSending::schedule(Output output)
{
    if (!m_scheduled.empty() && m_scheduledBytes + heldBytes(output) > kScheduledBytes) {
        ++m_droppedUnlogged;
    } else {
        m_scheduledBytes += heldBytes(output);
        m_scheduled.push_back(std::move(output));
    }
    logDropped(Clock::now());
}

std::vector<SentOutput> OutputSending::sent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SentOutput> out;
    for (size_t i = 0; i < m_keptCount; ++i) {
        const Output& o = m_kept[(m_keptFirst + i) % kKeptTexts];
        out.push_back({*o.text, *o.modules, o.at});
    }
    return out;
}

size_t OutputSending::scheduledBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_scheduledBytes;
}

void OutputSending::record(Output output)
{
    m_ids.clear();
    m_took.clear();
    for (const auto& module : *output.modules)
        m_ids.push_back(module.first);
    // Queued only: the endpoints' threads write to the peers.
    if (m_links)
        m_links->send(output.text, m_ids, m_took);
    else
        m_took = m_ids;
    logSent(output);
    if (m_took.size() < m_ids.size())
        logNotTaken(output);
    keep(std::move(output));
    ++m_sentCount;
    m_recorded.notify_all();
}

void OutputSending::keep(Output output)
{
    if (m_kept.empty())
        m_kept.resize(kKeptTexts);
    if (m_keptCount == kKeptTexts)
        forgetOldest();
    m_keptBytes += output.text->size();
    m_kept[(m_keptFirst + m_keptCount) % kKeptTexts] = std::move(output);
    ++m_keptCount;
    while (m_keptBytes > kKeptBytes && m_keptCount > 1)
        forgetOldest();
}

void OutputSending::forgetOldest()
{
    Output& oldest = m_kept[m_keptFirst];
    m_keptBytes -= oldest.text->size();
    oldest = Output();
    m_keptFirst = (m_keptFirst + 1) % kKeptTexts;
    --m_keptCount;
}

void OutputSending::logSent(const Output& output)
{
    if (m_took.empty())
        return;
    if (output.at - m_logSecond >= kLogInterval) {
        if (m_unlogged > 0)
            OXA_LOG_Format(oxalog::Info, kLogModule, "output: %llu more texts sent in the last second",
                           static_cast<unsigned long long>(m_unlogged));
        m_logSecond = output.at;
        m_loggedInSecond = 0;
        m_unlogged = 0;
    }
    if (m_loggedInSecond >= kLoggedPerSecond) {
        ++m_unlogged;
        return;
    }
    ++m_loggedInSecond;
    std::string senders;
    for (const auto& module : *output.modules)
        if (std::find(m_took.begin(), m_took.end(), module.first) != m_took.end())
            senders += (senders.empty() ? "" : ", ") + moduleName(module);
    // A long text shows its start and its size.
    std::string shown = printableText(output.text->substr(0, kLoggedBytes));
    if (output.text->size() > kLoggedBytes)
        shown += "... (" + std::to_string(output.text->size()) + " bytes)";
    OXA_LOG_Format(oxalog::Info, kLogModule, "output sent by %s: %s", senders.c_str(), shown.c_str());
}

void OutputSending::logNotTaken(const Output& output)
{
    if (output.at - m_notTakenLogged < kLogInterval)
        return;
    m_notTakenLogged = output.at;
    std::string idle;
    for (const auto& module : *output.modules)
        if (std::find(m_took.begin(), m_took.end(), module.first) == m_took.end())
            idle += (idle.empty() ? "" : "; ") + moduleName(module) + ": " + m_links->notSending(module.first);
    OXA_LOG_Format(oxalog::Info, kLogModule, "output not sent by %s", idle.c_str());
}

void OutputSending::logDropped(Clock::time_point now)
{
    if (m_droppedUnlogged == 0 || now - m_dropLogged < kLogInterval)
        return;
    OXA_LOG_Format(oxalog::Warn, kLogModule,
                   "output: scheduled texts dropped: %llu (more than %zu bytes waited to fall due)",
                   static_cast<unsigned long long>(m_droppedUnlogged), kScheduledBytes);
    m_droppedUnlogged = 0;
    m_dropLogged = now;
}

bool OutputSending::waitForSent(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_recorded.wait_for(lock, timeout, [&] { return m_sentCount >= count; });
}

void OutputSending::deliverDue()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        logDropped(Clock::now());
        // The drops not yet logged are told a second after the last line.
        Clock::time_point wake = m_droppedUnlogged > 0 ? m_dropLogged + kLogInterval : Clock::time_point::max();
        // Texts go out in the order they fall due, those due together in the order they came.
        auto next = std::min_element(m_scheduled.begin(), m_scheduled.end(),
                                     [](const Output& a, const Output& b) { return a.at < b.at; });
        if (next != m_scheduled.end() && Clock::now() >= next->at) {
            Output output = std::move(*next);
            m_scheduledBytes -= heldBytes(output);
            m_scheduled.erase(next);
            record(std::move(output));
            continue;
        }
        if (next != m_scheduled.end())
            wake = std::min(wake, next->at);
        if (wake == Clock::time_point::max())
            m_changed.wait(lock);
        else
            m_changed.wait_until(lock, wake);
    }
}

std::string printableText(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

} // namespace camsim
