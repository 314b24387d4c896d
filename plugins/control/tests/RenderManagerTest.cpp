// The render thread against a scripted frame source that behaves like the
// control object's GetFrameData: one newest frame, handed out once, with the
// sizes reported when the reader's buffers are short.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <iterator>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TqLoParseResult.h"
#include "TqLoRenderManager.h"

namespace {

constexpr int kNoFrameYet = int(0x90006005u);
constexpr int kBufferOverflow = int(0x90006007u);
constexpr unsigned kJpegPixelType = 0x80180001u;

// Frames appear at a fixed rate on a thread of their own; the newest one
// replaces an untaken one, as in the control object's double buffer.
class FrameSource {
public:
    ~FrameSource() { StopProducing(); }

    void Produce(double fps)
    {
        m_producing = true;
        m_producer = std::thread([this, fps] {
            const auto period = std::chrono::duration<double>(1.0 / fps);
            auto next = std::chrono::steady_clock::now();
            while (m_producing) {
                Publish();
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
                std::this_thread::sleep_until(next);
            }
        });
    }
    void StopProducing()
    {
        m_producing = false;
        if (m_producer.joinable())
            m_producer.join();
    }
    // One more frame: its bytes, its mask chunk and its result carry its
    // number; the scheme name is "s" unless given. Every second frame has a
    // second module.
    void Publish(const std::string& solutionName = "s")
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_published;
        const std::string number = std::to_string(m_published);
        m_image.assign(1000 + m_published % 7, char('a' + m_published % 26));
        m_mask = char('A' + m_published % 26);
        m_json = "{\"LoDeviceCurrentSolutionName\":\"" + solutionName + "\",\"LoDeviceSolutionTotalNumber\":" +
                 number + ",\"CurrentData\":[{\"nModuleID\":1,\"ModuleName\":\"m" + number +
                 "\",\"pInfo\":[{\"nParamType\":1,\"nValueNum\":1,\"strParamName\":\"v\",\"pIntValue\":[" + number +
                 "]}]}" + (m_published % 2 ? ",{\"nModuleID\":2,\"ModuleName\":\"n\"}" : "") + "]}";
        m_taken = false;
    }
    uint32_t Published()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_published;
    }

    static void Fetch(FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks, int* status, void* user)
    {
        *status = static_cast<FrameSource*>(user)->GetFrameData(frame, result, chunks);
    }

private:
    int GetFrameData(FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_published == 0 || m_taken)
            return kNoFrameYet;
        // One mask entry that needs a buffer of 40 bytes.
        CHUNK_ENTRY& mask = chunks->entries[0];
        mask.nChunkId = 1002;
        mask.nLength = 40;
        chunks->nCount = 1;
        bool shortBuffer = mask.nCapacity < 40;
        if (!shortBuffer)
            std::memset(mask.pData, m_mask, 40);
        result->nLength = uint32_t(m_json.size());
        if (result->nCapacity < m_json.size())
            shortBuffer = true;
        else
            std::memcpy(result->pData, m_json.data(), m_json.size());
        if (frame->nCapacity < m_image.size()) {
            frame->nLength = uint32_t(m_image.size());
            return kBufferOverflow;
        }
        if (shortBuffer)
            return kBufferOverflow;
        std::memcpy(frame->pData, m_image.data(), m_image.size());
        frame->nLength = uint32_t(m_image.size());
        frame->nWidth = 64;
        frame->nHeight = 48;
        frame->nFrameNum = m_published;
        m_taken = true;
        return 0;
    }

    std::mutex m_mutex;
    uint32_t m_published = 0;
    bool m_taken = true;
    std::string m_image, m_json;
    char m_mask = 0;
    std::atomic<bool> m_producing{false};
    std::thread m_producer;
};

// What a view reads of a record.
std::string Summary(const SOLUTION_RESULT& r)
{
    std::string text = r.strSolutionName.toStdString() + " " + std::to_string(r.nTotalNum);
    for (const MODULE_RESULT& m : r.vecModuleResult) {
        text += " " + std::to_string(m.nModuleID) + ":" + m.strModuleName.toStdString();
        for (const DISPLAY_ITEM& item : m.vecDisplayItem)
            text += "/" + item.strName.toStdString();
    }
    return text;
}

// What the view received, copied during the call as a view must; the
// record is held as a receiver queueing it for another thread holds it.
struct View {
    struct Call {
        SOLUTION_RESULT record;
        std::string summary; // of the record when handed over
        bool hasFrame = false;
        std::string bytes;
        unsigned width = 0, pixelType = 0;
        int reserved = 0;
        int totalNumber = -1;
        QString solutionName;
        uint32_t chunkCount = 0;
        std::string firstChunk;
    };
    std::mutex mutex;
    std::vector<Call> calls;

    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void* result, const void* drawData,
                        void* user)
    {
        auto* view = static_cast<View*>(user);
        const Call call = CopyOf(frame, result, drawData);
        std::lock_guard<std::mutex> lock(view->mutex);
        view->calls.push_back(call);
    }
    static Call CopyOf(const TqLoControlInterface::ImageFrame* frame, const void* result, const void* drawData)
    {
        Call call;
        call.record = *static_cast<const SOLUTION_RESULT*>(result);
        call.summary = Summary(call.record);
        call.totalNumber = static_cast<const SOLUTION_RESULT*>(result)->nTotalNum;
        call.solutionName = static_cast<const SOLUTION_RESULT*>(result)->strSolutionName;
        if (frame) {
            call.hasFrame = true;
            call.bytes.assign(static_cast<const char*>(frame->data), frame->length);
            call.width = frame->width;
            call.pixelType = frame->pixelType;
            call.reserved = frame->reserved;
        }
        if (const auto* chunks = static_cast<const CHUNK_LIST*>(drawData)) {
            call.chunkCount = chunks->nCount;
            if (chunks->nCount > 0 && chunks->entries[0].pData)
                call.firstChunk.assign(static_cast<const char*>(chunks->entries[0].pData), chunks->entries[0].nLength);
        }
        return call;
    }
    std::vector<Call> Calls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    size_t FramesShown()
    {
        size_t n = 0;
        for (const Call& c : Calls())
            n += c.hasFrame ? 1 : 0;
        return n;
    }
    bool WaitForFrames(size_t count, int timeoutMs = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (FramesShown() < count && timer.elapsed() < timeoutMs)
            QThread::msleep(2);
        return FramesShown() >= count;
    }
};

class RenderManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.SetPixelType(int(kJpegPixelType), &parser);
        manager.SetFetchCallback(&FrameSource::Fetch, &source);
        manager.SetImageCallback(&View::OnImage, &view);
    }
    void TearDown() override
    {
        manager.Stop();
        source.StopProducing();
    }

    FrameSource source;
    View view;
    TqLoParseResult parser{nullptr};
    TqLoRenderManager manager;
};

TEST_F(RenderManagerTest, FirstFrameGrowsTheBuffersAndIsShownWhole)
{
    manager.Start(false);
    source.Publish();
    ASSERT_TRUE(view.WaitForFrames(1));
    const std::vector<View::Call> calls = view.Calls();
    // The thread starts by clearing the view.
    EXPECT_FALSE(calls.front().hasFrame);
    EXPECT_EQ(0, calls.front().totalNumber);
    const View::Call& shown = calls.back();
    EXPECT_EQ(std::string(1001, 'b'), shown.bytes);
    EXPECT_EQ(64u, shown.width);
    EXPECT_EQ(kJpegPixelType, shown.pixelType);
    EXPECT_EQ(270, shown.reserved);
    EXPECT_EQ(1, shown.totalNumber); // the result JSON was parsed
    EXPECT_EQ(1u, shown.chunkCount);
    EXPECT_EQ(std::string(40, 'B'), shown.firstChunk);
}

TEST_F(RenderManagerTest, ShorterResultAfterLongerOnesIsReadWithoutTheirBytes)
{
    // The result buffer is reused: what a longer result left behind must not
    // reach the parser with a shorter one.
    const std::string names[] = {std::string(3000, 'x'), "short", std::string(200, 'y'), "s"};
    manager.Start(false);
    for (size_t i = 0; i < std::size(names); ++i) {
        source.Publish(names[i]);
        ASSERT_TRUE(view.WaitForFrames(i + 1));
        const View::Call shown = view.Calls().back();
        EXPECT_EQ(int(i + 1), shown.totalNumber);
        EXPECT_EQ(QString::fromStdString(names[i]), shown.solutionName);
    }
}

TEST_F(RenderManagerTest, RecordsHeldByTheViewKeepTheirValuesThroughLaterFrames)
{
    // The render thread refills its records frame after frame; one the view
    // still holds must not change with them.
    manager.Start(true);
    for (size_t i = 0; i < 6; ++i) {
        source.Publish(i % 2 ? "s" : std::string(40, 'x'));
        ASSERT_TRUE(view.WaitForFrames(i + 1, 20000));
    }
    manager.Stop();
    int frame = 0;
    for (const View::Call& call : view.Calls()) {
        if (!call.hasFrame)
            continue;
        ++frame;
        EXPECT_EQ(call.summary, Summary(call.record));
        EXPECT_EQ(frame, call.record.nTotalNum);
        EXPECT_EQ(frame % 2 ? 2 : 1, call.record.vecModuleResult.size());
    }
    EXPECT_EQ(6, frame);
}

TEST_F(RenderManagerTest, DisplayRateIsHeldToTheMaximum)
{
    // The limiter takes its first rate sample from the first frame shown and
    // the next one a second later: the limited case is measured after that,
    // over two of its windows. A window that came out below the maximum (a
    // busy machine) lets early frames through during the next one, so the
    // share is held well below all, about a half on average.
    const struct {
        double incomingFps;
        bool allFrames;
        int warmUpMs;
        double minShare, maxShare; // of the frames published while measuring
    } cases[] = {
        {60.0, false, 1100, 0.15, 0.85},
        {20.0, false, 0, 0.75, 1.1}, // below the maximum all are shown
        {60.0, true, 0, 0.75, 1.1},  // test-image mode shows every frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.incomingFps << " fps, all frames " << c.allFrames);
        View local;
        manager.SetImageCallback(&View::OnImage, &local);
        manager.Start(c.allFrames);
        source.Produce(c.incomingFps);
        QThread::msleep(c.warmUpMs);
        const uint32_t publishedBefore = source.Published();
        const size_t shownBefore = local.FramesShown();
        QThread::msleep(2000);
        const uint32_t published = source.Published() - publishedBefore;
        const size_t shown = local.FramesShown() - shownBefore;
        // The rate the view is told, over the last whole window, is the rate
        // it saw: a window counted from the wrong start moves it far off.
        const double shownRate = double(shown) / 2.0;
        EXPECT_NEAR(manager.DisplayRate(), shownRate, 0.4 * shownRate + 2.0) << shown << " shown in 2 s";
        source.StopProducing();
        manager.Stop();
        const double share = double(shown) / double(published);
        EXPECT_GE(share, c.minShare) << shown << " of " << published;
        EXPECT_LE(share, c.maxShare) << shown << " of " << published;
    }
}

TEST_F(RenderManagerTest, StopEndsTheThreadPromptlyAndNothingFollows)
{
    manager.Start(false);
    source.Produce(100.0);
    ASSERT_TRUE(view.WaitForFrames(3));
    QElapsedTimer timer;
    timer.start();
    manager.Stop();
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_FALSE(manager.IsRunning());
    const size_t shown = view.FramesShown();
    QThread::msleep(50);
    EXPECT_EQ(shown, view.FramesShown());
}

// Waits until the view got `count` calls in all.
bool WaitForCalls(View& view, size_t count)
{
    QElapsedTimer timer;
    timer.start();
    while (view.Calls().size() < count && timer.elapsed() < 3000)
        QThread::msleep(2);
    return view.Calls().size() >= count;
}

TEST_F(RenderManagerTest, RefreshResendsTheLastFrameShownOrClears)
{
    manager.Start(false);
    source.Publish();
    ASSERT_TRUE(view.WaitForFrames(1));
    EXPECT_FALSE(manager.Refresh(false)); // the thread runs: nothing is sent
    ASSERT_TRUE(manager.Refresh(true));
    ASSERT_TRUE(view.WaitForFrames(2));
    EXPECT_EQ(1, view.Calls().back().totalNumber);

    // A newer frame replaced the kept one: it is the one sent again, whole.
    source.Publish();
    ASSERT_TRUE(view.WaitForFrames(3));
    size_t calls = view.Calls().size();
    ASSERT_TRUE(manager.Refresh(true));
    ASSERT_TRUE(WaitForCalls(view, calls + 1));
    View::Call resent = view.Calls().back();
    EXPECT_EQ(std::string(1002, 'c'), resent.bytes);
    EXPECT_EQ(64u, resent.width);
    EXPECT_EQ(2, resent.totalNumber);
    EXPECT_EQ(1u, resent.chunkCount);
    EXPECT_EQ(std::string(40, 'C'), resent.firstChunk);

    // Stopped, it sends the last frame again without force.
    manager.Stop();
    calls = view.Calls().size();
    ASSERT_TRUE(manager.Refresh(false));
    ASSERT_TRUE(WaitForCalls(view, calls + 1));
    resent = view.Calls().back();
    EXPECT_EQ(std::string(1002, 'c'), resent.bytes);
    EXPECT_EQ(2, resent.totalNumber);
    EXPECT_EQ(std::string(40, 'C'), resent.firstChunk);

    // After a reset there is nothing to send again, so the view is cleared.
    manager.Reset();
    calls = view.Calls().size();
    ASSERT_TRUE(manager.Refresh(false));
    ASSERT_TRUE(WaitForCalls(view, calls + 1));
    ASSERT_EQ(calls + 1, view.Calls().size());
    EXPECT_FALSE(view.Calls().back().hasFrame);
    EXPECT_EQ(0, view.Calls().back().totalNumber);
}

// A view that holds the call sending the first frame again until told to go
// on, and only then reads what it was given.
struct HoldingView {
    View seen; // every other call
    std::atomic<bool> holdResend{false};
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::atomic<bool> returned{false};
    View::Call resent;

    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void* result, const void* drawData,
                        void* user)
    {
        auto* view = static_cast<HoldingView*>(user);
        if (frame && view->holdResend && static_cast<const SOLUTION_RESULT*>(result)->nTotalNum == 1) {
            view->held = true;
            while (!view->release)
                QThread::msleep(1);
            view->resent = View::CopyOf(frame, result, drawData);
            view->returned = true;
            return;
        }
        View::OnImage(frame, result, drawData, &view->seen);
    }
};

TEST_F(RenderManagerTest, AFrameBeingSentAgainStaysAsShownAndIsLetGoAfter)
{
    // The kept frame is shared with the re-send, not copied: while the view
    // holds the re-send, newer frames are shown and replace it, and none may
    // be written into its bytes; once the re-send returns, its frame is
    // freed, leaving the two the render thread fills in turn.
    HoldingView holding;
    manager.SetImageCallback(&HoldingView::OnImage, &holding);
    manager.Start(false);
    source.Publish();
    ASSERT_TRUE(holding.seen.WaitForFrames(1));
    holding.holdResend = true;
    ASSERT_TRUE(manager.Refresh(true));
    QElapsedTimer timer;
    timer.start();
    while (!holding.held && timer.elapsed() < 3000)
        QThread::msleep(1);
    ASSERT_TRUE(holding.held);
    for (size_t i = 2; i <= 5; ++i) {
        source.Publish();
        ASSERT_TRUE(holding.seen.WaitForFrames(i));
    }
    EXPECT_EQ(3, manager.FramesAlive());
    holding.release = true;
    timer.restart();
    while (!holding.returned && timer.elapsed() < 3000)
        QThread::msleep(1);
    ASSERT_TRUE(holding.returned);
    EXPECT_EQ(std::string(1001, 'b'), holding.resent.bytes);
    EXPECT_EQ(1, holding.resent.totalNumber);
    EXPECT_EQ(std::string(40, 'B'), holding.resent.firstChunk);
    manager.Stop();
    // The re-send task lets go of its frame as it ends.
    timer.restart();
    while (manager.FramesAlive() != 2 && timer.elapsed() < 3000)
        QThread::msleep(1);
    EXPECT_EQ(2, manager.FramesAlive());
    // The last frame shown is the one kept.
    const size_t calls = holding.seen.Calls().size();
    ASSERT_TRUE(manager.Refresh(false));
    ASSERT_TRUE(WaitForCalls(holding.seen, calls + 1));
    EXPECT_EQ(5, holding.seen.Calls().back().totalNumber);
    EXPECT_EQ(std::string(40, 'F'), holding.seen.Calls().back().firstChunk);
}

TEST_F(RenderManagerTest, ClearTellsTheViewAndANullUserIsNeverCalled)
{
    manager.Clear();
    ASSERT_EQ(1u, view.Calls().size());
    EXPECT_FALSE(view.Calls().back().hasFrame);
    EXPECT_EQ(0u, view.Calls().back().chunkCount);

    manager.SetImageCallback(&View::OnImage, nullptr);
    manager.Start(false);
    source.Produce(100.0);
    QThread::msleep(100);
    manager.Stop();
    manager.Clear();
    EXPECT_FALSE(manager.Refresh(true) && view.WaitForFrames(1, 100));
    EXPECT_EQ(1u, view.Calls().size());
}

// A view that holds its callback until told to go on, and may clear its own
// callback from inside it.
struct BlockingView {
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> returned{false};
    TqLoRenderManager* clearFromInside = nullptr;

    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void*, const void*, void* user)
    {
        auto* view = static_cast<BlockingView*>(user);
        if (!frame)
            return;
        view->entered = true;
        if (view->clearFromInside)
            view->clearFromInside->SetImageCallback(nullptr, nullptr); // must not wait for itself
        while (!view->release)
            QThread::msleep(1);
        view->returned = true;
    }
};

TEST_F(RenderManagerTest, ClearingTheCallbackWaitsForTheCallInFlight)
{
    BlockingView blocking;
    manager.SetImageCallback(&BlockingView::OnImage, &blocking);
    manager.Start(false);
    source.Publish();
    QElapsedTimer timer;
    timer.start();
    while (!blocking.entered && timer.elapsed() < 3000)
        QThread::msleep(1);
    ASSERT_TRUE(blocking.entered);

    std::atomic<bool> cleared{false};
    std::thread clearer([&] {
        manager.SetImageCallback(nullptr, nullptr);
        cleared = true;
    });
    QThread::msleep(100);
    EXPECT_FALSE(cleared) << "returned while the view's callback still ran";
    blocking.release = true;
    clearer.join();
    EXPECT_TRUE(blocking.returned);
}

TEST_F(RenderManagerTest, ClearingFromInsideTheCallbackDoesNotWaitForItself)
{
    BlockingView blocking;
    blocking.clearFromInside = &manager;
    blocking.release = true;
    manager.SetImageCallback(&BlockingView::OnImage, &blocking);
    manager.Start(false);
    source.Publish();
    QElapsedTimer timer;
    timer.start();
    while (!blocking.returned && timer.elapsed() < 3000)
        QThread::msleep(1);
    EXPECT_TRUE(blocking.returned);
}

} // namespace
