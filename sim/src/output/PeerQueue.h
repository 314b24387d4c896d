#pragma once
// The texts waiting for one peer of a communication module: whole texts in
// the order they came, at most a byte budget of them. Beyond it the oldest
// are dropped and counted (a text the endpoint took to write is no longer
// here: a peer never gets half a text). Not thread-safe: the endpoint holds
// it under its lock.
#include <cstddef>
#include <deque>
#include <string>

namespace camsim {

class PeerQueue {
public:
    static constexpr size_t kDefaultBudget = 1u << 20;

    explicit PeerQueue(size_t budget = kDefaultBudget) : m_budget(budget) {}

    // Adds `text` (the newest always stays); returns how many older texts it pushed out.
    size_t push(std::string text);
    bool empty() const { return m_texts.empty(); }
    // Takes the oldest text out; empty when there is none.
    std::string take();
    size_t bytes() const { return m_bytes; }

private:
    size_t m_budget;
    std::deque<std::string> m_texts;
    size_t m_bytes = 0;
};

} // namespace camsim
