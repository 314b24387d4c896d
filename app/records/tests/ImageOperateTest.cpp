// The delete and export thread over a scripted camera: what it deletes and
// reports, the files it writes (byte for byte, replaced, reduced to safe
// names inside the folder) and the failures that leave nothing behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>

#include "OxaLog.h"
#include "TqLoImgOperateThread.h"
#include "lotqr/testsupport/FakeCameraTest.h"
#include "lotqr/testsupport/FakeControl.h"
#include "lotqr/testsupport/LogCapture.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::test {
namespace {

QByteArray Bytes(char fill, int size)
{
    QByteArray bytes(size, fill);
    for (int i = 0; i < size; i += 97)
        bytes[i] = char(i);
    return bytes;
}

FakeControl::StoredImage Image(const QString& name, const QByteArray& bytes)
{
    return {name, QStringLiteral("2026-12-01 08:00:00"), QStringLiteral("0"), bytes};
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList FilesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

class ImageOperateTest : public FakeCameraTest {
protected:
    struct Outcome {
        bool ended = false;
        int type = 0;
        bool result = false;
        QString text;
        QList<int> deleted;
    };

    Outcome Run(int type, const QStringList& names, const QString& dir = QString())
    {
        thread.SetOperateType(type);
        thread.SetImageNames(names);
        thread.SetExportDir(dir);
        QSignalSpy end(&thread, &TqLoImgOperateThread::SigImgOperateThreadEnd);
        QSignalSpy deleted(&thread, &TqLoImgOperateThread::SigDeleteImageNum);
        thread.start();
        thread.wait();
        Outcome outcome;
        if (end.count() == 1) {
            outcome.ended = true;
            outcome.type = end[0][0].toInt();
            outcome.result = end[0][1].toBool();
            outcome.text = end[0][2].toString();
        }
        for (const QList<QVariant>& args : qAsConst(deleted))
            outcome.deleted << args[0].toInt();
        return outcome;
    }

    TqLoImgOperateThread thread;
    TempDir folder;
};

TEST_F(ImageOperateTest, DeletionStopsAtTheFirstRefusalAndCountsWhatWentBefore)
{
    QList<FakeControl::StoredImage> images;
    for (const char* name : {"a.jpg", "b.jpg", "d.jpg", "e.jpg"})
        images << Image(QString::fromLatin1(name), Bytes('x', 10));
    camera->SetStoredImages(images);
    LogCapture log;
    const Outcome outcome =
        Run(TqLoImgOperateThread::DeleteSaved, {"a.jpg", "b.jpg", "gone.jpg", "d.jpg", "e.jpg"});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.type, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.text, QStringLiteral("No stored image gone.jpg"));
    EXPECT_EQ(outcome.deleted, QList<int>{2});
    EXPECT_EQ(camera->StoredImages().size(), 2);
    EXPECT_EQ(camera->CallCount(QStringLiteral("DeleteSaveImage")), 3);
    EXPECT_EQ(log.Count(oxalog::Error, QStringLiteral("Delete Img Name gone.jpg Failed No stored image gone.jpg")), 1);

    // Test images go through their own call; all deleted is reported whole.
    camera->SetTestImages({Image(QStringLiteral("t1.bmp"), Bytes('t', 5)), Image(QStringLiteral("t2.bmp"), Bytes('u', 5))});
    const Outcome tests = Run(TqLoImgOperateThread::DeleteTest, {"t2.bmp", "t1.bmp"});
    EXPECT_TRUE(tests.result);
    EXPECT_EQ(tests.type, 3);
    EXPECT_EQ(tests.deleted, QList<int>{2});
    EXPECT_TRUE(camera->TestImages().isEmpty());
    EXPECT_EQ(camera->StoredImages().size(), 2);
}

TEST_F(ImageOperateTest, ExportWritesTheServedBytesAndReplacesWhatIsThere)
{
    const QByteArray big = Bytes('b', 5000); // beyond the first buffer
    camera->SetStoredImages({Image(QStringLiteral("one.jpg"), Bytes('1', 300)), Image(QStringLiteral("big.jpg"), big),
                             Image(QStringLiteral("three.bmp"), Bytes('3', 4000))});
    folder.write(QStringLiteral("one.jpg"), QByteArray(9000, 'o')); // longer than what replaces it
    const Outcome outcome = Run(TqLoImgOperateThread::ExportSaved, {"one.jpg", "big.jpg", "three.bmp"}, folder.path());
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.type, 2);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.text, QStringLiteral("three.bmp"));
    EXPECT_TRUE(outcome.deleted.isEmpty());
    for (const FakeControl::StoredImage& image : camera->StoredImages())
        EXPECT_EQ(FileBytes(folder.filePath(image.name)), image.bytes) << image.name.toStdString();
    // The big image was read twice, the grown buffer took the third at once.
    EXPECT_EQ(camera->CallCount(QStringLiteral("ReadSaveImage")), 4);
    EXPECT_EQ(thread.BufferCapacity(), unsigned(big.size()));

    // Test images through their own call.
    camera->SetTestImages({Image(QStringLiteral("t.png"), Bytes('t', 70))});
    const Outcome tests = Run(TqLoImgOperateThread::ExportTest, {"t.png"}, folder.path());
    EXPECT_TRUE(tests.result);
    EXPECT_EQ(tests.type, 4);
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("t.png"))), Bytes('t', 70));
}

TEST_F(ImageOperateTest, CameraNamesStayInsideTheFolderEachInAFileOfItsOwn)
{
    const QStringList names = {"../x.jpg", "a/b.jpg", "", "x:?*", "a_b.jpg"};
    QList<FakeControl::StoredImage> images;
    for (int i = 0; i < names.size(); ++i)
        images << Image(names[i], Bytes(char('a' + i), 50 + i));
    camera->SetStoredImages(images);
    const QString inner = folder.filePath(QStringLiteral("inner"));
    ASSERT_TRUE(QDir().mkpath(inner));
    const Outcome outcome = Run(TqLoImgOperateThread::ExportSaved, names, inner);
    ASSERT_TRUE(outcome.result) << outcome.text.toStdString();
    QStringList written = FilesBelow(folder.path());
    EXPECT_EQ(written.size(), names.size()) << written.join(' ').toStdString();
    for (const QString& file : qAsConst(written))
        EXPECT_TRUE(file.startsWith(QStringLiteral("inner/"))) << file.toStdString();
    // "a/b.jpg" and "a_b.jpg" reduce alike: the second gets a number.
    EXPECT_EQ(outcome.text, QStringLiteral("a_b (2).jpg"));
    EXPECT_EQ(FileBytes(QDir(inner).filePath(outcome.text)), images.last().bytes);
    QList<QByteArray> contents;
    for (const QString& file : qAsConst(written))
        contents << FileBytes(folder.filePath(file));
    for (const FakeControl::StoredImage& image : qAsConst(images))
        EXPECT_TRUE(contents.contains(image.bytes)) << image.name.toStdString();
}

TEST_F(ImageOperateTest, FailuresEndFalseAndLeaveNoFile)
{
    camera->SetStoredImages({Image(QStringLiteral("a.jpg"), Bytes('a', 20))});
    camera->SetTestImages({Image(QStringLiteral("t.jpg"), Bytes('t', 20))});
    LogCapture log;

    // A folder that cannot be written.
    const QString missing = folder.filePath(QStringLiteral("no/such/folder"));
    Outcome outcome = Run(TqLoImgOperateThread::ExportSaved, {"a.jpg"}, missing);
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(log.Count(oxalog::Error, QStringLiteral("File point is null.")), 1);

    // The camera refuses the read: its text is the result.
    camera->FailCall(QStringLiteral("ReadTestImage"), 0x123, 1);
    outcome = Run(TqLoImgOperateThread::ExportTest, {"t.jpg"}, folder.path());
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.text, QStringLiteral("ErrorCode = 123."));
    EXPECT_EQ(log.Count(oxalog::Error, QStringLiteral("GetDeviceTestImg Failed ErrorCode = 123.")), 1);

    // A length above 64 MiB is refused before anything is allocated for it.
    camera->SetResult(QStringLiteral("ReadTestImage"), 65u << 20);
    outcome = Run(TqLoImgOperateThread::ExportTest, {"t.jpg"}, folder.path());
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(camera->CallCount(QStringLiteral("ReadTestImage")), 2);
    EXPECT_LT(thread.BufferCapacity(), 65u << 20);
    EXPECT_EQ(log.Count(oxalog::Error, QStringLiteral("GetDeviceTestImg Failed")), 2);
    EXPECT_EQ(log.Count(oxalog::Error, QStringLiteral("ExportOneImage Failed t.jpg")), 2);

    // Without a camera nothing is deleted or written.
    SetCurrentCameraId(-1);
    outcome = Run(TqLoImgOperateThread::ExportSaved, {"a.jpg"}, folder.path());
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.result);
    outcome = Run(TqLoImgOperateThread::DeleteSaved, {"a.jpg"});
    EXPECT_FALSE(outcome.result);
    EXPECT_TRUE(outcome.deleted.isEmpty());
    EXPECT_EQ(camera->StoredImages().size(), 1);
    EXPECT_TRUE(FilesBelow(folder.path()).isEmpty());
}

} // namespace
} // namespace lotqr::test
