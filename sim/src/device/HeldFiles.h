#pragma once
// Large device files the camera has taken whole and stores in its state
// folder on a thread of its own, after the client has its answer: writing
// tens of MiB into the folder took several times as long as moving them over
// the channel. That thread runs at the lowest priority, so that the next
// transfer is not slowed by the commit of the one before. Until a file is
// stored, and while it stays in the folder as it was written after that, its
// bytes serve reads without a copy.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace camsim {

class HeldFiles {
public:
    using Bytes = std::shared_ptr<std::vector<uint8_t>>;
    // Writes the bytes to the path; false when they could not be stored.
    using Store = std::function<bool(const std::string& path, const std::vector<uint8_t>& bytes)>;

    // Stored files stay held while together they make at most `keptBytes`.
    explicit HeldFiles(Store store, uint64_t keptBytes = kKeptBytes);
    // Stores every file still waiting.
    ~HeldFiles();
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;

    // `bytes` are the file at `path` from now on, stored soon; nobody changes
    // them after. Gives the bytes held for the path before, if any.
    Bytes hold(const std::string& path, Bytes bytes);
    // The file at `path` while held: waiting to be stored, or stored and
    // still as written (the same inode, size and modification time).
    Bytes find(const std::string& path) const;
    // Waits until the file at `path` (every file when empty) is stored.
    void settle(const std::string& path = {}) const;
    // Forgets the file at `path` once stored: another writer takes it over.
    void release(const std::string& path);
    // Files waiting to be stored.
    size_t waiting() const;
    // Whether the file at `path` waits to be stored or is being stored.
    bool waiting(const std::string& path) const;

    // Bytes of stored files kept for reads, the newest first.
    static constexpr uint64_t kKeptBytes = 128u << 20;
    // The store's thread runs after every other thread of the process.
    static constexpr int kStoreNice = 19;

private:
    // What identifies a file's stored state in the folder.
    struct Stamp {
        uint64_t inode = 0;
        uint64_t size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const Stamp& o) const
        {
            return inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
        }
    };
    struct Held {
        Bytes bytes;
        bool waiting = true;
        Stamp stamp;      // once stored
        uint64_t age = 0; // when held: older files go first
    };

    static bool StampOf(const std::string& path, Stamp* stamp);
    void run();
    void dropOldStoredLocked();

    Store m_store;
    const uint64_t m_keptBytes;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Held> m_held;
    uint64_t m_age = 0;
    bool m_stopping = false;
    std::thread m_writer;
};

} // namespace camsim
