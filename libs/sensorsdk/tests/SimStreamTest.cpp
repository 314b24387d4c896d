// The result stream through the exports against the simulated camera: pause,
// the result-buffer count, a misbehaving camera, a stranger knocking on the
// stream server; and the upgrade channel with a silent camera.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "SimCameraFixture.h"

using namespace sdktest;

namespace {

// A fast camera keeps the fault cases (every 10th frame) short.
class SimStreaming : public SimCamera {
protected:
    void SetUp() override
    {
        auto options = Options();
        options.frameRate = FrameRate();
        options.jpegBytes = JpegBytes();
        StartCamera(options);
        Login();
        ASSERT_EQ(TQ_VS_SetImageNodeNum(handle, ResultBuffers()), 0);
        ASSERT_EQ(TQ_VS_StartRun(handle), 0);
    }
    virtual double FrameRate() const { return 50.0; }
    virtual uint32_t JpegBytes() const { return 0; }
    virtual unsigned ResultBuffers() const { return 4; }

    // Takes one frame and gives it back; its block id.
    uint64_t TakeFrame(unsigned timeoutMs = 3000)
    {
        TQ_VS_RESULT_DATA result {};
        EXPECT_EQ(TQ_VS_GetResultData(handle, &result, timeoutMs), 0);
        EXPECT_EQ(TQ_VS_ReleaseResultData(handle, &result), 0);
        return (uint64_t(result.nBlockIdHigh) << 32) | result.nBlockIdLow;
    }

    // Takes `count` frames, each one whole: a JPEG followed by its chunks.
    void ExpectFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            TQ_VS_RESULT_DATA result {};
            ASSERT_EQ(TQ_VS_GetResultData(handle, &result, 3000), 0) << "frame " << i;
            ASSERT_NE(result.pData, nullptr);
            ASSERT_GE(result.nImageLen, 2u);
            EXPECT_EQ(result.pData[0], 0xFF);
            EXPECT_EQ(result.pData[1], 0xD8);
            EXPECT_EQ(result.pChunkData, result.pData + result.nImageLen);
            EXPECT_GT(result.nChunkDataLen, 0u);
            EXPECT_EQ(TQ_VS_ReleaseResultData(handle, &result), 0);
        }
    }
};

// Megabyte pictures fill the connection's buffers within a few frames, so a
// reader that stops reading holds the camera back at once.
class SimBigFrames : public SimStreaming {
protected:
    uint32_t JpegBytes() const override { return 1u << 20; }
    unsigned ResultBuffers() const override { return 2; }

    // True once the camera has sent no frame for a while.
    bool CameraHeldBack()
    {
        uint64_t sent = camera->status().framesSent;
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const uint64_t now = camera->status().framesSent;
            if (now == sent)
                return true;
            sent = now;
        }
        return false;
    }
};

// A camera that sends the next frame as soon as the last one is out.
class SimFullRate : public SimStreaming {
protected:
    double FrameRate() const override { return 1e6; }
};

uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The stream server's port as the SDK told the camera (big-endian register).
uint16_t StreamServerPort(void* handle)
{
    uint32_t raw = 0;
    EXPECT_EQ(TQ_VS_ReadMemory(handle, &raw, 0x50000, 4), 0);
    return static_cast<uint16_t>(ntohl(raw));
}

TEST_F(SimStreaming, CorruptHeadersAndMidFrameClosesAreSurvived)
{
    ExpectFrames(2);
    camsim::FaultSwitches faults;
    faults.corruptFrameHeader = true;
    const uint64_t before = camera->status().framesSent;
    camera->setFaults(faults);
    ExpectFrames(25);
    EXPECT_GE(camera->status().framesSent - before, 20u); // at least two broken frames went out

    faults = {};
    faults.closeStreamMidFrame = true;
    camera->setFaults(faults);
    ExpectFrames(25);

    camera->setFaults({});
    ExpectFrames(3);
}

TEST_F(SimStreaming, AStrangerIsRefusedWhileTheCameraStreams)
{
    ExpectFrames(2);
    const uint16_t port = StreamServerPort(handle);
    ASSERT_NE(port, 0);

    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in local {AF_INET, 0, {htonl(0x7F000007)}, {}};
    sockaddr_in server {AF_INET, htons(port), {htonl(kHostIp)}, {}};
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
    // Bytes of a would-be frame must not reach the pool; the server hangs up.
    const char junk[96] = {'$', 'g', 'M', 'p'};
    send(fd, junk, sizeof junk, MSG_NOSIGNAL);
    timeval timeout {3, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char byte = 0;
    const ssize_t got = recv(fd, &byte, 1, 0);
    const bool timedOut = got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    EXPECT_LE(got, 0);
    EXPECT_FALSE(timedOut) << "the stranger's connection stayed open";
    close(fd);

    ExpectFrames(5);
}

TEST_F(SimFullRate, FramesArriveInOrderAndWhole)
{
    uint64_t last = 0;
    for (int i = 0; i < 300; ++i) {
        TQ_VS_RESULT_DATA result {};
        ASSERT_EQ(TQ_VS_GetResultData(handle, &result, 3000), 0) << "frame " << i;
        const uint64_t id = (uint64_t(result.nBlockIdHigh) << 32) | result.nBlockIdLow;
        EXPECT_GT(id, last) << "newer frames only; a slow reader misses some";
        last = id;
        // The picture from its start marker to its end marker, then the chunks,
        // the last one the result of this very frame.
        ASSERT_GE(result.nImageLen, 4u);
        EXPECT_EQ(result.pData[0], 0xFF);
        EXPECT_EQ(result.pData[1], 0xD8);
        EXPECT_EQ(result.pData[result.nImageLen - 2], 0xFF);
        EXPECT_EQ(result.pData[result.nImageLen - 1], 0xD9);
        ASSERT_EQ(result.pChunkData, result.pData + result.nImageLen);
        ASSERT_GE(result.nChunkDataLen, 8u);
        const uint8_t* trailer = result.pChunkData + result.nChunkDataLen - 8;
        EXPECT_EQ(BigEndian32(trailer), 1001u);
        const uint32_t length = BigEndian32(trailer + 4);
        ASSERT_LE(length, result.nChunkDataLen - 8);
        const std::string json(reinterpret_cast<const char*>(trailer - length), length);
        EXPECT_NE(json.find("\"FrameID\":" + std::to_string(id) + ","), std::string::npos) << json;
        ASSERT_EQ(TQ_VS_ReleaseResultData(handle, &result), 0);
    }
}

TEST_F(SimBigFrames, PauseHoldsTheCameraBackUntilResumeOrStop)
{
    ExpectFrames(2);
    ASSERT_EQ(TQ_VS_Pause(handle, true), 0);
    // Only the frame whose last bytes were being read when the pause came may still arrive.
    TQ_VS_RESULT_DATA result {};
    if (TQ_VS_GetResultData(handle, &result, 200) == 0) {
        EXPECT_EQ(TQ_VS_ReleaseResultData(handle, &result), 0);
    }
    EXPECT_EQ(Code(TQ_VS_GetResultData(handle, &result, 200)), TQ_VS_E_SDK_NODATA);
    ASSERT_TRUE(CameraHeldBack());
    EXPECT_TRUE(camera->status().acquiring);

    ASSERT_EQ(TQ_VS_Pause(handle, false), 0);
    uint64_t last = 0;
    for (int i = 0; i < 5; ++i) {
        const uint64_t id = TakeFrame();
        EXPECT_GT(id, last);
        last = id;
    }

    // A stop while paused ends the run on both sides without waiting out the
    // camera, and wakes a reader that waits for a frame.
    ASSERT_EQ(TQ_VS_Pause(handle, true), 0);
    ASSERT_TRUE(CameraHeldBack());
    if (TQ_VS_GetResultData(handle, &result, 0) == 0) {
        EXPECT_EQ(TQ_VS_ReleaseResultData(handle, &result), 0);
    }
    int waited = 0;
    std::thread reader([&] {
        TQ_VS_RESULT_DATA frame {};
        waited = TQ_VS_GetResultData(handle, &frame, 20000);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TQ_VS_StopRun(handle), 0);
    reader.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(Code(waited), TQ_VS_E_SDK_NODATA);
    EXPECT_FALSE(camera->status().acquiring);
}

TEST_F(SimBigFrames, ResultBufferCountBoundsHeldAndWaitingFrames)
{
    // The caller holds at most as many frames as there are result buffers.
    TQ_VS_RESULT_DATA held[2] {};
    ASSERT_EQ(TQ_VS_GetResultData(handle, &held[0], 3000), 0);
    ASSERT_EQ(TQ_VS_GetResultData(handle, &held[1], 3000), 0);
    TQ_VS_RESULT_DATA third {};
    EXPECT_EQ(Code(TQ_VS_GetResultData(handle, &third, 3000)), TQ_VS_E_SDK_OUTPUT_BUFFER);
    ASSERT_EQ(TQ_VS_ReleaseResultData(handle, &held[0]), 0);
    ASSERT_EQ(TQ_VS_GetResultData(handle, &third, 3000), 0);
    const uint64_t last = (uint64_t(third.nBlockIdHigh) << 32) | third.nBlockIdLow;
    EXPECT_GT(last, held[1].nBlockIdLow);
    ASSERT_EQ(TQ_VS_ReleaseResultData(handle, &held[1]), 0);
    ASSERT_EQ(TQ_VS_ReleaseResultData(handle, &third), 0);

    // Frames nobody takes: only the newest wait, the older ones are dropped.
    const uint64_t before = camera->status().framesSent;
    while (camera->status().framesSent < before + 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GT(TakeFrame(0), last + 5);
}

TEST_F(SimCamera, SilentCameraEndsTheUpgradeWithAFailure)
{
    // A short heartbeat timeout shortens the control channel's reply waits (a third of it).
    RestartLoggedInWithHeartbeat(600);
    const std::string path = ::testing::TempDir() + "/silent-firmware.dav";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(20000, '\x5A');
    }
    camsim::FaultSwitches faults;
    faults.silent = true;
    camera->setFaults(faults);
    int ret = TQ_VS_LocalUpgrade(handle, path.c_str());
    unsigned int percent = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ret == 0 && std::chrono::steady_clock::now() < deadline) {
        ret = TQ_VS_GetUpgradeProgress(handle, &percent);
        if (ret == 0 && percent >= 100)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(ret, 0) << "percent " << percent;
    EXPECT_LT(percent, 100u);
    camera->setFaults({}); // the logout at the end need not wait out a silent camera
}

} // namespace
