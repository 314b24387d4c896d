#include "device/HeldFiles.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace camsim {

HeldFiles::HeldFiles(Store store, uint64_t keptBytes)
    : m_store(std::move(store)), m_keptBytes(keptBytes), m_writer([this] { run(); })
{
}

HeldFiles::~HeldFiles()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

bool HeldFiles::StampOf(const std::string& path, Stamp* stamp)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    stamp->inode = uint64_t(info.st_ino);
    stamp->size = uint64_t(info.st_size);
    stamp->modifiedNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

HeldFiles::Bytes HeldFiles::hold(const std::string& path, Bytes bytes)
{
    Bytes before;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Held& held = m_held[path];
        before = std::move(held.bytes);
        held = Held{std::move(bytes), true, Stamp(), ++m_age};
        dropOldStoredLocked();
    }
    m_changed.notify_all();
    return before;
}

HeldFiles::Bytes HeldFiles::find(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_held.find(path);
    if (it == m_held.end())
        return nullptr;
    if (it->second.waiting)
        return it->second.bytes;
    Stamp now;
    return StampOf(path, &now) && now == it->second.stamp ? it->second.bytes : nullptr;
}

void HeldFiles::settle(const std::string& path) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] {
        if (!path.empty()) {
            const auto it = m_held.find(path);
            return it == m_held.end() || !it->second.waiting;
        }
        return std::none_of(m_held.begin(), m_held.end(), [](const auto& entry) { return entry.second.waiting; });
    });
}

void HeldFiles::release(const std::string& path)
{
    settle(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.erase(path);
}

size_t HeldFiles::waiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return size_t(std::count_if(m_held.begin(), m_held.end(), [](const auto& entry) { return entry.second.waiting; }));
}

bool HeldFiles::waiting(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_held.find(path);
    return it != m_held.end() && it->second.waiting;
}

void HeldFiles::dropOldStoredLocked()
{
    uint64_t kept = 0;
    for (const auto& [path, held] : m_held)
        kept += held.waiting ? 0 : held.bytes->size();
    while (kept > m_keptBytes) {
        auto oldest = m_held.end();
        for (auto it = m_held.begin(); it != m_held.end(); ++it)
            if (!it->second.waiting && (oldest == m_held.end() || it->second.age < oldest->second.age))
                oldest = it;
        if (oldest == m_held.end())
            return;
        kept -= oldest->second.bytes->size();
        m_held.erase(oldest);
    }
}

void HeldFiles::run()
{
    // Storing copies the file into the page cache and waits for the disk: on
    // a core it shares with the file channel that went before the next
    // transfer. The lowest priority leaves the store the time the camera's
    // other threads do not use.
    setpriority(PRIO_PROCESS, id_t(gettid()), kStoreNice);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        auto next = m_held.end();
        for (auto it = m_held.begin(); it != m_held.end(); ++it)
            if (it->second.waiting && (next == m_held.end() || it->second.age < next->second.age))
                next = it;
        if (next == m_held.end()) {
            if (m_stopping)
                return;
            m_changed.wait(lock);
            continue;
        }
        const std::string path = next->first;
        const Bytes bytes = next->second.bytes;
        lock.unlock();
        const bool stored = m_store(path, *bytes);
        Stamp stamp;
        const bool stamped = stored && StampOf(path, &stamp);
        lock.lock();
        const auto it = m_held.find(path);
        // A newer file for the path came meanwhile: it waits its own turn.
        if (it != m_held.end() && it->second.bytes == bytes) {
            if (stamped) {
                it->second.waiting = false;
                it->second.stamp = stamp;
                dropOldStoredLocked();
            } else {
                m_held.erase(it); // reads find what the folder holds
            }
        }
        m_changed.notify_all();
    }
}

} // namespace camsim
