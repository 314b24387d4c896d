// Register and memory commands: bootstrap values, the zipped description
// behind the first URL, limits and error statuses.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <initializer_list>

#include "CameraFixture.h"
#include "DeviceTestSupport.h"
#include "GvcpTestClient.h"

namespace camsim::test {
namespace {

class CamsimRegisters : public CameraFixture {
protected:
    void SetUp() override
    {
        camera = &startCamera();
        client.target(ipv4("127.0.0.2"));
    }
    Bytes readResetKey() const
    {
        QFile file(QString::fromStdString(camera->stateFolder()) + "/reset.key");
        const QByteArray key = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return Bytes(key.begin(), key.end());
    }
    SimulatedCamera* camera = nullptr;
    GvcpTestClient client;
};

TEST_F(CamsimRegisters, BootstrapRegistersDescribeTheCamera)
{
    EXPECT_EQ(client.readReg(0x0024), ipv4("127.0.0.2"));
    EXPECT_EQ(client.readReg(0x0938), 3000u) << "heartbeat timeout";
    EXPECT_EQ(client.readReg(0x0A00), 0u) << "nobody holds the camera";
    uint32_t capability = *client.readReg(0x0934);
    EXPECT_TRUE(capability & 0x18) << "events offered";
    auto serial = client.readMem(0x00D8, 16);
    ASSERT_TRUE(serial);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(serial->data())), "SIM0002");
}

TEST_F(CamsimRegisters, FirstUrlLeadsToAZippedDescription)
{
    auto url = client.readMem(0x0200, 512);
    ASSERT_TRUE(url);
    std::string text(reinterpret_cast<const char*>(url->data()));
    ASSERT_EQ(text.rfind("Local:", 0), 0u) << text;
    size_t zipEnd = text.find(".zip");
    ASSERT_NE(zipEnd, std::string::npos) << text;
    size_t semi1 = text.find(';'), semi2 = text.find(';', semi1 + 1);
    uint32_t address = uint32_t(std::stoul(text.substr(semi1 + 1, semi2 - semi1 - 1), nullptr, 16));
    uint32_t length = uint32_t(std::stoul(text.substr(semi2 + 1), nullptr, 16));
    ASSERT_GT(length, 100u);

    auto zip = client.readMem(address, length);
    ASSERT_TRUE(zip);
    std::string entry;
    std::string xml = unzipFirst(*zip, &entry);
    EXPECT_EQ(entry, "CamSim.xml");
    for (const char* feature : {"<RegisterDescription", "\"PayloadSize\"", "\"AcquisitionStart\"",
                                "\"AcquisitionStop\"", "\"EventSelector\"", "\"FileSelector\"",
                                "\"LoFileAccessBuffer\"", "\"GevPrivMCPHostPort\"", "\"DeviceUserID\"",
                                "<Encrypt>MD5</Encrypt>", "\"ChunkDataControl\"", "\"ChunkSelector\"",
                                "\"FilePort\""})
        EXPECT_NE(xml.find(feature), std::string::npos) << feature;
}

TEST_F(CamsimRegisters, ErrorsCarryTheirStatus)
{
    uint16_t status = 0;
    EXPECT_FALSE(client.readReg(0x00FFFFF0, &status));
    EXPECT_EQ(status, 0x8003) << "no register there";
    EXPECT_FALSE(client.readReg(0x0002, &status));
    EXPECT_EQ(status, 0x8005) << "unaligned";
    EXPECT_EQ(client.writeReg(0x0024, 1), 0x8004) << "current IP is read-only";
    EXPECT_EQ(client.writeReg(0x60008, 1), 0x8006) << "features need the privilege";
    auto odd = client.transact(ipv4("127.0.0.2"), 3966, readMemPacket(client.nextId(), 0x0000, 6));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->status(), 0x8002) << "memory reads come in multiples of 4";
    auto huge = client.transact(ipv4("127.0.0.2"), 3966, readMemPacket(client.nextId(), 0x0000, 1464));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status(), 0x8002) << "more than one datagram holds";
}

TEST_F(CamsimRegisters, ARepeatedCommandIsAnsweredAgainButNotRunAgain)
{
    // The key area takes the camera's key file in order: a second run of
    // the same piece would be out of order.
    const Bytes key = readResetKey();
    ASSERT_GE(key.size(), 32u);
    ASSERT_EQ(client.writeMem(0x10000, Bytes(key.begin(), key.begin() + 10)), 0);
    const Bytes second(key.begin() + 10, key.begin() + 20);
    Bytes piece = writeMemPacket(client.nextId(), 0x10000 + 10, second);
    auto first = client.transact(ipv4("127.0.0.2"), 3966, piece);
    auto again = client.transact(ipv4("127.0.0.2"), 3966, piece);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->status(), 0);
    EXPECT_EQ(again->bytes, first->bytes);
    Bytes next = writeMemPacket(client.nextId(), 0x10000 + 10, second);
    auto other = client.transact(ipv4("127.0.0.2"), 3966, next);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status(), 0x8002) << "a new request id runs again";
}

TEST_F(CamsimRegisters, IpConfigurationTakesTheThreeModesOnly)
{
    for (uint32_t mode : {4u, 5u, 6u}) {
        EXPECT_EQ(client.writeReg(0x0014, mode), 0) << mode;
        EXPECT_EQ(client.readReg(0x0014), mode);
        auto d = client.transact(ipv4("127.0.0.2"), 3966, commandPacket(0x01, 0x0002, client.nextId()));
        ASSERT_TRUE(d);
        EXPECT_EQ(be32(d->payload() + 20), mode) << "discovery tells the current configuration";
    }
    for (uint32_t bad : {0u, 1u, 2u, 3u, 8u, 0x04000000u})
        EXPECT_EQ(client.writeReg(0x0014, bad), 0x8002) << bad;
    EXPECT_EQ(client.readReg(0x0014), 6u);
}

// A channel builds each answer where an earlier one was: every datagram is
// as long as its own answer, whatever came before it.
TEST_F(CamsimRegisters, AnswersOfEverySizeFollowEachOtherExactly)
{
    const auto registers = [](uint16_t id, std::initializer_list<uint32_t> addresses) {
        Bytes payload;
        for (uint32_t address : addresses)
            append32(payload, address);
        return commandPacket(0x01, 0x0080, id, payload);
    };
    const Bytes ip {127, 0, 0, 2};
    struct Case {
        const char* what;
        std::function<Bytes(uint16_t id)> packet;
        uint16_t status;
        size_t payload;
        Bytes payloadStart;
    };
    const Case cases[] = {
        {"largest memory read", [](uint16_t id) { return readMemPacket(id, 0x00800000, 1460); }, 0, 1464,
         {0x00, 0x80, 0x00, 0x00}},
        {"register read failing at its second address",
         [&](uint16_t id) { return registers(id, {0x0024, 0x00FFFFF0}); }, 0x8003, 4, ip},
        {"register write", [](uint16_t id) { return writeRegPacket(id, 0x0014, 6); }, 0, 4, {0, 0, 0, 1}},
        {"unknown command", [](uint16_t id) { return commandPacket(0x01, 0x0090, id); }, 0x8001, 0, {}},
        {"memory read", [](uint16_t id) { return readMemPacket(id, 0x00D8, 16); }, 0, 20,
         {0, 0, 0, 0xD8, 'S', 'I', 'M', '0', '0', '0', '2', 0}},
        {"memory read outside every region", [](uint16_t id) { return readMemPacket(id, 0x00FFFFF0, 16); },
         0x8003, 0, {}},
        {"two registers", [&](uint16_t id) { return registers(id, {0x0024, 0x0938}); }, 0, 8,
         {127, 0, 0, 2, 0, 0, 0x0B, 0xB8}},
        {"memory read refused", [](uint16_t id) { return readMemPacket(id, 0x0000, 6); }, 0x8002, 0, {}},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            auto d = client.transact(ipv4("127.0.0.2"), 3966, c.packet(client.nextId()));
            ASSERT_TRUE(d) << c.what;
            EXPECT_EQ(d->status(), c.status) << c.what;
            EXPECT_EQ(d->length(), c.payload) << c.what;
            ASSERT_EQ(d->bytes.size(), 8 + c.payload) << c.what;
            EXPECT_EQ(Bytes(d->payload(), d->payload() + c.payloadStart.size()), c.payloadStart) << c.what;
        }
}

TEST_F(CamsimRegisters, LargestMemoryReadFillsOneDatagram)
{
    auto d = client.transact(ipv4("127.0.0.2"), 3966, readMemPacket(client.nextId(), 0x00800000, 1460));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->status(), 0);
    EXPECT_EQ(d->length(), 1464);
    EXPECT_EQ(be32(d->payload()), 0x00800000u);
    EXPECT_EQ(d->bytes.size(), 1472u);
}

TEST_F(CamsimRegisters, WritesAreAcknowledgedWithTheirCount)
{
    ASSERT_EQ(client.login("admin", "Sim-Pass-1"), 0);
    auto w = client.transact(ipv4("127.0.0.2"), 3966, writeMemPacket(client.nextId(), 0x00E8, Bytes{'L', 'i', 'n', 'e', '3'}));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->status(), 0);
    EXPECT_EQ(be16(w->payload() + 2), 5) << "bytes written";
    auto name = client.readMem(0x00E8, 16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name->data())), "Line3");

    auto r = client.transact(ipv4("127.0.0.2"), 3966, writeRegPacket(client.nextId(), 0x0938, 1500));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status(), 0);
    EXPECT_EQ(be16(r->payload() + 2), 1) << "registers written";
    EXPECT_EQ(client.readReg(0x0938), 1500u);
}

} // namespace
} // namespace camsim::test

namespace camsim::test {
namespace {

using CamsimOptionalChannel = CameraFixture;

TEST_F(CamsimOptionalChannel, WithoutSecondChannelNoUpgradeFileKindIsOffered)
{
    CameraOptions o = cameraOptions("127.0.0.4", "SIM0004");
    o.secondGvcpPort = 0;
    startCamera(o);
    GvcpTestClient client;
    client.target(ipv4("127.0.0.4"));
    Description d(fetchDescription(client));
    ASSERT_TRUE(d.valid());
    EXPECT_FALSE(d.enumValue("FileSelector", "Upgrade"));
    EXPECT_TRUE(d.enumValue("FileSelector", "ModuleList"));
    client.target(ipv4("127.0.0.4"), 3976);
    EXPECT_FALSE(client.readReg(0x0A00));
}

} // namespace
} // namespace camsim::test
