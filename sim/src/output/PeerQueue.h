#pragma once
// The texts waiting for one peer of a communication module: whole texts in
// the order they came, at most a byte budget of them. Beyond it the oldest
// waiting texts are dropped (never the one already part-written: the peer
// must not get half a text) and counted. Not thread-safe: the endpoint
// holds it under its lock.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace camsim {

class PeerQueue {
public:
    static constexpr size_t kDefaultBudget = 1u << 20;

    explicit PeerQueue(size_t budget = kDefaultBudget) : m_budget(budget) {}

    // Adds `text`; returns how many older texts it pushed out.
    size_t push(std::string text);
    bool empty() const { return m_texts.empty(); }
    // The unsent rest of the oldest text.
    std::string_view front() const;
    // `bytes` of the front went out; true when that ended the text, which
    // then leaves the queue.
    bool consumed(size_t bytes);
    // Whether the front text is part-written.
    bool started() const { return m_offset > 0; }
    size_t bytes() const { return m_bytes; }
    void clear();

private:
    size_t m_budget;
    std::deque<std::string> m_texts;
    size_t m_offset = 0; // of the front text already sent
    size_t m_bytes = 0;  // unsent bytes of all texts
};

} // namespace camsim
