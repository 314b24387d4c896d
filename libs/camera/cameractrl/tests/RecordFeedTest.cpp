// What Feed does with a frame: a lent one is written from where it lies and
// its lease comes back once, when the recorder is done with it, whatever
// became of the frame; an unlent one is copied; a frame an image-saving run
// does not save is neither queued nor held. The worker is held in its
// free-space query while the test looks.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "LentResults.h"
#include "RecorderFixture.h"
#include "RiffWalker.h"

using namespace recordtest;
using cameractrl::CRecordCtrl;

namespace {

std::vector<uint8_t> WrittenBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

class RecorderFeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_recorder = std::make_unique<CRecordCtrl>(m_machine.Environment());
    }
    std::string Dir() const { return m_dir.path().toStdString(); }
    void StartImages(const OXA_STRUCT_IMG_SAVE_PARAM& p)
    {
        ASSERT_EQ(0, m_recorder->StartRecord((Dir() + "/run.avi").c_str(), 0, 50, 25.f));
        ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    }
    std::vector<uint64_t> Returned()
    {
        std::vector<uint64_t> leases;
        m_recorder->TakeReturnedLeases(&leases);
        return leases;
    }

    TestMachine m_machine;
    QTemporaryDir m_dir;
    std::unique_ptr<CRecordCtrl> m_recorder;
};

struct PlaceCase {
    const char* name;
    bool video;
    uint64_t lease;  // 0: not lent
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class RecorderFeedPlace : public RecorderFeed, public ::testing::WithParamInterface<PlaceCase> {};

// The grab loop keeps the bytes it lends; a frame's tail changed after
// Feed shows which bytes were written.
TEST_P(RecorderFeedPlace, ALentFrameIsWrittenWhereItLiesAndComesBackOnceWritten)
{
    const PlaceCase c = GetParam();
    const std::vector<uint8_t> fed = TestJpeg(64, 48);
    ASSERT_GT(fed.size(), 64u);
    TestFrame frame(kJpeg, 0, 0, fed);
    if (c.video)
        ASSERT_EQ(0, m_recorder->StartRecord((Dir() + "/lent.avi").c_str(), 0, 50, 25.f));
    else
        StartImages(SaveParams(0, 1, 0, false, 1, OXA_CAMCTRL_IMAGE_JPG, Dir()));
    m_machine.Close();
    ASSERT_EQ(0, m_recorder->Feed(frame.Info(), c.lease));
    ASSERT_TRUE(m_machine.WaitEntered());
    EXPECT_TRUE(Returned().empty()) << "returned before it was written";
    std::vector<uint8_t> later = fed;
    std::fill(later.end() - 16, later.end(), uint8_t(0x5A));
    std::copy(later.begin(), later.end(), frame.bytes.begin());
    m_machine.Open();
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));

    std::vector<uint8_t> written;
    if (c.video) {
        ASSERT_EQ(0, m_recorder->StopRecord());
        const std::vector<uint8_t> file = WrittenBytes(m_dir.filePath("lent.avi"));
        const AviFile avi = WalkAvi(file);
        ASSERT_EQ("", avi.error);
        ASSERT_EQ(1u, avi.frames.size());
        written.assign(file.begin() + long(avi.frames[0].offset),
                       file.begin() + long(avi.frames[0].offset + avi.frames[0].length));
    } else {
        written = WrittenBytes(m_dir.filePath("p1.jpg"));
    }
    EXPECT_TRUE(written == (c.lease != 0 ? later : fed)) << "lent frames are read in place, others copied";
    EXPECT_EQ(c.lease != 0 ? std::vector<uint64_t>{c.lease} : std::vector<uint64_t>{}, Returned());
    EXPECT_TRUE(Returned().empty()) << "a lease comes back once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecorderFeedPlace,
                         ::testing::Values(PlaceCase{"jpg_lent", false, 7}, PlaceCase{"jpg_copied", false, 0},
                                           PlaceCase{"video_lent", true, 9}, PlaceCase{"video_copied", true, 0}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

struct DueCase {
    const char* name;
    int trigger, interval;
    uint64_t stepMs;
    std::vector<int> saved;  // of frames 1 to 6
};

void PrintTo(const DueCase& c, std::ostream* out) { *out << c.name; }

class RecorderFeedSchedule : public RecorderFeed, public ::testing::WithParamInterface<DueCase> {};

// Frames the schedule does not save are let go in Feed: their leases come
// back at once and nothing is queued for them, lent or not.
TEST_P(RecorderFeedSchedule, AFrameNotDueIsNeitherQueuedNorHeld)
{
    const DueCase c = GetParam();
    StartImages(SaveParams(c.trigger, c.interval, 0, false, 2, OXA_CAMCTRL_IMAGE_RAW, Dir()));
    m_machine.Close();
    std::vector<std::unique_ptr<TestFrame>> frames;
    std::vector<uint64_t> letGo;
    bool inHand = false;
    for (uint64_t n = 1; n <= 6; ++n) {
        m_machine.tick = 1000 + (n - 1) * c.stepMs;
        const bool due = std::find(c.saved.begin(), c.saved.end(), int(n)) != c.saved.end();
        frames.push_back(std::make_unique<TestFrame>(kMono8, 4, 4, Pattern(16, unsigned(n)), n));
        const size_t queued = m_recorder->QueuedFrames();
        // Odd frames lent, even ones not.
        ASSERT_EQ(0, m_recorder->Feed(frames.back()->Info(), n % 2 ? n : 0)) << n;
        if (due && !inHand) {
            ASSERT_TRUE(m_machine.WaitEntered());  // the first due frame is in the worker's hands
            inHand = true;
        } else {
            EXPECT_EQ(queued + (due ? 1 : 0), m_recorder->QueuedFrames()) << "frame " << n;
        }
        if (!due && n % 2)
            letGo.push_back(n);
        EXPECT_EQ(letGo, Returned()) << "after frame " << n;
        letGo.clear();
    }
    m_machine.Open();
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    std::vector<uint64_t> savedLent;
    QStringList names;
    for (int n : c.saved) {
        names << QString("p%1.raw").arg(n);
        if (n % 2)
            savedLent.push_back(uint64_t(n));
    }
    EXPECT_EQ(savedLent, Returned());
    names.sort();
    QStringList files = QDir(m_dir.path()).entryList(QDir::Files, QDir::Name);
    files.removeAll("run.avi");
    EXPECT_EQ(names, files);
}

INSTANTIATE_TEST_SUITE_P(Triggers, RecorderFeedSchedule,
                         ::testing::Values(DueCase{"everyThirdFrame", 0, 3, 0, {3, 6}},
                                           DueCase{"every100ms_framesEach40ms", 1, 100, 40, {1, 4}}),
                         [](const ::testing::TestParamInfo<DueCase>& info) { return info.param.name; });

TEST_F(RecorderFeed, EveryLeaseComesBackOnceWhateverBecomesOfItsFrame)
{
    const auto p = SaveParams(0, 1, 0, false, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    StartImages(p);
    m_machine.Close();
    std::vector<std::unique_ptr<TestFrame>> frames;
    for (uint64_t n = 1; n <= 62; ++n) {
        frames.push_back(std::make_unique<TestFrame>(kMono8, 4, 4, Pattern(16, unsigned(n)), n));
        ASSERT_EQ(0, m_recorder->Feed(frames.back()->Info(), n));
        if (n == 1) {
            ASSERT_TRUE(m_machine.WaitEntered());
        }
    }
    // The 62nd dropped the oldest queued, the second.
    EXPECT_EQ(std::vector<uint64_t>{2}, Returned());
    TestFrame refused(kMono8, 4, 4, Pattern(16));
    refused.info.nImageSize = 256u * 1024 * 1024 + 1;
    EXPECT_EQ(OXA_E_CAMCTRL_RESOURCE, m_recorder->Feed(refused.Info(), 100));
    OXA_STRUCT_IMAGE_INFO empty = refused.Info();
    empty.nImageAddress = 0;
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, m_recorder->Feed(empty, 101));
    EXPECT_EQ((std::vector<uint64_t>{100, 101}), Returned());
    m_machine.Open();
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    std::vector<uint64_t> written = {1};
    for (uint64_t n = 3; n <= 62; ++n)
        written.push_back(n);
    EXPECT_EQ(written, Returned());

    // A frame a full disk stopped at stays queued, lent, for the next run.
    m_machine.freeBytes = 10;
    m_machine.tick += cameractrl::FreeSpaceWatch::kMsBetweenReads;  // read again
    TestFrame kept(kMono8, 4, 4, Pattern(16, 63), 63);
    ASSERT_EQ(0, m_recorder->Feed(kept.Info(), 63));
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    EXPECT_FALSE(m_recorder->ImageSaving());
    EXPECT_EQ(1u, m_recorder->QueuedFrames());
    EXPECT_TRUE(Returned().empty());
    m_machine.freeBytes = uint64_t(1) << 40;
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    EXPECT_EQ(std::vector<uint64_t>{63}, Returned());
    EXPECT_TRUE(QFile::exists(m_dir.filePath("p63.raw")));
}

struct FailureCase {
    const char* name;
    bool video;
    uint32_t pixelType;
    int imageType;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class RecorderFeedFailure : public RecorderFeed, public ::testing::WithParamInterface<FailureCase> {};

// A write that fails (into a folder that is not there) ends the run and gives
// the lent frame back: nothing stays queued or held for a run that is over.
TEST_P(RecorderFeedFailure, AFailedWriteEndsTheRunAndGivesTheLeaseBack)
{
    const FailureCase c = GetParam();
    const std::string missing = Dir() + "/missing";
    if (c.video)
        ASSERT_EQ(0, m_recorder->StartRecord((missing + "/v.avi").c_str(), 0, 50, 25.f));
    else
        StartImages(SaveParams(0, 1, 0, false, 1, c.imageType, missing));
    TestFrame frame(c.pixelType, 64, 48, c.pixelType == kJpeg ? TestJpeg(64, 48) : Pattern(64 * 48));
    ASSERT_EQ(0, m_recorder->Feed(frame.Info(), 5));
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    EXPECT_EQ(std::vector<uint64_t>{5}, Returned());
    EXPECT_EQ(0u, m_recorder->QueuedFrames());
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
    EXPECT_FALSE(c.video ? m_recorder->Recording() : m_recorder->ImageSaving());
    EXPECT_EQ(0u, m_recorder->ImagesSaved());
}

INSTANTIATE_TEST_SUITE_P(Writes, RecorderFeedFailure,
                         ::testing::Values(FailureCase{"video", true, kJpeg, 0},
                                           FailureCase{"jpg", false, kJpeg, OXA_CAMCTRL_IMAGE_JPG},
                                           FailureCase{"bmp", false, kMono8, OXA_CAMCTRL_IMAGE_BMP}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Stopped while the worker writes a lent frame: the stop waits for the write,
// whose lease comes back after it and only then; the frame queued behind
// stays lent for the next run.
TEST_F(RecorderFeed, StopWaitsForTheLentFrameInHandAndGivesItBackOnce)
{
    ASSERT_EQ(0, m_recorder->StartRecord((Dir() + "/stop.avi").c_str(), 0, 50, 25.f));
    const std::vector<uint8_t> jpeg = TestJpeg(64, 48);
    TestFrame first(kJpeg, 0, 0, jpeg, 1), second(kJpeg, 0, 0, jpeg, 2);
    m_machine.Close();
    ASSERT_EQ(0, m_recorder->Feed(first.Info(), 1));
    ASSERT_TRUE(m_machine.WaitEntered());
    ASSERT_EQ(0, m_recorder->Feed(second.Info(), 2));
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        EXPECT_EQ(0, m_recorder->StopRecord());
        stopped = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(stopped) << "the stop did not wait for the write";
    EXPECT_TRUE(Returned().empty()) << "given back while the worker reads it";
    m_machine.Open();
    stopper.join();
    EXPECT_EQ(std::vector<uint64_t>{1}, Returned());
    EXPECT_EQ(1u, m_recorder->QueuedFrames());
    const AviFile avi = WalkAvi(WrittenBytes(m_dir.filePath("stop.avi")));
    EXPECT_EQ("", avi.error);
    EXPECT_EQ(1u, avi.frames.size()) << "the frame in hand is written whole";
}

// The grab loop's book of lent result lists: a list goes back to the camera
// once both sides let it go, in either order; no more are lent than the
// limit; a recorder gone leaves only the lists the grab loop let go.
TEST(LentResults, AListGoesBackOnceBothSidesLetItGo)
{
    OXA_STRUCT_RESULT_ITEM items[4]{};
    const auto list = [&](int i) { return OXA_STRUCT_RESULT_LIST{1, &items[i]}; };
    cameractrl::LentResults book;
    EXPECT_EQ(0u, book.Lend(OXA_STRUCT_RESULT_LIST{}, 2)) << "no items, nothing to lend";
    const uint64_t first = book.Lend(list(0), 2);
    const uint64_t second = book.Lend(list(1), 2);
    EXPECT_NE(0u, first);
    EXPECT_NE(first, second);
    EXPECT_EQ(0u, book.Lend(list(2), 2)) << "beyond the limit";
    EXPECT_TRUE(book.LetGo(list(2))) << "never lent: back at once";

    // Returned first: the grab loop gives it back when it lets go.
    OXA_STRUCT_RESULT_LIST back{};
    EXPECT_FALSE(book.Returned(first, &back));
    EXPECT_EQ(1u, book.Lent());
    EXPECT_TRUE(book.LetGo(list(0)));
    // Let go first: back once returned.
    EXPECT_FALSE(book.LetGo(list(1)));
    EXPECT_TRUE(book.Returned(second, &back));
    EXPECT_EQ(&items[1], back.pItems);
    EXPECT_EQ(0u, book.Lent());
    EXPECT_FALSE(book.Returned(second, &back)) << "a lease counts once";

    // The recorder gone: what the grab loop let go goes back, the rest is its own.
    const uint64_t third = book.Lend(list(2), 2);
    EXPECT_NE(0u, book.Lend(list(3), 2));
    EXPECT_FALSE(book.LetGo(list(2)));
    const std::vector<OXA_STRUCT_RESULT_LIST> gone = book.RecorderGone();
    ASSERT_EQ(1u, gone.size());
    EXPECT_EQ(&items[2], gone[0].pItems);
    EXPECT_TRUE(book.LetGo(list(3)));
    EXPECT_FALSE(book.Returned(third, &back));
}

} // namespace
