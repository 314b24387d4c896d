// Firmware upgrade over UDP and as the device file "Upgrade".
#include <gtest/gtest.h>

#include <thread>

#include "LoggedInFixture.h"

namespace camsim::test {
namespace {

Bytes upgradePacket(uint16_t type, uint16_t sequence, const Bytes& data = {})
{
    Bytes p{0x40, 0};
    append16(p, type);
    append16(p, uint16_t(8 + data.size()));
    append16(p, sequence);
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

class CamsimUpgrade : public LoggedInFixture {
protected:
    // Sends one packet, returns the reply's status (0xFFFF: none).
    uint16_t exchange(const Bytes& packet, uint8_t* progress = nullptr)
    {
        if (!upg.send(ipv4("127.0.0.2"), 8000, packet))
            return 0xFFFF;
        auto d = upg.receive(1000);
        if (!d || d->bytes[0] != 0x40 || be16(d->bytes.data() + 6) != be16(packet.data() + 6))
            return 0xFFFF;
        if (progress)
            *progress = d->bytes[1];
        return be16(d->bytes.data() + 2);
    }
    // Start, data in pieces of 540 bytes, end; returns the end's status.
    uint16_t sendImage(const Bytes& image, uint16_t* sequence)
    {
        uint16_t s = 1;
        if (uint16_t st = exchange(upgradePacket(2, s)))
            return st;
        ++s;
        for (size_t done = 0; done < image.size(); done += 540) {
            Bytes piece(image.begin() + long(done), image.begin() + long(std::min(image.size(), done + 540)));
            if (uint16_t st = exchange(upgradePacket(1, s, piece)))
                return st;
            ++s;
        }
        uint16_t st = exchange(upgradePacket(3, s));
        *sequence = uint16_t(s + 1);
        return st;
    }
    // Polls until the progress is final; returns it.
    uint8_t pollToEnd(uint16_t sequence)
    {
        uint8_t progress = 0;
        for (int i = 0; i < 100; ++i) {
            uint16_t st = exchange(upgradePacket(4, sequence), &progress);
            EXPECT_EQ(st, 1) << "progress carried";
            if (progress >= 100)
                return progress;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return progress;
    }
    // Writes the device file "Upgrade" over the file channel; its result.
    int writeUpgradeFile(const Bytes& image)
    {
        FileChannelClient tcp;
        if (!tcp.connect(ipv4("127.0.0.1"), ipv4("127.0.0.2"), camera->fileChannelPort()))
            return -1;
        DeviceFiles files(
            *description, [&](uint32_t a, uint32_t n) { return tcp.readMem(a, n); },
            [&](uint32_t a, const Bytes& d) { return tcp.writeMem(a, d); }, 0x100000);
        return files.write("Upgrade", image);
    }
    GvcpTestClient upg{"127.0.0.1"};
};

TEST_F(CamsimUpgrade, UdpUpgradeRunsToItsEnd)
{
    EXPECT_EQ(exchange(upgradePacket(4, 1), nullptr), 0) << "no upgrade yet: seen, no progress";
    Bytes image(1000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i);
    uint16_t sequence = 0;
    ASSERT_EQ(sendImage(image, &sequence), 0);
    EXPECT_EQ(sequence, 5) << "start, two data packets, end";
    EXPECT_EQ(pollToEnd(sequence), 100);
    CameraStatus s = camera->status();
    EXPECT_TRUE(s.upgradeDone);
    EXPECT_EQ(s.upgradeBytes, 1000u);
}

TEST_F(CamsimUpgrade, ImagesMarkedToFailReportEachFailure)
{
    uint16_t sequence = 0;
    Bytes bad{'C', 'A', 'M', 'S', 'I', 'M', '-', 'B', 'A', 'D', 'F', 'W', 0, 1, 2};
    EXPECT_EQ(sendImage(bad, &sequence), 4) << "check error";

    std::string mismatch = "CAMSIM-MISMATCH firmware";
    ASSERT_EQ(sendImage(Bytes(mismatch.begin(), mismatch.end()), &sequence), 0);
    EXPECT_EQ(pollToEnd(sequence), 255);

    std::string failing = "CAMSIM-FAIL firmware";
    ASSERT_EQ(sendImage(Bytes(failing.begin(), failing.end()), &sequence), 0);
    EXPECT_EQ(pollToEnd(sequence), 111);
}

TEST_F(CamsimUpgrade, OutOfOrderPacketsAreErrorsAndRepeatsAreHarmless)
{
    ASSERT_EQ(exchange(upgradePacket(2, 1)), 0);
    ASSERT_EQ(exchange(upgradePacket(1, 2, Bytes(100, 1))), 0);
    EXPECT_EQ(exchange(upgradePacket(1, 2, Bytes(100, 1))), 0) << "a repeat after a lost reply";
    EXPECT_EQ(exchange(upgradePacket(1, 5, Bytes(100, 1))), 2) << "a gap";
    Bytes lying = upgradePacket(1, 3, Bytes(100, 1));
    lying[5] = 50;
    EXPECT_EQ(exchange(lying), 2) << "length field disagrees";
    ASSERT_EQ(exchange(upgradePacket(3, 3)), 0);
    pollToEnd(4);
    EXPECT_EQ(camera->status().upgradeBytes, 100u) << "the repeat was not added";
    EXPECT_EQ(exchange(upgradePacket(1, 9, Bytes(4, 0))), 3) << "data without a start";
}

TEST_F(CamsimUpgrade, FileBasedUpgradeInstallsWhatWasWritten)
{
    EXPECT_TRUE(description->enumValue("FileSelector", "Upgrade") == 25);
    Bytes image(300000, 0x11);
    ASSERT_EQ(writeUpgradeFile(image), 0);
    EXPECT_EQ(pollToEnd(1), 100);
    EXPECT_EQ(camera->status().upgradeBytes, image.size());
}

TEST_F(CamsimUpgrade, FileWrittenImageThatFailsTheCheckReportsTheMismatch)
{
    std::string bad = "CAMSIM-BADFW firmware";
    ASSERT_EQ(writeUpgradeFile(Bytes(bad.begin(), bad.end())), 0);
    // The write has no reply to refuse it in: the progress must, or the
    // client waits out its whole poll budget on a camera installing nothing.
    EXPECT_EQ(pollToEnd(1), 255);
    EXPECT_FALSE(camera->status().upgradeDone);
}

TEST_F(CamsimUpgrade, AnotherHostCannotUpgradeAHeldCamera)
{
    GvcpTestClient stranger{"127.0.0.8"};
    ASSERT_TRUE(stranger.send(ipv4("127.0.0.2"), 8000, upgradePacket(2, 1)));
    auto d = stranger.receive(1000);
    ASSERT_TRUE(d);
    EXPECT_EQ(be16(d->bytes.data() + 2), 3) << "not ready";
}

} // namespace
} // namespace camsim::test
