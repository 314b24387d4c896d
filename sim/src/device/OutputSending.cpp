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

void OutputSending::send(std::string_view text, std::shared_ptr<const Senders> modules,
                         std::chrono::milliseconds delay)
{
    if (!modules || modules->empty())
        return;
    Output output{m_texts.make(text), std::move(modules),
                  std::chrono::steady_clock::now() + std::max(delay, std::chrono::milliseconds(0))};
    std::lock_guard<std::mutex> lock(m_mutex);
    if (delay.count() <= 0) {
        record(std::move(output));
        return;
    }
    m_scheduled.push_back(std::move(output));
    if (!m_worker.joinable())
        m_worker = std::thread([this] { deliverDue(); });
    m_changed.notify_all();
}

std::vector<SentOutput> OutputSending::sent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SentOutput> out;
    const size_t first = m_sent.size() < kKeptTexts ? 0 : m_sentCount % kKeptTexts;
    for (size_t i = 0; i < m_sent.size(); ++i) {
        const Output& o = m_sent[(first + i) % m_sent.size()];
        out.push_back({*o.text, *o.modules, o.at});
    }
    return out;
}

void OutputSending::record(Output output)
{
    m_ids.clear();
    for (const auto& module : *output.modules)
        m_ids.push_back(module.first);
    // Queued only: the endpoints' threads write to the peers.
    if (m_links)
        m_links->send(output.text, m_ids);
    logSent(output);
    if (m_sent.size() < kKeptTexts)
        m_sent.push_back(std::move(output));
    else
        m_sent[m_sentCount % kKeptTexts] = std::move(output);
    ++m_sentCount;
    m_recorded.notify_all();
}

void OutputSending::logSent(const Output& output)
{
    if (output.at - m_logSecond >= std::chrono::seconds(1)) {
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
    for (const auto& [id, kind] : *output.modules)
        senders += (senders.empty() ? "" : ", ") + kind + " " + std::to_string(id);
    // A long text shows its start and its size.
    std::string shown = printableText(output.text->substr(0, kLoggedBytes));
    if (output.text->size() > kLoggedBytes)
        shown += "... (" + std::to_string(output.text->size()) + " bytes)";
    OXA_LOG_Format(oxalog::Info, kLogModule, "output sent by %s: %s", senders.c_str(), shown.c_str());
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
        if (m_scheduled.empty()) {
            m_changed.wait(lock);
            continue;
        }
        // Texts go out in the order they fall due.
        auto next = std::min_element(m_scheduled.begin(), m_scheduled.end(),
                                     [](const Output& a, const Output& b) { return a.at < b.at; });
        const auto due = next->at;
        if (std::chrono::steady_clock::now() < due) {
            m_changed.wait_until(lock, due);
            continue;
        }
        Output output = std::move(*next);
        m_scheduled.erase(next);
        record(std::move(output));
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
