#pragma once
// A fixed pool of 64-byte aligned buffer nodes moving between a free list and
// a ready list without copying. Every operation runs under the pool's lock,
// unless its owner serialises every call under a lock of its own.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "os/OsHelpers.h"

namespace tqvs {

struct BufferNode {
    AlignedBuffer data;
    size_t dataCapacity = 0;
    size_t dataLength = 0;
    AlignedBuffer aux;
    size_t auxCapacity = 0;
    size_t auxLength = 0;
    bool inUse = false;
    uint32_t key = 0;
};

class BufferNodeQueue {
public:
    enum Result { kOk = 0, kBadArgument = -2, kNoPool = -3, kNoMemory = -6 };
    enum class Locking { Own, ByOwner };

    explicit BufferNodeQueue(Locking locking = Locking::Own) : m_locking(locking) {}

    int Create(size_t count, size_t dataSize, size_t auxSize);
    int Resize(size_t count, size_t dataSize, size_t auxSize);
    void Destroy();
    size_t Count() const;

    BufferNode* TakeFree();  // first free node not in use that has a data buffer
    BufferNode* TakeSpare(); // first free node not in use without one
    int SetInUse(BufferNode* node, bool inUse);
    int SetKey(BufferNode* node, uint32_t key);
    int PushReady(BufferNode* node);
    BufferNode* PeekReady() const;
    int Release(BufferNode* node);
    BufferNode* FindByKey(uint32_t key) const; // key 0 never matches
    int RecycleAll();

private:
    static bool Allocate(BufferNode& node, size_t dataSize, size_t auxSize);
    static void Clear(BufferNode& node);
    BufferNode* FirstFree(bool withData) const;
    std::unique_lock<std::mutex> Guard() const
    {
        return m_locking == Locking::Own ? std::unique_lock<std::mutex>(m_mutex) : std::unique_lock<std::mutex>();
    }

    const Locking m_locking;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<BufferNode>> m_nodes;
    std::list<BufferNode*> m_free;
    std::list<BufferNode*> m_ready;
};

} // namespace tqvs
