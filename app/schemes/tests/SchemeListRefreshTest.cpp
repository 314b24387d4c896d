// The list refresh against scripted project lists: what each pass announces
// and in which order, answers that are not lists, and thumbnails that are
// missing, too large or not pictures.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

#include "SchemeFakeFixture.h"
#include "SchemeListRefreshThread.h"
#include "lotqr/testsupport/HostilePictures.h"
#include "OxaLog.h"
#include "lotqr/testsupport/LogCapture.h"

namespace lotqr::test {
namespace {

// "Kind(argument)" for every list signal of one pass, in order.
class PassRecorder : public QObject {
public:
    explicit PassRecorder(SchemeListRefreshThread* thread)
    {
        connect(thread, &SchemeListRefreshThread::SigCreateScheme, this,
                [this](QVariant v) { Add("Create", v.value<SCHEME_INFO>()); });
        connect(thread, &SchemeListRefreshThread::SigUpdateScheme, this,
                [this](QVariant v) { Add("Update", v.value<SCHEME_INFO>()); });
        connect(thread, &SchemeListRefreshThread::SigDelScheme, this,
                [this](QString name) { seen << "Del " + name; });
        connect(thread, &SchemeListRefreshThread::SigClearAllScheme, this, [this] { seen << "ClearAll"; });
        connect(thread, &SchemeListRefreshThread::SigClearSchemeList, this, [this] { seen << "ClearList"; });
        connect(thread, &SchemeListRefreshThread::SigSchemeListRefreshThreadEnd, this,
                [this](QString current) { seen << "End " + current; });
    }
    void Add(const QString& kind, const SCHEME_INFO& info)
    {
        seen << kind + " " + info.strName;
        records << info;
    }
    QStringList seen;
    QList<SCHEME_INFO> records;
};

class SchemeRefreshTest : public SchemeFakeTest {
protected:
    void SetUp() override
    {
        SchemeFakeTest::SetUp();
        RemoveThumbnailDumps();
        camera->SetResult("GetCurrentSolutionName", "A");
    }
    void TearDown() override
    {
        RemoveThumbnailDumps();
        SchemeFakeTest::TearDown();
    }
    // Undecodable thumbnails are kept in the user data folder, and cases
    // put links and folders in their way there: a case finds only its own,
    // also when the cases run in one process.
    static void RemoveThumbnailDumps()
    {
        const QDir folder(TQRInterface::userDataPath());
        const auto all = QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QFileInfo& entry : folder.entryInfoList({"Project_*"}, all)) {
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }
    QStringList Pass(const QByteArray& list)
    {
        if (camera)
            camera->SetDeviceFile("GetProjectList", list);
        recorder.seen.clear();
        recorder.records.clear();
        thread.start();
        EXPECT_TRUE(thread.wait(5000));
        QCoreApplication::processEvents();
        return recorder.seen;
    }
    SchemeListRefreshThread thread{-1};
    PassRecorder recorder{&thread};
};

TEST_F(SchemeRefreshTest, APassWithdrawsVanishedNamesThenAnnouncesEveryListedScheme)
{
    EXPECT_EQ(Pass(ProjectList({{"A"}, {"X"}, {"Y"}, {"B"}})),
              (QStringList{"Create A", "Create X", "Create Y", "Create B", "End A"}));
    EXPECT_EQ(Pass(ProjectList({{"A"}, {"B"}, {"C"}})),
              (QStringList{"Del X", "Del Y", "Update A", "Update B", "Create C", "End A"}));
    // A name listed twice is created, then updated, in one pass.
    EXPECT_EQ(Pass(ProjectList({{"D"}, {"D"}})),
              (QStringList{"Del A", "Del B", "Del C", "Create D", "Update D", "End A"}));
}

TEST_F(SchemeRefreshTest, AnEmptyListClearsAllAndForgetsNothing)
{
    Pass(ProjectList({{"A"}}));
    EXPECT_EQ(Pass(ProjectList({})), (QStringList{"ClearAll", "End A"}));
    EXPECT_EQ(Pass(ProjectList({{"A"}})), (QStringList{"Update A", "End A"}));
}

TEST_F(SchemeRefreshTest, AFailedReadClearsTheListWithoutACurrentName)
{
    camera->FailCall("GetProjectList");
    QSignalSpy ends(&thread, &SchemeListRefreshThread::SigThreadEnd);
    EXPECT_EQ(Pass(ProjectList({{"A"}})), (QStringList{"ClearList", "End "}));
    EXPECT_EQ(ends.size(), 1);
    ReleaseCamera();
    EXPECT_EQ(Pass(QByteArray()), (QStringList{"ClearList", "End "}));
}

TEST_F(SchemeRefreshTest, AnswersThatAreNoListAnnounceOnlyTheCurrentName)
{
    for (const QByteArray& bad :
         {QByteArray("{\"status\":\"Success\",\"data\":[{\"Name\":"), QByteArray("[1,2]"), QByteArray("{}"),
          QByteArray("{\"data\":[]}"), QByteArray("{\"status\":1,\"data\":[]}"),
          QByteArray("{\"status\":\"Success\",\"data\":{}}"), QByteArray(),
          // A member named twice: Qt's reader would leak the list it replaces.
          QByteArray("{\"status\":\"Success\",\"data\":[{\"Name\":\"X\"}],\"data\":[{\"Name\":\"Y\"}]}")})
        EXPECT_EQ(Pass(bad), QStringList{"End A"}) << bad.constData();
}

TEST_F(SchemeRefreshTest, ValuesAreReadAsTextsOnly)
{
    Pass(R"({"status":"Success","data":[
        {"CreateDateTime":"2026-12-01 08:00:00","SwitchCommFlag":"True","SwitchDiFlag":"true"},
        {"Name":5,"SwitchString":["x"],"SwitchCommFlag":true,"BaseImageName":null},
        3, "text",
        {"Name":"Z","SwitchLineCfg":"DI2","SwitchDiFlag":"True","SwitchRetVal":"ok"}]})");
    ASSERT_EQ(recorder.records.size(), 3);
    const SCHEME_INFO& unnamed = recorder.records[0];
    EXPECT_EQ(unnamed.strName, "");
    EXPECT_EQ(unnamed.strCreateDateTime, "2026-12-01 08:00:00");
    EXPECT_TRUE(unnamed.stSwitchParams.bSwitchCommFlag);
    EXPECT_FALSE(unnamed.stSwitchParams.bSwitchDiFlag) << "only \"True\" is on";
    const SCHEME_INFO& typed = recorder.records[1];
    EXPECT_EQ(typed.strName, "");
    EXPECT_EQ(typed.stSwitchParams.strSwitchString, "");
    EXPECT_FALSE(typed.stSwitchParams.bSwitchCommFlag);
    const SCHEME_INFO& z = recorder.records[2];
    EXPECT_EQ(z.stSwitchParams.strSwitchLineCfg, "DI2");
    EXPECT_EQ(z.stSwitchParams.strSwitchRetVal, "ok");
    EXPECT_TRUE(z.stSwitchParams.bSwitchDiFlag);
    EXPECT_EQ(recorder.seen.mid(0, 2), (QStringList{"Create ", "Update "}));
}

QByteArray Jpeg(QSize size = QSize(160, 120), QColor colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

TEST_F(SchemeRefreshTest, ThumbnailsAreReadDecodedOrKeptForInspection)
{
    const QByteArray garbage("not a picture \x01\x02", 16);
    camera->SetThumbnail("withBase", Jpeg());
    camera->SetThumbnail("../up/odd", garbage);
    Pass(ProjectList({{"none"}, {"empty", "emptyBase"}, {"withBase", "withBase"}, {"a/../b", "../up/odd"}}));
    ASSERT_EQ(recorder.records.size(), 4);
    EXPECT_FALSE(recorder.records[0].bHasBaseImage);
    EXPECT_EQ(camera->CallLog().filter("GetBaseThumbnailSize(none").size(), 0) << "no name, no query";
    EXPECT_FALSE(recorder.records[1].bHasBaseImage) << "size 0 is none";
    EXPECT_TRUE(recorder.records[2].bHasBaseImage);
    EXPECT_EQ(recorder.records[2].imgBaseThumbnail.size(), QSize(160, 120));
    EXPECT_TRUE(recorder.records[3].bHasBaseImage);
    EXPECT_TRUE(recorder.records[3].imgBaseThumbnail.isNull());

    // The undecodable bytes stay in the user data folder, whatever the names say.
    const QDir folder(TQRInterface::userDataPath());
    const QStringList dumped = folder.entryList({"Project_*"}, QDir::Files);
    ASSERT_EQ(dumped.size(), 1);
    QFile file(folder.filePath(dumped[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
    EXPECT_FALSE(dumped[0].contains('/'));
    EXPECT_TRUE(dumped[0].startsWith("Project_a_.._b_BaseImg_")) << dumped[0].toStdString();
}

// One buffer serves every thumbnail of a pass: it must grow for a larger one.
TEST_F(SchemeRefreshTest, ASmallThumbnailThenALargerOneDecodeAtTheirSizes)
{
    const QByteArray small = Jpeg(QSize(16, 12));
    const QByteArray large = Jpeg(QSize(320, 240), Qt::red);
    ASSERT_LT(small.size(), large.size());
    camera->SetThumbnail("small", small);
    camera->SetThumbnail("large", large);
    Pass(ProjectList({{"s", "small"}, {"l", "large"}, {"s2", "small"}}));
    ASSERT_EQ(recorder.records.size(), 3);
    EXPECT_EQ(recorder.records[0].imgBaseThumbnail.size(), QSize(16, 12));
    EXPECT_EQ(recorder.records[1].imgBaseThumbnail.size(), QSize(320, 240));
    // Every byte was read: a cut-off JPEG still decodes to its size, but grey at the end.
    const QColor last = recorder.records[1].imgBaseThumbnail.pixelColor(319, 239);
    EXPECT_GT(last.red(), 200);
    EXPECT_LT(last.green(), 60);
    EXPECT_EQ(camera->CallLog().filter(QRegularExpression("^ReadBaseThumbnail\\(large, .*, (\\d+)\\)$")).size(), 1);
    const QString read = camera->CallLog().filter("ReadBaseThumbnail(large").value(0);
    EXPECT_GE(read.section(", ", -1).chopped(1).toInt(), large.size()) << qPrintable(read);
    EXPECT_EQ(recorder.records[2].imgBaseThumbnail.size(), QSize(16, 12)) << "the grown buffer serves a smaller one";
    EXPECT_TRUE(QDir(TQRInterface::userDataPath()).entryList({"Project_*"}, QDir::Files).isEmpty());
}

// A dump that cannot be written completely leaves nothing behind.
TEST_F(SchemeRefreshTest, AThumbnailDumpThatFailsToWriteIsRemoved)
{
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "needs /dev/full";
    camera->SetThumbnail("odd", QByteArray("not a picture", 13));
    const QDir folder(TQRInterface::userDataPath());
    ASSERT_TRUE(folder.mkpath("."));
    const QString dump = folder.filePath("Project_s_BaseImg_odd");
    ASSERT_TRUE(QFile::link("/dev/full", dump));
    LogCapture log;
    Pass(ProjectList({{"s", "odd"}}));
    EXPECT_EQ(log.Count(oxalog::Error, "ferror error."), 1);
    EXPECT_FALSE(QFileInfo(dump).exists() || QFileInfo(dump).isSymLink());

    // A dump path that cannot be opened at all.
    ASSERT_TRUE(folder.mkpath("Project_s_BaseImg_odd"));
    Pass(ProjectList({{"s", "odd"}}));
    EXPECT_EQ(log.Count(oxalog::Error, "File point is null."), 1);
}

// The dump's name is cut to the camera's own name lengths: long scheme and
// base image names (259 and 304 bytes together once failed to write) still
// give a file, named within the file system's 255 bytes, cut whole
// characters at a time.
TEST_F(SchemeRefreshTest, AThumbnailDumpOfLongNamesIsWrittenUnderABoundedName)
{
    const QByteArray garbage("not a picture", 13);
    const struct {
        QString scheme;
        QString image;
        QString prefix; // of the dump's name
    } cases[] = {
        {QString(120, 'S'), QString(200, 'I'), "Project_" + QString(58, 'S') + "_BaseImg_" + QString(127, 'I')},
        {QString::fromUtf8("方案").repeated(50), QString::fromUtf8("图").repeated(90),
         "Project_" + QString::fromUtf8("方案").repeated(9) + QString::fromUtf8("方") + "_BaseImg_" +
             QString::fromUtf8("图").repeated(42)},
        {"short", "name", "Project_short_BaseImg_name"},
    };
    const QDir folder(TQRInterface::userDataPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        RemoveThumbnailDumps();
        // Asked for by the name as the camera's 128-byte buffer holds it.
        camera->SetThumbnail(TQRInterface::cutString(c.image, 127, "UTF-8"), garbage);
        Pass(ProjectList({{c.scheme, c.image}}));
        const QStringList dumped = folder.entryList({"Project_*"}, QDir::Files);
        ASSERT_EQ(dumped.size(), 1);
        EXPECT_EQ(dumped[0].toStdString(), c.prefix.toStdString());
        EXPECT_LE(dumped[0].toUtf8().size(), 255);
    }
}

TEST_F(SchemeRefreshTest, AnOversizedThumbnailIsRefusedUnread)
{
    camera->SetThumbnail("big", Jpeg());
    camera->SetResult("GetBaseThumbnailSize", SchemeListRefreshThread::kMaxThumbnailBytes + 1);
    Pass(ProjectList({{"big", "big"}}));
    ASSERT_EQ(recorder.records.size(), 1);
    EXPECT_TRUE(recorder.records[0].bHasBaseImage);
    EXPECT_TRUE(recorder.records[0].imgBaseThumbnail.isNull());
    EXPECT_EQ(camera->CallCount("ReadBaseThumbnail"), 0);
    camera->SetResult("GetBaseThumbnailSize", -5);
    Pass(ProjectList({{"big", "big"}}));
    EXPECT_FALSE(recorder.records[0].bHasBaseImage) << "a negative size is none";
}

TEST_F(SchemeRefreshTest, AThumbnailClaimingAHugePictureIsNotDecoded)
{
    camera->SetThumbnail("bomb", JpegClaimingSize(Jpeg(), QSize(9000, 9000)));
    Pass(ProjectList({{"bomb", "bomb"}}));
    ASSERT_EQ(recorder.records.size(), 1);
    EXPECT_TRUE(recorder.records[0].bHasBaseImage);
    EXPECT_TRUE(recorder.records[0].imgBaseThumbnail.isNull()) << "81 megapixels from a few hundred bytes";
}

TEST_F(SchemeRefreshTest, AFailedThumbnailReadLeavesTheSchemeWithoutPicture)
{
    camera->SetThumbnail("s", Jpeg());
    camera->FailCall("ReadBaseThumbnail");
    Pass(ProjectList({{"s", "s"}}));
    ASSERT_EQ(recorder.records.size(), 1);
    EXPECT_TRUE(recorder.records[0].bHasBaseImage);
    EXPECT_TRUE(recorder.records[0].imgBaseThumbnail.isNull());
}

} // namespace
} // namespace lotqr::test
