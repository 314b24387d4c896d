// The camera's records through the whole chain: its operation log, the
// images it stored and the test images, paged with totals and filtered.
#include "ControlChainFixture.h"
#include "ControlErrorCodes.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <tuple>

#include "OxaCamDefine.h"

namespace lotqr::chain {
namespace {

// Device statuses as the control object reports them, and the node map's
// refusal of a value the description does not offer.
constexpr unsigned kFileNotFound = 0xA0009001;
constexpr unsigned kOutOfRange = 0x90006202;

QDateTime at(const char* text) { return QDateTime::fromString(QLatin1String(text), "yyyy-MM-dd HH:mm:ss"); }

// A page of a list reply: the total and the entries.
struct Page {
    int total = -1;
    QJsonArray entries;
};
Page parsePage(void* buffer, int length, const char* listKey)
{
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray(static_cast<const char*>(buffer), length)).object();
    return {doc.value("TotleNum").toString().toInt(), doc.value(QLatin1String(listKey)).toArray()};
}
QStringList namesOf(const Page& page)
{
    QStringList names;
    for (const auto& e : page.entries)
        names << e.toObject().value("strImageName").toString();
    return names;
}

QByteArray jpegOf(int grey)
{
    QImage image(32, 24, QImage::Format_Grayscale8);
    image.fill(grey);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "JPG");
    return bytes;
}

class ControlRecords : public ControlChainFixture {
protected:
    static constexpr int kExportLogOperation = 10;

    Page logPage(const TqLoControlInterface::LogQuery& q)
    {
        void* buffer = nullptr;
        int length = 0;
        if (!control()->QueryDeviceLog(&q, &buffer, &length))
            return {};
        return parsePage(buffer, length, "stLogParamList");
    }
    Page imagePage(bool stored, const TqLoControlInterface::ImageQuery& q)
    {
        void* buffer = nullptr;
        int length = 0;
        const bool ok = stored ? control()->QuerySaveImage(&q, &buffer, &length)
                               : control()->QueryTestImage(&q, &buffer, &length);
        return ok ? parsePage(buffer, length, "stImageParamList") : Page{};
    }
    Page allTestImages()
    {
        void* buffer = nullptr;
        int length = 0;
        if (!control()->GetAllTestImages(&buffer, &length))
            return {};
        return parsePage(buffer, length, "stImageParamList");
    }
    static TqLoControlInterface::ImageQuery firstDay()
    {
        TqLoControlInterface::ImageQuery q;
        q.start = at("2026-12-01 00:00:00");
        q.end = at("2026-12-01 23:59:59");
        q.page = 1;
        q.pageNumber = 10;
        return q;
    }
    static TqLoControlInterface::ImageQuery everything()
    {
        TqLoControlInterface::ImageQuery q;
        q.start = at("2000-01-01 00:00:00");
        q.end = QDateTime::currentDateTime().addDays(1);
        q.page = 1;
        q.pageNumber = 10;
        return q;
    }
};

TEST_F(ControlRecords, LogIsPagedWithItsTotalAndFilteredByTypeAndDate)
{
    TqLoControlInterface::LogQuery q;
    q.start = at("2026-12-01 00:00:00");
    q.end = QDateTime::currentDateTime().addDays(1);
    q.type = 3; // all
    q.pageNumber = 5;
    q.page = 1;
    const Page first = logPage(q);
    ASSERT_GE(first.total, 9) << lastError(); // what the camera came with and this login
    ASSERT_EQ(5, first.entries.size());
    q.page = 2;
    const Page second = logPage(q);
    EXPECT_EQ(first.total, second.total);
    EXPECT_EQ(std::min(5, first.total - 5), second.entries.size());
    EXPECT_NE(first.entries.first().toObject().value("strLogIndex"),
              second.entries.first().toObject().value("strLogIndex"));
    bool loginNoted = false;
    for (int page = 1; (page - 1) * 5 < first.total; ++page) {
        q.page = page;
        for (const auto& e : logPage(q).entries)
            loginNoted |= e.toObject().value("strLogInfo").toString().startsWith("Login from");
    }
    EXPECT_TRUE(loginNoted);

    q.type = 2; // errors of the first day only
    q.end = at("2026-12-01 23:59:59");
    q.page = 1;
    const Page errors = logPage(q);
    ASSERT_EQ(1, errors.total);
    const QJsonObject entry = errors.entries.first().toObject();
    EXPECT_EQ("2", entry.value("nLogType").toString());
    EXPECT_EQ("2026-12-01 10:30:02", entry.value("strLogDate").toString());
}

TEST_F(ControlRecords, RefusedLogCriterionStopsTheQueryAndKeepsTheCallersPointers)
{
    TqLoControlInterface::LogQuery q;
    q.start = at("2026-12-01 00:00:00");
    q.end = at("2026-12-02 00:00:00");
    q.type = 7; // no such type
    q.pageNumber = 10;
    q.page = 1;
    void* buffer = &q;
    int length = -5;
    EXPECT_FALSE(control()->QueryDeviceLog(&q, &buffer, &length));
    EXPECT_EQ(kOutOfRange, control()->GetLastErrorCode());
    EXPECT_EQ(QStringLiteral("Value out of range"), control()->GetLastErrorString());
    EXPECT_EQ(static_cast<void*>(&q), buffer);
    EXPECT_EQ(-5, length);

    EXPECT_FALSE(control()->QueryDeviceLog(nullptr, &buffer, &length));
    EXPECT_EQ(0x90006001u, control()->GetLastErrorCode());
}

TEST_F(ControlRecords, WholeLogOfARangeIsGatheredAsALongOperationThenRead)
{
    TqLoControlInterface::LogRange range{at("2026-12-01 00:00:00"), at("2026-12-01 23:59:59")};
    ASSERT_TRUE(control()->PrepareAllDeviceLog(&range)) << lastError();
    // A second export while the first one gathers is refused as busy.
    EXPECT_FALSE(control()->PrepareAllDeviceLog(&range));
    const auto [type, state, rate] = waitForOperation();
    EXPECT_EQ(kExportLogOperation, type);
    EXPECT_EQ(0, state);
    ASSERT_EQ(100, rate);
    void* buffer = nullptr;
    int length = 0;
    ASSERT_TRUE(control()->GetAllDeviceLog(&buffer, &length)) << lastError();
    const Page all = parsePage(buffer, length, "stLogParamList");
    EXPECT_EQ(6, all.total);
    EXPECT_EQ(6, all.entries.size());
}

TEST_F(ControlRecords, FailureSwitchFailsTheNextLogExport)
{
    camsim::FaultSwitches fail;
    fail.failSchemeOperation = 0xA0009001;
    camera().setFaults(fail);
    TqLoControlInterface::LogRange range{at("2026-12-01 00:00:00"), at("2026-12-01 23:59:59")};
    ASSERT_TRUE(control()->PrepareAllDeviceLog(&range)) << lastError();
    const auto [type, state, rate] = waitForOperation();
    EXPECT_EQ(kExportLogOperation, type);
    EXPECT_NE(0, state);
    OXA_STRUCT_INTVALUE code{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("LoProjErrorCode", &code, false)) << lastError();
    EXPECT_EQ(0xA0009001u, static_cast<uint32_t>(code.nCurValue));
    // The switch is spent: the next export runs to its end.
    ASSERT_TRUE(control()->PrepareAllDeviceLog(&range)) << lastError();
    EXPECT_EQ(100, std::get<2>(waitForOperation()));
}

TEST_F(ControlRecords, StoredImagesArePagedFilteredReadAndDeleted)
{
    TqLoControlInterface::ImageQuery q = firstDay();
    const Page first = imagePage(true, q);
    ASSERT_EQ(24, first.total) << lastError();
    EXPECT_EQ(10, first.entries.size());
    q.page = 3;
    EXPECT_EQ(4, imagePage(true, q).entries.size());

    q = firstDay();
    q.resultType = 2; // NG only
    const Page ng = imagePage(true, q);
    EXPECT_EQ(6, ng.total);
    for (const auto& e : ng.entries)
        EXPECT_EQ("1", e.toObject().value("strImageRunStatus").toString());
    q = firstDay();
    q.keyword = QStringLiteral("_010");
    EXPECT_EQ(1, imagePage(true, q).total);
    q = firstDay();
    q.start = at("2026-12-01 10:00:00"); // images come every 20 minutes from 8:00
    EXPECT_EQ(18, imagePage(true, q).total);

    // A buffer too small still learns the size; a large enough one gets the JPEG.
    const QByteArray name = namesOf(first).first().toUtf8();
    char small[4] = {};
    unsigned size = 0;
    control()->ReadSaveImage(name.constData(), small, sizeof small, &size);
    ASSERT_GT(size, 100u);
    QByteArray image(int(size), '\0');
    unsigned length = 0;
    ASSERT_TRUE(control()->ReadSaveImage(name.constData(), image.data(), image.size(), &length)) << lastError();
    EXPECT_EQ(size, length);
    EXPECT_FALSE(QImage::fromData(image).isNull());

    ASSERT_TRUE(control()->DeleteSaveImage(name.constData())) << lastError();
    const Page after = imagePage(true, firstDay());
    EXPECT_EQ(23, after.total);
    EXPECT_FALSE(namesOf(after).contains(QString::fromUtf8(name)));
    EXPECT_FALSE(control()->DeleteSaveImage(name.constData()));
    EXPECT_EQ(kFileNotFound, control()->GetLastErrorCode());
    EXPECT_EQ(QStringLiteral("Device file not found"), control()->GetLastErrorString());
}

TEST_F(ControlRecords, StoredAndTestImageQueriesShareOneBuffer)
{
    void* stored = nullptr;
    void* test = nullptr;
    int length = 0;
    const TqLoControlInterface::ImageQuery q = firstDay();
    ASSERT_TRUE(control()->QuerySaveImage(&q, &stored, &length)) << lastError();
    ASSERT_TRUE(control()->QueryTestImage(&q, &test, &length)) << lastError();
    EXPECT_EQ(stored, test);
    EXPECT_EQ(0, parsePage(test, length, "stImageParamList").total);
}

TEST_F(ControlRecords, TestImagesUploadedListedReorderedAndRemoved)
{
    const QByteArray images[] = {jpegOf(40), jpegOf(120), jpegOf(200)};
    const char* names[] = {"first.jpg", "second.jpg", "third.jpg"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(control()->WriteTestImage(names[i], images[i].constData(), images[i].size())) << lastError();
    const Page uploaded = allTestImages();
    EXPECT_EQ(QStringList({"first.jpg", "second.jpg", "third.jpg"}), namesOf(uploaded));
    for (const auto& e : uploaded.entries)
        EXPECT_EQ("-1", e.toObject().value("strImageRunStatus").toString()) << "no verdict before a run";
    TqLoControlInterface::ImageQuery judged = everything();
    for (int result : {1, 2}) {
        judged.resultType = result;
        EXPECT_TRUE(namesOf(imagePage(false, judged)).isEmpty()) << "the OK and NG filters leave them out";
    }

    // Read back byte for byte.
    QByteArray back(images[1].size() + 16, '\0');
    unsigned length = 0;
    ASSERT_TRUE(control()->ReadTestImage("second.jpg", back.data(), back.size(), &length)) << lastError();
    EXPECT_EQ(images[1], back.left(int(length)));

    TqLoControlInterface::ImageQuery q = everything();
    q.keyword = QStringLiteral("ird");
    EXPECT_EQ(QStringList({"third.jpg"}), namesOf(imagePage(false, q)));

    // Positions count from 1: the third image moves to the front.
    ASSERT_TRUE(control()->ChangeTestImagePos(3, 1)) << lastError();
    EXPECT_EQ(QStringList({"third.jpg", "first.jpg", "second.jpg"}), namesOf(allTestImages()));
    EXPECT_FALSE(control()->ChangeTestImagePos(4, 1));
    EXPECT_EQ(kInvalidParameter, control()->GetLastErrorCode());

    ASSERT_TRUE(control()->SetTestImageRunPos(2)) << lastError();
    int position = -1;
    ASSERT_TRUE(control()->GetTestImageRunPos(&position)) << lastError();
    EXPECT_EQ(2, position);
    EXPECT_TRUE(control()->SetTestImageRunPos(3)) << "counted from 1";
    EXPECT_FALSE(control()->SetTestImageRunPos(4));

    ASSERT_TRUE(control()->DeleteTestImage("first.jpg")) << lastError();
    EXPECT_EQ(QStringList({"third.jpg", "second.jpg"}), namesOf(allTestImages()));
    EXPECT_FALSE(control()->DeleteTestImage("first.jpg"));
    EXPECT_EQ(kFileNotFound, control()->GetLastErrorCode());

    ASSERT_TRUE(control()->CleanAllTestImages()) << lastError();
    const Page none = allTestImages();
    EXPECT_EQ(0, none.total);
    EXPECT_TRUE(none.entries.isEmpty());
}

TEST_F(ControlRecords, TheTestImagesOrderSurvivesARestartOfTheCamera)
{
    test::TempDir state;
    ChainOptions options = chainOptions("127.0.0.3", "SIM0003");
    options.camera.stateFolder = state.path().toStdString();
    const QByteArray jpeg = jpegOf(90);
    {
        auto first = makeChain(options);
        ASSERT_TRUE(first->ready()) << first->error();
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            ASSERT_TRUE(first->control()->WriteTestImage(name, jpeg.constData(), jpeg.size()))
                << describeLastError(first->control());
        ASSERT_TRUE(first->control()->ChangeTestImagePos(1, 3)) << describeLastError(first->control());
    }
    auto again = makeChain(options);
    ASSERT_TRUE(again->ready()) << again->error();
    void* buffer = nullptr;
    int length = 0;
    ASSERT_TRUE(again->control()->GetAllTestImages(&buffer, &length)) << describeLastError(again->control());
    EXPECT_EQ(QStringList({"b.jpg", "c.jpg", "a.jpg"}), namesOf(parsePage(buffer, length, "stImageParamList")));
}

TEST_F(ControlRecords, DeletedStoredImagesStayDeletedAcrossARestart)
{
    test::TempDir state;
    ChainOptions options = chainOptions("127.0.0.3", "SIM0003");
    options.camera.stateFolder = state.path().toStdString();
    const auto listed = [](TqLoControlInterface* control) {
        TqLoControlInterface::ImageQuery q = firstDay();
        q.pageNumber = 100;
        void* buffer = nullptr;
        int length = 0;
        return control->QuerySaveImage(&q, &buffer, &length) ? parsePage(buffer, length, "stImageParamList") : Page{};
    };
    QStringList deleted;
    {
        auto first = makeChain(options);
        ASSERT_TRUE(first->ready()) << first->error();
        const QStringList names = namesOf(listed(first->control()));
        ASSERT_EQ(24, names.size());
        deleted = QStringList{names[0], names[5], names[23]};
        for (const QString& name : deleted)
            ASSERT_TRUE(first->control()->DeleteSaveImage(name.toUtf8().constData())) << describeLastError(first->control());
    }
    auto again = makeChain(options);
    ASSERT_TRUE(again->ready()) << again->error();
    const Page after = listed(again->control());
    EXPECT_EQ(21, after.total);
    for (const QString& name : deleted)
        EXPECT_FALSE(namesOf(after).contains(name)) << name.toStdString();
}

TEST_F(ControlRecords, TestImageThatIsNoImageIsRefused)
{
    const QByteArray text("not a picture at all");
    EXPECT_FALSE(control()->WriteTestImage("notes.jpg", text.constData(), text.size()));
    EXPECT_EQ(kInvalidParameter, control()->GetLastErrorCode());
    EXPECT_EQ(QStringLiteral("Invalid parameter"), control()->GetLastErrorString());
    EXPECT_EQ(0, allTestImages().total);
}

TEST_F(ControlRecords, StoredImageBecomesATestImage)
{
    const Page stored = imagePage(true, firstDay());
    const QByteArray name = namesOf(stored).at(2).toUtf8();
    ASSERT_TRUE(control()->ImportSavedImageAsTestImage(name.constData())) << lastError();
    EXPECT_EQ(QStringList({QString::fromUtf8(name)}), namesOf(allTestImages()));
    EXPECT_FALSE(control()->ImportSavedImageAsTestImage("Image_none.jpg"));
    EXPECT_EQ(kFileNotFound, control()->GetLastErrorCode());
}

TEST_F(ControlRecords, TestImageModeIsReadBackIntoTheObject)
{
    bool enabled = true;
    ASSERT_TRUE(control()->GetTestImageEnable(&enabled)) << lastError();
    EXPECT_FALSE(enabled);
    bool imageMode = false;
    if (!control()->GetBoolNodeValue("CommandImageMode", &imageMode, 1))
        GTEST_SKIP() << "this camera has no image mode switch yet";
    ASSERT_TRUE(control()->SetTestImageEnable(true)) << lastError();
    ASSERT_TRUE(control()->GetTestImageEnable(&enabled)) << lastError();
    EXPECT_TRUE(enabled);
}

} // namespace
} // namespace lotqr::chain
