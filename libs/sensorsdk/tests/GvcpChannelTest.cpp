// The control channel against a scripted peer: malformed, stale and pending
// answers, retries, status mapping and memory chunking.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "FakeDevice.h"
#include "GVCPModule/GVCPModule.h"
#include "NetModule/NetUDP.h"
#include "TestAddresses.h"
#include "lotqr/testsupport/EndsWithin.h"

using namespace tqvs;
using tqvs::test::FakeDevice;
using tqvs::test::FakeReply;
using tqvs::test::FakeRequest;
using tqvs::test::MakeAck;
using tqvs::test::U32;

namespace {

constexpr uint32_t kGoodValue = 0x600DF00D;

class GvcpChannel : public ::testing::Test {
protected:
    void Connect()
    {
        ASSERT_EQ(socket.Init(true, 0), 0);
        ASSERT_EQ(socket.Connect(kHostIp, 0, FakeDevice::kIp, FakeDevice::kPort), 0);
        TQ_VS_NetModuleParams params;
        params.deviceIp = FakeDevice::kIp;
        params.hostIp = kHostIp;
        gvcp.SetNetParams(params);
        gvcp.SetSocket(&socket);
    }

    NetUDP socket;
    GVCPModule gvcp {"Fake(SN)"};
};

// A control channel of its own to the fake device.
struct FakeChannel {
    explicit FakeChannel(uint32_t pendingBudgetMs = kPendingBudgetMs) : gvcp("Fake(SN)", pendingBudgetMs)
    {
        EXPECT_EQ(socket.Connect(kHostIp, 0, FakeDevice::kIp, FakeDevice::kPort), 0);
        TQ_VS_NetModuleParams params;
        params.deviceIp = FakeDevice::kIp;
        gvcp.SetNetParams(params);
        gvcp.SetSocket(&socket);
    }
    // The heartbeat's own channel, to a fake device on the second channel's port.
    void OpenSecondChannel()
    {
        EXPECT_EQ(second.Connect(kHostIp, 0, FakeDevice::kIp, gvcp::kSecondChannelPort), 0);
        gvcp.SetSecondSocket(&second);
    }
    NetUDP socket;
    NetUDP second;
    GVCPModule gvcp;
};

FakeReply GoodRegisterAck(const FakeRequest& request)
{
    return {MakeAck(0, 0x0081, request.requestId, U32(kGoodValue))};
}

TEST_F(GvcpChannel, MalformedAnswersNeverCompleteATransaction)
{
    const struct {
        const char* name;
        std::function<std::vector<uint8_t>(const FakeRequest&)> make;
    } cases[] = {
        {"truncated header",
         [](const FakeRequest& r) {
             auto ack = MakeAck(0, 0x0081, r.requestId, {});
             ack.resize(6);
             return ack;
         }},
        {"length past the end",
         [](const FakeRequest& r) {
             auto ack = MakeAck(0, 0x0081, r.requestId, U32(1));
             ack[5] = 40;
             return ack;
         }},
        {"oversized datagram", [](const FakeRequest& r) { return MakeAck(0, 0x0081, r.requestId, std::vector<uint8_t>(1600, 1)); }},
        {"wrong key", [](const FakeRequest& r) { return MakeAck(0, 0x0083, r.requestId, U32(2)); }},
        {"stale id", [](const FakeRequest& r) { return MakeAck(0, 0x0081, uint16_t(r.requestId + 1), U32(3)); }},
        {"success without value", [](const FakeRequest& r) { return MakeAck(0, 0x0081, r.requestId, {}); }},
        {"pending with no time", [](const FakeRequest& r) { return MakeAck(0, 0x0089, r.requestId, {}); }},
    };
    for (const auto& c : cases) {
        FakeDevice device([&](const FakeRequest& r) { return std::vector<FakeReply> {{c.make(r)}, GoodRegisterAck(r)}; });
        FakeChannel channel;
        uint32_t value = 0;
        EXPECT_EQ(channel.gvcp.ReadRegister(0x0938, value), 0) << c.name;
        EXPECT_EQ(value, kGoodValue) << c.name;
        EXPECT_EQ(device.Requests().size(), 1u) << c.name << ": skipped without a resend";
    }
}

TEST_F(GvcpChannel, OnlyStaleAnswersEndBusyWithoutResending)
{
    FakeDevice device([](const FakeRequest& r) {
        std::vector<FakeReply> replies;
        for (int i = 0; i < 10; ++i)
            replies.push_back({MakeAck(0, 0x0081, uint16_t(r.requestId + 100), U32(9))});
        return replies;
    });
    Connect();
    uint32_t value = 0;
    EXPECT_EQ(static_cast<uint32_t>(gvcp.ReadRegister(0x0938, value)), TQ_VS_E_NET_BUSY);
    EXPECT_EQ(device.Requests().size(), 1u);
}

TEST_F(GvcpChannel, PendingAcknowledgementWaitsForTheAnswer)
{
    FakeDevice device([](const FakeRequest& r) {
        return std::vector<FakeReply> {{MakeAck(0, 0x0089, r.requestId, U32(300))},
                                       {MakeAck(0, 0x0081, r.requestId, U32(kGoodValue)), 100}};
    });
    Connect();
    uint32_t value = 0;
    ASSERT_EQ(gvcp.ReadRegister(0x0938, value), 0);
    EXPECT_EQ(value, kGoodValue);
    ASSERT_EQ(gvcp.ReadRegister(0x0938, value), 0);
    const auto requests = device.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].requestId, uint16_t(requests[0].requestId + 1));
}

TEST_F(GvcpChannel, LostRequestIsSentAgainWithTheSameId)
{
    int seen = 0;
    FakeDevice device([&](const FakeRequest& r) {
        return ++seen == 1 ? std::vector<FakeReply> {} : std::vector<FakeReply> {GoodRegisterAck(r)};
    });
    Connect();
    uint32_t value = 0;
    ASSERT_EQ(gvcp.ReadRegister(0x0938, value), 0);
    const auto requests = device.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].requestId, requests[1].requestId);
}

TEST_F(GvcpChannel, DeviceStatusesMapUntilErrorTextsAreLoaded)
{
    FakeDevice device([](const FakeRequest& r) {
        return std::vector<FakeReply> {{MakeAck(r.address == 0x0A00 ? 0x8006 : 0x8002, 0x0083, r.requestId, U32(0))}};
    });
    Connect();
    EXPECT_EQ(static_cast<uint32_t>(gvcp.WriteRegister(0x0A00, 0)), TQ_VS_E_NET_ACCESS_DENIED);
    EXPECT_EQ(static_cast<uint32_t>(gvcp.WriteRegister(0x0B00, 0)), TQ_VS_E_SDK_PARAMETER);

    const std::string xml = R"(<Errors><E Num="0x8006"><Description::en>denied</Description::en></E></Errors>)";
    ASSERT_EQ(gvcp.SetErrXmlData(xml.data(), xml.size()), 0);
    EXPECT_EQ(static_cast<uint32_t>(gvcp.WriteRegister(0x0A00, 0)), 0xA0008006u);
    EXPECT_STREQ(gvcp.GetErrDescription(0x8006, 0), "denied");
}

TEST_F(GvcpChannel, MemoryMovesInChunksOfThePacketLimit)
{
    std::vector<uint8_t> memory(256);
    for (size_t i = 0; i < memory.size(); ++i)
        memory[i] = uint8_t(i * 7);
    FakeDevice device([&](const FakeRequest& r) {
        if (r.command == 0x0084) {
            std::vector<uint8_t> payload = U32(r.address);
            payload.insert(payload.end(), memory.begin() + r.address, memory.begin() + r.address + r.count);
            return std::vector<FakeReply> {{MakeAck(0, 0x0085, r.requestId, payload)}};
        }
        const uint16_t written = uint16_t(r.bytes.size() - 12);
        return std::vector<FakeReply> {{MakeAck(0, 0x0087, r.requestId, {0, 0, uint8_t(written >> 8), uint8_t(written)})}};
    });
    Connect();
    EXPECT_EQ(static_cast<uint32_t>(gvcp.SetMaxPacketSize(63)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(static_cast<uint32_t>(gvcp.SetMaxPacketSize(1501)), TQ_VS_E_SDK_PARAMETER);
    ASSERT_EQ(gvcp.SetMaxPacketSize(64), 0);

    std::vector<uint8_t> buffer(100);
    uint32_t count = 0;
    ASSERT_EQ(gvcp.ReadMemory(0, 100, buffer.data(), uint32_t(buffer.size()), &count), 0);
    EXPECT_EQ(count, 100u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), memory.begin()));

    uint8_t five[5] = {};
    ASSERT_EQ(gvcp.ReadMemory(16, 5, five, sizeof five, &count), 0);
    EXPECT_EQ(count, 5u) << "what fits is copied and counted";
    EXPECT_EQ(five[4], memory[20]);

    ASSERT_EQ(gvcp.WriteMemory(0x100, buffer.data(), 50, &count), 0);
    EXPECT_EQ(count, 50u);

    std::vector<uint16_t> readSizes;
    std::vector<size_t> writeSizes;
    for (const FakeRequest& r : device.Requests()) {
        if (r.command == 0x0084)
            readSizes.push_back(r.count);
        else
            writeSizes.push_back(r.bytes.size() - 12);
    }
    EXPECT_EQ(readSizes, (std::vector<uint16_t> {24, 24, 24, 24, 4, 8}));
    EXPECT_EQ(writeSizes, (std::vector<size_t> {24, 24, 2}));
}

TEST_F(GvcpChannel, ShortWriteAcknowledgementIsWriteProtect)
{
    FakeDevice device([](const FakeRequest& r) {
        return std::vector<FakeReply> {{MakeAck(0, 0x0087, r.requestId, {0, 0, 0, 3})}};
    });
    Connect();
    uint8_t data[8] = {};
    uint32_t count = 0;
    EXPECT_EQ(static_cast<uint32_t>(gvcp.WriteMemory(0, data, sizeof data, &count)), TQ_VS_E_NET_WRITE_PROTECT);
}

TEST_F(GvcpChannel, ClosingChannelRefusesAtOnce)
{
    FakeDevice device([](const FakeRequest& r) { return std::vector<FakeReply> {GoodRegisterAck(r)}; });
    Connect();
    gvcp.SetClosing();
    uint32_t value = 0;
    EXPECT_EQ(static_cast<uint32_t>(gvcp.ReadRegister(0x0938, value)), TQ_VS_E_NET_ERROR);
    EXPECT_EQ(static_cast<uint32_t>(gvcp.ReadRegister(0x0938, value)), TQ_VS_E_NET_ERROR);
    EXPECT_TRUE(device.Requests().empty());
}

TEST_F(GvcpChannel, PrivilegeRefusesOverlongUserAndDigest)
{
    Connect();
    const std::string digest(32, 'f');
    EXPECT_EQ(static_cast<uint32_t>(gvcp.GetPrivilege("seventeen-chars-x", digest.c_str())), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(static_cast<uint32_t>(gvcp.GetPrivilege("admin", (digest + "f").c_str())), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(static_cast<uint32_t>(gvcp.GetPrivilege("admin", nullptr)), TQ_VS_E_SDK_PARAMETER);
}

// A device that announces a long pending answer and never gives it ends the
// transaction at its deadline (ten sends at the reply timeout, then the
// pending budget), not after ten announced waits.
TEST(GvcpDeadline, EndlessPendingEndsAtTheTransactionDeadline)
{
    constexpr uint32_t kShortPendingBudgetMs = 1000;
    FakeDevice device([](const FakeRequest& r) {
        if (r.command == 0x0082)
            return std::vector<FakeReply> {{MakeAck(0, 0x0083, r.requestId, U32(1))}};
        return std::vector<FakeReply> {{MakeAck(0, 0x0089, r.requestId, U32(0xFFFF))}};
    });
    FakeChannel channel(kShortPendingBudgetMs);
    ASSERT_EQ(channel.gvcp.WriteRegister(0x0938, 600), 0); // 200 ms per answer wait

    const auto start = std::chrono::steady_clock::now();
    uint32_t value = 0;
    EXPECT_EQ(static_cast<uint32_t>(channel.gvcp.ReadRegister(0x0A00, value)), TQ_VS_E_NET_ERROR);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(ms.count(), 11 * 200 + kShortPendingBudgetMs + 1000);
}

// A heartbeat timeout of days from the device would keep a silent one from
// ever being found lost: the client works with at most 30 s, at least 500 ms.
TEST(GvcpDeadline, HeartbeatTimeoutFromTheDeviceIsBounded)
{
    const struct {
        uint32_t announced, used;
    } cases[] = {{0, 500}, {300, 500}, {3000, 3000}, {30000, 30000}, {30001, 30000}, {0xFFFFFFFFu, 30000}};
    for (const auto& c : cases)
        EXPECT_EQ(GVCPModule::UsableHeartbeatTimeout(c.announced), c.used) << c.announced;

    FakeDevice device([](const FakeRequest& r) {
        const uint32_t value = r.address == 0x0938 ? 0xFFFFFFFFu : 1;
        return std::vector<FakeReply> {{MakeAck(0, r.command + 1, r.requestId, U32(value))}};
    });
    FakeChannel channel;
    ASSERT_EQ(channel.gvcp.StartHeartbeat(0), 0);
    EXPECT_EQ(channel.gvcp.HeartbeatTimeoutMs(), 30000u);
    channel.gvcp.StopHeartbeat();
}

// A command waiting for an answer the device announced for a minute ends
// when the channel closes, as a command after the close would; so does the
// heartbeat's poll when the heartbeat stops, on either channel, and a poll
// cut short so is no lost device, even after the heartbeat timeout has passed.
TEST(GvcpDeadline, ClosingEndsACommandWaitingForItsAnswer)
{
    constexpr uint32_t kMinuteMs = 60000;
    constexpr auto kBound = std::chrono::seconds(20); // far below the announced wait
    std::promise<void> asked;
    std::atomic<bool> once {false};
    const FakeDevice::Script script = [&](const FakeRequest& r) {
        if (r.command == 0x0080 && r.address == 0x0938) // the heartbeat timeout: the least there is
            return std::vector<FakeReply> {{MakeAck(0, 0x0081, r.requestId, U32(500))}};
        if (!once.exchange(true))
            asked.set_value();
        return std::vector<FakeReply> {{MakeAck(0, 0x0089, r.requestId, U32(0xFFFF))}};
    };
    FakeDevice device(script);
    FakeDevice secondChannelDevice(script, gvcp::kSecondChannelPort);
    {
        SCOPED_TRACE("a command");
        FakeChannel channel(2 * kMinuteMs);
        auto command = std::async(std::launch::async, [&] {
            uint32_t value = 0;
            return channel.gvcp.ReadRegister(0x0A00, value);
        });
        ASSERT_EQ(asked.get_future().wait_for(kBound), std::future_status::ready);
        channel.gvcp.SetClosing();
        ASSERT_EQ(command.wait_for(kBound), std::future_status::ready) << "the close waited for the answer";
        EXPECT_EQ(static_cast<uint32_t>(command.get()), TQ_VS_E_NET_ERROR);
    }
    for (const int heartbeatChannel : {0, 1}) {
        SCOPED_TRACE(heartbeatChannel == 0 ? "the heartbeat's poll" : "the heartbeat's poll on the second channel");
        asked = {};
        once = false;
        FakeChannel channel(2 * kMinuteMs);
        if (heartbeatChannel == 1)
            channel.OpenSecondChannel();
        std::atomic<int> lost {0};
        channel.gvcp.SetConnectionLostCallback([](void* user) { ++*static_cast<std::atomic<int>*>(user); }, &lost);
        ASSERT_EQ(channel.gvcp.StartHeartbeat(heartbeatChannel), 0);
        ASSERT_EQ(asked.get_future().wait_for(kBound), std::future_status::ready);
        // Past the heartbeat timeout while the poll waits: a failed poll
        // now would count as a lost device.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        EXPECT_TRUE(lotqr::test::EndsWithin(kBound, [&] { channel.gvcp.StopHeartbeat(); }))
            << "the stop waited for the poll's answer";
        EXPECT_EQ(lost, 0);
    }
}

// A heartbeat poll that gets no answer at all, on a device that still gives
// its pending timeout, is retried: nothing is lost and nothing closes, so
// commands after it get their answers.
TEST(GvcpDeadline, AHeartbeatPollThatFailsAndIsRetriedEndsNothing)
{
    constexpr auto kBound = std::chrono::seconds(20);
    std::mutex lock;
    int unansweredPoll = -1; // the request id of the poll left without answer
    std::promise<void> retried;
    bool retriedSet = false;
    FakeDevice device([&](const FakeRequest& r) {
        uint32_t value = 1;
        if (r.address == 0x0938)
            value = 500; // the least heartbeat timeout: one failed poll outlasts it
        if (r.address == 0x0A00) {
            std::lock_guard<std::mutex> held(lock);
            if (unansweredPoll < 0)
                unansweredPoll = r.requestId;
            if (r.requestId == unansweredPoll)
                return std::vector<FakeReply> {};
            if (!retriedSet) {
                retriedSet = true;
                retried.set_value();
            }
        }
        return std::vector<FakeReply> {{MakeAck(0, 0x0081, r.requestId, U32(value))}};
    });
    FakeChannel channel;
    std::atomic<int> lost {0};
    channel.gvcp.SetConnectionLostCallback([](void* user) { ++*static_cast<std::atomic<int>*>(user); }, &lost);
    ASSERT_EQ(channel.gvcp.StartHeartbeat(0), 0);
    ASSERT_EQ(retried.get_future().wait_for(kBound), std::future_status::ready) << "the poll was not retried";

    uint32_t value = 0;
    EXPECT_EQ(channel.gvcp.ReadRegister(0x0000, value), 0);
    EXPECT_EQ(value, 1u);
    EXPECT_FALSE(channel.gvcp.Closing());
    EXPECT_EQ(lost, 0);
    channel.gvcp.StopHeartbeat();
}

} // namespace
