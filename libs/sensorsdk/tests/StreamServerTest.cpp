// The result stream server over real loopback sockets: a test plays the
// camera that connects to it and writes frames, good and bad.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GVMPModule/GVMPModule.h"
#include "GVMPModule/StreamProtocol.h"
#include "SdkResult.h"
#include "StreamCameraPeer.h"
#include "TestAddresses.h"

using namespace tqvs;
using tqvs::test::StreamCameraPeer;

namespace {
constexpr uint32_t kWidth = 64;
constexpr uint32_t kHeight = 32;
constexpr uint32_t kChunk = 40;
constexpr uint32_t kFrameBytes = kWidth * kHeight + kChunk;

double CpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0 + usage.ru_stime.tv_sec * 1000.0
        + usage.ru_stime.tv_usec / 1000.0;
}

class StreamServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(module.SetupServer(kHostIp), 0);
        ASSERT_NE(module.ServerPort(), 0);
        module.SetCameraIp(kCameraIp);
    }
    void StartRun(uint32_t frames, size_t payload = kFrameBytes)
    {
        ASSERT_EQ(module.CreateBuffers(frames, payload), 0);
        ASSERT_EQ(module.StartGrabbing(), 0);
    }
    bool ConnectCamera(StreamCameraPeer& peer, uint32_t from = kCameraIp)
    {
        return peer.Connect(from, kHostIp, module.ServerPort());
    }
    // The next frame within a second; checks that its bytes are the camera's.
    void ExpectFrame(uint64_t blockId, uint32_t width = kWidth, uint32_t height = kHeight, uint32_t chunk = kChunk)
    {
        TQ_VS_RESULT_DATA result {};
        ASSERT_EQ(module.GetFrameTimeout(&result, 2000), 0) << "frame " << blockId;
        EXPECT_EQ((uint64_t(result.nBlockIdHigh) << 32) | result.nBlockIdLow, blockId);
        EXPECT_EQ(result.nWidth, width);
        EXPECT_EQ(result.nHeight, height);
        EXPECT_EQ(result.nPixelType, StreamCameraPeer::kMono8);
        EXPECT_EQ(result.nImageLen, width * height);
        EXPECT_EQ(result.nChunkDataLen, chunk);
        EXPECT_EQ(result.pChunkData, result.pData + result.nImageLen);
        EXPECT_EQ(result.nDevTimeStampLow, static_cast<uint32_t>(blockId * 1000));
        EXPECT_NE(result.nHostTimeStampLow | result.nHostTimeStampHigh, 0u);
        const auto expected = StreamCameraPeer::Payload(blockId, width * height + chunk);
        EXPECT_EQ(0, std::memcmp(result.pData, expected.data(), expected.size())) << "payload of " << blockId;
        EXPECT_EQ(module.ReleaseFrame(&result), 0);
    }

    GVMPModule module{"stream-test"};
};

TEST_F(StreamServer, FramesArriveInOrderWithIntactPayloads)
{
    StartRun(4);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    std::thread sender([&] {
        for (uint64_t id = 1; id <= 200; ++id)
            camera.WriteImageFrame(id, kWidth, kHeight, kChunk);
    });
    uint64_t last = 0;
    for (;;) {
        TQ_VS_RESULT_DATA result {};
        if (module.GetFrameTimeout(&result, 1000) != 0)
            break;
        const uint64_t id = result.nBlockIdLow;
        EXPECT_GT(id, last) << "frames come in order";
        const auto expected = StreamCameraPeer::Payload(id, kFrameBytes);
        ASSERT_EQ(0, std::memcmp(result.pData, expected.data(), kFrameBytes)) << "frame " << id;
        ASSERT_EQ(module.ReleaseFrame(&result), 0);
        last = id;
        if (id == 200)
            break;
    }
    sender.join();
    EXPECT_EQ(last, 200u) << "the newest frame is never the one dropped";
}

// Frames that come in pieces of every size, headers cut anywhere (also
// between the end of one frame and the next header), arrive whole and in turn.
TEST_F(StreamServer, FramesCutIntoPiecesAnywhereArriveWhole)
{
    constexpr uint64_t kFrames = 30;
    StartRun(kFrames + 2); // nothing is dropped
    std::vector<uint8_t> bytes;
    for (uint64_t id = 1; id <= kFrames; ++id) {
        stream::HeaderFields f;
        f.blockId = id;
        f.pixelFormat = StreamCameraPeer::kMono8;
        f.width = kWidth;
        f.height = kHeight;
        f.payloadLength = kFrameBytes;
        f.timestamp = id * 1000;
        uint8_t header[stream::kHeaderSize];
        stream::EncodeHeader(f, header);
        bytes.insert(bytes.end(), header, header + sizeof header);
        const auto payload = StreamCameraPeer::Payload(id, kFrameBytes);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
    }
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    std::thread sender([&] {
        const size_t pieces[] = {1, 95, 2, 96, 97, kFrameBytes - 1, 13, kFrameBytes + 96 + 40, 56, 3000, 7};
        size_t at = 0;
        for (size_t i = 0; at < bytes.size(); ++i) {
            const size_t n = std::min(pieces[i % std::size(pieces)], bytes.size() - at);
            camera.Write(bytes.data() + at, n);
            at += n;
        }
    });
    for (uint64_t id = 1; id <= kFrames; ++id)
        ExpectFrame(id);
    sender.join();
}

TEST_F(StreamServer, BadHeadersAreSkippedAndTheStreamGoesOn)
{
    struct Case {
        const char* name;
        std::function<void(StreamCameraPeer&)> write;
    };
    const Case cases[] = {
        {"wrong magic",
         [](StreamCameraPeer& c) {
             stream::HeaderFields f;
             f.magic = 0x11223344;
             f.payloadLength = 0; // the next 96 bytes are the next header
             c.WriteHeader(f);
         }},
        {"nonzero status",
         [](StreamCameraPeer& c) {
             stream::HeaderFields f;
             f.status = 1;
             c.WriteHeader(f);
         }},
        {"zero payload length",
         [](StreamCameraPeer& c) {
             stream::HeaderFields f;
             f.width = 8;
             f.height = 8;
             c.WriteHeader(f);
         }},
        {"picture longer than its payload",
         [](StreamCameraPeer& c) {
             stream::HeaderFields f;
             f.blockId = 99;
             f.pixelFormat = StreamCameraPeer::kMono8;
             f.width = 1000;
             f.height = 1000; // 1 000 000 bytes claimed
             f.payloadLength = 500;
             c.WriteHeader(f);
             c.Write(std::vector<uint8_t>(500, 0xEE));
         }},
        {"picture size wrapping past 32 bits",
         [](StreamCameraPeer& c) {
             stream::HeaderFields f;
             f.blockId = 98;
             f.pixelFormat = 0x01200000; // 32 bits per pixel
             f.width = 0x10000;
             f.height = 0x8001; // wraps in 32 bits; still checked against the payload
             f.payloadLength = 300;
             c.WriteHeader(f);
             c.Write(std::vector<uint8_t>(300, 0xEE));
         }},
    };
    StartRun(2);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    uint64_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(camera);
        ASSERT_TRUE(camera.WriteImageFrame(id, kWidth, kHeight, kChunk));
        ExpectFrame(id);
        ++id;
    }
}

TEST_F(StreamServer, CompressedPictureReportsItsSizeAndTheRestAsChunkData)
{
    StartRun(1, 1024);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    stream::HeaderFields f;
    f.blockId = 0x100000005ull;
    f.payloadType = stream::kJpeg;
    f.pixelFormat = 0x01080001;
    f.width = 700; // picture bytes
    f.height = 9;
    f.payloadLength = 1000;
    ASSERT_TRUE(camera.WriteHeader(f));
    ASSERT_TRUE(camera.Write(StreamCameraPeer::Payload(5, 1000)));
    TQ_VS_RESULT_DATA result {};
    ASSERT_EQ(module.GetFrameTimeout(&result, 2000), 0);
    EXPECT_EQ(result.nPixelType, stream::kCompressedPixelType);
    EXPECT_EQ(result.nWidth, 0u);
    EXPECT_EQ(result.nHeight, 0u);
    EXPECT_EQ(result.nImageLen, 700u);
    EXPECT_EQ(result.nChunkDataLen, 300u);
    EXPECT_EQ(result.nBlockIdHigh, 1u);
    EXPECT_EQ(result.nBlockIdLow, 5u);
}

TEST_F(StreamServer, FrameLargerThanTheRunPayloadGrowsItsBuffer)
{
    StartRun(2, 256);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    ASSERT_TRUE(camera.WriteImageFrame(7, 512, 400, 1000));
    ExpectFrame(7, 512, 400, 1000);
}

TEST_F(StreamServer, OversizedFrameIsDroppedAndTheNextOneDelivered)
{
    StartRun(1);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    stream::HeaderFields f;
    f.blockId = 50;
    f.pixelFormat = StreamCameraPeer::kMono8;
    f.width = 16;
    f.height = 16;
    f.payloadLength = static_cast<uint32_t>(FramePool::kMaxFrameBytes + 4096);
    std::thread sender([&] {
        camera.WriteHeader(f);
        std::vector<uint8_t> block(1 << 20, 0xAB);
        size_t left = f.payloadLength;
        while (left > 0) {
            const size_t n = std::min(left, block.size());
            camera.Write(block.data(), n);
            left -= n;
        }
        camera.WriteImageFrame(51, kWidth, kHeight, kChunk);
    });
    TQ_VS_RESULT_DATA result {};
    ASSERT_EQ(module.GetFrameTimeout(&result, 10000), 0);
    EXPECT_EQ(result.nBlockIdLow, 51u);
    sender.join();
}

TEST_F(StreamServer, HeldFrameFillsTheUserQueueWhileTheNewestIsKept)
{
    StartRun(1);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    ASSERT_TRUE(camera.WriteImageFrame(1, kWidth, kHeight, kChunk));
    TQ_VS_RESULT_DATA held {};
    ASSERT_EQ(module.GetFrameTimeout(&held, 2000), 0);
    for (uint64_t id = 2; id <= 4; ++id)
        ASSERT_TRUE(camera.WriteImageFrame(id, kWidth, kHeight, kChunk));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    TQ_VS_RESULT_DATA next {};
    EXPECT_EQ(module.GetFrameTimeout(&next, 100), Code(TQ_VS_E_SDK_OUTPUT_BUFFER));
    const auto first = StreamCameraPeer::Payload(1, kFrameBytes);
    EXPECT_EQ(0, std::memcmp(held.pData, first.data(), kFrameBytes)) << "a held frame is never overwritten";
    ASSERT_EQ(module.ReleaseFrame(&held), 0);
    EXPECT_EQ(module.ReleaseFrame(&held), Code(TQ_VS_E_SDK_PARAMETER)) << "released twice";
    ExpectFrame(4);
}

// A camera that reconnects, or a new run, while the caller holds a frame:
// the frame stays the caller's (its bytes untouched by the frames after it,
// same size or larger) until it is released.
TEST_F(StreamServer, HeldFrameSurvivesReconnectsAndANewRun)
{
    StartRun(2);
    const auto first = StreamCameraPeer::Payload(1, kFrameBytes);
    TQ_VS_RESULT_DATA held {};
    {
        StreamCameraPeer camera;
        ASSERT_TRUE(ConnectCamera(camera));
        ASSERT_TRUE(camera.WriteImageFrame(1, kWidth, kHeight, kChunk));
        ASSERT_EQ(module.GetFrameTimeout(&held, 2000), 0);
    }
    uint64_t id = 2;
    for (uint32_t scale : {1u, 1u, 4u}) {
        StreamCameraPeer again;
        ASSERT_TRUE(ConnectCamera(again));
        ASSERT_TRUE(again.WriteImageFrame(id, kWidth * scale, kHeight * scale, kChunk));
        ExpectFrame(id++, kWidth * scale, kHeight * scale);
        ASSERT_EQ(0, std::memcmp(held.pData, first.data(), kFrameBytes)) << "after reconnect " << id;
    }
    ASSERT_EQ(module.CreateBuffers(2, kFrameBytes), 0);
    EXPECT_EQ(0, std::memcmp(held.pData, first.data(), kFrameBytes)) << "after a new run's buffers";
    EXPECT_EQ(module.ReleaseFrame(&held), 0);
    EXPECT_EQ(module.ReleaseFrame(&held), Code(TQ_VS_E_SDK_PARAMETER)) << "released twice";
}

TEST_F(StreamServer, ReleaseOfUnknownOrNullFrameIsRefused)
{
    StartRun(2);
    TQ_VS_RESULT_DATA stranger {};
    uint8_t bytes[16];
    stranger.pData = bytes;
    EXPECT_EQ(module.ReleaseFrame(&stranger), Code(TQ_VS_E_SDK_PARAMETER));
    EXPECT_EQ(module.ReleaseFrame(nullptr), Code(TQ_VS_E_SDK_PARAMETER));
    EXPECT_EQ(module.GetFrameTimeout(nullptr, 0), Code(TQ_VS_E_SDK_PARAMETER));
}

TEST_F(StreamServer, ZeroTimeoutAnswersAtOnce)
{
    StartRun(1);
    TQ_VS_RESULT_DATA result {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(module.GetFrameTimeout(&result, 0), Code(TQ_VS_E_SDK_NODATA));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    ASSERT_TRUE(camera.WriteImageFrame(3, kWidth, kHeight, kChunk));
    for (int i = 0; i < 200 && module.GetFrameTimeout(&result, 0) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(result.nBlockIdLow, 3u);
}

// A reader waiting with or without a limit is woken by a frame that comes,
// and by a stop or an abort, each at once: no wake-up is left to its time limit.
TEST_F(StreamServer, AWaitingReaderIsWokenByAFrameAStopOrAnAbort)
{
    struct Waker {
        const char* name;
        std::function<void(GVMPModule&, StreamCameraPeer&)> wake;
        int result;
    };
    const Waker wakers[] = {
        {"frame", [](GVMPModule&, StreamCameraPeer& c) { c.WriteImageFrame(7, kWidth, kHeight, kChunk); }, 0},
        {"stop", [](GVMPModule& m, StreamCameraPeer&) { m.Stop(); }, Code(TQ_VS_E_SDK_NODATA)},
        {"abort", [](GVMPModule& m, StreamCameraPeer&) { m.Abort(true); }, Code(TQ_VS_E_SDK_NODATA)},
    };
    for (const uint32_t limitMs : {kWaitForever, 60000u}) {
        for (const Waker& waker : wakers) {
            SCOPED_TRACE(std::string(waker.name) + (limitMs == kWaitForever ? ", no limit" : ", a limit"));
            StartRun(1);
            StreamCameraPeer camera;
            ASSERT_TRUE(ConnectCamera(camera));
            TQ_VS_RESULT_DATA result {};
            auto waiting = std::async(std::launch::async, [&] { return module.GetFrameTimeout(&result, limitMs); });
            EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
            waker.wake(module, camera);
            if (waiting.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
                ADD_FAILURE() << "the reader was not woken";
                module.Abort(true);
            }
            EXPECT_EQ(waiting.get(), waker.result);
            if (waker.result == 0) {
                EXPECT_EQ(result.nBlockIdLow, 7u);
                EXPECT_EQ(module.ReleaseFrame(&result), 0);
            }
            module.Abort(false);
            module.Stop();
        }
    }
}

// A reader that comes after the stop, as a frame loop's next fetch does,
// leaves at once too rather than waiting out its limit on a stream that
// brings nothing more; the next run's readers wait again.
TEST_F(StreamServer, AReaderThatComesAfterAStopLeavesAtOnce)
{
    for (const uint32_t limitMs : {kWaitForever, 60000u}) {
        SCOPED_TRACE(limitMs == kWaitForever ? "no limit" : "a limit");
        StartRun(1);
        StreamCameraPeer camera;
        ASSERT_TRUE(ConnectCamera(camera));
        module.Stop();
        TQ_VS_RESULT_DATA result {};
        auto waiting = std::async(std::launch::async, [&] { return module.GetFrameTimeout(&result, limitMs); });
        if (waiting.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the reader waited on a stopped stream";
            module.Abort(true);
        }
        EXPECT_EQ(waiting.get(), Code(TQ_VS_E_SDK_NODATA));
        module.Abort(false);
    }
    StartRun(1);
    TQ_VS_RESULT_DATA result {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(module.GetFrameTimeout(&result, 200), Code(TQ_VS_E_SDK_NODATA));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << "a new run waits again";
}

// A reader of a run that brings no frame waits out its whole time limit,
// not less, and sleeps through it rather than looking for frames.
TEST_F(StreamServer, AReaderWithoutFramesSleepsOutItsWholeLimit)
{
    StartRun(2);
    TQ_VS_RESULT_DATA result {};
    for (const uint32_t limitMs : {1u, 300u}) {
        SCOPED_TRACE(limitMs);
        const double cpuBefore = CpuMs();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(module.GetFrameTimeout(&result, limitMs), Code(TQ_VS_E_SDK_NODATA));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(limitMs));
        EXPECT_LT(CpuMs() - cpuBefore, limitMs / 2.0 + 20) << "the reader sleeps while it waits";
    }
}

// A new run ends the receive thread of a camera that stays connected and
// sends nothing: the thread is woken, it does not wait for the camera.
TEST_F(StreamServer, ANewRunEndsTheReceiveThreadOfASilentCamera)
{
    StartRun(2);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    ASSERT_TRUE(camera.WriteImageFrame(1, kWidth, kHeight, kChunk));
    ExpectFrame(1);
    auto newRun = std::async(std::launch::async, [&] { return module.CreateBuffers(2, kFrameBytes); });
    const bool ended = newRun.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended)
        camera.Close(); // the thread sees the end of the stream, so the test ends
    ASSERT_TRUE(ended) << "the receive thread was not woken";
    EXPECT_EQ(newRun.get(), 0);
    ASSERT_EQ(WaitReadable(camera.fd(), 2000000), 1);
    uint8_t byte = 0;
    EXPECT_EQ(::recv(camera.fd(), &byte, 1, 0), 0) << "the old connection is closed";
}

TEST_F(StreamServer, StartGrabbingTwiceIsRefused)
{
    StartRun(1);
    EXPECT_EQ(module.StartGrabbing(), Code(TQ_VS_E_SDK_CALLORDER));
}

TEST_F(StreamServer, PauseHoldsTheCameraBackAndResumeDeliversAgain)
{
    StartRun(2);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    ASSERT_TRUE(camera.WriteImageFrame(1, kWidth, kHeight, kChunk));
    TQ_VS_RESULT_DATA result {};
    ASSERT_EQ(module.GetFrameTimeout(&result, 2000), 0);
    module.Pause(true);
    EXPECT_EQ(module.ReleaseFrame(&result), 0) << "a held frame stays the caller's through a pause";
    ASSERT_TRUE(camera.WriteImageFrame(2, kWidth, kHeight, kChunk));
    const double cpuBefore = CpuMs();
    EXPECT_EQ(module.GetFrameTimeout(&result, 300), Code(TQ_VS_E_SDK_NODATA));
    EXPECT_LT(CpuMs() - cpuBefore, 200.0) << "a paused receive thread waits, it does not spin";
    module.Pause(false);
    ExpectFrame(2);
}

TEST_F(StreamServer, MidFrameCloseIsNoticedAndTheCameraCanConnectAgain)
{
    StartRun(2);
    {
        StreamCameraPeer camera;
        ASSERT_TRUE(ConnectCamera(camera));
        stream::HeaderFields f;
        f.blockId = 1;
        f.pixelFormat = StreamCameraPeer::kMono8;
        f.width = kWidth;
        f.height = kHeight;
        f.payloadLength = kFrameBytes;
        ASSERT_TRUE(camera.WriteHeader(f));
        ASSERT_TRUE(camera.Write(std::vector<uint8_t>(kFrameBytes / 2, 1)));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A closed connection must not spin the receive thread.
    const double cpuBefore = CpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(CpuMs() - cpuBefore, 200.0);
    TQ_VS_RESULT_DATA result {};
    EXPECT_EQ(module.GetFrameTimeout(&result, 0), Code(TQ_VS_E_SDK_NODATA)) << "the cut frame is not delivered";

    StreamCameraPeer again;
    ASSERT_TRUE(ConnectCamera(again));
    ASSERT_TRUE(again.WriteImageFrame(2, kWidth, kHeight, kChunk));
    ExpectFrame(2);
}

TEST_F(StreamServer, ConnectionFromAnotherAddressIsRefusedWithoutTouchingTheStream)
{
    StartRun(2);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    ASSERT_TRUE(camera.WriteImageFrame(1, kWidth, kHeight, kChunk));
    ExpectFrame(1);

    StreamCameraPeer stranger;
    ASSERT_TRUE(ConnectCamera(stranger, kStrangerIp));
    stranger.WriteImageFrame(666, kWidth, kHeight, kChunk);
    uint8_t byte = 0;
    ASSERT_EQ(WaitReadable(stranger.fd(), 2000000), 1);
    EXPECT_LE(::recv(stranger.fd(), &byte, 1, 0), 0) << "the stranger's connection is closed";

    ASSERT_TRUE(camera.WriteImageFrame(2, kWidth, kHeight, kChunk));
    ExpectFrame(2);
    TQ_VS_RESULT_DATA result {};
    EXPECT_EQ(module.GetFrameTimeout(&result, 200), Code(TQ_VS_E_SDK_NODATA));
}

TEST_F(StreamServer, NoCameraAddressRefusesEveryone)
{
    module.SetCameraIp(0);
    StartRun(1);
    StreamCameraPeer camera;
    ASSERT_TRUE(ConnectCamera(camera));
    camera.WriteImageFrame(1, kWidth, kHeight, kChunk);
    TQ_VS_RESULT_DATA result {};
    EXPECT_EQ(module.GetFrameTimeout(&result, 300), Code(TQ_VS_E_SDK_NODATA));
}

} // namespace
