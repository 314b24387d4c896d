// The render thread against exports from other threads, with a recording
// engine double: callbacks, rates and display toggled while it runs, and
// exports racing Destroy and Create. Built under AddressSanitizer and under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "EndsWithin.h"
#include "OxaVideoRender.h"
#include "RecordingEngine.h"

namespace {

constexpr unsigned kMono8 = 0x01080001u;
constexpr unsigned kSide = 64;

// The owner's side of the pull way: a new frame on every request.
struct Owner {
    std::atomic<uint32_t> frameNumber{0};
    std::atomic<int> displays{0};
    std::atomic<int> strangers{0};  // a callback paired with another's user pointer
    std::mutex lock;
    std::condition_variable shown;

    static void GetData(OXA_STRUCT_FRAME_DATA* request, int* result, void* user)
    {
        auto* owner = static_cast<Owner*>(user);
        const uint32_t bytes = kSide * kSide;
        if (request->nBufferSize < bytes) {
            request->nDataLen = bytes;
            *result = 1;
            return;
        }
        std::memset(request->pBuffer, int(owner->frameNumber & 0xFF), bytes);
        request->nDataLen = bytes;
        request->nWidth = kSide;
        request->nHeight = kSide;
        request->nFrameNum = ++owner->frameNumber;
        *result = 0;
    }
    static void FrameRate(float* rate, void*) { *rate = 1000.0f; }
    static void DisplayA(const OXA_STRUCT_DISPLAY_INFO*, void* user) { static_cast<Owner*>(user)->Count(0); }
    static void DisplayB(const OXA_STRUCT_DISPLAY_INFO*, void* user) { static_cast<Owner*>(user)->Count(1); }
    void Count(int which)
    {
        if (which != tag)
            ++strangers;
        ++displays;
        std::lock_guard<std::mutex> guard(lock);
        shown.notify_all();
    }
    bool WaitForDisplays(int count)
    {
        std::unique_lock<std::mutex> guard(lock);
        return shown.wait_for(guard, std::chrono::seconds(20), [&] { return displays >= count; });
    }
    int tag = 0;
};

void* StartPulling(Owner& a, Owner& b)
{
    void* h = nullptr;
    EXPECT_EQ(0, OXA_VIDEORENDER_Create(&h, kMono8, 2));
    b.tag = 1;
    EXPECT_EQ(0, OXA_VIDEORENDER_SetGetDataCB(h, &Owner::GetData, &a));
    EXPECT_EQ(0, OXA_VIDEORENDER_SetGetFrameRateCB(h, &Owner::FrameRate, &a));
    EXPECT_EQ(0, OXA_VIDEORENDER_SetDisplayCB(h, &Owner::DisplayA, &a));
    EXPECT_EQ(0, OXA_VIDEORENDER_SetDisplayRate(h, 1000.0f));
    EXPECT_EQ(0, OXA_VIDEORENDER_Start(h));
    return h;
}

TEST(RenderThread, CallbacksRatesAndDisplayChangeWhileItRuns)
{
    Owner a, b;
    void* h = StartPulling(a, b);
    ASSERT_TRUE(a.WaitForDisplays(3));
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        for (int i = 0; !stop; ++i) {
            if (i % 2)
                OXA_VIDEORENDER_SetDisplayCB(h, &Owner::DisplayA, &a);
            else
                OXA_VIDEORENDER_SetDisplayCB(h, &Owner::DisplayB, &b);
            OXA_VIDEORENDER_SetDisplayRate(h, i % 3 ? 1000.0f : 200.0f);
            OXA_VIDEORENDER_SetInterpolation(h, i);
            float rate = 0;
            OXA_VIDEORENDER_GetDisplayRate(h, &rate);
            OXA_VIDEORENDER_Rotate(h, 0, 90.0f);
            bool state[3];
            OXA_VIDEORENDER_GetDisplayState(h, state);
            if (i % 50 == 0) {
                OXA_VIDEORENDER_ChangeDisplay(h);
                OXA_VIDEORENDER_ChangeDisplay(h);
            }
        }
    });
    EXPECT_TRUE(b.WaitForDisplays(5));
    stop = true;
    changer.join();
    EXPECT_EQ(0, OXA_VIDEORENDER_Destroy(h));
    EXPECT_EQ(0, a.strangers);
    EXPECT_EQ(0, b.strangers);
}

TEST(RenderThread, ExportsRacingDestroyAndCreate)
{
    for (int round = 0; round < 5; ++round) {
        Owner a, b;
        void* h = StartPulling(a, b);
        ASSERT_TRUE(a.WaitForDisplays(2));
        std::atomic<bool> go{false};
        std::atomic<int> unexpected{0};
        std::vector<std::thread> callers;
        for (int t = 0; t < 3; ++t) {
            callers.emplace_back([&] {
                while (!go) {
                }
                for (int i = 0; i < 100; ++i) {
                    float angle = 0;
                    bool result = false;
                    const int codes[] = {OXA_VIDEORENDER_GetRotate(h, 0, &angle),
                                         OXA_VIDEORENDER_IsRotate180Degree(h, 0, &result),
                                         OXA_VIDEORENDER_SetDisplayRate(h, 30.0f),
                                         OXA_VIDEORENDER_AddSubPort(h, 1, nullptr)};
                    for (int code : codes) {
                        if (code != 0 && code != OXA_E_RENDER_HANDLE)
                            ++unexpected;
                    }
                }
            });
        }
        void* other = nullptr;
        std::thread creator([&] {
            while (!go) {
            }
            EXPECT_EQ(0, OXA_VIDEORENDER_Create(&other, kMono8, 0));
        });
        go = true;
        EXPECT_EQ(0, OXA_VIDEORENDER_Destroy(h));
        for (auto& caller : callers)
            caller.join();
        creator.join();
        EXPECT_EQ(0, unexpected);
        EXPECT_EQ(0, OXA_VIDEORENDER_Destroy(other));
    }
}

// A display callback that keeps calling the library on its own handle until
// the handle is refused (at most ten seconds), as an owner reading the
// display rate while a frame is shown might.
struct SelfQuerying {
    std::atomic<void*> handle{nullptr};
    std::atomic<bool> calling{false};
    std::atomic<int> refused{0};
    std::atomic<int> unexpected{0};
    static void Display(const OXA_STRUCT_DISPLAY_INFO*, void* user)
    {
        auto* self = static_cast<SelfQuerying*>(user);
        self->calling = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            float rate = 0;
            bool state[3];
            const int codes[] = {OXA_VIDEORENDER_GetDisplayRate(self->handle, &rate),
                                 OXA_VIDEORENDER_GetDisplayState(self->handle, state)};
            for (int code : codes)
                if (code != 0 && code != OXA_E_RENDER_HANDLE)
                    ++self->unexpected;
            if (codes[0] == OXA_E_RENDER_HANDLE) {
                ++self->refused;
                return;
            }
        }
    }
};

// Another thread destroys the handle while the callback calls it: the calls
// on the dying handle are answered with the handle code, and Destroy, which
// joins the render thread, returns.
TEST(RenderThread, DestroyWhileTheDisplayCallbackCallsItsOwnHandle)
{
    for (int round = 0; round < 10; ++round) {
        Owner source, unused;
        SelfQuerying owner;
        void* h = StartPulling(source, unused);
        owner.handle = h;
        ASSERT_EQ(0, OXA_VIDEORENDER_SetDisplayCB(h, &SelfQuerying::Display, &owner));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!owner.calling && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(owner.calling);
        lotqr::test::EndsWithin(std::chrono::seconds(20), "OXA_VIDEORENDER_Destroy",
                                [&] { EXPECT_EQ(0, OXA_VIDEORENDER_Destroy(h)); });
        // Once at least: between the slot's emptying and the thread's stop
        // the thread may show one more frame, whose callback is refused too.
        EXPECT_GE(owner.refused, 1);
        EXPECT_EQ(0, owner.unexpected);
    }
}

TEST(RenderThread, PushedFramesReachTheEngine)
{
    void* h = nullptr;
    ASSERT_EQ(0, OXA_VIDEORENDER_Create(&h, kMono8, 0));
    ASSERT_EQ(0, OXA_VIDEORENDER_SetDisplayRate(h, 1000.0f));
    const int before = videorender::test::Counts().frames;
    std::vector<uint8_t> frame(kSide * kSide, 7);
    ASSERT_EQ(0, OXA_VIDEORENDER_Start(h));
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(0, OXA_VIDEORENDER_UpdateData(h, frame.data(), uint32_t(frame.size()), kSide, kSide));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (videorender::test::Counts().frames == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_GT(videorender::test::Counts().frames, before);
    EXPECT_EQ(0, OXA_VIDEORENDER_Destroy(h));
}

} // namespace
