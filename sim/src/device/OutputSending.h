#pragma once
// What the communication modules send: the output format's text after a
// run, at once or after the scheduled delay, handed to the modules'
// endpoints (CommunicationLinks); the last texts are kept for the launcher
// API. The log tells which modules took each text, at most kLoggedPerSecond
// a second (a line a second counts the others, so that the log never slows
// the runs), and, once a second at most, which did not and why.
// Everything held is bounded in bytes: texts waiting to fall due (a new one
// dropped beyond kScheduledBytes, counted in the log) and kept texts.
#include <chrono>
#include <condition_variable>
#include <deque>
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
    // Kept for sent(): the last kKeptTexts texts, fewer when they hold more
    // than kKeptBytes (the newest always stays).
    static constexpr size_t kKeptTexts = 100;
    static constexpr size_t kKeptBytes = 4u << 20;
    // Texts waiting for their time hold at most this (with their
    // bookkeeping); a text that would take them beyond it is dropped, never
    // sent: those waiting go out on time. (Dropping the oldest instead would
    // drop every text before its time while more keep coming.)
    static constexpr size_t kScheduledBytes = 8u << 20;
    static constexpr size_t kLoggedBytes = 200; // of a text in its log line
    // Texts logged one by one in a second; the rest are counted in a line.
    static constexpr int kLoggedPerSecond = 20;

    // `links`: where the texts go; null keeps and logs them only (every
    // module then counts as having taken each text).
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
    // The kept texts, oldest first, each with the modules it was handed to.
    std::vector<SentOutput> sent() const;
    // Waits until `count` texts were handed out in all, or the timeout passed.
    bool waitForSent(size_t count, std::chrono::milliseconds timeout) const;
    // What the texts waiting for their time hold now.
    size_t scheduledBytes() const;

private:
    // A text as kept: one copy, which the endpoints' queues share, and its senders.
    struct Output {
        PeerQueue::Text text;
        std::shared_ptr<const Senders> modules;
        std::chrono::steady_clock::time_point at;
    };
    using Clock = std::chrono::steady_clock;
    static size_t heldBytes(const Output& output) { return sizeof(Output) + output.text->size(); }

    // The rest under m_mutex.
    void record(Output output);
    void keep(Output output);
    void forgetOldest();
    void schedule(Output output);
    void logSent(const Output& output);
    void logNotTaken(const Output& output);
    void logDropped(Clock::time_point now);
    void deliverDue();

    CommunicationLinks* const m_links;
    TextPool m_texts;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    mutable std::condition_variable m_recorded;
    // record()'s, kept for their capacity: the modules a text was handed to,
    // and those that took it.
    std::vector<int> m_ids, m_took;
    // The kept texts: a ring of kKeptTexts slots, m_keptCount of them from
    // m_keptFirst on, so that a run's keeping allocates nothing.
    std::vector<Output> m_kept;
    size_t m_keptFirst = 0, m_keptCount = 0, m_keptBytes = 0;
    size_t m_sentCount = 0; // ever, not only the kept ones
    // Waiting texts in the order they came; their `at` is when they are due.
    std::deque<Output> m_scheduled;
    size_t m_scheduledBytes = 0;
    uint64_t m_droppedUnlogged = 0;
    Clock::time_point m_dropLogged{};
    // The log's second: when it began, texts logged and texts only counted in it.
    Clock::time_point m_logSecond{};
    int m_loggedInSecond = 0;
    uint64_t m_unlogged = 0;
    Clock::time_point m_notTakenLogged{};
    bool m_stopping = false;
    std::thread m_worker;
};

// A text as a log line shows it: control characters as \r, \n or \xNN.
std::string printableText(const std::string& text);

} // namespace camsim
