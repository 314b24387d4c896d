#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "ListenRegistry.h"

namespace {

// Records every call in a shared log and can react inside notify.
class Listener : public ITqLoListen {
public:
    Listener(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    ~Listener() { ListenRegistry::GetInstance()->Unregister(this); }

    void notify(int msg, void*) override
    {
        m_log << QStringLiteral("%1:%2").arg(m_name).arg(msg);
        if (m_reaction)
            m_reaction(msg);
    }

    std::function<void(int)> m_reaction;

private:
    QString m_name;
    QStringList& m_log;
};

class ListenRegistryTest : public ::testing::Test {
protected:
    ListenRegistry* bus = ListenRegistry::GetInstance();
    QStringList log;
};

TEST_F(ListenRegistryTest, GroupsInOrderAndRegistrationRules)
{
    Listener a("a", log), b("b", log), c("c", log), d("d", log);
    bus->Register(&b, 1);
    bus->Register(&c, 2);
    bus->Register(&a, 0);
    bus->Register(&b, 1); // already there
    bus->Register(&d, 3); // no such group
    bus->Broadcast(NOTIFY_LOGIN_DONE, nullptr);
    EXPECT_EQ(log, QStringList({"a:38", "b:38", "c:38"}));
}

TEST_F(ListenRegistryTest, BroadcastWithoutListenersDoesNothing)
{
    bus->Broadcast(NOTIFY_RUN_IDLE, nullptr);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ListenRegistryTest, ArgumentReachesListener)
{
    struct Reader : ITqLoListen {
        int seen = 0;
        void notify(int, void* arg) override { seen = *static_cast<int*>(arg); }
    } reader;
    bus->Register(&reader, 1);
    int cameraId = 7;
    bus->Broadcast(NOTIFY_MULTI_CAMERA_LOGGED_OUT, &cameraId);
    bus->Unregister(&reader);
    EXPECT_EQ(reader.seen, 7);
}

TEST_F(ListenRegistryTest, ListenerUnregisteringItselfLetsTheRestRunOnce)
{
    Listener first("first", log), second("second", log), third("third", log);
    first.m_reaction = [&](int) { bus->Unregister(&first); };
    for (Listener* l : {&first, &second, &third})
        bus->Register(l, 1);
    bus->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_EQ(log, QStringList({"first:35", "second:35", "third:35"}));
}

TEST_F(ListenRegistryTest, ListenerRemovedBeforeItsTurnIsNotCalled)
{
    Listener first("first", log), second("second", log), third("third", log);
    first.m_reaction = [&](int) { bus->Unregister(&second); };
    for (Listener* l : {&first, &second, &third})
        bus->Register(l, 1);
    bus->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_EQ(log, QStringList({"first:35", "third:35"}));
}

TEST_F(ListenRegistryTest, RemovingAnEarlierListenerSkipsNobody)
{
    Listener first("first", log), second("second", log), third("third", log);
    second.m_reaction = [&](int) { bus->Unregister(&first); };
    for (Listener* l : {&first, &second, &third})
        bus->Register(l, 1);
    bus->Broadcast(NOTIFY_RUN_STOPPED, nullptr);
    EXPECT_EQ(log, QStringList({"first:10", "second:10", "third:10"}));
}

TEST_F(ListenRegistryTest, ListenerAddedDuringBroadcastIsCalledAfterTheOthers)
{
    Listener first("first", log), second("second", log), late("late", log);
    first.m_reaction = [&](int) { bus->Register(&late, 1); };
    bus->Register(&first, 1);
    bus->Register(&second, 1);
    bus->Broadcast(NOTIFY_RUN_IDLE, nullptr);
    EXPECT_EQ(log, QStringList({"first:8", "second:8", "late:8"}));
}

TEST_F(ListenRegistryTest, NestedBroadcastRunsCompletelyFirst)
{
    Listener preview("preview", log), first("first", log), second("second", log);
    first.m_reaction = [&](int msg) {
        if (msg == NOTIFY_RUN_STARTED)
            bus->Broadcast(NOTIFY_RUN_STOPPED, nullptr);
    };
    bus->Register(&preview, 0);
    bus->Register(&first, 1);
    bus->Register(&second, 1);
    bus->Broadcast(NOTIFY_RUN_STARTED, nullptr);
    EXPECT_EQ(log, QStringList({"preview:9", "first:9", "preview:10", "first:10", "second:10", "second:9"}));
}

TEST_F(ListenRegistryTest, RemovalDuringNestedBroadcastAdjustsBothWalks)
{
    Listener first("first", log), second("second", log), third("third", log);
    second.m_reaction = [&](int msg) {
        if (msg == NOTIFY_RUN_STARTED)
            bus->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
        else
            bus->Unregister(&second);
    };
    for (Listener* l : {&first, &second, &third})
        bus->Register(l, 1);
    bus->Broadcast(NOTIFY_RUN_STARTED, nullptr);
    EXPECT_EQ(log, QStringList({"first:9", "second:9", "first:35", "second:35", "third:35", "third:9"}));
}

} // namespace
