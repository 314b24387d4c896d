#include "output/TextPool.h"

#include <mutex>
#include <new>
#include <vector>

namespace camsim {

struct TextPool::Store {
    ~Store()
    {
        for (void* block : blocks)
            ::operator delete(block);
    }

    std::unique_ptr<std::string> takeText()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (texts.empty())
            return std::make_unique<std::string>();
        std::unique_ptr<std::string> text = std::move(texts.back());
        texts.pop_back();
        return text;
    }

    void giveText(std::string* text)
    {
        std::unique_ptr<std::string> owned(text);
        if (owned->capacity() > kMaxKeptCapacity)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        if (texts.size() < kMaxSpare)
            texts.push_back(std::move(owned));
    }

    // Share-count blocks all have one size; another size is not kept.
    void* takeBlock(size_t bytes)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (bytes == blockBytes && !blocks.empty()) {
                void* block = blocks.back();
                blocks.pop_back();
                return block;
            }
        }
        return ::operator new(bytes);
    }

    void giveBlock(void* block, size_t bytes)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (blockBytes == 0)
                blockBytes = bytes;
            if (bytes == blockBytes && blocks.size() < kMaxSpare) {
                blocks.push_back(block);
                return;
            }
        }
        ::operator delete(block);
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<std::string>> texts;
    std::vector<void*> blocks;
    size_t blockBytes = 0;
};

namespace {

// The share count's block comes from the store, and holds the store alive
// until the block itself is given back.
template <class T>
struct BlockAllocator {
    using value_type = T;

    explicit BlockAllocator(std::shared_ptr<TextPool::Store> s) : store(std::move(s)) {}
    template <class U>
    BlockAllocator(const BlockAllocator<U>& other) : store(other.store)
    {}
    T* allocate(size_t n) { return static_cast<T*>(store->takeBlock(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { store->giveBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>& other) const
    {
        return store == other.store;
    }
    template <class U>
    bool operator!=(const BlockAllocator<U>& other) const
    {
        return store != other.store;
    }

    std::shared_ptr<TextPool::Store> store;
};

// Runs while the share count's block, and with it the store, still lives.
struct GiveBack {
    TextPool::Store* store;
    void operator()(std::string* text) const { store->giveText(text); }
};

} // namespace

TextPool::TextPool() : m_store(std::make_shared<Store>()) {}

TextPool::~TextPool() = default;

PeerQueue::Text TextPool::make(std::string_view text)
{
    std::unique_ptr<std::string> buffer = m_store->takeText();
    buffer->assign(text);
    std::string* raw = buffer.release();
    return PeerQueue::Text(raw, GiveBack {m_store.get()}, BlockAllocator<char>(m_store));
}

size_t TextPool::spare() const
{
    std::lock_guard<std::mutex> lock(m_store->mutex);
    return m_store->texts.size();
}

} // namespace camsim
