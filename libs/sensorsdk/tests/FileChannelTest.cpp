// The device-file TCP channel against a scripted peer: pending and stale
// acknowledges, short and oversized answers, big transfers in 1 MiB commands.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "FileAccessModule/FileAccessModule.h"
#include "TqVisionSensorControl.h"

using namespace tqvs;

namespace {

constexpr uint32_t kPeerIp = 0x7F000005;

struct PieceCommand {
    uint16_t command = 0;
    uint16_t id = 0;
    uint32_t address = 0;
    uint32_t count = 0;   // READMEM
    std::vector<uint8_t> data; // WRITEMEM
};

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, uint16_t(v >> 16));
    Put16(out, uint16_t(v));
}
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

std::vector<uint8_t> Ack(uint16_t status, uint16_t command, uint16_t id, const std::vector<uint8_t>& payload,
                         uint32_t announced = 0xFFFFFFFF)
{
    std::vector<uint8_t> out;
    Put16(out, status);
    Put16(out, command);
    Put32(out, announced == 0xFFFFFFFF ? uint32_t(payload.size()) : announced);
    Put16(out, 0);
    Put16(out, id);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::vector<uint8_t> ReadAnswer(const PieceCommand& c, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> payload;
    Put32(payload, c.address);
    payload.insert(payload.end(), data.begin(), data.end());
    return Ack(0, 0x0085, c.id, payload);
}

std::vector<uint8_t> WriteAnswer(const PieceCommand& c, uint32_t count)
{
    std::vector<uint8_t> payload;
    Put32(payload, count);
    return Ack(0, 0x0087, c.id, payload);
}

std::vector<uint8_t> Pending(uint16_t id, uint16_t ms)
{
    std::vector<uint8_t> payload;
    Put16(payload, 0);
    Put16(payload, ms);
    return Ack(0, 0x0089, id, payload);
}

// Answers each command with whatever the script returns.
class FakeFilePeer {
public:
    using Script = std::function<std::vector<uint8_t>(const PieceCommand&)>;

    explicit FakeFilePeer(Script script) : m_script(std::move(script))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {AF_INET, 0, {htonl(kPeerIp)}, {}};
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        listen(m_listener, 1);
        m_thread = std::thread([this] { Serve(); });
    }
    ~FakeFilePeer()
    {
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        if (m_client >= 0)
            shutdown(m_client, SHUT_RDWR);
        m_thread.join();
        if (m_client >= 0)
            close(m_client);
    }
    uint16_t Port() const { return m_port; }
    // Replies go out a byte at a time, this far apart.
    void Trickle(int msPerByte) { m_trickleMs = msPerByte; }
    std::vector<PieceCommand> Commands()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }

private:
    bool ReadAll(void* buffer, size_t length)
    {
        auto* p = static_cast<uint8_t*>(buffer);
        while (length > 0) {
            ssize_t n = recv(m_client, p, length, 0);
            if (n <= 0)
                return false;
            p += n;
            length -= size_t(n);
        }
        return true;
    }
    void Serve()
    {
        m_client = accept(m_listener, nullptr, nullptr);
        if (m_client < 0)
            return;
        for (;;) {
            uint8_t header[12];
            if (!ReadAll(header, sizeof header))
                return;
            PieceCommand c;
            c.command = uint16_t(header[2] << 8 | header[3]);
            c.id = uint16_t(header[10] << 8 | header[11]);
            std::vector<uint8_t> payload(Get32(header + 4));
            if (!ReadAll(payload.data(), payload.size()))
                return;
            c.address = Get32(payload.data());
            if (c.command == 0x0084)
                c.count = Get32(payload.data() + 4);
            else
                c.data.assign(payload.begin() + 4, payload.end());
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_commands.push_back(c);
            }
            const std::vector<uint8_t> reply = m_script(c);
            if (m_trickleMs > 0) {
                for (uint8_t byte : reply) {
                    if (send(m_client, &byte, 1, MSG_NOSIGNAL) < 0)
                        return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(m_trickleMs));
                }
            } else if (!reply.empty() && send(m_client, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) {
                return;
            }
        }
    }

    Script m_script;
    int m_listener = -1;
    int m_client = -1;
    uint16_t m_port = 0;
    std::atomic<int> m_trickleMs{0};
    std::mutex m_mutex;
    std::vector<PieceCommand> m_commands;
    std::thread m_thread;
};

std::vector<uint8_t> Pattern(size_t size, uint32_t from = 0)
{
    std::vector<uint8_t> out(size);
    for (size_t i = 0; i < size; ++i)
        out[i] = uint8_t((from + i) * 7 + 3);
    return out;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(FileChannel, BigReadGoesOutInMebibyteCommandsAndAsksForAShortAnswersRest)
{
    bool cutOnce = true;
    FakeFilePeer peer([&](const PieceCommand& c) {
        uint32_t count = c.count;
        if (c.address == 0x100000 && cutOnce) {
            cutOnce = false;
            count = 1000; // only part of the piece
        }
        return ReadAnswer(c, Pattern(count, c.address));
    });
    FileAccessModule channel("Fake(SN)");
    ASSERT_EQ(channel.Connect(kPeerIp, peer.Port()), 0);
    std::vector<uint8_t> buffer(0x300000);
    uint32_t read = 0;
    ASSERT_EQ(channel.GVCP_ReadMem(0, uint32_t(buffer.size()), buffer.data(), uint32_t(buffer.size()), &read), 0);
    EXPECT_EQ(read, buffer.size());
    EXPECT_EQ(buffer, Pattern(buffer.size()));
    const auto commands = peer.Commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].count, 0x100000u);
    EXPECT_EQ(commands[1].count, 0x100000u);
    EXPECT_EQ(commands[2].address, 0x100000u + 1000);
    EXPECT_EQ(commands[2].count, 0x100000u);
    EXPECT_EQ(commands[3].address, 0x200000u + 1000);
    EXPECT_EQ(commands[3].count, 0x100000u - 1000);
}

TEST(FileChannel, PendingStaleAndOversizedAnswersAreConsumedByTheirLength)
{
    FakeFilePeer peer([](const PieceCommand& c) {
        // A stale answer, a pending acknowledge, then the answer with more data than asked.
        auto stale = ReadAnswer({0x0084, uint16_t(c.id - 1), c.address, 0, {}}, Pattern(300));
        auto oversized = ReadAnswer(c, Pattern(c.count + 5000, c.address));
        return Concat(Concat(stale, Pending(c.id, 50)), oversized);
    });
    FileAccessModule channel("Fake(SN)");
    ASSERT_EQ(channel.Connect(kPeerIp, peer.Port()), 0);
    for (int round = 0; round < 3; ++round) {
        std::vector<uint8_t> buffer(64);
        uint32_t read = 0;
        ASSERT_EQ(channel.GVCP_ReadMem(0x40 * round, 64, buffer.data(), 64, &read), 0) << round;
        EXPECT_EQ(buffer, Pattern(64, 0x40 * round));
    }
}

TEST(FileChannel, WritesCarryTheirDataAndReportWhatTheDeviceTook)
{
    std::vector<uint8_t> stored;
    FakeFilePeer peer([&](const PieceCommand& c) {
        if (c.address == 0xBAD)
            return Ack(0x8004, 0x0087, c.id, {0, 0, 0, 0});
        if (c.address == 0x5407)
            return WriteAnswer(c, uint32_t(c.data.size()) - 1);
        stored.insert(stored.end(), c.data.begin(), c.data.end());
        return WriteAnswer(c, uint32_t(c.data.size()));
    });
    FileAccessModule channel("Fake(SN)");
    ASSERT_EQ(channel.Connect(kPeerIp, peer.Port()), 0);
    // Data that begins like a command header is still data.
    std::vector<uint8_t> data = Pattern(0x100001);
    data[0] = 0x42;
    data[1] = 0x01;
    uint32_t written = 0;
    ASSERT_EQ(channel.GVCP_WriteMem(0, data.data(), uint32_t(data.size()), &written), 0);
    EXPECT_EQ(written, data.size());
    EXPECT_EQ(stored, data);
    EXPECT_EQ(peer.Commands().size(), 2u);

    const uint8_t small[12] = {0x42, 0x01};
    EXPECT_EQ(static_cast<uint32_t>(channel.GVCP_WriteMem(0xBAD, small, sizeof small, &written)),
              TQ_VS_E_NET_WRITE_PROTECT); // status 0x8004 through the fixed table
    EXPECT_EQ(static_cast<uint32_t>(channel.GVCP_WriteMem(0x5407, small, sizeof small, &written)),
              TQ_VS_E_NET_WRITE_PROTECT);
    // The connection stays usable.
    EXPECT_EQ(channel.GVCP_WriteMem(0x10, small, sizeof small, &written), 0);
}

TEST(FileChannel, ArgumentsAndAMissingConnection)
{
    FileAccessModule channel("Fake(SN)");
    uint8_t buffer[8] = {};
    uint32_t count = 0;
    EXPECT_EQ(static_cast<uint32_t>(channel.GVCP_ReadMem(0, 8, buffer, 8, &count)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(static_cast<uint32_t>(channel.GVCP_ReadMem(0, 8, buffer, 4, &count)), TQ_VS_E_SDK_INPUT_BUFFER);
    EXPECT_EQ(channel.GVCP_ReadMem(0, 0, buffer, 8, &count), 0);
    EXPECT_EQ(static_cast<uint32_t>(channel.GVCP_WriteMem(0, nullptr, 8, &count)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(static_cast<uint32_t>(channel.Connect(kPeerIp, 1)), TQ_VS_E_NET_ERROR);
}

TEST(FileChannel, ReplyTimeoutFollowsTheHeartbeatTimeout)
{
    const struct {
        uint32_t heartbeatMs;
        uint32_t expectedUs;
    } cases[] = {{0, 500000}, {3000, 500000}, {600, 200000}, {1200, 400000}, {100, 200000}};
    for (const auto& c : cases)
        EXPECT_EQ(FileAccessModule::ReplyTimeoutUs(c.heartbeatMs), c.expectedUs) << c.heartbeatMs;
}

// A peer that holds a command with bytes that trickle in, with an acknowledge
// announcing more than any answer can hold, or with pending acknowledges
// without end: each command ends with an error within its deadline (acknowledge
// attempts at the reply timeout, then the pending budget), and the session goes on.
TEST(FileChannel, CommandsEndWithinTheirDeadlineWhateverThePeerSends)
{
    using Clock = std::chrono::steady_clock;
    constexpr uint32_t kPendingBudgetMs = 1000;
    const struct {
        const char* name;
        int trickleMs;
        std::function<std::vector<uint8_t>(const PieceCommand&)> reply;
        uint32_t expected;
        int mostMs;
    } cases[] = {
        {"answer trickles in", 100, [](const PieceCommand& c) { return ReadAnswer(c, Pattern(c.count)); },
         TQ_VS_E_NET_TIMEOUT, 3500},
        {"stale acknowledge announces gigabytes", 0,
         [](const PieceCommand& c) {
             return Ack(0, 0x0085, uint16_t(c.id - 1), Pattern(4096), 0xFFFFFF00u);
         },
         TQ_VS_E_NET_PACKET, 500},
        {"pending without end", 0, [](const PieceCommand& c) { return Pending(c.id, 65535); }, TQ_VS_E_NET_TIMEOUT,
         3500 + kPendingBudgetMs},
    };
    for (const auto& c : cases) {
        FakeFilePeer peer(c.reply);
        peer.Trickle(c.trickleMs);
        FileAccessModule channel("Fake(SN)", kPendingBudgetMs);
        channel.SetTimeoutBase(600); // 200 ms per acknowledge wait
        ASSERT_EQ(channel.Connect(kPeerIp, peer.Port()), 0) << c.name;
        std::vector<uint8_t> buffer(64 * 1024);
        uint32_t read = 0;
        const auto start = Clock::now();
        EXPECT_EQ(static_cast<uint32_t>(channel.GVCP_ReadMem(0, uint32_t(buffer.size()), buffer.data(),
                                                             uint32_t(buffer.size()), &read)),
                  c.expected)
            << c.name;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_LT(ms, c.mostMs) << c.name;
        EXPECT_TRUE(channel.Connected()) << c.name;
    }
}
