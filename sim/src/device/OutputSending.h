#pragma once
// What the communication modules send: the output format's text after a
// run, at once or after the scheduled delay, handed to the modules'
// endpoints (CommunicationLinks); the last texts are kept for the launcher
// API and each is logged as it goes out.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "camsim/SimulatedCamera.h"

namespace camsim {

class CommunicationLinks;

class OutputSending {
public:
    static constexpr size_t kKeptTexts = 100;
    static constexpr size_t kLoggedBytes = 200; // of a text in its log line

    // `links`: where the texts go; null keeps and logs them only.
    explicit OutputSending(CommunicationLinks* links = nullptr) : m_links(links) {}
    ~OutputSending();
    OutputSending(const OutputSending&) = delete;
    OutputSending& operator=(const OutputSending&) = delete;

    // `modules`: id and kind of each switched-on communication module.
    void send(const std::string& text, const std::vector<std::pair<int, std::string>>& modules,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    std::vector<SentOutput> sent() const;
    // Waits until `count` texts were sent in all, or the timeout passed.
    bool waitForSent(size_t count, std::chrono::milliseconds timeout) const;

private:
    void record(SentOutput output); // lock held
    void deliverDue();

    CommunicationLinks* const m_links;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    mutable std::condition_variable m_recorded;
    std::deque<SentOutput> m_sent;
    size_t m_sentCount = 0; // ever, not only the kept ones
    std::vector<SentOutput> m_scheduled; // their `at` is when they are due
    bool m_stopping = false;
    std::thread m_worker;
};

// A text as a log line shows it: control characters as \r, \n or \xNN.
std::string printableText(const std::string& text);

} // namespace camsim
