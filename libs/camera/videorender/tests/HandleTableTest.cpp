// The handle table every flat camera library instantiates: slots, states,
// unknown and destroyed handles, and calls racing Destroy.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "EndsWithin.h"
#include "oxacamera/HandleTable.h"

namespace {

constexpr int kHandleCode = 0x7001;
constexpr int kResourceCode = 0x7002;

std::atomic<int> g_destroyed{0};

struct Counted {
    explicit Counted(int slot) : slot(slot) {}
    ~Counted() { alive = false; }
    void Destroy()
    {
        ++destroys;
        ++g_destroyed;
    }
    int slot;
    std::atomic<bool> alive{true};
    std::atomic<int> destroys{0};
};

using CountedTable = oxacamera::HandleTable<Counted, 50>;

TEST(HandleTable, FiftySlotsThenResourceUntilOneIsFreed)
{
    CountedTable table(kHandleCode, kResourceCode);
    std::vector<void*> handles(50);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(0, table.Create(&handles[i], [](Counted&) { return 0; })) << i;
        EXPECT_EQ(CountedTable::kCreated, table.State(i));
    }
    void* extra = &table;
    EXPECT_EQ(kResourceCode, table.Create(&extra, [](Counted&) { return 0; }));
    EXPECT_EQ(nullptr, extra);

    EXPECT_EQ(0, table.Destroy(handles[17]));
    EXPECT_EQ(CountedTable::kDestroyed, table.State(17));
    EXPECT_EQ(kHandleCode, table.Destroy(handles[17]));
    ASSERT_EQ(0, table.Create(&extra, [](Counted&) { return 0; }));
    EXPECT_EQ(0, table.With(extra, [](Counted& c) { return c.slot == 17 ? 0 : 1; }));
    EXPECT_EQ(CountedTable::kCreated, table.State(17));
    EXPECT_EQ(CountedTable::kNeverUsed, CountedTable(kHandleCode, kResourceCode).State(0));
}

TEST(HandleTable, FailedInitFreesTheSlotWithItsCode)
{
    CountedTable table(kHandleCode, kResourceCode);
    void* handle = &table;
    EXPECT_EQ(0x7777, table.Create(&handle, [](Counted&) { return 0x7777; }));
    EXPECT_EQ(nullptr, handle);
    EXPECT_EQ(CountedTable::kDestroyed, table.State(0));
    ASSERT_EQ(0, table.Create(&handle, [](Counted&) { return 0; }));
    EXPECT_EQ(CountedTable::kCreated, table.State(0));
}

TEST(HandleTable, NullUnknownAndDestroyedHandlesAreRefused)
{
    CountedTable table(kHandleCode, kResourceCode);
    EXPECT_EQ(kHandleCode, table.Create(nullptr, [](Counted&) { return 0; }));
    int stranger = 0;
    void* handle = nullptr;
    ASSERT_EQ(0, table.Create(&handle, [](Counted&) { return 0; }));
    for (void* bad : {static_cast<void*>(nullptr), static_cast<void*>(&stranger)}) {
        EXPECT_EQ(kHandleCode, table.With(bad, [](Counted&) { return 0; }));
        EXPECT_EQ(kHandleCode, table.Destroy(bad));
    }
    EXPECT_EQ(0, table.Destroy(handle));
    EXPECT_EQ(kHandleCode, table.With(handle, [](Counted&) { return 0; }));
}

TEST(HandleTable, CallsRacingDestroyNeverReachAFreedObject)
{
    CountedTable table(kHandleCode, kResourceCode);
    for (int round = 0; round < 20; ++round) {
        void* handle = nullptr;
        ASSERT_EQ(0, table.Create(&handle, [](Counted&) { return 0; }));
        std::atomic<bool> go{false};
        std::atomic<int> bad{0};
        std::vector<std::thread> callers;
        for (int t = 0; t < 4; ++t) {
            callers.emplace_back([&] {
                while (!go) {
                }
                for (int i = 0; i < 200; ++i) {
                    const int code = table.With(handle, [](Counted& c) { return c.alive && c.destroys == 0 ? 0 : 1; });
                    if (code != 0 && code != kHandleCode)
                        ++bad;
                }
            });
        }
        go = true;
        EXPECT_EQ(0, table.Destroy(handle));
        for (auto& caller : callers)
            caller.join();
        EXPECT_EQ(0, bad);
    }
}

// Signals when a call has looked its handle up and is about to take the slot.
struct ResolvedLatch {
    static std::atomic<int> resolved;
    static void Resolved(int) { ++resolved; }
};
std::atomic<int> ResolvedLatch::resolved{0};

// A call that found the slot before a Destroy and got its lock after must see
// that the slot no longer holds its object, even once another object took it.
TEST(HandleTable, ACallResolvedBeforeDestroyFindsTheSlotEmptied)
{
    oxacamera::HandleTable<Counted, 50, ResolvedLatch> table(kHandleCode, kResourceCode);
    void* handle = nullptr;
    ASSERT_EQ(0, table.Create(&handle, [](Counted&) { return 0; }));
    std::atomic<int> lateCode{-1};
    std::thread late;
    void* successor = nullptr;
    std::unique_ptr<Counted> placeholder;
    // The slot lock is held while the late caller resolves, so it waits for
    // the Destroy and Create made under the same (recursive) lock.
    ASSERT_EQ(0, table.With(handle, [&](Counted&) {
        ResolvedLatch::resolved = 0;
        late = std::thread([&] { lateCode = table.With(handle, [](Counted&) { return 0; }); });
        while (ResolvedLatch::resolved == 0)
            std::this_thread::yield();
        const int destroyed = table.Destroy(handle);
        // Takes the freed memory so the successor gets another address.
        placeholder = std::make_unique<Counted>(0);
        const int created = table.Create(&successor, [](Counted&) { return 0; });
        return destroyed | created;
    }));
    late.join();
    ASSERT_NE(handle, successor);
    EXPECT_EQ(kHandleCode, lateCode.load());
    EXPECT_EQ(0, table.With(successor, [](Counted& c) { return c.slot; }));
}

// An object whose own thread calls the table on its own handle until it is
// refused, as a display callback may; its Destroy joins that thread.
struct SelfCalling {
    using Table = oxacamera::HandleTable<SelfCalling, 50>;
    static Table* table;
    explicit SelfCalling(int) {}
    void Start(void* handle)
    {
        worker = std::thread([this, handle] {
            while (table->With(handle, [](SelfCalling& self) { return self.stopping ? 1 : 0; }) == 0)
                ++calls;
        });
    }
    void Destroy()
    {
        stopping = true; // as a stop request: the thread may be inside a call right now
        if (worker.joinable())
            worker.join();
    }
    std::thread worker;
    std::atomic<bool> stopping{false};
    std::atomic<int> calls{0};
};
SelfCalling::Table* SelfCalling::table = nullptr;

// Destroy joins the object's thread without the slot lock: the thread's call
// on the dying handle is answered with the handle code at once.
TEST(HandleTable, DestroyDoesNotHoldTheSlotWhileTheObjectsThreadCallsItsHandle)
{
    SelfCalling::Table table(kHandleCode, kResourceCode);
    SelfCalling::table = &table;
    for (int round = 0; round < 20; ++round) {
        void* handle = nullptr;
        ASSERT_EQ(0, table.Create(&handle, [](SelfCalling& self) {
            self.Start(&self);
            return 0;
        }));
        // Calling its handle over and over when Destroy comes.
        while (static_cast<SelfCalling*>(handle)->calls < 3)
            std::this_thread::yield();
        lotqr::test::EndsWithin(std::chrono::seconds(20), "Destroy", [&] { EXPECT_EQ(0, table.Destroy(handle)); });
        EXPECT_EQ(kHandleCode, table.With(handle, [](SelfCalling&) { return 0; }));
        EXPECT_EQ(kHandleCode, table.Destroy(handle));
        EXPECT_EQ(SelfCalling::Table::kDestroyed, table.State(0));
    }
}

TEST(HandleTable, UnloadingDestroysWhatIsLeft)
{
    const int before = g_destroyed;
    {
        CountedTable table(kHandleCode, kResourceCode);
        void* handles[2] = {};
        ASSERT_EQ(0, table.Create(&handles[0], [](Counted&) { return 0; }));
        ASSERT_EQ(0, table.Create(&handles[1], [](Counted&) { return 0; }));
        ASSERT_EQ(0, table.Destroy(handles[0]));
    }
    // One by Destroy, one by the table going away (freed too: ASan would report a leak).
    EXPECT_EQ(before + 2, g_destroyed);
}

} // namespace
