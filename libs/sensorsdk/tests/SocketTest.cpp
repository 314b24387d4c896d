// The socket layer on loopback: per-interface UDP and the TCP pair used by
// the device-file channel and the result stream server.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "NetModule/NetTCP.h"
#include "NetModule/NetUDP.h"
#include "NetModule/TcpServerModule.h"
#include "lotqr/testsupport/EndsWithin.h"

using namespace tqvs;

namespace {
constexpr uint32_t kLoopback = 0x7F000001;
}

TEST(NetUDP, InterfacesTakeTurnsAndAnUnknownFilterEndsAtOnce)
{
    NetUDP sender;
    ASSERT_EQ(sender.Init(true, 0), 0);
    const auto interfaces = sender.Interfaces();
    ASSERT_FALSE(interfaces.empty());
    EXPECT_NE(std::find(interfaces.begin(), interfaces.end(), kLoopback), interfaces.end());

    NetUDP receiver;
    ASSERT_EQ(receiver.Connect(kLoopback, 0, kLoopback, 0), 0);
    ASSERT_GT(sender.SendAll("ping", 4, kLoopback, receiver.LocalPort(), 0), 0);
    char buffer[16] = {};
    uint32_t from = 0;
    uint16_t fromPort = 0;
    ASSERT_EQ(receiver.Receive(buffer, sizeof buffer, &from, &fromPort, 500000), 4);
    EXPECT_EQ(from, kLoopback);
    EXPECT_EQ(0, memcmp(buffer, "ping", 4));

    uint32_t filter = 0x0A090909;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sender.ReceiveAny(buffer, sizeof buffer, &from, &fromPort, &filter, 100000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

    sender.SelectInterface(0x0A090909);
    EXPECT_EQ(sender.Send("x", 1, kLoopback, receiver.LocalPort()), 0) << "unknown interface sends nothing";
    EXPECT_EQ(sender.Receive(buffer, sizeof buffer, &from, &fromPort, 1000), -1);
}

// A stop raised before the receiver reaches its wait is not lost: with an hour
// to wait, the receive returns at once, and once cleared it receives again.
TEST(NetUDP, ARaisedWakeEndsTheWaitUntilCleared)
{
    NetUDP receiver;
    ASSERT_EQ(receiver.Connect(kLoopback, 0, kLoopback, 0), 0);
    WakeSignal wake;
    ASSERT_GE(wake.fd(), 0);
    constexpr uint32_t kHourUs = 3600u * 1000000u;
    char buffer[16] = {};
    wake.Raise();
    EXPECT_EQ(receiver.Receive(buffer, sizeof buffer, nullptr, nullptr, kHourUs, &wake), 0);
    EXPECT_EQ(receiver.Receive(buffer, sizeof buffer, nullptr, nullptr, kHourUs, &wake), 0) << "stays raised";
    wake.Clear();
    NetUDP sender;
    ASSERT_EQ(sender.Connect(kLoopback, 0, kLoopback, receiver.LocalPort()), 0);
    ASSERT_EQ(sender.Send("ping", 4, kLoopback, receiver.LocalPort()), 4);
    EXPECT_EQ(receiver.Receive(buffer, sizeof buffer, nullptr, nullptr, kHourUs, &wake), 4);
}

// A connected socket sends to its peer without an address, and to any other
// address (a broadcast, another port) where that address says.
TEST(NetUDP, AConnectedSocketStillSendsWhereTheAddressSays)
{
    NetUDP peer;
    NetUDP other;
    ASSERT_EQ(peer.Connect(kLoopback, 0, kLoopback, 0), 0);
    ASSERT_EQ(other.Connect(kLoopback, 0, kLoopback, 0), 0);
    NetUDP sender;
    ASSERT_EQ(sender.Connect(kLoopback, 0, kLoopback, peer.LocalPort()), 0);
    char buffer[16] = {};
    uint32_t from = 0;
    uint16_t fromPort = 0;
    ASSERT_EQ(sender.Send("to-peer", 7, kLoopback, peer.LocalPort()), 7);
    ASSERT_EQ(sender.Send("to-other", 8, kLoopback, other.LocalPort()), 8);
    ASSERT_EQ(other.Receive(buffer, sizeof buffer, &from, &fromPort, 500000), 8);
    EXPECT_EQ(0, memcmp(buffer, "to-other", 8));
    EXPECT_EQ(fromPort, sender.LocalPort());
    ASSERT_EQ(peer.Receive(buffer, sizeof buffer, &from, &fromPort, 500000), 7);
    EXPECT_EQ(0, memcmp(buffer, "to-peer", 7));
    EXPECT_EQ(peer.Receive(buffer, sizeof buffer, nullptr, nullptr, 20000), 0) << "the other's datagram went to the other";

    // Connected anew (to the other), the old peer is just an address.
    ASSERT_EQ(sender.Connect(kLoopback, sender.LocalPort(), kLoopback, other.LocalPort()), 0);
    ASSERT_EQ(sender.Send("again", 5, kLoopback, peer.LocalPort()), 5);
    EXPECT_EQ(peer.Receive(buffer, sizeof buffer, nullptr, nullptr, 500000), 5);
    EXPECT_EQ(other.Receive(buffer, sizeof buffer, nullptr, nullptr, 20000), 0);
}

// The two ways to wait: with a wake beside the socket, and the blocking
// receive that a shutdown ends.
struct ReceiveForm {
    const char* name;
    int (*receive)(NetUDP& socket, char* buffer, size_t size, uint32_t timeoutUs);
};
const ReceiveForm kReceiveForms[] = {
    {"polled", [](NetUDP& s, char* b, size_t n, uint32_t us) { return s.Receive(b, n, nullptr, nullptr, us); }},
    {"blocking", [](NetUDP& s, char* b, size_t n, uint32_t us) { return s.ReceiveBlocking(b, n, us); }},
};

// Any host can send an empty datagram; it must neither end a wait as if the
// time had passed (or the socket were shut down) nor count as an answer.
TEST(NetUDP, EmptyDatagramIsSkippedAndTheWaitGoesOn)
{
    for (const ReceiveForm& form : kReceiveForms) {
        SCOPED_TRACE(form.name);
        NetUDP receiver;
        ASSERT_EQ(receiver.Connect(kLoopback, 0, kLoopback, 0), 0);
        NetUDP sender;
        ASSERT_EQ(sender.Connect(kLoopback, 0, kLoopback, receiver.LocalPort()), 0);
        std::thread stranger([&] {
            for (int i = 0; i < 5; ++i)
                sender.Send("", 0, kLoopback, receiver.LocalPort());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            sender.Send("pong", 4, kLoopback, receiver.LocalPort());
        });
        char buffer[16] = {};
        EXPECT_EQ(form.receive(receiver, buffer, sizeof buffer, 2000000), 4);
        stranger.join();
        sender.Send("", 0, kLoopback, receiver.LocalPort());
        EXPECT_EQ(form.receive(receiver, buffer, sizeof buffer, 100000), 0) << "an empty datagram is no answer";
    }
}

// A blocking receive keeps the deadline it started with: empty datagrams
// that never stop spend it rather than start it again, and so do signals;
// and a socket that replaced the old one waits its own time, not the one the
// old socket held (a new socket holds none, which the kernel reads as "for ever").
TEST(NetUDP, ABlockingReceiveKeepsOneDeadline)
{
    NetUDP receiver;
    ASSERT_EQ(receiver.Connect(kLoopback, 0, kLoopback, 0), 0);
    NetUDP sender;
    ASSERT_EQ(sender.Connect(kLoopback, 0, kLoopback, receiver.LocalPort()), 0);
    constexpr int kEmpties = 250; // one each 20 ms: far past a 200 ms wait restarted by each
    std::atomic<bool> waiting {true};
    std::atomic<int> sent {0};
    std::thread stranger([&] {
        for (int i = 0; i < kEmpties && waiting; ++i, ++sent) {
            sender.Send("", 0, kLoopback, receiver.LocalPort());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    char buffer[16] = {};
    EXPECT_EQ(receiver.ReceiveBlocking(buffer, sizeof buffer, 200000), 0);
    const int sentWhileWaiting = sent;
    waiting = false;
    stranger.join();
    EXPECT_LT(sentWhileWaiting, kEmpties) << "the wait ended only once the empty datagrams stopped";

    // Another socket in its place (bound to another host address), waiting
    // as the old one did last; a late datagram, 3 s on, ends a wait that took
    // the old socket's timeout for its own.
    EXPECT_EQ(receiver.ReceiveBlocking(buffer, sizeof buffer, 200000), 0);
    ASSERT_EQ(receiver.Connect(kLoopback + 1, 0, kLoopback, sender.LocalPort()), 0);
    std::atomic<bool> timedOut {false};
    std::thread late([&] {
        for (int i = 0; i < 150 && !timedOut; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sender.Send("late", 4, kLoopback + 1, receiver.LocalPort());
    });
    EXPECT_EQ(receiver.ReceiveBlocking(buffer, sizeof buffer, 200000), 0) << "the new socket waited for ever";
    timedOut = true;
    late.join();
    EXPECT_EQ(receiver.ReceiveBlocking(buffer, sizeof buffer, 2000000), 4);

    // Signals now and then while it waits: each only interrupts the call.
    struct sigaction quiet {}, previous {};
    quiet.sa_handler = [](int) {};
    ASSERT_EQ(sigaction(SIGUSR1, &quiet, &previous), 0);
    const pthread_t waiter = pthread_self();
    waiting = true;
    std::thread signaller([&] {
        for (int i = 0; i < 20 && waiting; ++i) {
            pthread_kill(waiter, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        sender.Send("pong", 4, kLoopback + 1, receiver.LocalPort());
    });
    EXPECT_EQ(receiver.ReceiveBlocking(buffer, sizeof buffer, 5000000), 4) << "a signal ended the wait";
    waiting = false;
    signaller.join();
    sigaction(SIGUSR1, &previous, nullptr);
}

// A shutdown ends the blocking receive under way at once, and every later
// one: the receive's half minute is never waited, and nothing spins through it.
TEST(NetUDP, AShutdownEndsTheBlockingReceiveForGood)
{
    NetUDP receiver;
    ASSERT_EQ(receiver.Connect(kLoopback, 0, kLoopback, 0), 0);
    constexpr uint32_t kWaitUs = 30000000;
    constexpr auto kBound = std::chrono::seconds(10);
    char buffer[16] = {};
    auto waiting = std::async(std::launch::async, [&] { return receiver.ReceiveBlocking(buffer, sizeof buffer, kWaitUs); });
    EXPECT_TRUE(lotqr::test::EndsWithin(kBound, [&] {
        receiver.Shutdown();
        EXPECT_EQ(waiting.get(), 0);
    }));
    EXPECT_TRUE(lotqr::test::EndsWithin(kBound, [&] {
        EXPECT_EQ(receiver.ReceiveBlocking(buffer, sizeof buffer, kWaitUs), 0);
        EXPECT_EQ(receiver.Receive(buffer, sizeof buffer, nullptr, nullptr, kWaitUs), 0);
    })) << "stays shut down";
}

TEST(NetTCP, ClientAndServerMoveBytesAndSeeTheClose)
{
    struct Accepted {
        std::atomic<int> socket{-1};
        uint32_t peer = 0;
    } accepted;
    CTqTcpServerModule server;
    EXPECT_EQ(server.GetPort(), -3);
    server.SetAcceptCallback(
        [](int socket, uint32_t peerIp, uint16_t, void* user) {
            auto* a = static_cast<Accepted*>(user);
            a->peer = peerIp;
            a->socket = socket;
        },
        &accepted);
    ASSERT_EQ(server.Create(kLoopback, 0), 0);
    ASSERT_GT(server.GetPort(), 0);
    EXPECT_EQ(server.GetIp(), kLoopback);

    NetTCP client;
    ASSERT_EQ(client.Create(false, 0), 0);
    ASSERT_EQ(client.Connect(kLoopback, static_cast<uint16_t>(server.GetPort())), 0);
    for (int i = 0; i < 200 && accepted.socket < 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(accepted.socket, 0);
    EXPECT_EQ(accepted.peer, kLoopback);

    std::vector<uint8_t> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 13);
    ASSERT_EQ(client.Send(data.data(), data.size()), static_cast<int>(data.size()));
    std::vector<uint8_t> got(data.size());
    ASSERT_EQ(CTqTcpServerModule::ReadExactly(accepted.socket, got.data(), got.size(), 2, 0), static_cast<int>(got.size()));
    EXPECT_EQ(got, data);

    ASSERT_EQ(write(accepted.socket, "abc", 3), 3);
    uint8_t reply[8] = {};
    EXPECT_EQ(client.Receive(reply, sizeof reply, 50000), 3) << "a wait that times out ends with what came";
    close(accepted.socket);
    EXPECT_EQ(client.Receive(reply, sizeof reply, 500000), -2);

    server.Stop();
    EXPECT_EQ(server.GetPort(), -3);
}

// Listening again hands the accept thread the new listener, also after a
// listen that failed and left it with none (a thread left waiting, or ended
// by the old listener's error, would take no connection); a stop ends the
// thread while it has none. Rounds, since the thread may be anywhere in its
// loop when the listener changes.
TEST(NetTCP, ServerAcceptsOnEachNewListenerAndStopsWithoutOne)
{
    constexpr uint32_t kNoInterface = 0x0A090909;
    std::atomic<int> accepted{-1};
    CTqTcpServerModule server;
    server.SetAcceptCallback([](int socket, uint32_t, uint16_t, void* user) { *static_cast<std::atomic<int>*>(user) = socket; },
                             &accepted);
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(server.Create(kLoopback, 0), 0);
        if (round % 2 == 0) {
            ASSERT_EQ(server.Create(kNoInterface, 0), -1) << "an address of no interface cannot be bound";
            EXPECT_EQ(server.GetPort(), -3);
            ASSERT_EQ(server.Create(kLoopback, 0), 0);
        }
        accepted = -1;
        NetTCP client;
        ASSERT_EQ(client.Create(false, 0), 0);
        ASSERT_EQ(client.Connect(kLoopback, static_cast<uint16_t>(server.GetPort())), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (accepted < 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(accepted, 0) << "round " << round << ": the new listener's connection was never accepted";
        close(accepted);
    }
    EXPECT_EQ(server.Create(kNoInterface, 0), -1);
    server.Stop(); // returns: the thread waiting for a listener is woken
}
