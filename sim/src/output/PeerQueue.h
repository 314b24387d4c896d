#pragma once
// The texts waiting for one peer of a communication module: whole texts in
// the order they came, at most a byte budget of them. Beyond it the oldest
// are dropped and counted (a text the endpoint took to write is no longer
// here: a peer never gets half a text). The peers of a run share its text.
// A ring that grows to the most texts it held and keeps that room: a full
// queue takes and drops a text at every run without allocating.
// Not thread-safe: the endpoint holds it under its lock.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace camsim {

class PeerQueue {
public:
    static constexpr size_t kDefaultBudget = 1u << 20;

    explicit PeerQueue(size_t budget = kDefaultBudget) : m_budget(budget) {}

    using Text = std::shared_ptr<const std::string>;

    // Adds `text` (the newest always stays); returns how many older texts it pushed out.
    size_t push(Text text);
    bool empty() const { return m_count == 0; }
    // Takes the oldest text out; null when there is none.
    Text take();
    size_t bytes() const { return m_bytes; }

private:
    void grow();

    size_t m_budget;
    std::vector<Text> m_ring; // m_count texts from m_head on, wrapping
    size_t m_head = 0;
    size_t m_count = 0;
    size_t m_bytes = 0;
};

} // namespace camsim
