#pragma once
// What an enumerator holds of adapters or devices: the ids present now and
// the last record stored per id (never pruned: a vanished one's record stays
// for its removal event). Each operation takes the lock for itself only, so
// no event is ever reported with it held.
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace devicesenum {

template <class Record>
class PresenceStore {
public:
    std::set<int> Snapshot() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_present;
    }
    bool Contains(int id) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_present.count(id) != 0;
    }
    void Insert(int id)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_present.insert(id);
    }
    void Erase(int id)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_present.erase(id);
    }
    void Store(int id, const Record& record)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_last[id] = record;
    }
    std::optional<Record> Read(int id) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const auto found = m_last.find(id);
        return found == m_last.end() ? std::nullopt : std::optional<Record>(found->second);
    }

protected:
    mutable std::recursive_mutex m_mutex;
    std::set<int> m_present;
    std::map<int, Record> m_last;
};

} // namespace devicesenum
