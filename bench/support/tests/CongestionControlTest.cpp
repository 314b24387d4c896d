#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "benchsupport/CongestionControl.h"

namespace {

constexpr const char* kHeading = "Inter-|   Receive                            |  Transmit\n"
                                 " face |bytes    packets errs drop fifo frame |bytes    packets errs\n";

TEST(CongestionControl, OnlyANamespaceListingLoopbackAloneIsTheRunsOwn)
{
    const struct {
        const char* interfaces;
        bool own;
    } cases[] = {
        {"    lo:       0       0    0    0    0     0 |       0       0    0\n", true},
        {"    lo: 1 2 3\n  eth0: 4 5 6\n", false},
        {"  eth0: 4 5 6\n    lo: 1 2 3", false},
        {"   lo0: 1 2 3\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(benchsupport::OnlyLoopbackListed(std::string(kHeading) + c.interfaces), c.own) << c.interfaces;
}

// The one a new TCP socket of this namespace gets.
std::string NewSocketsCongestionControl()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    char name[16] {}; // the kernel's longest name
    socklen_t length = sizeof name;
    const bool ok = fd >= 0 && getsockopt(fd, IPPROTO_TCP, TCP_CONGESTION, name, &length) == 0;
    if (fd >= 0)
        close(fd);
    return ok ? std::string(name) : std::string();
}

class CongestionControlInOwnNamespace : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!benchsupport::LoopbackOnlyNamespace())
            GTEST_SKIP() << "not in a network namespace of its own (scripts/netns-exec)";
        unsetenv("LOTQR_BENCH_CONGESTION");
    }
    void TearDown() override { unsetenv("LOTQR_BENCH_CONGESTION"); }
};

TEST_F(CongestionControlInOwnNamespace, TheFirstWantedTheKernelTakesHoldsForNewConnections)
{
    EXPECT_EQ(benchsupport::UseCongestionControl({"no-such-one", "reno", "cubic"}), "reno");
    EXPECT_EQ(NewSocketsCongestionControl(), "reno");
}

// A namespace starts with the host's congestion control (BBR on the machine
// that found the pacing); a namespace of an unprivileged user may set only
// the allowed ones, reno among them.
TEST_F(CongestionControlInOwnNamespace, TheRunsOneDoesNotPaceUnlessNamedFromOutside)
{
    const std::string host = NewSocketsCongestionControl();
    const std::string run = benchsupport::UseRunCongestionControl();
    EXPECT_TRUE(run == "cubic" || run == "reno") << run;
    EXPECT_EQ(NewSocketsCongestionControl(), run);
    setenv("LOTQR_BENCH_CONGESTION", host.c_str(), 1);
    EXPECT_EQ(benchsupport::UseRunCongestionControl(), host);
    EXPECT_EQ(NewSocketsCongestionControl(), host);
}

} // namespace
