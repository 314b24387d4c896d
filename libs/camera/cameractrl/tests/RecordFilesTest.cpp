// What the recorder writes, read back by readers that are not ours:
// ImageMagick's identify and stream, Qt's BMP reader, djpeg and file. Videos are walked chunk
// by chunk while the recording is still open, as a crash would leave it, and once it is closed.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include "AviRecorder.h"
#include "RecorderFixture.h"
#include "RiffWalker.h"

using namespace recordtest;
using cameractrl::CRecordCtrl;

namespace {

// The tool's output, or null when it failed; skips when it is absent.
#define NEED_TOOL(name)                                                       \
    if (QStandardPaths::findExecutable(name, {"/usr/bin", "/bin"}).isEmpty()) \
    GTEST_SKIP() << name " is not installed"

QByteArray RunTool(const QString& tool, const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool, {"/usr/bin", "/bin"}), args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

std::vector<uint8_t> ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QByteArray JpegOf(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5 + seed * 7) & 0xFF, (y * 9 + seed) & 0xFF, (x ^ y ^ seed) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// A recording of JPEG frames reported as 0 x 0, straight into the writer.
OXA_DATAPROCESS_RECORD_PARAM JpegRecording(const std::string& path, float rate)
{
    OXA_DATAPROCESS_RECORD_PARAM start{};
    start.enPixelType = OXA_DATAPROC_JPEG_FRAME;
    start.fFrameRate = rate;
    start.nBitRate = 1000;
    start.pchFilePath = path.c_str();
    return start;
}

class RecorderFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_recorder = std::make_unique<CRecordCtrl>(m_machine.Environment());
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    TestMachine m_machine;
    QTemporaryDir m_dir;
    std::unique_ptr<CRecordCtrl> m_recorder;
};

TEST_F(RecorderFiles, ImageFilesReadBackPixelForPixel)
{
    NEED_TOOL("identify");
    NEED_TOOL("stream");
    NEED_TOOL("djpeg");
    const uint16_t w = 7, h = 5;
    struct Kind {
        int type;
        const char* extension;
        const char* format;
    };
    for (const Kind kind : {Kind{OXA_CAMCTRL_IMAGE_BMP, ".bmp", "BMP3"}, Kind{OXA_CAMCTRL_IMAGE_PNG, ".png", "PNG"},
                            Kind{OXA_CAMCTRL_IMAGE_TIF, ".tif", "TIFF"}, Kind{OXA_CAMCTRL_IMAGE_JPG, ".jpg", "JPEG"},
                            Kind{OXA_CAMCTRL_IMAGE_RAW, ".raw", nullptr}}) {
        for (const uint32_t type : {kMono8, kRgb8}) {
            const int channels = type == kMono8 ? 1 : 3;
            const QString name = QString("%1_%2%3").arg(channels).arg(kind.type).arg(kind.extension);
            SCOPED_TRACE(name.toStdString());
            TestFrame frame(type, w, h, Pattern(size_t(w) * h * channels, kind.type));
            ASSERT_EQ(0, m_recorder->SaveCurrent(frame.Info(), QFile::encodeName(Path(name)).constData(), kind.type,
                                                 90));
            if (kind.format == nullptr) {
                EXPECT_EQ(frame.bytes, ReadAll(Path(name)));
                continue;
            }
            EXPECT_EQ(QByteArray(kind.format) + " 7 5", RunTool("identify", {"-format", "%m %w %h", Path(name)}));
            if (kind.type == OXA_CAMCTRL_IMAGE_JPG) {
                EXPECT_FALSE(RunTool("djpeg", {"-pnm", Path(name)}).isEmpty());
                continue;
            }
            // ImageMagick 6's stream hands BMP rows bottom-up: BMP goes through Qt's reader.
            QByteArray pixels;
            if (kind.type == OXA_CAMCTRL_IMAGE_BMP) {
                const QImage back = QImage(Path(name)).convertToFormat(channels == 1 ? QImage::Format_Grayscale8
                                                                                     : QImage::Format_RGB888);
                for (int y = 0; y < back.height(); ++y)
                    pixels.append(reinterpret_cast<const char*>(back.constScanLine(y)), w * channels);
            } else {
                pixels = RunTool("stream",
                                 {"-map", channels == 1 ? "i" : "rgb", "-storage-type", "char", Path(name), "-"});
            }
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(frame.bytes.data()), int(frame.bytes.size())), pixels);
        }
    }
    // A JPEG frame as .jpg: its bytes as they came.
    const QByteArray jpeg = JpegOf(33, 17, 1);
    TestFrame frame(kJpeg, 0, 0, std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
    ASSERT_EQ(0, m_recorder->SaveCurrent(frame.Info(), QFile::encodeName(Path("as_received.jpg")).constData(),
                                         OXA_CAMCTRL_IMAGE_JPG, 10));
    EXPECT_EQ(frame.bytes, ReadAll(Path("as_received.jpg")));
    EXPECT_EQ("JPEG 33 17", RunTool("identify", {"-format", "%m %w %h", Path("as_received.jpg")}));
}

// 50 JPEG frames reported as 0 x 0, the way the camera sends them.
class RecorderJpegVideo : public RecorderFiles {
protected:
    void Record(float rate)
    {
        ASSERT_EQ(0, m_recorder->StartRecord(QFile::encodeName(Path("run.avi")).constData(), 0, 80, rate));
        for (int n = 0; n < 50; ++n) {
            const QByteArray jpeg = JpegOf(64, 48, n);
            m_frames.emplace_back(jpeg.begin(), jpeg.end());
            TestFrame frame(kJpeg, 0, 0, m_frames.back());
            ASSERT_EQ(0, m_recorder->Feed(frame.Info()));
            ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
        }
    }
    // Stopped, the file plays all 50 frames with their index; open, those up
    // to its headers' last writing (after the first frame, then a second
    // apart at most).
    void ExpectPlays(bool closed)
    {
        const std::vector<uint8_t> file = ReadAll(Path("run.avi"));
        const AviFile avi = WalkAvi(file);
        ASSERT_EQ("", avi.error);
        const size_t frames = closed ? 50 : avi.frames.size();
        EXPECT_GE(frames, 1u);
        EXPECT_EQ(frames, avi.totalFrames);
        EXPECT_EQ(frames, avi.length);
        EXPECT_EQ("MJPG", avi.handler);
        EXPECT_EQ(64u, avi.width);
        EXPECT_EQ(48u, avi.height);
        EXPECT_EQ(25.0, double(avi.rate) / avi.scale);
        EXPECT_EQ(40000u, avi.usPerFrame);
        ASSERT_EQ(frames, avi.frames.size());
        for (size_t n = 0; n < avi.frames.size(); ++n) {
            const std::vector<uint8_t> bytes(file.begin() + avi.frames[n].offset,
                                             file.begin() + avi.frames[n].offset + avi.frames[n].length);
            EXPECT_EQ(m_frames[n], bytes) << "frame " << n;
            const QByteArray frame(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
            EXPECT_FALSE(RunTool("djpeg", {"-pnm"}, frame).isEmpty()) << "frame " << n;
        }
        EXPECT_EQ(closed, avi.indexed);
        EXPECT_EQ(closed, (avi.flags & 0x10) != 0);
        if (closed) {
            ASSERT_EQ(50u, avi.index.size());
            for (size_t n = 0; n < 50; ++n) {
                EXPECT_EQ(avi.frames[n].offset - 8, avi.moviTypeAt + avi.index[n].offset) << "entry " << n;
                EXPECT_EQ(avi.frames[n].length, avi.index[n].length);
            }
        }
        const QByteArray kind = RunTool("file", {"-b", Path("run.avi")});
        EXPECT_TRUE(kind.contains("AVI")) << kind.constData();
        EXPECT_TRUE(kind.contains("64 x 48")) << kind.constData();
    }

    std::vector<std::vector<uint8_t>> m_frames;
};

TEST_F(RecorderJpegVideo, PlaysWhileOpenAndWholeOnceStoppedWithTheFramesAsTheyCame)
{
    NEED_TOOL("file");
    NEED_TOOL("djpeg");
    Record(25.f);
    ExpectPlays(false);
    ASSERT_EQ(0, m_recorder->StopRecord());
    ExpectPlays(true);
}

TEST_F(RecorderFiles, EncodedFramesAndARateTakenFromTheirArrival)
{
    NEED_TOOL("djpeg");
    ASSERT_EQ(0, m_recorder->StartRecord(QFile::encodeName(Path("mono.avi")).constData(), 0, 100, 0.f));
    for (unsigned n = 0; n < 5; ++n) {
        TestFrame frame(kMono8, 40, 30, Pattern(40 * 30, n));
        ASSERT_EQ(0, m_recorder->Feed(frame.Info()));
        ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
    }
    m_recorder.reset();
    const std::vector<uint8_t> file = ReadAll(Path("mono.avi"));
    const AviFile avi = WalkAvi(file);
    ASSERT_EQ("", avi.error);
    ASSERT_EQ(5u, avi.frames.size());
    EXPECT_EQ(40u, avi.width);
    EXPECT_EQ(30u, avi.height);
    EXPECT_GT(avi.rate, 0u);
    EXPECT_GT(avi.usPerFrame, 0u);
    const QByteArray frame(reinterpret_cast<const char*>(file.data() + avi.frames[0].offset),
                           int(avi.frames[0].length));
    EXPECT_TRUE(RunTool("djpeg", {"-pnm"}, frame).startsWith("P5\n40 30\n255\n"));
}

TEST_F(RecorderFiles, ANewRecordingClosesThePreviousAndAnUnknownFormatEndsTheRun)
{
    const auto feed = [&](int count) {
        for (int n = 0; n < count; ++n) {
            const QByteArray jpeg = JpegOf(16, 8, n);
            TestFrame frame(kJpeg, 0, 0, std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
            ASSERT_EQ(0, m_recorder->Feed(frame.Info()));
            ASSERT_TRUE(m_recorder->WaitSettled(kSettle));
        }
    };
    ASSERT_EQ(0, m_recorder->StartRecord(QFile::encodeName(Path("a.avi")).constData(), 0, 50, 10.f));
    feed(3);
    ASSERT_EQ(0, m_recorder->StartRecord(QFile::encodeName(Path("b.avi")).constData(), 0, 50, 10.f));
    feed(2);
    const AviFile a = WalkAvi(ReadAll(Path("a.avi")));
    EXPECT_EQ(3u, a.frames.size());
    EXPECT_TRUE(a.indexed);
    const AviFile b = WalkAvi(ReadAll(Path("b.avi")));
    EXPECT_GE(b.frames.size(), 1u) << "an open recording plays from its first frame";
    EXPECT_FALSE(b.indexed);

    ASSERT_EQ(0, m_recorder->StartRecord(QFile::encodeName(Path("c.avi")).constData(), 1, 50, 10.f));
    feed(1);
    EXPECT_EQ(OXA_CAMCTRL_RECORD_IDLE, m_recorder->Mode());
    EXPECT_FALSE(m_recorder->Recording());
    EXPECT_FALSE(QFile::exists(Path("c.avi")));
    EXPECT_TRUE(WalkAvi(ReadAll(Path("b.avi"))).indexed);
}

TEST_F(RecorderFiles, AFrameBeyondTheContainersSizeIsRefusedAndTheFileStillPlays)
{
    const QByteArray jpeg = JpegOf(16, 8, 0);
    const std::string path = QFile::encodeName(Path("full.avi")).toStdString();
    const OXA_DATAPROCESS_RECORD_PARAM start = JpegRecording(path, 5.f);
    // Room for the headers, two frames and their index entries.
    const uint64_t two = 224 - 8 + 2 * (8 + uint64_t(jpeg.size() + (jpeg.size() & 1)) + 16) + 8;
    {
        oxadataprocess::AviRecorder recording(two);
        ASSERT_EQ(0, recording.Open(start));
        EXPECT_EQ(0, recording.Add(jpeg.constData(), uint32_t(jpeg.size())));
        EXPECT_EQ(0, recording.Add(jpeg.constData(), uint32_t(jpeg.size())));
        EXPECT_EQ(OXA_E_DATAPROC_TOO_LARGE, recording.Add(jpeg.constData(), uint32_t(jpeg.size())));
    }
    const std::vector<uint8_t> file = ReadAll(Path("full.avi"));
    const AviFile avi = WalkAvi(file);
    ASSERT_EQ("", avi.error);
    EXPECT_EQ(2u, avi.frames.size());
    EXPECT_EQ(2u, avi.index.size());
    EXPECT_EQ(two + 8, file.size());
}

// A recording cut short (the process ends without closing it) plays every
// frame up to the headers' last writing and nothing after it: the headers
// follow the frames at most their interval apart, not after each one.
TEST_F(RecorderFiles, ARecordingCutShortPlaysUpToTheHeadersLastWriting)
{
    NEED_TOOL("djpeg");
    const std::string path = QFile::encodeName(Path("cut.avi")).toStdString();
    std::vector<QByteArray> frames;
    for (int n = 0; n < 6; ++n)
        frames.push_back(JpegOf(32, 24, n));
    const auto cutAfter = [&](std::chrono::microseconds interval, int count, int pauseAfter) {
        oxadataprocess::AviRecorder recording(oxadataprocess::AviRecorder::kRiffLimit, interval);
        EXPECT_EQ(0, recording.Open(JpegRecording(path, 5.f)));
        for (int n = 0; n < count; ++n) {
            EXPECT_EQ(0, recording.Add(frames[size_t(n)].constData(), uint32_t(frames[size_t(n)].size())));
            if (n == pauseAfter)
                std::this_thread::sleep_for(interval + std::chrono::milliseconds(20));
        }
        return ReadAll(Path("cut.avi")); // as a crash would leave it
    };
    struct Case {
        const char* what;
        std::chrono::microseconds interval;
        int pauseAfter;
        size_t playing;
    } const cases[] = {
        {"an hour apart: the first frame only", std::chrono::hours(1), -1, 1},
        {"every frame", std::chrono::microseconds(0), -1, 6},
        {"a frame after the interval brings them up to date", std::chrono::milliseconds(50), 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> file = cutAfter(c.interval, 6, c.pauseAfter);
        const AviFile avi = WalkAvi(file);
        ASSERT_EQ("", avi.error);
        EXPECT_FALSE(avi.indexed);
        EXPECT_EQ(c.playing, avi.totalFrames);
        ASSERT_EQ(c.playing, avi.frames.size());
        for (size_t n = 0; n < avi.frames.size(); ++n) {
            const QByteArray bytes(reinterpret_cast<const char*>(file.data() + avi.frames[n].offset),
                                   int(avi.frames[n].length));
            EXPECT_EQ(frames[n], bytes) << "frame " << n;
            EXPECT_TRUE(RunTool("djpeg", {"-pnm"}, bytes).startsWith("P6\n32 24\n")) << "frame " << n;
        }
    }
    // Closed, every frame plays and the index lists them.
    const AviFile closed = WalkAvi(ReadAll(Path("cut.avi")));
    ASSERT_EQ("", closed.error);
    EXPECT_TRUE(closed.indexed);
    EXPECT_EQ(6u, closed.frames.size());
    EXPECT_EQ(6u, closed.index.size());
}

TEST_F(RecorderFiles, ARateBeyondWhatTheHeadersHoldIsWrittenAsTheFastestTheyHold)
{
    const QByteArray jpeg = JpegOf(16, 8, 0);
    const std::string path = QFile::encodeName(Path("fast.avi")).toStdString();
    const OXA_DATAPROCESS_RECORD_PARAM start = JpegRecording(path, 1e30f);
    {
        oxadataprocess::AviRecorder recording;
        ASSERT_EQ(0, recording.Open(start));
        ASSERT_EQ(0, recording.Add(jpeg.constData(), uint32_t(jpeg.size())));
    }
    const AviFile avi = WalkAvi(ReadAll(Path("fast.avi")));
    ASSERT_EQ("", avi.error);
    EXPECT_EQ(1e6, double(avi.rate) / avi.scale);
    EXPECT_EQ(1u, avi.usPerFrame);
}

TEST_F(RecorderFiles, AJpegFrameWithoutAReadableHeaderEndsTheRecording)
{
    oxadataprocess::AviRecorder recording;
    const std::string path = QFile::encodeName(Path("bad.avi")).toStdString();
    OXA_DATAPROCESS_RECORD_PARAM start = JpegRecording(path, 0.f);
    ASSERT_EQ(0, recording.Open(start));
    EXPECT_EQ(OXA_E_DATAPROC_DATA, recording.Add("not a jpeg", 10u));
    EXPECT_EQ(OXA_E_DATAPROC_CALLORDER, oxadataprocess::AviRecorder().Add("x", 1u));
    start.enPixelType = 0x01080001u;  // Mono8 needs its size
    EXPECT_EQ(OXA_E_DATAPROC_PARAMETER, recording.Open(start));
}

} // namespace
