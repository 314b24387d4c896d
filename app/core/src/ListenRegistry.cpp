#include "ListenRegistry.h"

#include <algorithm>

class ListenRegistry::WalkScope {
public:
    WalkScope(std::vector<Walk*>& walks, Walk* walk) : m_walks(walks), m_walk(walk) { m_walks.push_back(walk); }
    ~WalkScope() { m_walks.erase(std::find(m_walks.begin(), m_walks.end(), m_walk)); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    std::vector<Walk*>& m_walks;
    Walk* m_walk;
};

ListenRegistry* ListenRegistry::GetInstance()
{
    static ListenRegistry* const instance = new ListenRegistry(); // deliberately never freed
    return instance;
}

void ListenRegistry::Register(ITqLoListen* listener, int group)
{
    if (!listener || group < 0 || group >= kGroupCount)
        return;
    QVector<ITqLoListen*>& list = m_groups[group];
    if (!list.contains(listener))
        list.append(listener);
}

void ListenRegistry::Unregister(ITqLoListen* listener)
{
    for (int group = 0; group < kGroupCount; ++group) {
        const int index = m_groups[group].indexOf(listener);
        if (index < 0)
            continue;
        m_groups[group].remove(index);
        for (Walk* walk : m_walks) {
            if (walk->group == group && walk->position >= index)
                --walk->position;
        }
        return;
    }
}

void ListenRegistry::Broadcast(int msg, void* arg)
{
    Walk walk;
    WalkScope scope(m_walks, &walk);
    for (walk.group = 0; walk.group < kGroupCount; ++walk.group) {
        for (walk.position = 0; walk.position < m_groups[walk.group].size(); ++walk.position)
            m_groups[walk.group][walk.position]->notify(msg, arg);
    }
}
