#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "benchsupport/CameraFilePattern.h"
#include "benchsupport/FileChannelPattern.h"
#include "benchsupport/PairedRounds.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr uint32_t kPeerIp = 0x7F000003;

std::vector<uint8_t> Numbered(size_t size)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = uint8_t(i * 131 + (i >> 12));
    return data;
}

// Two whole pieces and a short last one: each lands at its own place.
TEST(FileChannelPattern, WhatIsWrittenReadsBackPieceByPiece)
{
    const std::vector<uint8_t> data = Numbered(2 * benchsupport::kFileChannelPiece + 4099);
    benchsupport::FileChannelPattern pattern(kPeerIp, data.size());
    ASSERT_TRUE(pattern.Start());
    EXPECT_GT(pattern.Write(data).seconds, 0);
    std::vector<uint8_t> back(data.size());
    EXPECT_GT(pattern.Read(back).seconds, 0);
    EXPECT_TRUE(back == data);
}

// A write that stops short of the last piece: a peer writing in place holds
// the new bytes over the old file, one keeping the previous file still holds
// it whole; completed, each holds the new file.
TEST(FileChannelPattern, APeerKeepingThePreviousFileReplacesItOnlyWithTheLastPiece)
{
    const size_t size = 2 * benchsupport::kFileChannelPiece + 4099;
    const std::vector<uint8_t> first = Numbered(size);
    std::vector<uint8_t> second(size, 0x5A);
    const std::vector<uint8_t> start(second.begin(), second.begin() + benchsupport::kFileChannelPiece);
    for (auto storage : {benchsupport::PeerStorage::InPlace, benchsupport::PeerStorage::KeepsPrevious}) {
        SCOPED_TRACE(storage == benchsupport::PeerStorage::InPlace ? "in place" : "keeps previous");
        benchsupport::FileChannelPattern pattern(kPeerIp, size, storage);
        ASSERT_TRUE(pattern.Start());
        ASSERT_GT(pattern.Write(first).seconds, 0);
        ASSERT_GT(pattern.Write(start).seconds, 0);
        std::vector<uint8_t> back(size);
        ASSERT_GT(pattern.Read(back).seconds, 0);
        std::vector<uint8_t> held = first;
        if (storage == benchsupport::PeerStorage::InPlace)
            std::copy(start.begin(), start.end(), held.begin());
        EXPECT_TRUE(back == held);
        ASSERT_GT(pattern.Write(second).seconds, 0);
        ASSERT_GT(pattern.Read(back).seconds, 0);
        EXPECT_TRUE(back == second);
    }
}

TEST(FileChannelPattern, MoreThanThePeersFileFails)
{
    benchsupport::FileChannelPattern pattern(kPeerIp, benchsupport::kFileChannelPiece);
    ASSERT_TRUE(pattern.Start());
    EXPECT_LT(pattern.Write(Numbered(benchsupport::kFileChannelPiece + 1)).seconds, 0);
}

// The same steps against the simulated camera: its login, then a file of two
// whole pieces and a short one written and read back; a read sized for
// another file fails, and so does a login with a wrong password, or one while
// another application holds the camera.
TEST(CameraFilePattern, WhatIsWrittenReadsBackFromTheCamera)
{
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.password = "pattern";
    options.deviceFilesInMemory = true;
    camsim::SimulatedCamera camera(options);
    ASSERT_TRUE(camera.start());
    const benchsupport::CameraEndpoint endpoint {0x7F000002, options.gvcpPort, camera.fileChannelPort(), "admin",
                                                 "pattern"};
    benchsupport::CameraEndpoint wrong = endpoint;
    wrong.password = "other";
    std::string error;
    EXPECT_FALSE(benchsupport::CameraFilePattern(wrong, "ScriptFile").Login(&error));
    EXPECT_FALSE(error.empty());

    benchsupport::CameraFilePattern pattern(endpoint, "ScriptFile");
    ASSERT_TRUE(pattern.Login(&error)) << error;
    EXPECT_FALSE(benchsupport::CameraFilePattern(endpoint, "ScriptFile").Login());
    const std::vector<uint8_t> data = Numbered(2 * benchsupport::kFileChannelPiece + 4099);
    EXPECT_GT(pattern.Write(data).seconds, 0);
    std::vector<uint8_t> back(data.size());
    EXPECT_GT(pattern.Read(back).seconds, 0);
    EXPECT_TRUE(back == data);
    std::vector<uint8_t> shorter(data.size() - 1);
    EXPECT_LT(pattern.Read(shorter).seconds, 0);

    // Given back, the privilege goes to the next application.
    pattern.Logout();
    benchsupport::CameraFilePattern next(endpoint, "ScriptFile");
    ASSERT_TRUE(next.Login(&error)) << error;
    EXPECT_GT(next.Read(back).seconds, 0);
    EXPECT_TRUE(back == data);
}

TEST(PairedRounds, EachRoundsPairGivesTheClientsSpeedAsAShareOfTheReference)
{
    benchsupport::Samples client, reference;
    for (double seconds : {2.0, 1.0, 4.0})
        client.Take(seconds);
    for (double seconds : {1.0, 1.0, 1.0})
        reference.Take(seconds);
    EXPECT_DOUBLE_EQ(client.Median(), 2.0);
    const benchsupport::PairedShares shares(client, reference);
    EXPECT_DOUBLE_EQ(shares.Median(), 0.5);
    EXPECT_DOUBLE_EQ(shares.At(0), 0.25);
    EXPECT_DOUBLE_EQ(shares.At(1), 1.0);

    client.Take(-1); // a failed round spoils the measure, not a figure
    reference.Take(1.0);
    EXPECT_LT(client.Median(), 0);
    EXPECT_LT(benchsupport::PairedShares(client, reference).Median(), 0);
}

} // namespace
