// The firmware upgrade channel over loopback against a scripted UDP camera.
// Waits are shortened; the exchange and its limits are the camera's.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <fstream>
#include <thread>

#include "SdkResult.h"
#include "TestAddresses.h"
#include "TqVisionSensorControl.h"
#include "lotqr/testsupport/EndsWithin.h"
#include "lotqr/testsupport/TempDir.h"
#include "Upgrade/UpgradeProc.h"
#include "UpgradeCameraPeer.h"

using namespace tqvs;
using tqvs::test::UpgradeCameraPeer;

namespace {

UpgradeTiming FastTiming()
{
    UpgradeTiming t;
    t.startReplyUs = 50000;
    t.dataReplyUs = 50000;
    t.endReplyUs = 50000;
    t.pollReplyUs = 5000;
    t.packetErrorWaitMs = 5;
    t.pollIntervalMs = 2;
    t.pollLimit = 40;
    return t;
}

// For a camera that answers everything: a late answer on a loaded machine
// must not turn into a resent packet, so only the pauses stay short.
UpgradeTiming AnsweredTiming()
{
    UpgradeTiming t = FastTiming();
    t.startReplyUs = t.dataReplyUs = t.endReplyUs = t.pollReplyUs = 5000000;
    return t;
}

// Accepts every packet, then reports the given progress values in turn,
// repeating the last one; no answer at all once `silentAfter` queries came.
struct Camera {
    std::vector<int> progress;
    size_t silentAfter = SIZE_MAX;
    std::function<uint16_t(const upgrade::Packet&)> status = [](const upgrade::Packet&) { return uint16_t(0); };
    size_t queries = 0;

    std::optional<upgrade::Reply> operator()(const upgrade::Packet& packet, size_t)
    {
        upgrade::Reply reply;
        reply.sequence = packet.sequence;
        if (packet.type != upgrade::kProgressQuery) {
            reply.status = status(packet);
            return reply;
        }
        const size_t turn = queries++;
        if (turn >= silentAfter)
            return std::nullopt;
        reply.status = upgrade::kQueryProgress;
        reply.progress = static_cast<uint8_t>(progress[std::min(turn, progress.size() - 1)]);
        return reply;
    }
};

class UpgradeChannel : public ::testing::Test {
protected:
    std::string Firmware(size_t size)
    {
        const std::string path = folder.path().toStdString() + "/firmware.dav";
        std::ofstream out(path, std::ios::binary);
        for (size_t i = 0; i < size; ++i)
            out.put(static_cast<char>(i));
        return path;
    }
    int Run(UpgradeProc& upgrade, const std::string& path)
    {
        upgrade.Reset();
        upgrade.SetDeviceIp(kCameraIp);
        EXPECT_EQ(upgrade.SetFirmwarePath(path.c_str()), 0);
        EXPECT_EQ(upgrade.Start(kHostIp, kCameraIp, UpgradeProc::kSendFile), 0);
        for (int i = 0; i < 6000 && upgrade.Busy(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(upgrade.Busy());
        uint32_t percent = 0;
        return upgrade.Progress(&percent);
    }

    lotqr::test::TempDir folder;
};

TEST_F(UpgradeChannel, FileGoesOutInNumberedPacketsAndTheCameraFinishes)
{
    std::vector<int> sendProgress;
    UpgradeProc upgrade("upgrade-test", AnsweredTiming());
    Camera script {{40, 90, 100}};
    script.status = [&](const upgrade::Packet&) {
        sendProgress.push_back(upgrade.SendProgress());
        return uint16_t(0);
    };
    UpgradeCameraPeer camera(kCameraIp, std::ref(script));
    ASSERT_TRUE(camera.Bound());
    EXPECT_EQ(Run(upgrade, Firmware(1000)), 0);
    uint32_t percent = 0;
    EXPECT_EQ(upgrade.Progress(&percent), 0);
    EXPECT_EQ(percent, 100u);
    EXPECT_EQ(upgrade.FileBytesHeld(), 0u) << "the firmware stays in memory after it was sent";

    const auto packets = camera.Packets();
    ASSERT_GE(packets.size(), 5u);
    const uint16_t types[] = {upgrade::kStart, upgrade::kData, upgrade::kData, upgrade::kEnd};
    const size_t data[] = {0, 540, 460, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(packets[i].packet.type, types[i]) << i;
        EXPECT_EQ(packets[i].dataLength, data[i]) << i;
        EXPECT_EQ(packets[i].packet.length, data[i] + upgrade::kHeaderSize) << i;
        EXPECT_EQ(packets[i].packet.sequence, i + 1) << "each accepted packet moves the sequence on";
    }
    EXPECT_EQ(sendProgress, (std::vector<int> {0, 25, 50, 75})) << "the share sent before each packet";
}

TEST_F(UpgradeChannel, CheckErrorOnDataEndsWithoutAnEndPacket)
{
    UpgradeProc upgrade("upgrade-test", FastTiming());
    Camera script {{100}};
    script.status = [](const upgrade::Packet& p) {
        return uint16_t(p.type == upgrade::kData ? upgrade::kCheckError : upgrade::kAccepted);
    };
    UpgradeCameraPeer camera(kCameraIp, std::ref(script));
    EXPECT_EQ(Run(upgrade, Firmware(2000)), Code(TQ_VS_E_UPG_FILE_MISMATCH));
    for (const auto& seen : camera.Packets())
        EXPECT_NE(seen.packet.type, upgrade::kEnd);
}

TEST_F(UpgradeChannel, RepliesDecideTheResult)
{
    struct Case {
        const char* name;
        Camera camera;
        int expected;
    };
    Camera notReady {{100}};
    notReady.status = [](const upgrade::Packet&) { return uint16_t(upgrade::kNotReady); };
    Camera odd {{100}};
    odd.status = [](const upgrade::Packet&) { return uint16_t(9); };
    Camera packetErrors {{100}};
    packetErrors.status = [](const upgrade::Packet&) { return uint16_t(upgrade::kPacketError); };
    const Case cases[] = {
        {"installation failed", Camera {{30, 111}}, Code(TQ_VS_E_UPG_INNER_ERROR)},
        {"firmware mismatch", Camera {{255}}, Code(TQ_VS_E_UPG_FILE_MISMATCH)},
        {"camera busy", Camera {{254}}, Code(TQ_VS_E_NET_BUSY)},
        {"progress falls back to zero", Camera {{50, 0}}, Code(TQ_VS_E_UPG_INNER_ERROR)},
        {"progress stands still", Camera {{50}}, Code(TQ_VS_E_UPG_INNER_ERROR)},
        {"silent after 85 percent counts as finished", Camera {{85}, 3}, 0},
        {"silent after 30 percent fails", Camera {{30}, 3}, Code(TQ_VS_E_UPG_INNER_ERROR)},
        {"silent once the file is sent", Camera {{100}, 0}, Code(TQ_VS_E_UPG_INNER_ERROR)},
        {"not ready", notReady, Code(TQ_VS_E_NET_BUSY)},
        {"status outside the table", odd, Code(TQ_VS_E_SDK_UNKNOWN)},
        {"packet errors without end", packetErrors, Code(TQ_VS_E_NET_BUSY)},
    };
    const std::string path = Firmware(700);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera script = c.camera;
        UpgradeProc upgrade("upgrade-test", FastTiming());
        UpgradeCameraPeer camera(kCameraIp, std::ref(script));
        EXPECT_EQ(Run(upgrade, path), c.expected);
    }
}

TEST_F(UpgradeChannel, SilentOrAbsentCameraFailsTheTransferItself)
{
    UpgradeProc upgrade("upgrade-test", FastTiming());
    EXPECT_EQ(Run(upgrade, Firmware(100)), Code(TQ_VS_E_NET_ERROR)) << "nothing listens: the send is refused";
    UpgradeCameraPeer camera(kCameraIp, [](const upgrade::Packet&, size_t) { return std::optional<upgrade::Reply>(); });
    EXPECT_EQ(Run(upgrade, Firmware(100)), Code(TQ_VS_E_NET_BUSY)) << "no reply to any try";
    uint32_t percent = 99;
    upgrade.Progress(&percent);
    EXPECT_EQ(percent, 0u);
}

TEST_F(UpgradeChannel, SetupErrors)
{
    UpgradeProc upgrade("upgrade-test", FastTiming());
    uint32_t percent = 5;
    EXPECT_EQ(upgrade.Progress(&percent), Code(TQ_VS_E_SDK_CALLORDER)) << "before any upgrade";
    EXPECT_EQ(upgrade.SetPacketSize(63), Code(TQ_VS_E_SDK_PARAMETER));
    EXPECT_EQ(upgrade.SetPacketSize(1501), Code(TQ_VS_E_SDK_PARAMETER));
    EXPECT_EQ(upgrade.SetPacketSize(1500), 0);
    EXPECT_EQ(upgrade.PayloadSize(), 1464u);
    EXPECT_EQ(upgrade.SetFirmwarePath(std::string(256, 'a').c_str()), Code(TQ_VS_E_SDK_PARAMETER));
    ASSERT_EQ(upgrade.SetFirmwarePath((folder.path().toStdString() + "/missing.dav").c_str()), 0);
    EXPECT_EQ(upgrade.Start(kHostIp, kCameraIp, UpgradeProc::kSendFile), Code(TQ_VS_E_SDK_RESOURCE));
    EXPECT_FALSE(upgrade.Busy());
}

// The camera's pauses (between progress queries, after a packet error) and a
// reply wait on a silent camera: a reset ends each at once, and nothing is
// sent after it. Each pause and wait is made far longer than the reset may take.
TEST_F(UpgradeChannel, AResetEndsAPauseAtOnceAndSendsNothingMore)
{
    struct Case {
        const char* name;
        UpgradeProc::Mode mode;
        uint16_t reachedType; // the packet after which the upgrade waits
        std::optional<uint16_t> dataStatus; // none: data packets go unanswered
    };
    const Case cases[] = {
        {"between progress queries", UpgradeProc::kPollOnly, upgrade::kProgressQuery, upgrade::kAccepted},
        {"after a packet error", UpgradeProc::kSendFile, upgrade::kData, upgrade::kPacketError},
        {"waiting for a silent camera", UpgradeProc::kSendFile, upgrade::kData, std::nullopt},
    };
    const std::string path = Firmware(3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeTiming timing = AnsweredTiming();
        timing.pollIntervalMs = 60000;
        timing.packetErrorWaitMs = 60000;
        timing.dataReplyUs = 60000000;
        std::mutex mutex;
        std::condition_variable seen;
        size_t reached = 0;
        UpgradeCameraPeer camera(kCameraIp, [&](const upgrade::Packet& packet, size_t) {
            if (packet.type == c.reachedType) {
                std::lock_guard<std::mutex> lock(mutex);
                ++reached;
                seen.notify_all();
            }
            upgrade::Reply reply;
            reply.sequence = packet.sequence;
            if (packet.type == upgrade::kProgressQuery) {
                reply.status = upgrade::kQueryProgress;
                reply.progress = 50;
            } else if (packet.type == upgrade::kData) {
                if (!c.dataStatus)
                    return std::optional<upgrade::Reply>();
                reply.status = *c.dataStatus;
            }
            return std::optional<upgrade::Reply>(reply);
        });
        ASSERT_TRUE(camera.Bound());
        UpgradeProc upgrade("upgrade-test", timing);
        upgrade.SetDeviceIp(kCameraIp);
        ASSERT_EQ(upgrade.SetFirmwarePath(path.c_str()), 0);
        ASSERT_EQ(upgrade.Start(kHostIp, kCameraIp, c.mode), 0);
        {
            std::unique_lock<std::mutex> lock(mutex);
            EXPECT_TRUE(seen.wait_for(lock, std::chrono::seconds(10), [&] { return reached > 0; }));
        }
        EXPECT_TRUE(lotqr::test::EndsWithin(std::chrono::seconds(15), [&] { upgrade.Reset(); }))
            << "the reset waited for the pause to run out";
        EXPECT_FALSE(upgrade.Busy());
        const auto packets = camera.Packets();
        ASSERT_FALSE(packets.empty());
        EXPECT_EQ(packets.back().packet.type, c.reachedType) << "nothing is sent after the reset";
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(reached, 1u);
    }
}

} // namespace
