#pragma once
// What the communication modules send: the output format's text after a
// run, at once or after the scheduled delay, handed to the modules'
// endpoints (CommunicationLinks); the last texts are kept for the launcher
// API and each is logged as it goes out, at most kLoggedPerSecond a second
// (a line a second counts the others, so that the log never slows the runs).
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "camsim/SimulatedCamera.h"
#include "output/TextPool.h"

namespace camsim {

class CommunicationLinks;

class OutputSending {
public:
    static constexpr size_t kKeptTexts = 100;
    static constexpr size_t kLoggedBytes = 200; // of a text in its log line
    // Texts logged one by one in a second; the rest are counted in a line.
    static constexpr int kLoggedPerSecond = 20;

    // `links`: where the texts go; null keeps and logs them only.
    explicit OutputSending(CommunicationLinks* links = nullptr) : m_links(links) {}
    ~OutputSending();
    OutputSending(const OutputSending&) = delete;
    OutputSending& operator=(const OutputSending&) = delete;

    using Senders = std::vector<std::pair<int, std::string>>;

    // `modules`: id and kind of each switched-on communication module,
    // shared by the runs that have the same.
    void send(std::string_view text, std::shared_ptr<const Senders> modules,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    void send(std::string_view text, const Senders& modules,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        send(text, std::make_shared<const Senders>(modules), delay);
    }
    std::vector<SentOutput> sent() const;
    // Waits until `count` texts were sent in all, or the timeout passed.
    bool waitForSent(size_t count, std::chrono::milliseconds timeout) const;

private:
    // A text as kept: one copy, which the endpoints' queues share, and its senders.
    struct Output {
        PeerQueue::Text text;
        std::shared_ptr<const Senders> modules;
        std::chrono::steady_clock::time_point at;
    };
    void record(Output output); // lock held
    void logSent(const Output& output); // lock held
    void deliverDue();

    CommunicationLinks* const m_links;
    TextPool m_texts;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    mutable std::condition_variable m_recorded;
    std::vector<int> m_ids;                   // record()'s, kept for its capacity
    // The last kKeptTexts texts, a ring that starts at m_sentCount % kKeptTexts
    // once full: a run's keeping allocates nothing.
    std::vector<Output> m_sent;
    size_t m_sentCount = 0; // ever, not only the kept ones
    std::vector<Output> m_scheduled; // their `at` is when they are due
    // The log's second: when it began, texts logged and texts only counted in it.
    std::chrono::steady_clock::time_point m_logSecond{};
    int m_loggedInSecond = 0;
    uint64_t m_unlogged = 0;
    bool m_stopping = false;
    std::thread m_worker;
};

// A text as a log line shows it: control characters as \r, \n or \xNN.
std::string printableText(const std::string& text);

} // namespace camsim
