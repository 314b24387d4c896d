// What the communication modules send: at once or after the delay, only
// with a module to send it, what waits and what is kept within its bytes,
// logged printable; the storage their texts reuse.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <OxaLog.h>

#include "device/OutputSending.h"
#include "output/PeerQueue.h"
#include "output/TextPool.h"

namespace camsim {
namespace {

using namespace std::chrono_literals;
const std::vector<std::pair<int, std::string>> kServer = {{5, "tcpserver"}};

TEST(OutputSending, SendsAtOnceOrAfterTheDelay)
{
    OutputSending sending;
    const auto before = std::chrono::steady_clock::now();
    sending.send("4,OK\r\n", {{5, "tcpserver"}, {6, "udp"}});
    ASSERT_EQ(sending.sent().size(), 1u);
    EXPECT_EQ(sending.sent()[0].text, "4,OK\r\n");
    EXPECT_EQ(sending.sent()[0].modules, (std::vector<std::pair<int, std::string>>{{5, "tcpserver"}, {6, "udp"}}));
    EXPECT_GE(sending.sent()[0].at, before);

    sending.send("late", kServer, 50ms);
    sending.send("later", kServer, 80ms);
    sending.send("soon", kServer, 1ms);
    EXPECT_EQ(sending.sent().size(), 1u) << "nothing delayed went out at once";
    ASSERT_TRUE(sending.waitForSent(4, 5s));
    const std::vector<SentOutput> sent = sending.sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].text, "soon");
    EXPECT_EQ(sent[1].modules, kServer);
    EXPECT_EQ(sent[2].text, "late");
    EXPECT_EQ(sent[3].text, "later");
    EXPECT_GE(sent[2].at - before, 50ms);
    EXPECT_LE(std::chrono::steady_clock::now() - sent[3].at, 5s);
}

TEST(OutputSending, NeedsAModuleAndKeepsTheLastHundred)
{
    OutputSending sending;
    sending.send("nobody", OutputSending::Senders{});
    EXPECT_TRUE(sending.sent().empty());
    for (int i = 0; i < 105; ++i)
        sending.send(std::to_string(i), kServer);
    const std::vector<SentOutput> sent = sending.sent();
    ASSERT_EQ(sent.size(), OutputSending::kKeptTexts);
    EXPECT_EQ(sent.front().text, "5");
    EXPECT_EQ(sent.back().text, "104");
}

TEST(OutputSending, StopsWithTextsStillDue)
{
    auto sending = std::make_unique<OutputSending>();
    sending->send("never", kServer, 1h);
    sending.reset(); // returns at once
    SUCCEED();
}

// The lines about sent texts, as the camera's log gets them.
struct OutputLines : oxalog::Sink {
    std::mutex mutex;
    std::vector<std::string> lines;
    bool Wants(int level) const override { return level >= oxalog::Info; }
    void Write(int, const char*, const char* message) override
    {
        if (std::strncmp(message, "output", 6) != 0)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(message);
    }
    int SetConfigureFile(const char*) override { return 0; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return -1; }
};

TEST(OutputSending, LogsEachTextUpToItsRateAndCountsTheRest)
{
    const auto previous = oxalog::CurrentSink();
    const auto log = std::make_shared<OutputLines>();
    oxalog::SetSink(log);
    OutputSending sending;
    const int burst = OutputSending::kLoggedPerSecond + 30;
    for (int i = 0; i < burst; ++i)
        sending.send(std::string(300, 'x') + std::to_string(i), kServer);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    sending.send("next", kServer);
    oxalog::SetSink(previous);
    EXPECT_EQ(sending.sent().size(), size_t(burst + 1)) << "every text went, logged or not";
    std::lock_guard<std::mutex> lock(log->mutex);
    ASSERT_EQ(log->lines.size(), size_t(OutputSending::kLoggedPerSecond) + 2);
    EXPECT_EQ(log->lines[0], "output sent by tcpserver 5: " + std::string(200, 'x') + "... (301 bytes)");
    EXPECT_EQ(log->lines[OutputSending::kLoggedPerSecond], "output: 30 more texts sent in the last second");
    EXPECT_EQ(log->lines.back(), "output sent by tcpserver 5: next");
}

TEST(OutputSending, TextsWaitingForTheirTimeAndKeptTextsStayWithinTheirBytes)
{
    const auto previous = oxalog::CurrentSink();
    const auto log = std::make_shared<OutputLines>();
    oxalog::SetSink(log);
    OutputSending sending;
    // Eight such texts fit in what may wait; four in what is kept.
    const size_t size = OutputSending::kScheduledBytes / 8 - 256;
    for (int i = 0; i < 10; ++i)
        sending.send(std::string(size, char('a' + i)), kServer, 300ms);
    EXPECT_LE(sending.scheduledBytes(), OutputSending::kScheduledBytes);
    ASSERT_TRUE(sending.waitForSent(8, 5s));
    EXPECT_FALSE(sending.waitForSent(9, 400ms)) << "the two that came last were dropped";
    EXPECT_EQ(sending.scheduledBytes(), 0u);
    std::string kept;
    for (const SentOutput& o : sending.sent())
        kept += o.text.front();
    EXPECT_EQ(kept, "efgh") << "those that waited went out; the newest of them kept, within their bytes";

    // The drops are counted in the log, a line a second at most: the
    // second one is told a second after the first.
    const auto dropped = [&] {
        std::lock_guard<std::mutex> lock(log->mutex);
        unsigned long long count = 0, total = 0;
        for (const std::string& line : log->lines)
            if (std::sscanf(line.c_str(), "output: scheduled texts dropped: %llu", &count) == 1)
                total += count;
        return total;
    };
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (dropped() < 2 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(10ms);
    oxalog::SetSink(previous);
    EXPECT_EQ(dropped(), 2u);
}

TEST(OutputSending, LogsControlCharactersReadably)
{
    EXPECT_EQ(printableText("A,1\r\n"), "A,1\\r\\n");
    EXPECT_EQ(printableText(std::string("x\0y\x1b", 4)), "x\\x00y\\x1B");
    EXPECT_EQ(printableText("通过"), "通过");
}

TEST(PeerQueue, KeepsTheOrderAcrossWrapsAndGrowthAndDropsTheOldestBeyondItsBudget)
{
    const auto text = [](int i) { return std::make_shared<const std::string>(std::to_string(i % 10)); };
    PeerQueue queue(100); // texts of one byte: a budget of 100 texts
    int pushed = 0, taken = 0;
    // Take fewer than come, so that the ring wraps and then grows while wrapped.
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(queue.push(text(pushed++)), 0u);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(*queue.take(), std::to_string(taken++ % 10));
    }
    EXPECT_EQ(queue.bytes(), size_t(pushed - taken));
    // Full: each text pushes out the oldest one.
    while (pushed - taken < 100)
        queue.push(text(pushed++));
    EXPECT_EQ(queue.push(text(pushed++)), 1u);
    ++taken;
    EXPECT_EQ(queue.bytes(), 100u);
    while (!queue.empty())
        EXPECT_EQ(*queue.take(), std::to_string(taken++ % 10));
    EXPECT_EQ(taken, pushed);
    EXPECT_EQ(queue.bytes(), 0u);
    EXPECT_EQ(queue.take(), nullptr);

    // A text over the whole budget still goes, alone.
    queue.push(text(1));
    EXPECT_EQ(queue.push(std::make_shared<const std::string>(std::string(150, 'x'))), 1u);
    EXPECT_EQ(queue.bytes(), 150u);
}

TEST(TextPool, ReusesAReleasedBufferAndATextOutlivesItsPool)
{
    auto pool = std::make_unique<TextPool>();
    PeerQueue::Text first = pool->make(std::string(100, 'a'));
    const std::string* storage = first.get();
    first.reset();
    EXPECT_EQ(pool->spare(), 1u);
    PeerQueue::Text second = pool->make(std::string(80, 'b'));
    EXPECT_EQ(*second, std::string(80, 'b'));
    EXPECT_EQ(second.get(), storage) << "the released buffer takes the next text";
    EXPECT_EQ(pool->spare(), 0u);

    pool->make(std::string(TextPool::kMaxKeptCapacity + 1, 'x')).reset();
    EXPECT_EQ(pool->spare(), 0u) << "a huge buffer goes back to the heap";

    // An endpoint's thread may let go of the last text after the pool is gone.
    pool.reset();
    std::thread([&] {
        EXPECT_EQ(*second, std::string(80, 'b'));
        second.reset();
    }).join();
}

} // namespace
} // namespace camsim
