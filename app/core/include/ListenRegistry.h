#pragma once
// The process-wide listener bus. A broadcast calls every registered
// listener's notify at once, on the broadcasting (GUI) thread: group 0 first,
// then 1, then 2, each in registration order. Listeners may register,
// unregister and broadcast from inside notify.
#include <QVector>
#include <array>
#include <vector>

#include "ITqLoListen.h"

class ListenRegistry {
public:
    static constexpr int kGroupCount = 3;

    // Created on first use, never destroyed (listeners unregister in their
    // destructors, possibly late in process exit).
    static ListenRegistry* GetInstance();

    // Appends to the group unless already there; a group outside 0..2 is ignored.
    void Register(ITqLoListen* listener, int group);
    // Removes the first occurrence, searching group 0, then 1, then 2.
    void Unregister(ITqLoListen* listener);
    void Broadcast(int msg, void* arg);

private:
    ListenRegistry() = default;

    // Position of one broadcast in progress; removals shift it back so no
    // listener is skipped or called twice.
    struct Walk {
        int group = 0;
        int position = 0;
    };
    class WalkScope;

    std::array<QVector<ITqLoListen*>, kGroupCount> m_groups;
    std::vector<Walk*> m_walks;
};
