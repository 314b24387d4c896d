// The recording tool as the data task feeds it: frames as the camera
// interface lists them (image information, chunk data, chunk layout), written
// to raw files and converted on the tool's thread into pictures with the
// module masks painted, handed to the save-image callback.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "OxaCamDefine.h"
#include "TqLoParseResult.h"
#include "TqLoRecordSource.h"
#include "TqLoSaveImgTool.h"
#include "lotqr/testsupport/HostilePictures.h"
#include "lotqr/testsupport/FullDisk.h"
#include "lotqr/testsupport/PoolWaitProbe.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

constexpr uint32_t kResultChunkId = 1001;
constexpr uint32_t kMaskChunkId = 1002;
constexpr int kMaskModuleId = 2;

QByteArray Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

void AppendBigEndian(QByteArray* out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out->append(char((value >> shift) & 0xFF));
}

// A chunk's bytes followed by its trailer (id, length; big-endian).
void AppendChunk(QByteArray* out, uint32_t id, const QByteArray& bytes)
{
    out->append(bytes);
    AppendBigEndian(out, id);
    AppendBigEndian(out, uint32_t(bytes.size()));
}

const char* const kLayout =
    "{\"DataFormat\":[{\"ChunkMaskImage\":{\"ChunkID\":1002,"
    "\"ChunkMaskModuleID\":{\"Offset\":0,\"Length\":4,\"LittleEndian\":false},"
    "\"ChunkMaskModuleWidth\":{\"Offset\":4,\"Length\":4,\"LittleEndian\":false},"
    "\"ChunkMaskModuleHight\":{\"Offset\":8,\"Length\":4,\"LittleEndian\":false},"
    "\"ChunkMaskModuleFormat\":{\"Offset\":12,\"Length\":4,\"LittleEndian\":false},"
    "\"ChunkMaskImageData\":{\"Offset\":16,\"Length\":4,\"LittleEndian\":false}}},"
    "{\"ChunkResult\":{\"ChunkID\":1001,\"ChunkResultData\":{\"Offset\":0,\"Length\":4,\"LittleEndian\":false}}}]}";

// One frame in the form the camera interface lists it; the list points into
// this object's own bytes.
class Frame {
public:
    explicit Frame(int totalNumber, bool withResult = true, const QSize& pictureClaims = {},
                   const QSize& maskClaims = {}, QImage picture = {})
    {
        if (picture.isNull()) {
            picture = QImage(160, 120, QImage::Format_RGB32);
            picture.fill(QColor(40, 40, 40));
        }
        m_image = lotqr::test::JpegClaimingSize(Jpeg(picture), pictureClaims);

        QImage mask(64, 48, QImage::Format_Grayscale8);
        mask.fill(0);
        for (int y = 12; y < 36; ++y)
            for (int x = 16; x < 48; ++x)
                mask.setPixel(x, y, qRgb(255, 255, 255));
        QByteArray maskChunk;
        for (uint32_t word : {uint32_t(kMaskModuleId), 64u, 48u, 1u})
            AppendBigEndian(&maskChunk, word);
        maskChunk.append(lotqr::test::JpegClaimingSize(Jpeg(mask), maskClaims));
        AppendChunk(&m_chunks, kMaskChunkId, maskChunk);
        if (withResult) {
            const QByteArray json = "{\"LoDeviceCurrentSolutionName\":\"rec\",\"LoDeviceSolutionTotalNumber\":" +
                                    QByteArray::number(totalNumber) +
                                    ",\"CurrentData\":[{\"nModuleID\":2,\"ModuleName\":\"blob\",\"nStatus\":1}]}";
            AppendChunk(&m_chunks, kResultChunkId, json);
        }
        m_layout = kLayout;

        OXA_STRUCT_IMAGE_INFO info;
        std::memset(&info, 0, sizeof info);
        info.nPixelType = 0x80180001u;
        info.nImageSize = uint32_t(m_image.size());
        info.nImageAddress = uint64_t(uintptr_t(m_image.constData()));
        std::memcpy(m_info, &info, sizeof info);

        std::memset(m_items, 0, sizeof m_items);
        Item(0, OXA_RESULT_ITEM_IMAGE_INFO, m_info, sizeof m_info);
        Item(1, OXA_RESULT_ITEM_CHUNK_DATA, m_chunks.data(), m_chunks.size());
        Item(2, OXA_RESULT_ITEM_DATA_FORMAT, m_layout.data(), m_layout.size());
        m_list.nCount = 3;
        m_list.pItems = m_items;
    }
    const OXA_STRUCT_RESULT_LIST* List() const { return &m_list; }

private:
    void Item(int i, int type, void* data, int length)
    {
        m_items[i].pData = static_cast<unsigned char*>(data);
        m_items[i].nType = type;
        m_items[i].nLength = length;
        m_items[i].nCapacity = uint32_t(length);
    }

    QByteArray m_image, m_chunks, m_layout;
    unsigned char m_info[sizeof(OXA_STRUCT_IMAGE_INFO)];
    OXA_STRUCT_RESULT_ITEM m_items[3];
    OXA_STRUCT_RESULT_LIST m_list{};
};

class Camera : public TqLoRecordSource {
public:
    Camera(int id, QString name) : m_id(id), m_name(std::move(name)) {}
    int GetDeviceID() override { return m_id; }
    QString GetDisplayName() override { return m_name; }
    void GetModuleDrawEnableMap(QMap<int, bool>* out) override
    {
        *out = drawFlags;
        if (whileFrameIsWritten)
            whileFrameIsWritten();
    }
    QMap<int, bool> drawFlags{{kMaskModuleId, true}};
    // Runs inside the tool's writing of a frame, as another thread could.
    std::function<void()> whileFrameIsWritten;

private:
    int m_id;
    QString m_name;
};

// The save-image callback: keeps what it was given; can be held closed to
// keep frames waiting in the queue.
struct Saver {
    struct Saved {
        QString path;
        QImage image;
        int totalNumber = 0;
    };
    std::mutex mutex;
    std::condition_variable opened;
    bool open = true;
    std::vector<Saved> saved;

    static void OnSave(const QString& path, const QImage& image, const void* result, void* user)
    {
        auto* self = static_cast<Saver*>(user);
        std::unique_lock<std::mutex> lock(self->mutex);
        self->opened.wait(lock, [self] { return self->open; });
        self->saved.push_back({path, image.copy(), static_cast<const SOLUTION_RESULT*>(result)->nTotalNum});
    }
    void Hold()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = false;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    std::vector<Saved> Saves()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return saved;
    }
};

class SaveImgToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool->SetRootDirectory(root.path());
        tool->SetCallback(&Saver::OnSave, &saver);
    }
    void TearDown() override
    {
        saver.Release();
        tool->Stop(-1, false);
        tool->wait(); // idle: the thread ends
        tool->SetCallback(nullptr, nullptr);
    }
    // Waits until every frame received for the device is converted.
    bool WaitConverted(int deviceId, int count)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            int converted = 0, received = 0;
            tool->GetProgress(deviceId, &converted, &received);
            if (converted == count && received == count)
                return true;
            QThread::msleep(5);
        }
        return false;
    }
    QStringList RawFiles(const QString& dir) const
    {
        return QDir(dir).entryList({QStringLiteral("*.raw")}, QDir::Files, QDir::Name);
    }

    lotqr::test::TempDir root;
    Saver saver;
    TqLoParseResult parser{nullptr};
    TqLoSaveImgTool* tool = TqLoSaveImgTool::Instance();
};

TEST_F(SaveImgToolTest, RecordsEveryFrameWithTheMasksOfDrawnModulesPainted)
{
    const struct {
        QMap<int, bool> flags;
        bool painted;
    } cases[] = {
        {{{kMaskModuleId, true}}, true},
        {{{kMaskModuleId, false}}, false},
        {{{7, true}}, false}, // a module missing from the flags is not drawn
    };
    for (const auto& c : cases) {
        Camera camera(4, QStringLiteral("Line 4 (SIM0004)"));
        camera.drawFlags = c.flags;
        saver.saved.clear();
        ASSERT_TRUE(tool->Start(&camera, &parser));
        EXPECT_EQ(4, tool->CurrentDeviceId());
        for (int n = 1; n <= 3; ++n)
            tool->WriteFrame(&camera, Frame(n).List());
        EXPECT_TRUE(tool->IsBusy(4));
        tool->Stop(4, true);
        ASSERT_TRUE(WaitConverted(4, 3));

        const QString dir = root.path() + QStringLiteral("/Line 4 (SIM0004)");
        const std::vector<Saver::Saved> saves = saver.Saves();
        ASSERT_EQ(3u, saves.size());
        for (int n = 1; n <= 3; ++n) {
            const Saver::Saved& s = saves[size_t(n - 1)];
            EXPECT_EQ(n, s.totalNumber);
            const QFileInfo path(s.path);
            EXPECT_EQ(dir, path.absolutePath());
            EXPECT_TRUE(path.fileName().startsWith(QString::number(n) + QLatin1Char('_'))) << path.fileName().toStdString();
            EXPECT_TRUE(path.fileName().endsWith(QStringLiteral(".jpg")));
            ASSERT_EQ(QSize(160, 120), s.image.size());
            // Inside the mask's bright square, green is laid over the grey picture.
            const QColor inside = s.image.pixelColor(30, 20);
            const QColor outside = s.image.pixelColor(100, 100);
            EXPECT_EQ(c.painted, inside.green() > inside.red() + 40) << inside.name().toStdString();
            EXPECT_LT(std::abs(outside.green() - outside.red()), 20);
        }
        EXPECT_TRUE(RawFiles(dir).isEmpty()); // read back and removed
        EXPECT_FALSE(tool->IsBusy(4));
    }
}

// A grey picture is made colour for the masks on the tool's own thread, which
// must not wait for parts of the conversion that Qt split over its pool: a
// part's late release writes into that thread's stack.
TEST_F(SaveImgToolTest, LargeGreyPicturesTurnColourWithoutWaitingOnQtsPool)
{
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt converts large images without its pool";
    QImage grey(640, 480, QImage::Format_Grayscale8);
    grey.fill(90);
    const Frame frame(1, true, {}, {}, grey);
    Camera camera(5, QStringLiteral("Line 5 (SIM0005)"));
    lotqr::test::ResetPoolWaits();
    ASSERT_TRUE(tool->Start(&camera, &parser));
    tool->WriteFrame(&camera, frame.List());
    tool->Stop(5, true);
    ASSERT_TRUE(WaitConverted(5, 1));
    const std::vector<Saver::Saved> saves = saver.Saves();
    ASSERT_EQ(1u, saves.size());
    EXPECT_EQ(QSize(640, 480), saves[0].image.size());
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside());
}

TEST_F(SaveImgToolTest, PicturesClaimingMoreThanTheyMayAreNotDecoded)
{
    Camera camera(4, QStringLiteral("Line 4"));
    ASSERT_TRUE(tool->Start(&camera, &parser));
    tool->WriteFrame(&camera, Frame(1, true, {}, QSize(4000, 48)).List());
    tool->WriteFrame(&camera, Frame(2, true, QSize(9000, 9000)).List());
    tool->WriteFrame(&camera, Frame(3).List());
    tool->Stop(4, true);
    ASSERT_TRUE(WaitConverted(4, 3));

    const std::vector<Saver::Saved> saves = saver.Saves();
    ASSERT_EQ(2u, saves.size()) << "a frame of more than 64 megapixels is dropped";
    EXPECT_EQ(1, saves[0].totalNumber);
    const QColor inside = saves[0].image.pixelColor(30, 20);
    EXPECT_LT(std::abs(inside.green() - inside.red()), 20) << "a mask wider than the frame is not painted";
    EXPECT_EQ(3, saves[1].totalNumber);
    const QColor painted = saves[1].image.pixelColor(30, 20);
    EXPECT_GT(painted.green(), painted.red() + 40);
}

TEST_F(SaveImgToolTest, OneCameraAtATimeAndOnlyItsFramesAreTaken)
{
    Camera first(1, QStringLiteral("A")), second(2, QStringLiteral("B"));
    ASSERT_TRUE(tool->Start(&first, &parser));
    EXPECT_FALSE(tool->Start(&second, &parser));
    tool->WriteFrame(&second, Frame(1).List());
    tool->WriteFrame(&first, Frame(1).List());
    tool->Stop(1, true);
    ASSERT_TRUE(WaitConverted(1, 1));
    int converted = -1, received = -1;
    tool->GetProgress(2, &converted, &received);
    EXPECT_EQ(0, received);
    // Stopped, another camera may start.
    EXPECT_TRUE(tool->Start(&second, &parser));
    tool->Stop(2, false);
}

// Stopping one camera, or all, without keeping drops the queue and its files.
TEST_F(SaveImgToolTest, StopWithoutKeepingDropsTheQueueAtOnce)
{
    for (int stopped : {5, -1}) {
        SCOPED_TRACE(stopped);
        Camera camera(5, QStringLiteral("C"));
        saver.saved.clear();
        saver.Hold(); // the first frame waits in the callback, the others in the queue
        ASSERT_TRUE(tool->Start(&camera, &parser));
        for (int n = 1; n <= 4; ++n)
            tool->WriteFrame(&camera, Frame(n).List());
        QElapsedTimer timer;
        timer.start();
        while (RawFiles(root.path() + "/C").size() > 3 && timer.elapsed() < 3000)
            QThread::msleep(5);
        // The counter restarted at 1: the first raw file is being converted, 2..4 wait.
        const QStringList waiting = RawFiles(root.path() + "/C");
        ASSERT_EQ(3, waiting.size());
        EXPECT_TRUE(waiting.front().startsWith(QStringLiteral("2_")));

        tool->Stop(stopped, false);
        int converted = -1, received = -1;
        tool->GetProgress(5, &converted, &received);
        EXPECT_EQ(0, converted);
        EXPECT_EQ(0, received);
        EXPECT_FALSE(tool->IsBusy(5));
        EXPECT_TRUE(RawFiles(root.path() + "/C").isEmpty()) << "the dropped frames' files stay in the folder";
        saver.Release();
        tool->wait();
        EXPECT_EQ(1u, saver.Saves().size());
    }
}

// A stop that comes while a frame is being written, with the thread gone by
// the time the frame would be queued, ends the recording before that frame:
// it is not left in a queue nobody takes, and its file does not stay.
TEST_F(SaveImgToolTest, AFrameWrittenAcrossTheStopIsDroppedWithItsFile)
{
    Camera camera(12, QStringLiteral("G"));
    ASSERT_TRUE(tool->Start(&camera, &parser));
    tool->WriteFrame(&camera, Frame(1).List());
    camera.whileFrameIsWritten = [this] {
        tool->Stop(12, true);
        tool->wait(); // frame 1 converted, the thread ended
    };
    tool->WriteFrame(&camera, Frame(2).List());
    EXPECT_TRUE(WaitConverted(12, 1));
    EXPECT_FALSE(tool->IsBusy(12));
    EXPECT_TRUE(RawFiles(root.path() + QStringLiteral("/G")).isEmpty());
    ASSERT_EQ(1u, saver.Saves().size());
    EXPECT_EQ(1, saver.Saves().front().totalNumber);
}

// The idle thread sleeps until something happens: each frame is converted
// while recording goes on, and a stop ends the thread, both without a poll.
TEST_F(SaveImgToolTest, AnIdleThreadWakesForEachFrameAndEndsAtTheStop)
{
    Camera camera(10, QStringLiteral("E"));
    ASSERT_TRUE(tool->Start(&camera, &parser));
    for (int n = 1; n <= 10; ++n) {
        // The previous frame is done: the thread is idle or on its way there.
        tool->WriteFrame(&camera, Frame(n).List());
        ASSERT_TRUE(WaitConverted(10, n)) << "frame " << n << " was not taken while recording went on";
    }
    EXPECT_TRUE(tool->isRunning());
    tool->Stop(10, false);
    EXPECT_TRUE(tool->wait(QDeadlineTimer(10000))) << "the stop left the idle thread waiting";
    EXPECT_EQ(10u, saver.Saves().size());
}

// A frame whose write fails part way (the disk filled) leaves no partial
// file behind and is not queued; the frames before and after it are recorded.
TEST_F(SaveImgToolTest, AFrameThatCannotBeWrittenWholeLeavesNoFile)
{
    Camera camera(11, QStringLiteral("F"));
    const QString dir = root.path() + QStringLiteral("/F");
    saver.Hold(); // the first frame waits in the callback: nothing else reads or removes files
    ASSERT_TRUE(tool->Start(&camera, &parser));
    tool->WriteFrame(&camera, Frame(1).List());
    QElapsedTimer timer;
    timer.start();
    while (!RawFiles(dir).isEmpty() && timer.elapsed() < 5000)
        QThread::msleep(5);
    ASSERT_TRUE(RawFiles(dir).isEmpty()) << "the first frame was taken";

    Frame frame(2);
    // The picture, then its chunk data and layout: room for a little of the
    // first, and for all but the last byte.
    const OXA_STRUCT_RESULT_ITEM* items = frame.List()->pItems;
    OXA_STRUCT_IMAGE_INFO info;
    std::memcpy(&info, items[0].pData, sizeof info);
    const qint64 total = qint64(info.nImageSize) + items[1].nLength + items[2].nLength;
    for (qint64 room : {qint64(16), total - 1}) {
        SCOPED_TRACE(room);
        {
            lotqr::test::FullDisk disk {rlim_t(room)};
            ASSERT_TRUE(disk.active());
            tool->WriteFrame(&camera, frame.List());
        }
        EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty()) << QDir(dir).entryList(QDir::Files).join(' ').toStdString();
        int converted = -1, received = -1;
        tool->GetProgress(11, &converted, &received);
        EXPECT_EQ(1, received);
    }
    tool->WriteFrame(&camera, Frame(3).List());
    saver.Release();
    tool->Stop(11, true);
    ASSERT_TRUE(WaitConverted(11, 2));
    const std::vector<Saver::Saved> saves = saver.Saves();
    ASSERT_EQ(2u, saves.size());
    EXPECT_EQ(3, saves[1].totalNumber);
}

TEST_F(SaveImgToolTest, ProgressOfAllDevicesIsReportedOnceFinished)
{
    Camera camera(6, QStringLiteral("D"));
    ASSERT_TRUE(tool->Start(&camera, &parser));
    tool->WriteFrame(&camera, Frame(1).List());
    tool->WriteFrame(&camera, Frame(2, false).List()); // no result chunk: converted, not handed on
    tool->Stop(6, true);
    tool->wait();
    int converted = -1, received = -1;
    tool->GetProgress(-1, &converted, &received);
    EXPECT_EQ(2, converted);
    EXPECT_EQ(2, received);
    tool->GetProgress(-1, &converted, &received); // finished devices are then forgotten
    EXPECT_EQ(0, received);
    EXPECT_EQ(1u, saver.Saves().size());
}

TEST_F(SaveImgToolTest, ARootWhereNoFolderCanBeMadeRefusesTheStart)
{
    QFile file(root.path() + QStringLiteral("/plain file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    tool->SetRootDirectory(file.fileName());
    Camera camera(9, QStringLiteral("E"));
    EXPECT_FALSE(tool->Start(&camera, &parser)) << "nothing could be saved there";
    EXPECT_NE(9, tool->CurrentDeviceId());
    EXPECT_FALSE(tool->IsBusy(9));

    tool->SetRootDirectory(root.path());
    ASSERT_TRUE(tool->Start(&camera, &parser)) << "a usable folder starts at once";
    tool->WriteFrame(&camera, Frame(1).List());
    tool->Stop(9, true);
    ASSERT_TRUE(WaitConverted(9, 1));
    EXPECT_EQ(1u, saver.Saves().size());
}

TEST_F(SaveImgToolTest, ADisplayNameFromTheCameraStaysOneFolderInsideTheRoot)
{
    Camera camera(8, QStringLiteral("../../escape/x"));
    ASSERT_TRUE(tool->Start(&camera, &parser));
    tool->WriteFrame(&camera, Frame(1).List());
    tool->Stop(8, true);
    ASSERT_TRUE(WaitConverted(8, 1));
    ASSERT_EQ(1u, saver.Saves().size());
    const QString dir = QFileInfo(saver.Saves().front().path).absolutePath();
    EXPECT_EQ(QDir(root.path()).absolutePath(), QFileInfo(dir).absolutePath());
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_FALSE(QDir(root.path() + "/../escape").exists());
}

} // namespace
