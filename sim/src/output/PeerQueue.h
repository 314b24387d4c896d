#pragma once
// The texts waiting for one peer of a communication module: whole texts in
// the order they came, at most a byte budget of them. Beyond it the oldest
// are dropped and counted (a text the endpoint took to write is no longer
// here: a peer never gets half a text). The peers of a run share its text.
// Not thread-safe: the endpoint holds it under its lock.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace camsim {

class PeerQueue {
public:
    static constexpr size_t kDefaultBudget = 1u << 20;

    explicit PeerQueue(size_t budget = kDefaultBudget) : m_budget(budget) {}

    using Text = std::shared_ptr<const std::string>;

    // Adds `text` (the newest always stays); returns how many older texts it pushed out.
    size_t push(Text text);
    bool empty() const { return m_texts.empty(); }
    // Takes the oldest text out; null when there is none.
    Text take();
    size_t bytes() const { return m_bytes; }

private:
    size_t m_budget;
    std::deque<Text> m_texts;
    size_t m_bytes = 0;
};

} // namespace camsim
