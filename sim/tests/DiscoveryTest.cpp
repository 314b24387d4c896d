// Discovery by broadcast and unicast, and FORCEIP, against real sockets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "CameraFixture.h"
#include "GvcpTestClient.h"

namespace camsim::test {
namespace {

struct Answer {
    uint32_t ip;
    std::string serial, model;
    uint16_t macHigh;
    uint32_t macLow;
};

Answer decode(const Datagram& d)
{
    const uint8_t* p = d.payload();
    Answer a;
    a.macHigh = be16(p + 10);
    a.macLow = be32(p + 12);
    a.ip = be32(p + 36);
    a.model = std::string(reinterpret_cast<const char*>(p + 104));
    a.serial = std::string(reinterpret_cast<const char*>(p + 216), strnlen(reinterpret_cast<const char*>(p + 216), 16));
    return a;
}

std::map<std::string, Answer> collect(GvcpTestClient& client, int quietMs = 200)
{
    std::map<std::string, Answer> found;
    while (auto d = client.receive(quietMs)) {
        EXPECT_EQ(d->command(), 0x0003);
        EXPECT_EQ(d->status(), 0);
        EXPECT_EQ(d->length(), 248);
        Answer a = decode(*d);
        EXPECT_EQ(d->fromIp, a.ip) << "answers come from the camera's own address";
        found[a.serial] = a;
    }
    return found;
}

using CamsimDiscovery = CameraFixture;

TEST_F(CamsimDiscovery, BroadcastFindsEveryCameraWithItsIdentity)
{
    auto& two = startCamera("127.0.0.2", "SIM0002");
    startCamera("127.0.0.3", "SIM0003");
    for (const char* broadcast : {"255.255.255.255", "127.255.255.255"}) {
        GvcpTestClient client("127.0.0.1");
        ASSERT_TRUE(client.send(ipv4(broadcast), 3966, commandPacket(0x11, 0x0002, 1)));
        auto found = collect(client);
        ASSERT_EQ(found.size(), 2u) << broadcast;
        EXPECT_EQ(found["SIM0002"].ip, ipv4("127.0.0.2"));
        EXPECT_EQ(found["SIM0003"].ip, ipv4("127.0.0.3"));
        EXPECT_EQ(found["SIM0002"].model, two.options().model);
        EXPECT_NE(found["SIM0002"].macLow, found["SIM0003"].macLow);
    }
}

TEST_F(CamsimDiscovery, UnicastIsAnsweredByThatCameraOnly)
{
    startCamera("127.0.0.2", "SIM0002");
    startCamera("127.0.0.3", "SIM0003");
    GvcpTestClient client;
    ASSERT_TRUE(client.send(ipv4("127.0.0.3"), 3966, commandPacket(0x01, 0x0002, 7)));
    auto found = collect(client);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.begin()->first, "SIM0003");
}

TEST_F(CamsimDiscovery, MalformedDatagramsAreIgnoredAndServingGoesOn)
{
    startCamera();
    GvcpTestClient client;
    client.send(ipv4("127.0.0.2"), 3966, Bytes{0x42, 0x01, 0x00});                   // short
    client.send(ipv4("127.0.0.2"), 3966, Bytes{0x41, 0x01, 0x00, 0x02, 0, 0, 0, 1}); // wrong key
    Bytes lying = commandPacket(0x01, 0x0080, 2);
    lying[5] = 200; // length beyond the datagram
    client.send(ipv4("127.0.0.2"), 3966, lying);
    EXPECT_FALSE(client.receive(150));
    client.target(ipv4("127.0.0.2"));
    EXPECT_TRUE(client.readReg(0x0000));
}

TEST_F(CamsimDiscovery, ForceIpMovesTheCameraWhenTheMacMatches)
{
    auto& cam = startCamera();
    GvcpTestClient client;
    client.target(ipv4("127.0.0.2"));
    uint32_t macHigh = *client.readReg(0x0008), macLow = *client.readReg(0x000C);

    auto forceIp = [&](uint32_t high, uint32_t low, uint32_t ip) {
        Bytes p;
        append16(p, 0);
        append16(p, uint16_t(high));
        append32(p, low);
        p.resize(20, 0);
        append32(p, ip);
        p.resize(36, 0);
        append32(p, 0xFF000000);
        p.resize(52, 0);
        append32(p, 0);
        client.send(ipv4("255.255.255.255"), 3966, commandPacket(0x11, 0x0004, 9, p));
        return client.receive(300);
    };
    EXPECT_FALSE(forceIp(macHigh, macLow + 1, ipv4("127.0.0.9"))) << "another camera's MAC";
    auto ack = forceIp(macHigh, macLow, ipv4("127.0.0.9"));
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->command(), 0x0005);
    EXPECT_EQ(ack->status(), 0);
    EXPECT_EQ(ack->fromIp, ipv4("127.0.0.9"));
    EXPECT_EQ(cam.address(), "127.0.0.9");
    client.target(ipv4("127.0.0.9"));
    EXPECT_EQ(client.readReg(0x0024), ipv4("127.0.0.9"));
}

// What the operator set of the camera's name and network stays in its state
// folder: a restart on the same folder comes up with it.
TEST_F(CamsimDiscovery, UserIdAddressMaskGatewayAndIpConfigurationSurviveARestart)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    CameraOptions o = cameraOptions("127.0.0.2", "SIM0002");
    o.stateFolder = state.path().toStdString();
    auto camera = std::make_unique<SimulatedCamera>(o);
    ASSERT_TRUE(camera->start());
    GvcpTestClient client;
    client.target(ipv4("127.0.0.2"));
    Bytes name = {'L', 'i', 'n', 'e', ' ', '7'};
    name.resize(16, 0);
    ASSERT_EQ(client.writeMem(0x00E8, name), 0);
    ASSERT_EQ(client.writeReg(0x0014, 0x6), 0) << "DHCP and link-local";
    Bytes force;
    append16(force, 0);
    append16(force, uint16_t(*client.readReg(0x0008)));
    append32(force, *client.readReg(0x000C));
    force.resize(20, 0);
    append32(force, ipv4("127.0.0.9"));
    force.resize(36, 0);
    append32(force, 0xFFFF0000);
    force.resize(52, 0);
    append32(force, ipv4("127.0.0.1"));
    client.send(ipv4("255.255.255.255"), 3966, commandPacket(0x11, 0x0004, 9, force));
    ASSERT_TRUE(client.receive(300));
    camera.reset();

    camera = std::make_unique<SimulatedCamera>(o);
    ASSERT_TRUE(camera->start());
    EXPECT_EQ(camera->address(), "127.0.0.9") << "on its kept address, not the bind address";
    client.target(ipv4("127.0.0.9"));
    EXPECT_EQ(client.readReg(0x0024), ipv4("127.0.0.9"));
    EXPECT_EQ(client.readReg(0x0034), 0xFFFF0000u);
    EXPECT_EQ(client.readReg(0x0044), ipv4("127.0.0.1"));
    EXPECT_EQ(client.readReg(0x0014), 0x6u);
    EXPECT_EQ(client.readMem(0x00E8, 16), name);
    camera.reset();

    // A kept address this host cannot have: the camera starts on its bind
    // address with what else it kept.
    QFile kept(QDir(state.path()).filePath("network.json"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kept.write(R"({"userId":"Line 7","address":"10.1.2.3","mask":"255.0.0.0","gateway":"10.0.0.1"})");
    kept.close();
    camera = std::make_unique<SimulatedCamera>(o);
    ASSERT_TRUE(camera->start());
    EXPECT_EQ(camera->address(), "127.0.0.2");
    client.target(ipv4("127.0.0.2"));
    EXPECT_EQ(client.readReg(0x0024), ipv4("127.0.0.2"));
    EXPECT_EQ(client.readMem(0x00E8, 16), name);
}

} // namespace
} // namespace camsim::test
