#pragma once
// Storage for the texts the communication modules send, reused from run to
// run. A text can wait in a slow peer's queue for a second or more; drawn
// afresh at every run, such long-lived blocks sit among the run's short-lived
// ones and slow down every allocation the run thread makes. A released text
// gives its buffer (and its share count's block) back for the next one.
// Thread-safe: texts are made on the run thread and released wherever their
// last holder lets go, even after the pool itself is gone.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "output/PeerQueue.h"

namespace camsim {

class TextPool {
public:
    // Spare buffers kept at most, and the largest one kept: a rare huge
    // text is given back to the heap rather than held for ever.
    static constexpr size_t kMaxSpare = 4096;
    static constexpr size_t kMaxKeptCapacity = 64 * 1024;

    TextPool();
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // A shared copy of `text`.
    PeerQueue::Text make(std::string_view text);
    // Buffers given back and waiting to be reused.
    size_t spare() const;

    struct Store;

private:
    std::shared_ptr<Store> m_store;
};

} // namespace camsim
