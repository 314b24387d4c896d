// The recorder's runs with frames made in the test, an injected tick, wall
// clock and free space: which frames are saved, under which names, when a
// run ends, what a full queue drops and where a nearly full disk stops.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

#include "RecorderFixture.h"

using namespace recordtest;
using cameractrl::CRecordCtrl;

namespace {

class RecorderRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_recorder = std::make_unique<CRecordCtrl>(m_machine.Environment());
    }
    std::string Dir() const { return m_dir.path().toStdString(); }
    std::string VideoPath() const { return Dir() + "/run.avi"; }
    // Frames reach the recorder only once it records: image saving starts
    // after a recording, before any frame came.
    void StartImages(const OXA_STRUCT_IMG_SAVE_PARAM& p)
    {
        ASSERT_EQ(0, m_recorder->StartRecord(VideoPath().c_str(), 0, 50, 25.f));
        ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    }
    void FeedSettled(TestFrame& frame)
    {
        ASSERT_EQ(0, m_recorder->Feed(frame.Info()));
        ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    }
    void FeedRaw(uint64_t value)
    {
        TestFrame frame(kMono8, 4, 4, Pattern(16, unsigned(value)), value);
        FeedSettled(frame);
    }
    QStringList Files(const QString& folder = QString()) const
    {
        QStringList files = QDir(folder.isEmpty() ? m_dir.path() : folder).entryList(QDir::Files, QDir::Name);
        files.removeAll("run.avi");
        return files;
    }

    TestMachine m_machine;
    QTemporaryDir m_dir;
    std::unique_ptr<CRecordCtrl> m_recorder;
};

QStringList Named(std::initializer_list<uint64_t> values, const char* extension = ".raw")
{
    QStringList names;
    for (uint64_t v : values)
        names << QString("p%1%2").arg(v).arg(extension);
    names.sort();
    return names;
}

TEST_F(RecorderRuns, EveryThirdFrameTwiceEndsAtTheSixthAndTheNextRunSavesAgain)
{
    const auto p = SaveParams(0, 3, 2, true, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    StartImages(p);
    for (uint64_t n = 1; n <= 6; ++n) {
        FeedRaw(n);
        EXPECT_EQ(n < 6, m_recorder->ImageSaving()) << "after frame " << n;
    }
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
    EXPECT_EQ(Named({3, 6}), Files());
    // The counter restarts with the run: frames 9 and 12, not the first one.
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    for (uint64_t n = 7; n <= 12; ++n)
        FeedRaw(n);
    EXPECT_EQ(Named({3, 6, 9, 12}), Files());
    EXPECT_EQ(4u, m_recorder->ImagesSaved());
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
    EXPECT_TRUE(m_recorder->Recording());
}

TEST_F(RecorderRuns, RefusesSettingsItCannotRunAndKeepsTheModeItHad)
{
    auto p = SaveParams(0, 0, 2, true, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, m_recorder->SetImgSave(true, &p));
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, m_recorder->SetImgSave(true, nullptr));
    p.nInterval = 1;
    memset(p.chPrefix, 'x', sizeof p.chPrefix);
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, m_recorder->SetImgSave(true, &p));
    p = SaveParams(0, 1, 2, true, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    memset(p.chDirectory, 'x', sizeof p.chDirectory);
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, m_recorder->SetImgSave(true, &p));
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
    EXPECT_FALSE(m_recorder->ImageSaving());
    // Every n ms with n = 0 is a run of every frame.
    p = SaveParams(1, 0, 100, true, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    EXPECT_EQ(0, m_recorder->SetImgSave(true, &p));
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IMAGES, m_recorder->Mode());
    EXPECT_EQ(0, m_recorder->SetImgSave(false, nullptr));
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
}

// A caller may switch to image saving without ever giving its settings.
TEST_F(RecorderRuns, ImageModeWithoutSettingsSavesNothing)
{
    ASSERT_EQ(0, m_recorder->StartRecord(VideoPath().c_str(), 0, 50, 25.f));
    m_recorder->SetMode(OXA_CAMCTRL_RECORD_IMAGES);
    for (uint64_t n = 1; n <= 3; ++n)
        FeedRaw(n);
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IMAGES, m_recorder->Mode());
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_EQ(0u, m_recorder->ImagesSaved());
}

struct TimedCase {
    int interval;
    int limit;
    bool limitOn;
    uint64_t step;      // ms between frames
    int frames;         // at most
    uint32_t saved;
    int64_t endsAt;     // tick of the frame that ends the run; -1: it goes on
};

void PrintTo(const TimedCase& c, std::ostream* out)
{
    *out << "every " << c.interval << " ms, limit " << c.limit << (c.limitOn ? " on" : " off");
}

class RecorderTimedRun : public RecorderRuns, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(RecorderTimedRun, SavesTheFirstFrameThenOneEachIntervalUntilTheLimit)
{
    const TimedCase c = GetParam();
    StartImages(SaveParams(1, c.interval, c.limit, c.limitOn, 2, OXA_CAMCTRL_IMAGE_RAW, Dir()));
    int64_t endedAt = -1;
    QStringList expected;
    for (int i = 0; i < c.frames && endedAt < 0; ++i) {
        const uint64_t tick = 1000000 + uint64_t(i) * c.step;  // the run starts wherever the clock is
        m_machine.tick = tick;
        FeedRaw(tick);
        if (c.interval == 0 || (tick - 1000000) % uint64_t(c.interval) == 0) {
            expected << QString("p%1.raw").arg(tick);
        }
        if (m_recorder->Mode() == OXA_CAMCTRL_RECORD_IDLE)
            endedAt = int64_t(tick - 1000000);
    }
    expected.sort();
    EXPECT_EQ(c.saved, m_recorder->ImagesSaved());
    EXPECT_EQ(c.endsAt, endedAt);
    EXPECT_EQ(expected, Files());
}

INSTANTIATE_TEST_SUITE_P(Clock, RecorderTimedRun,
                         ::testing::Values(TimedCase{100, 1000, true, 10, 1000, 11, 1000},
                                           TimedCase{2000, 5000, true, 100, 1000, 3, 4000},
                                           TimedCase{0, 1000, true, 50, 1000, 22, 1050},
                                           TimedCase{100, 1000, false, 10, 300, 30, -1}),
                         [](const ::testing::TestParamInfo<TimedCase>& info) {
                             const TimedCase& c = info.param;
                             return "every" + std::to_string(c.interval) + "ms_" +
                                    (c.limitOn ? "for" + std::to_string(c.limit) + "ms" : std::string("unlimited"));
                         });

std::string LocalStamp(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    snprintf(text, sizeof text, "%03d%02d%03d%02d%02d%02d", local.tm_year, local.tm_mon, local.tm_yday, local.tm_hour,
             local.tm_min, local.tm_sec);
    return text;
}

TEST_F(RecorderRuns, StampedNamesCountWithinOneSecond)
{
    StartImages(SaveParams(0, 1, 0, false, 0, OXA_CAMCTRL_IMAGE_RAW, Dir()));
    const std::time_t second = m_machine.wall;
    for (uint64_t n = 0; n < 3; ++n)
        FeedRaw(n);
    m_machine.wall = second + 1;
    FeedRaw(3);
    const QString first = QString::fromStdString(LocalStamp(second));
    QStringList expected = {"p" + first + ".raw", "p" + first + "1.raw", "p" + first + "2.raw",
                            "p" + QString::fromStdString(LocalStamp(second + 1)) + ".raw"};
    expected.sort();
    EXPECT_EQ(expected, Files());
}

std::time_t LocalTime(int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = 125;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Images whose names clashed before (stamps without leading zeros, counters
// that start again with each handle, equal frame values, a file already in
// the folder) are all kept: no saved image overwrites another.
TEST_F(RecorderRuns, SavedImagesNeverOverwriteEachOther)
{
    QFile earlier(m_dir.filePath("p3.raw"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    earlier.close();
    const struct {
        int naming;
        std::vector<std::time_t> walls;   // one frame each
        std::vector<uint64_t> values;     // with naming 2
        QStringList names;                // besides p3.raw
    } cases[] = {
        // 01:12:03, 11:02:03 and 01:01:23 were all "...1123"; one second twice.
        {0,
         {LocalTime(1, 12, 3), LocalTime(11, 2, 3), LocalTime(1, 1, 23), LocalTime(1, 1, 23)},
         {},
         {"p12511348011203.raw", "p12511348110203.raw", "p12511348010123.raw", "p125113480101231.raw"}},
        // The first three counter names of a handle, p3 taken already.
        {1, {0, 0, 0}, {}, {"p1.raw", "p2.raw", "p3_1.raw"}},
        // A second handle counts from 1 again.
        {1, {0, 0, 0}, {}, {"p1_1.raw", "p2_1.raw", "p3_2.raw"}},
        {2, {0, 0}, {7, 7}, {"p7.raw", "p7_1.raw"}},
    };
    QStringList expected = {"p3.raw"};
    uint64_t value = 0;
    for (const auto& c : cases) {
        m_recorder = std::make_unique<CRecordCtrl>(m_machine.Environment());
        StartImages(SaveParams(0, 1, 0, false, c.naming, OXA_CAMCTRL_IMAGE_RAW, Dir()));
        for (size_t i = 0; i < c.walls.size(); ++i) {
            m_machine.wall = c.walls[i] ? c.walls[i] : LocalTime(12, 0, 0);
            FeedRaw(c.naming == 2 ? c.values[i] : ++value);
        }
        EXPECT_EQ(uint32_t(c.walls.size()), m_recorder->ImagesSaved()) << "naming " << c.naming;
        m_recorder->StopRecord();
        expected += c.names;
    }
    expected.sort();
    EXPECT_EQ(expected, Files());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("earlier"), earlier.readAll());
}

TEST_F(RecorderRuns, CountersAndFrameValuesAreWrittenAtFullWidth)
{
    StartImages(SaveParams(0, 1, 0, false, 1, OXA_CAMCTRL_IMAGE_JPG, Dir()));
    TestFrame jpeg(kJpeg, 0, 0, Pattern(64));
    for (int n = 1; n <= 10001; ++n) {
        ASSERT_EQ(0, m_recorder->Feed(jpeg.Info()));
        if (n % 50 == 0) {
            ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
        }
    }
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    EXPECT_EQ(0u, m_recorder->DroppedFrames());
    const QStringList files = Files();
    EXPECT_EQ(10001, files.size());
    for (const char* name : {"p1.jpg", "p9999.jpg", "p10000.jpg", "p10001.jpg"})
        EXPECT_TRUE(files.contains(name)) << name;

    QDir(m_dir.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(m_dir.path()));
    auto p = SaveParams(0, 1, 0, false, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    FeedRaw(UINT64_MAX);
    p.nNamingRule = 3;  // no stamp
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    FeedRaw(7);
    EXPECT_EQ(QStringList({"p.raw", "p18446744073709551615.raw"}), Files());
}

TEST_F(RecorderRuns, APathOf256CharactersIsRefusedAndWritesNothing)
{
    // "<dir>//<prefix>.raw": 255 characters are written, 256 refused.
    const size_t fixed = Dir().size() + 2 + 4;
    auto p = SaveParams(0, 1, 0, false, 3, OXA_CAMCTRL_IMAGE_RAW, Dir(), std::string(255 - fixed, 'a'));
    StartImages(p);
    FeedRaw(1);
    EXPECT_EQ(1u, m_recorder->ImagesSaved());
    p = SaveParams(0, 1, 0, false, 3, OXA_CAMCTRL_IMAGE_RAW, Dir(), std::string(256 - fixed, 'b'));
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    FeedRaw(2);
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
    EXPECT_FALSE(m_recorder->ImageSaving());
    EXPECT_EQ(1u, m_recorder->ImagesSaved());
    EXPECT_EQ(1, Files().size());

    // A frame saved on request: the same bound.
    TestFrame frame(kMono8, 4, 4, Pattern(16));
    const std::string at255 = Dir() + "/" + std::string(255 - Dir().size() - 1 - 4, 'c') + ".raw";
    const std::string at256 = Dir() + "/" + std::string(256 - Dir().size() - 1 - 4, 'd') + ".raw";
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_SUPPORT, m_recorder->SaveCurrent(frame.Info(), at256.c_str(), 2, 50));
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, m_recorder->SaveCurrent(frame.Info(), nullptr, 2, 50));
    EXPECT_EQ(1, Files().size());
    EXPECT_EQ(0, m_recorder->SaveCurrent(frame.Info(), at255.c_str(), 2, 50));
    EXPECT_EQ(2, Files().size());
}

TEST_F(RecorderRuns, AJpegFrameIsSavedOnlyAsJpegAndAsItCame)
{
    TestFrame jpeg(kJpeg, 0, 0, Pattern(300));
    StartImages(SaveParams(0, 1, 0, false, 2, OXA_CAMCTRL_IMAGE_BMP, Dir()));
    FeedSettled(jpeg);
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
    EXPECT_FALSE(m_recorder->ImageSaving());
    EXPECT_EQ(0u, m_recorder->ImagesSaved());
    EXPECT_TRUE(Files().isEmpty());
    const std::string bmp = Dir() + "/one.bmp";
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_SUPPORT, m_recorder->SaveCurrent(jpeg.Info(), bmp.c_str(), 0, 50));
    EXPECT_TRUE(Files().isEmpty());

    const auto jpg = SaveParams(0, 1, 0, false, 2, OXA_CAMCTRL_IMAGE_JPG, Dir());
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &jpg));
    FeedSettled(jpeg);
    ASSERT_EQ(QStringList{"p0.jpg"}, Files());
    QFile saved(m_dir.filePath("p0.jpg"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(jpeg.bytes.data()), int(jpeg.bytes.size())), saved.readAll());
}

TEST(RecorderQuality, MapsOneToHundredOntoTheEncodersRanges)
{
    struct Case {
        int quality, png, others;
        uint32_t bitRate;
    };
    for (const Case c : {Case{1, 3, 50, 208}, Case{50, 1, 74, 4146}, Case{100, 0, 99, 8164}}) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(c.png, cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_PNG, c.quality));
        EXPECT_EQ(c.others, cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_JPG, c.quality));
        EXPECT_EQ(c.others, cameractrl::ImageQualityValue(OXA_CAMCTRL_IMAGE_TIF, c.quality));
        EXPECT_EQ(c.bitRate, cameractrl::RecordBitRate(c.quality));
    }
}

TEST_F(RecorderRuns, TheSixtyFirstQueuedFrameDropsTheOldestNotTheOneBeingWritten)
{
    StartImages(SaveParams(0, 1, 0, false, 2, OXA_CAMCTRL_IMAGE_RAW, Dir()));
    m_machine.Close();
    std::vector<std::unique_ptr<TestFrame>> frames;
    for (uint64_t n = 1; n <= 62; ++n) {
        frames.push_back(std::make_unique<TestFrame>(kMono8, 4, 4, Pattern(16, unsigned(n)), n));
        ASSERT_EQ(0, m_recorder->Feed(frames.back()->Info()));
        if (n == 1) {
            ASSERT_TRUE(m_machine.WaitEntered());  // frame 1 is in the worker's hands
        }
    }
    EXPECT_EQ(60u, m_recorder->QueuedFrames());
    EXPECT_EQ(1u, m_recorder->DroppedFrames());
    m_machine.Open();
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    QStringList expected;
    for (uint64_t n = 1; n <= 62; ++n) {
        if (n != 2)
            expected << QString("p%1.raw").arg(n);
    }
    expected.sort();
    EXPECT_EQ(expected, Files());
}

TEST_F(RecorderRuns, ARunEndingInTheWorkerLeavesANewerRunGoing)
{
    const auto once = SaveParams(0, 1, 1, true, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    StartImages(once);
    m_machine.Close();
    TestFrame first(kMono8, 4, 4, Pattern(16, 1), 1);
    ASSERT_EQ(0, m_recorder->Feed(first.Info()));
    ASSERT_TRUE(m_machine.WaitEntered());
    // While frame 1 ends the first run, the caller starts another one.
    const auto unlimited = SaveParams(0, 1, 0, false, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &unlimited));
    m_machine.Open();
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IMAGES, m_recorder->Mode());
    EXPECT_TRUE(m_recorder->ImageSaving());
    FeedRaw(2);
    EXPECT_EQ(Named({1, 2}), Files());
}

TEST_F(RecorderRuns, AFrameOverTheSizeLimitIsNotQueuedAndCountsAsDropped)
{
    TestFrame frame(kMono8, 4, 4, Pattern(16));
    frame.info.nImageSize = 256u * 1024 * 1024 + 1;  // never read: refused before the copy
    EXPECT_EQ(OXA_E_CAMCTRL_RESOURCE, m_recorder->Feed(frame.Info()));
    EXPECT_EQ(0u, m_recorder->QueuedFrames());
    EXPECT_EQ(1u, m_recorder->DroppedFrames());
}

QByteArray SmallJpeg(int width, int height, int seed = 0)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5 + seed) & 0xFF, (y * 9 + seed * 3) & 0xFF, (x * y + seed) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

struct SpaceCase {
    const char* name;
    bool video;
    bool jpeg;
    uint64_t freeBytes;
    bool stops;
};

void PrintTo(const SpaceCase& c, std::ostream* out) { *out << c.name; }

class RecorderFreeSpace : public RecorderRuns, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(RecorderFreeSpace, ARunStopsBeforeTheDiskFillsAndKeepsTheFrame)
{
    const SpaceCase c = GetParam();
    const QString images = m_dir.filePath("images");
    ASSERT_TRUE(QDir().mkpath(images));
    // 640 x 480 Mono8 frames need 600 KiB (1.2 MB recorded); a JPEG frame
    // reported as 0 x 0 needs its length (twice that recorded).
    std::vector<uint8_t> bytes;
    if (c.jpeg) {
        const QByteArray jpeg = SmallJpeg(32, 24);
        bytes.assign(jpeg.begin(), jpeg.end());
        bytes.resize(200000);
    } else {
        bytes = Pattern(640 * 480);
    }
    TestFrame frame(c.jpeg ? kJpeg : kMono8, c.jpeg ? 0 : 640, c.jpeg ? 0 : 480, bytes, 1);
    m_machine.freeBytes = c.freeBytes;
    const auto p = SaveParams(0, 1, 0, false, 2, c.jpeg ? OXA_CAMCTRL_IMAGE_JPG : OXA_CAMCTRL_IMAGE_RAW,
                              images.toStdString());
    if (c.video)
        ASSERT_EQ(0, m_recorder->StartRecord(VideoPath().c_str(), 0, 50, 25.f));
    else
        StartImages(p);
    const int mode = m_recorder->Mode();
    FeedSettled(frame);
    EXPECT_EQ(c.video ? Dir() : images.toStdString(), m_machine.LastFolder());
    const auto written = [&] { return c.video ? QFile::exists(QString::fromStdString(VideoPath())) : !Files(images).isEmpty(); };
    if (!c.stops) {
        EXPECT_EQ(mode, m_recorder->Mode());
        EXPECT_EQ(0u, m_recorder->QueuedFrames());
        EXPECT_TRUE(written());
        return;
    }
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
    EXPECT_FALSE(m_recorder->Recording());
    EXPECT_FALSE(m_recorder->ImageSaving());
    EXPECT_EQ(1u, m_recorder->QueuedFrames());
    EXPECT_FALSE(written());
    // The next run writes the frame it stopped at.
    m_machine.freeBytes = 3ull << 30;
    if (c.video)
        ASSERT_EQ(0, m_recorder->StartRecord(VideoPath().c_str(), 0, 50, 25.f));
    else
        ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    EXPECT_EQ(0u, m_recorder->QueuedFrames());
    EXPECT_TRUE(written());
}

// Filled by another writer, the disk stops a run at the latest a second or
// 64 MiB of frames after the last reading of its free space; near the stop
// it is read at every frame, and a new run reads it at its first.
TEST_F(RecorderRuns, FreeSpaceIsReadAgainAfterASecondOr64MiBAndAtEveryFrameNearTheStop)
{
    using cameractrl::FreeSpaceWatch;
    const auto p = SaveParams(0, 1, 0, false, 2, OXA_CAMCTRL_IMAGE_RAW, Dir());
    StartImages(p);
    // 4096 x 2048 frames need 16 MiB each, whatever their bytes.
    const auto feed = [&](uint64_t n, uint16_t height = 2048) {
        TestFrame frame(kMono8, 4096, height, Pattern(16, unsigned(n)), n);
        FeedSettled(frame);
    };
    const auto stopped = [&] { return m_recorder->Mode() == OXA_CAMCTRL_RECORD_IDLE && !m_recorder->ImageSaving(); };
    feed(1);
    EXPECT_EQ(1, m_machine.freeSpaceReads.load());
    m_machine.freeBytes = 1000;
    for (uint64_t n = 2; n <= 4; ++n)
        feed(n);  // 64 MiB since the reading
    EXPECT_EQ(1, m_machine.freeSpaceReads.load());
    EXPECT_FALSE(stopped());
    feed(5);
    EXPECT_EQ(2, m_machine.freeSpaceReads.load());
    EXPECT_TRUE(stopped());
    EXPECT_EQ(1u, m_recorder->QueuedFrames());

    // A new run reads at its first frame, then after a second.
    m_machine.freeBytes = uint64_t(1) << 40;
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    EXPECT_EQ(3, m_machine.freeSpaceReads.load());
    m_machine.freeBytes = 1000;
    m_machine.tick += FreeSpaceWatch::kMsBetweenReads - 1;
    feed(6, 1);
    EXPECT_FALSE(stopped());
    m_machine.tick += 1;
    feed(7, 1);
    EXPECT_EQ(4, m_machine.freeSpaceReads.load());
    EXPECT_TRUE(stopped());

    m_machine.freeBytes = uint64_t(1) << 40;
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    m_machine.freeBytes = 1000;
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    feed(8, 1);
    EXPECT_TRUE(stopped());

    // Near the stop every frame reads it.
    m_machine.freeBytes = FreeSpaceWatch::kStopBelow + FreeSpaceWatch::kBytesBetweenReads - 1;
    ASSERT_EQ(0, m_recorder->SetImgSave(true, &p));
    ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    const int reads = m_machine.freeSpaceReads.load();
    feed(9, 1);
    feed(10, 1);
    EXPECT_EQ(reads + 2, m_machine.freeSpaceReads.load());
    EXPECT_FALSE(stopped());
    EXPECT_EQ(Named({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), Files());
}

INSTANTIATE_TEST_SUITE_P(Disk, RecorderFreeSpace,
                         ::testing::Values(SpaceCase{"video_1MiB", true, false, 1u << 20, true},
                                           SpaceCase{"video_3GiB", true, false, 3ull << 30, false},
                                           SpaceCase{"images_600kB", false, false, 600000, true},
                                           SpaceCase{"images_700kB", false, false, 700000, false},
                                           SpaceCase{"jpeg_video_300kB", true, true, 300000, true},
                                           SpaceCase{"jpeg_video_450kB", true, true, 450000, false},
                                           SpaceCase{"jpeg_images_150kB", false, true, 150000, true},
                                           SpaceCase{"jpeg_images_250kB", false, true, 250000, false}),
                         [](const ::testing::TestParamInfo<SpaceCase>& info) { return info.param.name; });

} // namespace
