// The result stream: frames after acquisition start, their headers and chunk
// data, stops, and the stream fault switches.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstring>
#include <thread>

#include "LoggedInFixture.h"
#include "StreamServer.h"
#include "device/ResultFrames.h"
#include "protocol/StreamProtocol.h"

namespace camsim::test {
namespace {

class CamsimStream : public LoggedInFixture {
protected:
    void SetUp() override { start(false); }
    void start(bool resendFirstFrame, bool varyResentMeasures = false)
    {
        CameraOptions o = cameraOptions("127.0.0.2", "SIM0002");
        o.frameRate = 50;
        o.resendFirstFrame = resendFirstFrame;
        o.varyResentMeasures = varyResentMeasures;
        o.resultItems = varyResentMeasures ? 10 : 0;
        startLoggedIn(o);
        // The test sends no heartbeats; a loaded machine may take seconds.
        ASSERT_EQ(gvcp.writeReg(0x0938, 20000), 0);
    }
    void startAcquisition()
    {
        ASSERT_EQ(gvcp.writeReg(0x50004, ipv4("127.0.0.1")), 0);
        ASSERT_EQ(gvcp.writeReg(0x50000, server.port()), 0);
        ASSERT_EQ(writeFeature("TLParamsLocked", 1), 0);
        ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
        ASSERT_TRUE(server.accept(2000));
    }
    bool readFrame(Frame& f, bool headerOnly = false)
    {
        if (!server.read(f.header, 96))
            return false;
        return headerOnly || server.read(f.payload, be32(f.header.data() + 88));
    }
    StreamServer server;
};

TEST_F(CamsimStream, TenFramesWithValidHeadersArriveAfterAcquisitionStart)
{
    auto payloadSize = gvcp.readReg(addressOf("PayloadSize"));
    ASSERT_TRUE(payloadSize);
    ASSERT_TRUE(camera->loadScheme(
        R"({"name":"Stream","modules":[{"id":1,"kind":"image"},{"id":2,"kind":"blobcount"}]})"));
    startAcquisition();
    EXPECT_EQ(server.peer(), ipv4("127.0.0.2")) << "the camera connects from its own address";
    for (uint64_t i = 1; i <= 10; ++i) {
        Frame f;
        ASSERT_TRUE(readFrame(f)) << "frame " << i;
        EXPECT_EQ(f.magic(), 0x24674D70u);
        EXPECT_EQ(be16(f.header.data() + 6), 0) << "status";
        EXPECT_EQ(f.header[8], 1) << "frame marker";
        EXPECT_EQ(f.blockId(), i);
        EXPECT_EQ(be16(f.header.data() + 38), 0x4006) << "JPEG with chunk data";
        EXPECT_LE(f.payload.size(), *payloadSize);
        ASSERT_LT(f.pictureSize(), f.payload.size());
        EXPECT_EQ(f.payload[0], 0xFF);
        EXPECT_EQ(f.payload[1], 0xD8);
        EXPECT_EQ(f.payload[f.pictureSize() - 2], 0xFF);
        EXPECT_EQ(f.payload[f.pictureSize() - 1], 0xD9);

        auto chunks = chunksOf(Bytes(f.payload.begin() + f.pictureSize(), f.payload.end()));
        ASSERT_EQ(chunks.count(1001), 1u);
        std::string result(chunks[1001].begin(), chunks[1001].end());
        EXPECT_NE(result.find("\"FrameID\":" + std::to_string(i)), std::string::npos) << result;
        EXPECT_NE(result.find("\"LoDeviceSolutionTotalNumber\":" + std::to_string(i)), std::string::npos) << result;
        ASSERT_EQ(chunks.count(1002), 1u);
        const Bytes& mask = chunks[1002];
        ASSERT_GT(mask.size(), 16u);
        EXPECT_EQ(be32(mask.data()), 2u) << "mask of module 2";
        EXPECT_EQ(be32(mask.data() + 4), 640u) << "mask width: the module's region";
        EXPECT_EQ(mask[16], 0xFF) << "mask JPEG after the mask fields";
    }
    EXPECT_TRUE(camera->status().acquiring);
}

class CamsimResentStream : public CamsimStream {
protected:
    void SetUp() override { start(true); }
};

TEST_F(CamsimResentStream, TheFirstFrameGoesOutAgainWithItsOwnBlockIdAndTime)
{
    // The header without its block id (bytes 12..19) and time (40..47).
    auto fixedPart = [](Bytes header) {
        std::fill(header.begin() + 12, header.begin() + 20, 0);
        std::fill(header.begin() + 40, header.begin() + 48, 0);
        return header;
    };
    auto timeOf = [](const Frame& f) { return uint64_t(be32(f.header.data() + 40)) << 32 | be32(f.header.data() + 44); };
    startAcquisition();
    Frame first;
    ASSERT_TRUE(readFrame(first));
    EXPECT_EQ(first.blockId(), 1u);
    uint64_t lastTime = timeOf(first);
    for (uint64_t i = 2; i <= 5; ++i) {
        Frame f;
        ASSERT_TRUE(readFrame(f)) << "frame " << i;
        EXPECT_EQ(f.blockId(), i);
        EXPECT_GE(timeOf(f), lastTime);
        lastTime = timeOf(f);
        EXPECT_EQ(f.payload, first.payload);
        EXPECT_EQ(fixedPart(f.header), fixedPart(first.header));
    }
}

class CamsimResentMeasures : public CamsimStream {
protected:
    void SetUp() override { start(true, true); }
    // The frame's result text, parsed; its float values moved out into `measures`.
    static Json::Value resultOf(const Frame& f, std::vector<double>& measures)
    {
        auto chunks = chunksOf(Bytes(f.payload.begin() + f.pictureSize(), f.payload.end()));
        Json::Value doc;
        EXPECT_TRUE(Json::Reader().parse(std::string(chunks[1001].begin(), chunks[1001].end()), doc));
        for (auto& module : doc["CurrentData"])
            for (auto& param : module["pInfo"])
                if (param.isMember("pFloatValue")) {
                    for (const auto& v : param["pFloatValue"])
                        measures.push_back(v.asDouble());
                    param.removeMember("pFloatValue");
                }
        return doc;
    }
};

TEST_F(CamsimResentMeasures, EveryResendChangesEachMeasureAndKeepsTheRestOfTheFrame)
{
    ASSERT_TRUE(camera->loadScheme(R"({"name":"Stream","modules":[{"id":1,"kind":"image"}]})"));
    startAcquisition();
    Frame first;
    ASSERT_TRUE(readFrame(first));
    std::vector<double> firstMeasures;
    const Json::Value firstRest = resultOf(first, firstMeasures);
    ASSERT_GE(firstMeasures.size(), 4u);
    std::vector<double> before = firstMeasures;
    // Ten resends bring each last digit round to where it started.
    for (uint64_t i = 2; i <= 11; ++i) {
        Frame f;
        ASSERT_TRUE(readFrame(f)) << "frame " << i;
        ASSERT_EQ(f.payload.size(), first.payload.size());
        ASSERT_EQ(f.pictureSize(), first.pictureSize());
        std::vector<double> measures;
        EXPECT_EQ(resultOf(f, measures), firstRest) << "frame " << i;
        ASSERT_EQ(measures.size(), before.size());
        for (size_t m = 0; m < measures.size(); ++m)
            EXPECT_NE(measures[m], before[m]) << "frame " << i << ", measure " << m;
        before = measures;
        if (i == 11) {
            EXPECT_EQ(f.payload, first.payload);
        }
    }
}

// A run's results are fitted into what the payload size leaves beside the
// picture and the masks: that room is exactly what the frame spends on them.
TEST(CamsimResultFrame, ThePayloadIsItsResultAndWhatIsCountedBesideIt)
{
    const std::vector<uint8_t> picture(1000, 0xAB);
    const std::string json = R"({"CurrentData":[]})";
    for (size_t masks = 0; masks <= 2; ++masks) {
        std::vector<ModuleMask> m;
        for (size_t i = 0; i < masks; ++i)
            m.push_back({int(4 + i), 8, 6, std::vector<uint8_t>(37 + i, 0xCD)});
        const wire::Bytes frame = resultFrame(7, 0, picture, m, json);
        EXPECT_EQ(frame.size() - stream::kHeaderSize, payloadBesidesResult(picture, m) + json.size())
            << masks << " masks";
    }
}

TEST_F(CamsimStream, DescriptionDescribesTheChunks)
{
    auto result = description->address("ChunkResultData");
    auto width = description->address("ChunkMaskModuleWidth");
    ASSERT_TRUE(result && width);
    EXPECT_EQ(*result, 0u);
    EXPECT_EQ(*width, 4u);
    std::string xml = fetchDescription(gvcp);
    EXPECT_NE(xml.find("<ChunkID>1001</ChunkID>"), std::string::npos);
    EXPECT_NE(xml.find("<ChunkID>1002</ChunkID>"), std::string::npos);
}

TEST_F(CamsimStream, AcquisitionStartIsAnnouncedAsPending)
{
    ASSERT_EQ(gvcp.writeReg(0x50004, ipv4("127.0.0.1")), 0);
    ASSERT_EQ(gvcp.writeReg(0x50000, server.port()), 0);
    GvcpTestClient& c = gvcp;
    Bytes start = writeRegPacket(c.nextId(), addressOf("AcquisitionStart"), 1);
    auto first = c.transact(ipv4("127.0.0.2"), 3966, start, 500, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->command(), 0x0089);
    EXPECT_GT(be16(first->payload() + 2), 0) << "time to completion";
    auto answer = c.receive(1000);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->command(), 0x0083);
    EXPECT_EQ(answer->ackId(), first->ackId());
}

TEST_F(CamsimStream, ARateTooSmallForAPeriodSendsAFrameAMinute)
{
    // 1e-30 fps: a period of 1e30 s overflowed the clock, and the frames
    // came as fast as the camera could make them.
    const float tiny = 1e-30f;
    uint32_t bits = 0;
    std::memcpy(&bits, &tiny, sizeof bits);
    ASSERT_EQ(writeFeature("AcquisitionFrameRate", bits), 0);
    startAcquisition();
    Frame f;
    ASSERT_TRUE(readFrame(f)) << "the first frame goes out at once";
    EXPECT_FALSE(server.read(f.header, 96, 1000)) << "the next one a minute later";
    ASSERT_EQ(writeFeature("AcquisitionStop", 1), 0);
    EXPECT_TRUE(server.closedByPeer(2000));
}

TEST_F(CamsimStream, StartWithoutAHostAddressIsRefused)
{
    EXPECT_EQ(writeFeature("AcquisitionStart", 1), 0x8002);
    EXPECT_FALSE(camera->status().acquiring);
}

TEST_F(CamsimStream, StopLogoutAndHeartbeatLossEndTheStream)
{
    startAcquisition();
    Frame f;
    ASSERT_TRUE(readFrame(f));
    ASSERT_EQ(writeFeature("AcquisitionStop", 1), 0);
    EXPECT_TRUE(server.closedByPeer(2000));
    EXPECT_FALSE(camera->status().acquiring);

    startAcquisition();
    ASSERT_TRUE(readFrame(f));
    ASSERT_EQ(gvcp.writeReg(0x0A00, 0), 0) << "logout";
    EXPECT_TRUE(server.closedByPeer(2000));

    ASSERT_EQ(gvcp.login("admin", "Sim-Pass-1"), 0);
    ASSERT_EQ(gvcp.writeReg(0x0938, 500), 0);
    startAcquisition();
    ASSERT_TRUE(readFrame(f));
    // No more heartbeats: the camera drops the host and its stream.
    EXPECT_TRUE(server.closedByPeer(3000));
    EXPECT_FALSE(camera->status().privilegeHeld);
}

TEST_F(CamsimStream, CorruptHeaderFaultSendsALoneBrokenHeader)
{
    FaultSwitches f;
    f.corruptFrameHeader = true;
    camera->setFaults(f);
    startAcquisition();
    bool sawBroken = false;
    for (int i = 0; i < 25 && !sawBroken; ++i) {
        Frame frame;
        ASSERT_TRUE(readFrame(frame, true));
        if (frame.magic() != 0x24674D70u) {
            sawBroken = true;
            EXPECT_EQ(frame.blockId() % 10, 0u);
            break;
        }
        ASSERT_TRUE(server.read(frame.payload, be32(frame.header.data() + 88)));
    }
    ASSERT_TRUE(sawBroken);
    Frame next;
    ASSERT_TRUE(readFrame(next));
    EXPECT_EQ(next.magic(), 0x24674D70u) << "the stream goes on in step";
}

TEST_F(CamsimStream, CloseMidFrameFaultCutsAFrameAndTheCameraConnectsAgain)
{
    FaultSwitches f;
    f.closeStreamMidFrame = true;
    camera->setFaults(f);
    startAcquisition();
    bool cut = false;
    for (int i = 0; i < 25 && !cut; ++i) {
        Frame frame;
        ASSERT_TRUE(server.read(frame.header, 96));
        cut = !server.read(frame.payload, be32(frame.header.data() + 88));
        if (cut) {
            EXPECT_EQ(frame.blockId() % 10, 0u);
        }
    }
    ASSERT_TRUE(cut);
    camera->setFaults({});
    ASSERT_TRUE(server.accept(2000)) << "the camera connects again";
    Frame next;
    ASSERT_TRUE(readFrame(next));
    EXPECT_EQ(next.magic(), 0x24674D70u);
}

} // namespace
} // namespace camsim::test
