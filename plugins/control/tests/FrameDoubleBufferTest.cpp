#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ControlErrorCodes.h"
#include "StoppablePause.h"
#include "TqLoControl.h"
#include "TqLoFrameDoubleBuffer.h"

namespace {

constexpr uint32_t kFrameBufferOver = 0x90006007;
constexpr uint32_t kJpeg = 0x80180001;

using Bytes = std::vector<unsigned char>;

Bytes ResultChunk(const std::string& json, uint32_t id = 1)
{
    Bytes b(json.begin(), json.end());
    for (uint32_t v : {id, uint32_t(json.size())})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<unsigned char>(v >> shift));
    return b;
}

const std::string kLayout = "{\"DataFormat\":[{\"ChunkResult\":{\"ChunkID\":1,\"ChunkResultData\":"
                            "{\"Length\":4,\"LittleEndian\":false,\"Offset\":0}}}]}\n";

// One frame as the camera interface hands it out: its item array and the
// bytes the items point to.
struct Frame {
    Frame(const std::string& image, const Bytes& chunkData, bool withImageInfo = true)
        : imageBytes(image.begin(), image.end()), chunks(chunkData), layout(kLayout.begin(), kLayout.end())
    {
        std::memset(&info, 0, sizeof info);
        info.nWidth = 640;
        info.nHeight = 480;
        info.nPixelType = kJpeg;
        info.nImageSize = uint32_t(imageBytes.size());
        info.nImageAddress = uint64_t(uintptr_t(imageBytes.data()));
        items[0] = {reinterpret_cast<unsigned char*>(&info), withImageInfo ? 0 : 1, int32_t(sizeof info), 3, {}};
        items[1] = {chunks.data(), 2, int32_t(chunks.size()), uint32_t(chunks.size()), {}};
        items[2] = {layout.data(), 3, int32_t(layout.size()), uint32_t(layout.size()), {}};
    }
    // Puts this frame where the data task fetches into, then swaps.
    bool ArriveIn(TqLoFrameDoubleBuffer* buffer)
    {
        *buffer->Back() = {3, items};
        return buffer->Swap(&seen);
    }
    Bytes imageBytes, chunks, layout;
    OXA_STRUCT_IMAGE_INFO info;
    OXA_STRUCT_IMAGE_INFO seen{};
    OXA_STRUCT_RESULT_ITEM items[3];
};

// The render thread's buffers.
struct FrameReader {
    explicit FrameReader(uint32_t frameCapacity = 1024, uint32_t resultCapacity = 1024)
        : frameBytes(frameCapacity), resultBytes(resultCapacity), entryBytes(kChunkListCapacity, Bytes(128))
    {
        frame = {frameBytes.data(), frameCapacity, 0, 0, 0, 0};
        result = {resultBytes.data(), resultCapacity, 0};
        std::memset(&chunks, 0, sizeof chunks);
        for (int i = 0; i < kChunkListCapacity; ++i)
            chunks.entries[i] = {entryBytes[size_t(i)].data(), -1, 0, 128, {}};
    }
    uint32_t Take(TqLoFrameDoubleBuffer& buffer, uint32_t number = 1)
    {
        chunks.nCount = 0;
        return buffer.TakeFrame(number, &frame, &result, &chunks);
    }
    std::string Image() const { return std::string(frameBytes.begin(), frameBytes.begin() + frame.nLength); }
    std::string Result() const { return std::string(resultBytes.begin(), resultBytes.begin() + result.nLength); }
    Bytes frameBytes, resultBytes;
    std::vector<Bytes> entryBytes;
    FRAME_BUFFER frame;
    RESULT_BUFFER result;
    CHUNK_LIST chunks;
};

TEST(FrameDoubleBuffer, AFrameIsHandedOutOnce)
{
    TqLoFrameDoubleBuffer buffer;
    FrameReader reader;
    EXPECT_EQ(kNoData, reader.Take(buffer)) << "nothing has arrived";
    Frame frame("JPEGDATA", ResultChunk("{\"x\":1}"));
    ASSERT_TRUE(frame.ArriveIn(&buffer));
    EXPECT_EQ(kJpeg, frame.seen.nPixelType);
    ASSERT_EQ(0u, reader.Take(buffer, 7));
    EXPECT_EQ("JPEGDATA", reader.Image());
    EXPECT_EQ(640u, reader.frame.nWidth);
    EXPECT_EQ(480u, reader.frame.nHeight);
    EXPECT_EQ(7u, reader.frame.nFrameNum);
    EXPECT_EQ("{\"x\":1}", reader.Result());
    EXPECT_EQ(1u, reader.chunks.nCount) << "the layout entry";
    EXPECT_EQ(kNoData, reader.Take(buffer)) << "the frame was taken";

    Frame next("NEXT", ResultChunk("{}"));
    next.ArriveIn(&buffer);
    EXPECT_EQ(0u, reader.Take(buffer));
    EXPECT_EQ("NEXT", reader.Image());
}

TEST(FrameDoubleBuffer, SmallBuffersReportSizesAndKeepTheFrame)
{
    TqLoFrameDoubleBuffer buffer;
    Frame frame(std::string(2000, 'j'), ResultChunk(std::string(1500, 'r')));
    frame.ArriveIn(&buffer);
    FrameReader small(100, 100);
    EXPECT_EQ(kFrameBufferOver, small.Take(buffer));
    EXPECT_EQ(2000u, small.frame.nLength);
    EXPECT_EQ(1500u, small.result.nLength) << "the result size is reported all the same";
    EXPECT_EQ(1u, small.chunks.nCount);

    FrameReader framesOnly(2000, 100);
    EXPECT_EQ(kFrameBufferOver, framesOnly.Take(buffer)) << "a small result buffer keeps the frame too";
    FrameReader grown(2000, 1500);
    EXPECT_EQ(0u, grown.Take(buffer));
    EXPECT_EQ(std::string(2000, 'j'), grown.Image());

    FrameReader unset;
    unset.frame.pData = nullptr;
    frame.ArriveIn(&buffer);
    EXPECT_EQ(kFrameBufferOver, unset.Take(buffer)) << "a frame buffer without memory has no room";
}

TEST(FrameDoubleBuffer, FramesWithoutImageInformationAreNotOffered)
{
    TqLoFrameDoubleBuffer buffer;
    Frame frame("IMG", ResultChunk("{}"), false);
    EXPECT_FALSE(frame.ArriveIn(&buffer));
    FrameReader reader;
    EXPECT_EQ(kNoData, reader.Take(buffer));

    Frame shortInfo("IMG", ResultChunk("{}"));
    shortInfo.items[0].nLength = 47;
    EXPECT_FALSE(shortInfo.ArriveIn(&buffer)) << "image information is exactly 48 bytes";
}

TEST(FrameDoubleBuffer, MalformedFramesAreCountedAndDropped)
{
    TqLoFrameDoubleBuffer buffer;
    FrameReader reader;
    Frame badOffset("IMG", ResultChunk("{}"));
    const std::string layout = "{\"DataFormat\":[{\"ChunkResult\":{\"ChunkID\":1,\"ChunkResultData\":"
                               "{\"Length\":4,\"LittleEndian\":false,\"Offset\":-100}}}]}";
    badOffset.layout.assign(layout.begin(), layout.end());
    badOffset.items[2] = {badOffset.layout.data(), 3, int32_t(layout.size()), uint32_t(layout.size()), {}};
    badOffset.ArriveIn(&buffer);
    EXPECT_EQ(kNoData, reader.Take(buffer));
    EXPECT_EQ(1u, buffer.DroppedFrames());
    EXPECT_EQ(kNoData, reader.Take(buffer)) << "a dropped frame is not offered again";

    Frame noImage("IMG", ResultChunk("{}"));
    noImage.info.nImageAddress = 0;
    noImage.ArriveIn(&buffer);
    EXPECT_EQ(kNoData, reader.Take(buffer));
    EXPECT_EQ(2u, buffer.DroppedFrames());

    Frame good("OK", ResultChunk("{}"));
    good.ArriveIn(&buffer);
    EXPECT_EQ(0u, reader.Take(buffer)) << "the road goes on";
}

TEST(FrameDoubleBuffer, RecordsChangePlacesAndAreReleasedOnce)
{
    TqLoFrameDoubleBuffer buffer;
    Frame first("1", {}), second("2", {});
    first.ArriveIn(&buffer);
    second.ArriveIn(&buffer);
    EXPECT_EQ(first.items, buffer.Back()->pItems) << "the older frame is next to be released";
    EXPECT_EQ(second.items, buffer.Front()->pItems);
    std::vector<OXA_STRUCT_RESULT_ITEM*> released;
    buffer.ReleaseAll([&](OXA_STRUCT_RESULT_LIST* list) { released.push_back(list->pItems); });
    EXPECT_EQ((std::vector<OXA_STRUCT_RESULT_ITEM*>{first.items, second.items}), released);
    buffer.ReleaseAll([&](OXA_STRUCT_RESULT_LIST* list) { released.push_back(list->pItems); });
    EXPECT_EQ(2u, released.size());
    FrameReader reader;
    EXPECT_EQ(kNoData, reader.Take(buffer));

    first.ArriveIn(&buffer);
    buffer.Clear();
    EXPECT_EQ(kNoData, reader.Take(buffer));
    EXPECT_EQ(nullptr, buffer.Front()->pItems);
}

// The data task's protocol run against a reader thread: the back frame is
// freed before every fetch, as the camera interface reuses its buffers. A
// reader that ever touched anything but the front frame would read freed
// memory (caught by the sanitized build of this test).
TEST(FrameDoubleBuffer, TheReaderOnlyEverSeesTheFrontFrame)
{
    TqLoFrameDoubleBuffer buffer;
    std::map<OXA_STRUCT_RESULT_ITEM*, std::unique_ptr<Frame>> held;
    const auto release = [&](OXA_STRUCT_RESULT_LIST* list) { held.erase(list->pItems); };
    std::atomic<bool> done{false};
    std::atomic<int> taken{0};
    std::thread reader([&] {
        FrameReader r;
        while (!done) {
            if (r.Take(buffer) == 0) {
                ++taken;
                EXPECT_EQ(0, r.Image().compare(0, 5, "frame"));
            }
        }
    });
    for (int i = 0; i < 2000; ++i) {
        if (buffer.Back()->pItems)
            release(buffer.Back());
        auto frame = std::make_unique<Frame>("frame" + std::to_string(i), ResultChunk("{\"n\":" + std::to_string(i) + "}"));
        *buffer.Back() = {3, frame->items};
        held[frame->items] = std::move(frame);
        ASSERT_TRUE(buffer.Swap(nullptr));
        EXPECT_LE(held.size(), 2u) << "at most front and back are held";
        // Now and then the writer waits for a hand-out, so both sides meet.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (const int before = taken; i % 50 == 0 && taken == before && std::chrono::steady_clock::now() < until;)
            std::this_thread::yield();
    }
    done = true;
    reader.join();
    buffer.ReleaseAll(release);
    EXPECT_TRUE(held.empty());
    EXPECT_GT(taken, 0);
}

} // namespace

TEST(FetchPause, TheStopEndsAPauseAndThoseAfterItUntilReset)
{
    StoppablePause pause;
    // A pause far longer than any test: only the stop can end it.
    auto waiting = std::async(std::launch::async, [&] { return pause.Pause(std::chrono::hours(1)); });
    EXPECT_EQ(std::future_status::timeout, waiting.wait_for(std::chrono::milliseconds(20))) << "still pausing";
    pause.Stop();
    ASSERT_EQ(std::future_status::ready, waiting.wait_for(std::chrono::minutes(1)));
    EXPECT_FALSE(waiting.get());
    EXPECT_FALSE(pause.Pause(std::chrono::hours(1))) << "stopped: returns at once";
    pause.Reset();
    EXPECT_TRUE(pause.Pause(std::chrono::milliseconds(1))) << "after a reset a pause lasts its length";
}
