// The recorder's threads without Qt: the grab thread's feed, the worker and
// the caller's mode changes racing each other with JPEG frames into AVIs and
// .jpg files; stopping and destroying with frames queued. Run under
// AddressSanitizer (leaks) and ThreadSanitizer.
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "RecorderFixture.h"

using namespace recordtest;
using cameractrl::CRecordCtrl;

namespace {

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/recorder-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

class RecorderThreads : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }
    std::string In(const std::string& name) const { return m_folder.Path() + "/" + name; }

    TempFolder m_folder;
    TestMachine m_machine;
};

TEST_F(RecorderThreads, StopAndDestructionWithFramesQueuedFreeEverything)
{
    std::vector<uint8_t> jpeg = TestJpeg(32, 16);
    ASSERT_FALSE(jpeg.empty());
    TestFrame frame(kJpeg, 0, 0, jpeg);
    {
        // Never started: every frame still queued, one dropped.
        CRecordCtrl recorder(m_machine.Environment());
        for (int n = 0; n < 61; ++n)
            ASSERT_EQ(0, recorder.Feed(frame.Info()));
        EXPECT_EQ(60u, recorder.QueuedFrames());
    }
    {
        // Stopped by low disk space, then stopped and destroyed with the
        // frames waiting; a larger frame grows a pooled buffer.
        CRecordCtrl recorder(m_machine.Environment());
        ASSERT_EQ(0, recorder.StartRecord(In("a.avi").c_str(), 0, 50, 25.f));
        ASSERT_EQ(0, recorder.Feed(frame.Info()));
        ASSERT_TRUE(recorder.WaitSettled(kSettle));
        m_machine.freeBytes = 1000;
        m_machine.tick += cameractrl::FreeSpaceWatch::kMsBetweenReads;  // read again a second later
        TestFrame larger(kJpeg, 0, 0, TestJpeg(64, 64));
        for (int n = 0; n < 10; ++n)
            ASSERT_EQ(0, recorder.Feed((n % 2 ? larger : frame).Info()));
        ASSERT_TRUE(recorder.WaitSettled(kSettle));
        EXPECT_EQ(10u, recorder.QueuedFrames());
        EXPECT_EQ(0, recorder.StopRecord());
        EXPECT_EQ(10u, recorder.QueuedFrames());
    }
    {
        // Destroyed while recording, frames still arriving.
        m_machine.freeBytes = uint64_t(1) << 40;
        CRecordCtrl recorder(m_machine.Environment());
        ASSERT_EQ(0, recorder.StartRecord(In("b.avi").c_str(), 0, 50, 25.f));
        for (int n = 0; n < 30; ++n)
            ASSERT_EQ(0, recorder.Feed(frame.Info()));
    }
}

TEST_F(RecorderThreads, FeedWorkerAndModeChangesRace)
{
    const std::vector<uint8_t> jpeg = TestJpeg(48, 32);
    ASSERT_FALSE(jpeg.empty());
    // Lent frames, each in bytes of its own freed once its lease comes back:
    // a read after that is a use after free. Outlives the recorder.
    std::map<uint64_t, std::unique_ptr<TestFrame>> lent;
    CRecordCtrl recorder(m_machine.Environment());
    ASSERT_EQ(0, recorder.StartRecord(In("race0.avi").c_str(), 0, 60, 0.f));
    std::atomic<bool> done{false};
    std::atomic<uint64_t> fed{0};
    uint64_t returnedTwice = 0;

    // The grab thread: frames while the recorder records, as the grab loop
    // does, every other one lent while fewer than two are out.
    std::thread grab([&] {
        TestFrame frame(kJpeg, 0, 0, jpeg);
        std::vector<uint64_t> returned;
        for (uint64_t n = 0; !done; ++n) {
            returned.clear();
            recorder.TakeReturnedLeases(&returned);
            for (const uint64_t lease : returned)
                returnedTwice += lent.erase(lease) == 1 ? 0 : 1;
            if (!recorder.Recording()) {
                std::this_thread::yield();
                continue;
            }
            uint64_t lease = 0;
            TestFrame* fedFrame = &frame;
            if (n % 2 && lent.size() < 2) {
                lease = n + 1;
                fedFrame = (lent[lease] = std::make_unique<TestFrame>(kJpeg, 0, 0, jpeg)).get();
            }
            fedFrame->info.nHostTimeMs = n;
            if (recorder.Feed(fedFrame->Info(), lease) == 0)
                ++fed;
        }
    });
    // A statistics reader.
    std::thread statistics([&] {
        uint64_t seen = 0;
        while (!done)
            seen += recorder.Mode() + recorder.ImagesSaved() + recorder.ImageSaving() + recorder.DroppedFrames();
        (void)seen;
    });
    // The caller: recordings, image runs and modes in turn.
    auto p = SaveParams(0, 2, 5, true, 1, OXA_CAMCTRL_IMAGE_JPG, m_folder.Path());
    for (int round = 0; round < 400; ++round) {
        switch (round % 5) {
        case 0: EXPECT_EQ(0, recorder.StartRecord(In("race" + std::to_string(round) + ".avi").c_str(), 0, 60, 0.f)); break;
        case 1: EXPECT_EQ(0, recorder.SetImgSave(true, &p)); break;
        case 2: recorder.SetMode(round % 3); break;
        case 3: EXPECT_EQ(0, recorder.SetImgSave(false, nullptr)); break;
        case 4: EXPECT_EQ(0, recorder.StopRecord()); break;
        }
        const uint64_t before = fed;
        // Let a few frames through before the next change.
        for (int spin = 0; spin < 100000 && fed < before + 3 && recorder.Recording(); ++spin)
            std::this_thread::yield();
    }
    done = true;
    grab.join();
    statistics.join();
    EXPECT_GT(fed.load(), 0u);
    EXPECT_EQ(0u, returnedTwice);
}

} // namespace
