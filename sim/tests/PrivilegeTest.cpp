// The control privilege: credentials, exclusivity, heartbeat, release.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <thread>

#include "device/Privilege.h"
#include "protocol/Bootstrap.h"

#include "CameraFixture.h"
#include "GvcpTestClient.h"

namespace camsim::test {
namespace {

class CamsimPrivilege : public CameraFixture {
protected:
    void SetUp() override
    {
        camera = &startCamera();
        host.target(ipv4("127.0.0.2"));
        other.target(ipv4("127.0.0.2"));
    }
    SimulatedCamera* camera = nullptr;
    GvcpTestClient host{"127.0.0.1"};
    GvcpTestClient other{"127.0.0.5"};
};

TEST_F(CamsimPrivilege, RightPasswordIsGrantedAndWrongOnesRefused)
{
    EXPECT_EQ(host.login("admin", "wrong"), 0x9000);
    EXPECT_EQ(host.login("guest", "Sim-Pass-1"), 0x9000);
    EXPECT_EQ(host.login("", "wrong"), 0x9000);
    EXPECT_EQ(host.writeReg(0x0A00, 1), 0x8006) << "no privilege without credentials";
    EXPECT_FALSE(camera->status().privilegeHeld);

    EXPECT_EQ(host.login("", "Sim-Pass-1"), 0) << "an empty user name stands for the camera's";
    EXPECT_EQ(host.readReg(0x0A00), 1u);
    EXPECT_EQ(camera->status().privilegeHolderIp, ipv4("127.0.0.1"));
}

// A digest that is not exactly the camera's: what it makes of the right one.
struct DigestRow {
    const char* name;
    std::string (*forge)(const std::string& right);
};

void PrintTo(const DigestRow& row, std::ostream* out) { *out << row.name; }

class CamsimDigest : public CamsimPrivilege, public ::testing::WithParamInterface<DigestRow> {};

// Only the exact digest opens the camera: one that differs in length or in
// case is refused by the camera's own check and on the wire, where a digest
// longer than its field makes the privilege block too long.
TEST_P(CamsimDigest, IsRefused)
{
    const std::string right = md5Hex("Sim-Pass-1");
    const std::string forged = GetParam().forge(right);
    ASSERT_NE(forged, right);

    Privilege check("admin", right);
    const Requester app{1, 40000};
    EXPECT_EQ(check.request(app, "admin", forged), Privilege::Grant::WrongCredentials);
    EXPECT_FALSE(check.held());

    if (forged.size() <= reg::PrivilegeDigestSize) {
        EXPECT_EQ(host.writeMem(reg::ControlChannelPrivilege, privilegeBlock("admin", forged)), 0x9000);
    } else {
        Bytes block = privilegeBlock("admin", right);
        block.insert(block.end(), forged.begin() + reg::PrivilegeDigestSize, forged.end());
        EXPECT_NE(host.writeMem(reg::ControlChannelPrivilege, block), 0);
    }
    EXPECT_FALSE(camera->status().privilegeHeld);

    EXPECT_EQ(check.request(app, "admin", right), Privilege::Grant::Granted);
    EXPECT_EQ(host.login("admin", "Sim-Pass-1"), 0) << "the exact digest still opens it";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CamsimDigest,
    ::testing::Values(DigestRow {"Empty", [](const std::string&) { return std::string(); }},
                      DigestRow {"Short", [](const std::string& right) { return right.substr(0, right.size() - 1); }},
                      DigestRow {"Overlong", [](const std::string& right) { return right + "0"; }},
                      DigestRow {"OtherCase",
                                 [](const std::string& right) {
                                     std::string upper = right;
                                     for (char& c : upper)
                                         c = char(std::toupper(static_cast<unsigned char>(c)));
                                     return upper;
                                 }}),
    [](const ::testing::TestParamInfo<DigestRow>& info) { return std::string(info.param.name); });

TEST_F(CamsimPrivilege, AHeldCameraRefusesOtherHosts)
{
    ASSERT_EQ(host.login("admin", "Sim-Pass-1"), 0);
    EXPECT_EQ(other.login("admin", "Sim-Pass-1"), 0x8006);
    EXPECT_EQ(other.readReg(0x0A00), 1u) << "others see it taken";
    EXPECT_EQ(other.writeReg(0x0014, 5), 0x8006);
    EXPECT_EQ(other.writeReg(0x0A00, 0), 0x8006) << "only the holder releases";

    EXPECT_EQ(host.writeReg(0x0A00, 0), 0);
    EXPECT_EQ(other.readReg(0x0A00), 0u);
    EXPECT_EQ(other.login("admin", "Sim-Pass-1"), 0);
}

// The privilege belongs to one application, the address and port of its
// control channel: a second client on the same PC is another application.
TEST_F(CamsimPrivilege, ASecondApplicationOnTheSameHostIsRefusedAndReleasesNothing)
{
    GvcpTestClient second("127.0.0.1");
    second.target(ipv4("127.0.0.2"));
    ASSERT_EQ(host.login("admin", "Sim-Pass-1"), 0);
    EXPECT_EQ(camera->status().privilegeHolderPort, host.localPort());

    EXPECT_EQ(second.login("admin", "Sim-Pass-1"), 0x8006) << "held by the first application";
    EXPECT_EQ(second.login("admin", "wrong"), 0x8006) << "refused before the password counts";
    EXPECT_EQ(second.writeReg(0x0A00, 0), 0x8006) << "its release (after a failed login) releases nothing";
    EXPECT_EQ(second.writeReg(0x60008, 1), 0x8006) << "nor may it write features";
    EXPECT_EQ(second.readReg(0x0A00), 1u) << "it sees the camera taken";
    EXPECT_TRUE(camera->status().privilegeHeld);
    EXPECT_EQ(host.readReg(0x0A00), 1u);
    EXPECT_EQ(host.writeReg(0x60008, 1), 0) << "the holder still controls the camera";
    EXPECT_EQ(host.login("admin", "Sim-Pass-1"), 0) << "the holder may show its credentials again";

    EXPECT_EQ(host.writeReg(0x0A00, 0), 0);
    EXPECT_EQ(second.login("admin", "Sim-Pass-1"), 0);
    EXPECT_EQ(camera->status().privilegeHolderPort, second.localPort());
    EXPECT_EQ(host.writeReg(0x60008, 1), 0x8006);
}

// A holder the camera let go reads the register as free on both its
// channels, even once another application holds the camera, so that its
// heartbeat learns it; its second channel never becomes the new holder's.
TEST_F(CamsimPrivilege, AnApplicationTheCameraLetGoSeesItHoldsNothing)
{
    GvcpTestClient hostSecond("127.0.0.1");
    hostSecond.target(ipv4("127.0.0.2"), 3976);
    GvcpTestClient next("127.0.0.1");
    next.target(ipv4("127.0.0.2"));
    GvcpTestClient nextSecond("127.0.0.1");
    nextSecond.target(ipv4("127.0.0.2"), 3976);
    EXPECT_FALSE(camera->releasePrivilege()) << "nobody holds it";

    ASSERT_EQ(host.login("admin", "Sim-Pass-1"), 0);
    EXPECT_EQ(hostSecond.readReg(0x0A00), 1u) << "the holder's heartbeat channel";
    ASSERT_TRUE(camera->releasePrivilege());
    EXPECT_FALSE(camera->status().privilegeHeld);
    ASSERT_EQ(next.login("admin", "Sim-Pass-1"), 0);

    EXPECT_EQ(hostSecond.readReg(0x0A00), 0u) << "the old holder's heartbeat";
    EXPECT_EQ(host.readReg(0x0A00), 0u);
    EXPECT_EQ(host.writeReg(0x60008, 1), 0x8006);
    EXPECT_EQ(nextSecond.readReg(0x0A00), 1u) << "the new holder's heartbeat channel";
    EXPECT_EQ(next.readReg(0x0A00), 1u);
    EXPECT_EQ(other.readReg(0x0A00), 1u) << "a bystander sees the camera taken";
    EXPECT_EQ(hostSecond.readReg(0x0A00), 0u);

    EXPECT_EQ(next.writeReg(0x0A00, 0), 0);
    EXPECT_EQ(host.login("admin", "Sim-Pass-1"), 0) << "the old holder may log in again";
    EXPECT_EQ(host.readReg(0x0A00), 1u);
}

TEST_F(CamsimPrivilege, HeartbeatKeepsThePrivilegeAndSilenceLosesIt)
{
    ASSERT_EQ(host.login("admin", "Sim-Pass-1"), 0);
    ASSERT_EQ(host.writeReg(0x0938, 500), 0);
    // Poll every 150 ms for three timeouts: still held.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_EQ(host.readReg(0x0A00), 1u) << "poll " << i;
    }
    // Heartbeats on the second channel count as well.
    GvcpTestClient second("127.0.0.1");
    second.target(ipv4("127.0.0.2"), 3976);
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(second.readReg(0x0A00), 1u);
    }
    // Silence for longer than the timeout drops it.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_FALSE(camera->status().privilegeHeld);
    EXPECT_EQ(other.readReg(0x0A00), 0u);
    EXPECT_EQ(host.writeReg(0x60008, 1), 0x8006) << "feature writes need the privilege again";
}

// The heartbeat watch runs also while other applications' commands keep
// the control channel from ever waiting.
TEST_F(CamsimPrivilege, SilenceLosesThePrivilegeWhileOthersKeepTheChannelBusy)
{
    ASSERT_EQ(host.login("admin", "Sim-Pass-1"), 0);
    ASSERT_EQ(host.writeReg(0x0938, 300), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool held = true;
    while (held && std::chrono::steady_clock::now() < giveUp) {
        ASSERT_TRUE(other.readReg(0x0A00));
        held = camera->status().privilegeHeld;
    }
    EXPECT_FALSE(held);
    EXPECT_EQ(other.readReg(0x0A00), 0u);
}

TEST_F(CamsimPrivilege, SilentFaultAnswersNothingDropFaultLosesAShare)
{
    FaultSwitches f;
    f.silent = true;
    camera->setFaults(f);
    EXPECT_FALSE(host.readReg(0x0000));

    f.silent = false;
    f.dropShare = 0.5;
    camera->setFaults(f);
    int answered = 0;
    for (int i = 0; i < 40; ++i) {
        auto d = host.transact(ipv4("127.0.0.2"), 3966, readRegPacket(host.nextId(), 0x0000), 60);
        answered += d ? 1 : 0;
    }
    EXPECT_GT(answered, 5);
    EXPECT_LT(answered, 35);
    EXPECT_EQ(camera->status().droppedDatagrams, uint64_t(40 - answered));

    camera->setFaults({});
    EXPECT_TRUE(host.readReg(0x0000));
}

// A camera stuck in its work: the first channel announces the longest wait
// and gives nothing more, while the second keeps answering.
TEST_F(CamsimPrivilege, EndlessPendingFaultHoldsTheFirstChannelOnly)
{
    GvcpTestClient second {"127.0.0.1"};
    second.target(ipv4("127.0.0.2"), 3976);
    FaultSwitches f;
    f.endlessPendingOnFirstChannel = true;
    camera->setFaults(f);

    const uint16_t id = host.nextId();
    auto pending = host.transact(ipv4("127.0.0.2"), 3966, readRegPacket(id, 0x0000), 500, false);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->command(), 0x0089);
    EXPECT_EQ(pending->ackId(), id);
    EXPECT_EQ(be16(pending->payload() + 2), 0xFFFF);
    EXPECT_FALSE(host.receive(300)) << "no answer follows";
    EXPECT_EQ(camera->status().commandsLeftPending, 1u);
    EXPECT_EQ(camera->status().secondChannelCommands, 0u);
    EXPECT_TRUE(second.readReg(0x0000));
    EXPECT_EQ(camera->status().secondChannelCommands, 1u);

    camera->setFaults({});
    EXPECT_TRUE(host.readReg(0x0000));
}

} // namespace
} // namespace camsim::test
