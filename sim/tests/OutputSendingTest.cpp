// What the communication modules send: at once or after the delay, only
// with a module to send it, the last hundred kept, logged printable.
#include <gtest/gtest.h>

#include "device/OutputSending.h"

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
    EXPECT_EQ(sent[2].text, "late");
    EXPECT_EQ(sent[3].text, "later");
    EXPECT_GE(sent[2].at - before, 50ms);
    EXPECT_LE(std::chrono::steady_clock::now() - sent[3].at, 5s);
}

TEST(OutputSending, NeedsAModuleAndKeepsTheLastHundred)
{
    OutputSending sending;
    sending.send("nobody", {});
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

TEST(OutputSending, LogsControlCharactersReadably)
{
    EXPECT_EQ(printableText("A,1\r\n"), "A,1\\r\\n");
    EXPECT_EQ(printableText(std::string("x\0y\x1b", 4)), "x\\x00y\\x1B");
    EXPECT_EQ(printableText("通过"), "通过");
}

} // namespace
} // namespace camsim
