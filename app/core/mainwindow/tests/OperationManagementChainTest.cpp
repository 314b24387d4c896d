// The operator's road through "Operation Management", in the real main window
// against the simulated camera: the stored images searched page by page,
// all exported byte for byte and three deleted; the imported test images
// exported and one deleted, which the preview's strip no longer lists; and
// the logout that closes the window. Then the camera's log searched, filtered
// and exported (also failed by the camera), and the client's own log.
#include "SchemeRoadChain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <QStackedWidget>

#include "ImgListView.h"
#include "LogConfiguration.h"
#include "LogTableView.h"
#include "LogTableViewModel.h"
#include "LogUpdateThread.h"
#include "OxaLog.h"
#include "OxaLogger.h"
#include "TqLoClientLogWidget.h"
#include "TqLoDeviceLogWidget.h"
#include "TqLoLogOperateThread.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomComboBox.h"
#include "ListenRegistry.h"
#include "ImgListViewData.h"
#include "QImageListView.h"
#include "QImageListViewData.h"
#include "QPrevTitleBar.h"
#include "QImageManagerWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoCentralWindow.h"
#include "TqLoDeviceImgWidget.h"
#include "TqLoDeviceTestImgWidget.h"
#include "TqLoImgOperateThread.h"
#include "TqLoImgPreviewWidget.h"
#include "TqLoRunningMgrWindow.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomPagingCtrl.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSwitchButton.h"
#include "ZevTools.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

QSet<QString> Distinct(const QStringList& texts)
{
    return QSet<QString>(texts.begin(), texts.end());
}

QByteArray Shade(const QColor& colour)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class OperationManagementChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        const std::string error = road.Start();
        ASSERT_TRUE(error.empty()) << error;
        road.Window().resize(1800, 1000);
        road.Window().show();
    }

    // Opens the window from the tool bar and runs `steps` on it while it is
    // shown; other dialogs (the export hint) are closed as they come.
    void Operate(const std::function<void(TqLoRunningMgrWindow&)>& steps)
    {
        bool opened = false;
        road.hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
            auto* window = qobject_cast<TqLoRunningMgrWindow*>(dialog);
            if (!window)
                return 0;
            opened = true;
            window->show();
            steps(*window);
            return 0;
        });
        road.Window().ToolButton(TqSmartCamClient::TOOL_RUN_MANAGER)->click();
        road.hook.setDialogHandler(nullptr);
        EXPECT_TRUE(opened) << "the tool bar opened no operation management window";
    }

    static QStringList Shown(TqLoDeviceImgWidget& page) { return page.ListView()->GetImageNames(); }
    static void ClickRow(TqLoDeviceImgWidget& page, int row)
    {
        ImgListView* list = page.ListView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // The names the camera lists, all of them.
    QStringList CameraNames(bool stored) const
    {
        TqLoControlInterface::ImageQuery q;
        q.start = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
        q.end = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        q.page = 1;
        q.pageNumber = 100;
        void* buffer = nullptr;
        int length = 0;
        const bool ok = stored ? road.Control()->QuerySaveImage(&q, &buffer, &length)
                               : road.Control()->QueryTestImage(&q, &buffer, &length);
        QStringList names;
        if (!ok)
            return names;
        const QJsonObject doc = QJsonDocument::fromJson(QByteArray(static_cast<const char*>(buffer), length)).object();
        for (const auto& entry : doc.value("stImageParamList").toArray())
            names << entry.toObject().value("strImageName").toString();
        return names;
    }
    QByteArray CameraBytes(bool stored, const QString& name) const
    {
        QByteArray bytes(4 << 20, '\0');
        unsigned length = 0;
        const QByteArray utf8 = name.toUtf8();
        const bool ok = stored ? road.Control()->ReadSaveImage(utf8.constData(), bytes.data(), bytes.size(), &length)
                               : road.Control()->ReadTestImage(utf8.constData(), bytes.data(), bytes.size(), &length);
        return ok ? bytes.left(int(length)) : QByteArray();
    }
    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool OperateEnds(TqLoDeviceImgWidget& page)
    {
        return ProcessEventsUntil([&] { return page.OperateThread()->isFinished(); });
    }
    // Runs `move` on a log page and waits for the rows it asks for.
    static bool Listed(LogPageWidget& page, const std::function<void()>& move)
    {
        int ended = 0;
        const QMetaObject::Connection counted = QObject::connect(
            page.Table()->UpdateThread(), &LogUpdateThread::SigEndThread, &page, [&] { ++ended; });
        move();
        const bool done = ProcessEventsUntil([&] { return ended > 0; });
        QObject::disconnect(counted);
        return done;
    }
    static QStringList Column(LogPageWidget& page, int column)
    {
        QStringList texts;
        const QAbstractItemModel* model = page.Table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    // The camera's whole log of a period, as the camera hands it over.
    QByteArray CameraLog() const
    {
        TqLoControlInterface::LogQuery q;
        q.start = LogPageWidget::Earliest();
        q.end = LogPageWidget::Latest();
        q.type = 3;
        q.page = 1;
        q.pageNumber = 10000000;
        void* buffer = nullptr;
        int length = 0;
        return road.Control()->QueryDeviceLog(&q, &buffer, &length)
                   ? QByteArray(static_cast<const char*>(buffer), length)
                   : QByteArray();
    }

    SchemeRoad road;
};

TEST_F(OperationManagementChain, StoredAndImportedImagesAreListedExportedAndDeleted)
{
    const QByteArray cyan = Shade(Qt::cyan);
    const QByteArray magenta = Shade(Qt::magenta);
    const QByteArray yellow = Shade(Qt::yellow);
    ASSERT_TRUE(road.Control()->WriteTestImage("cyan.jpg", cyan.constData(), cyan.size()));
    ASSERT_TRUE(road.Control()->WriteTestImage("magenta.jpg", magenta.constData(), magenta.size()));
    ASSERT_TRUE(road.Control()->WriteTestImage("yellow.jpg", yellow.constData(), yellow.size()));
    test::TempDir storedFolder;
    test::TempDir testFolder;

    Operate([&](TqLoRunningMgrWindow& window) {
        EXPECT_EQ(window.PageStack()->currentIndex(), 0) << "opens on \"Camera Logs\"";
        window.NavigationList()->setCurrentRow(TqLoRunningMgrWindow::AcquiredImages);
        TqLoDeviceImgWidget& page = *window.AcquiredImagePage();
        ASSERT_TRUE(page.isVisible());

        // Search, then every page in turn: 24 images, every fourth NG.
        page.SearchButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return !Shown(page).isEmpty() && !page.PagingCtrl()->isHidden(); }));
        QStringList seen;
        QStringList ng;
        for (int pageNumber = 1;; ++pageNumber) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return page.ListView()->model()->rowCount() > 0; }));
            const QStringList names = Shown(page);
            for (int row = 0; row < names.size(); ++row) {
                const auto* item =
                    static_cast<const ImgListViewItem*>(page.ListView()->model()->index(row, 0).internalPointer());
                if (item->runStatus == "1")
                    ng << names[row];
            }
            seen << names;
            if (pageNumber >= page.PagingCtrl()->pageCount())
                break;
            page.PagingCtrl()->NextButton()->click();
            ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(page).value(0) != names.value(0) && !Shown(page).isEmpty(); }));
        }
        EXPECT_EQ(seen.size(), 24);
        EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 24);
        EXPECT_EQ(ng.size(), 6) << "every fourth judged NG";

        // Select All, Export: 24 files as the camera serves them.
        page.SelectAllBox()->setChecked(true);
        ASSERT_TRUE(ProcessEventsUntil([&] { return page.GetSelectedImageNames().size() == 24; }));
        road.hook.queueFileAnswer(storedFolder.path());
        page.ExportButton()->click();
        ASSERT_TRUE(OperateEnds(page));
        ASSERT_TRUE(ProcessEventsUntil([&] { return road.hook.last().className == "ZEVCustomSaveDoneHintDlg"; }));
        EXPECT_EQ(QDir(storedFolder.path()).entryList(QDir::Files).size(), 24);
        const QStringList served = CameraNames(true);
        ASSERT_EQ(served.size(), 24);
        for (const QString& name : served)
            EXPECT_EQ(FileBytes(QDir(storedFolder.path()).filePath(name)), CameraBytes(true, name))
                << name.toStdString();

        // Three chosen and deleted: 21 left on the camera and in the list.
        page.SelectAllBox()->setChecked(false);
        page.SearchButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(page).size() >= 3; }));
        const QStringList first = Shown(page);
        for (int row : {0, 1, 2})
            ClickRow(page, row);
        ASSERT_EQ(page.GetSelectedImageNames(), first.mid(0, 3));
        page.DeleteButton()->click();
        ASSERT_TRUE(OperateEnds(page));
        ASSERT_TRUE(ProcessEventsUntil([&] { return !Shown(page).isEmpty() && Shown(page).value(0) == first.value(3); }));
        const QStringList left = CameraNames(true);
        EXPECT_EQ(left.size(), 21);
        for (const QString& name : first.mid(0, 3))
            EXPECT_FALSE(left.contains(name)) << name.toStdString();
        EXPECT_EQ(page.Query().page, 1);

        // Imported images: listed, two exported, one deleted.
        window.NavigationList()->setCurrentRow(TqLoRunningMgrWindow::ImportedImages);
        TqLoDeviceImgWidget& tests = *window.ImportedImagePage();
        ASSERT_TRUE(tests.isVisible());
        tests.SearchButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(tests).size() == 3; }));
        const QStringList shownTests = Shown(tests);
        EXPECT_EQ(QSet<QString>(shownTests.begin(), shownTests.end()), (QSet<QString>{"cyan.jpg", "magenta.jpg", "yellow.jpg"}));
        const int cyanRow = Shown(tests).indexOf("cyan.jpg");
        const int yellowRow = Shown(tests).indexOf("yellow.jpg");
        ClickRow(tests, cyanRow);
        ClickRow(tests, yellowRow);
        road.hook.queueFileAnswer(testFolder.path());
        tests.ExportButton()->click();
        ASSERT_TRUE(OperateEnds(tests));
        EXPECT_EQ(FileBytes(QDir(testFolder.path()).filePath("cyan.jpg")), cyan);
        EXPECT_EQ(FileBytes(QDir(testFolder.path()).filePath("yellow.jpg")), yellow);
        EXPECT_EQ(QDir(testFolder.path()).entryList(QDir::Files).size(), 2);

        // Delete the magenta one: gone from the camera and from the strip.
        ClickRow(tests, cyanRow);
        ClickRow(tests, yellowRow);
        ClickRow(tests, Shown(tests).indexOf("magenta.jpg"));
        ASSERT_EQ(tests.GetSelectedImageNames(), QStringList{"magenta.jpg"});
        tests.DeleteButton()->click();
        ASSERT_TRUE(OperateEnds(tests));
        ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(tests).size() == 2; }));
        const QStringList kept = CameraNames(false);
        EXPECT_EQ(QSet<QString>(kept.begin(), kept.end()), (QSet<QString>{"cyan.jpg", "yellow.jpg"}));
        QImageListView* strip = road.Window().CentralWindow()->Preview()->TestImageManager()->ListView();
        EXPECT_TRUE(ProcessEventsUntil([&] {
            QStringList names;
            for (int row = 0; row < strip->model()->rowCount(); ++row)
                names << strip->GetImageName(row);
            return names.size() == 2 && !names.contains("magenta.jpg");
        })) << "the preview's strip reloads";

        // The camera's logout closes the window.
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
        EXPECT_FALSE(window.isVisible());
    });
}

// Test images of each format the strip takes show their thumbnails on
// "Imported Image" and in the strip, and a Search leaves nothing in the user
// data folder for them; a picture that does not decode keeps its diagnostic
// dump, and a double click on it opens no preview.
TEST_F(OperationManagementChain, ImportedImagesOfEveryFormatShowTheirThumbnailsAndNoPreviewWithoutOne)
{
    const char* const formats[][2] = {{"one.jpg", "JPG"}, {"two.png", "PNG"}, {"three.bmp", "BMP"}};
    for (const auto& format : formats) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format[1]));
        ASSERT_TRUE(road.Control()->WriteTestImage(format[0], bytes.constData(), bytes.size())) << format[0];
    }
    // A PNG signature, which the camera takes, over bytes that are no picture.
    const QByteArray broken = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
    ASSERT_TRUE(road.Control()->WriteTestImage("broken.png", broken.constData(), broken.size()));
    const QStringList decodable{"one.jpg", "two.png", "three.bmp"};

    TmLoRenderWidget* preview = road.Window().CentralWindow()->Preview();
    ZEVCustomSwitchButton* mode = preview->TitleBar()->RenderModeSwitch();
    QTest::mouseClick(mode, Qt::LeftButton, Qt::NoModifier, QPoint(mode->width() * 3 / 4, mode->height() / 2));
    QImageListView* strip = preview->TestImageManager()->ListView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return strip->model()->rowCount() == 4; }));
    for (int row = 0; row < 4; ++row) {
        const auto* item = static_cast<const QImageListViewItem*>(strip->model()->index(row, 0).internalPointer());
        EXPECT_EQ(item->thumbnail.isNull(), !decodable.contains(item->name)) << "strip: " << qPrintable(item->name);
    }

    QDir userData(TQRInterface::userDataPath());
    Operate([&](TqLoRunningMgrWindow& window) {
        window.NavigationList()->setCurrentRow(TqLoRunningMgrWindow::ImportedImages);
        TqLoDeviceImgWidget& tests = *window.ImportedImagePage();
        userData.remove("broken.png"); // the strip's own pass dumped it already
        const QStringList before = userData.entryList(QDir::Files);
        tests.SearchButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return Shown(tests).size() == 4; }));
        int brokenRow = -1;
        int pngRow = -1;
        for (int row = 0; row < 4; ++row) {
            const auto* item =
                static_cast<const ImgListViewItem*>(tests.ListView()->model()->index(row, 0).internalPointer());
            EXPECT_EQ(item->thumbnail.isNull(), !decodable.contains(item->name)) << qPrintable(item->name);
            brokenRow = item->name == "broken.png" ? row : brokenRow;
            pngRow = item->name == "two.png" ? row : pngRow;
        }
        QStringList written = userData.entryList(QDir::Files);
        for (const QString& name : before)
            written.removeAll(name);
        EXPECT_EQ(written, QStringList{"broken.png"}) << "only the picture that does not decode is dumped";

        // A double click previews a thumbnail; one without a picture opens
        // nothing, and takes the earlier preview away.
        ImgListView* list = tests.ListView();
        const auto doubleClick = [&](int row) {
            const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        };
        ASSERT_GE(pngRow, 0);
        ASSERT_GE(brokenRow, 0);
        doubleClick(pngRow);
        EXPECT_TRUE(tests.Preview()->isVisible());
        EXPECT_FALSE(tests.Preview()->Shown().isNull());
        doubleClick(brokenRow);
        EXPECT_FALSE(tests.Preview()->isVisible()) << "no preview without a picture";
    });
}

TEST_F(OperationManagementChain, CameraLogsAreSearchedFilteredAndExported)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    test::TempDir folder;
    Operate([&](TqLoRunningMgrWindow& window) {
        ASSERT_EQ(window.PageStack()->currentIndex(), int(TqLoRunningMgrWindow::CameraLogs));
        TqLoDeviceLogWidget& page = *window.CameraLogPage();
        ASSERT_TRUE(page.isVisible());
        EXPECT_EQ(page.TypeCombo()->currentText(), "All");
        EXPECT_EQ(page.Table()->model()->rowCount(), 0) << "nothing before Search";

        // All of it, 100 to a page: the camera's entries and this login's.
        page.PagingCtrl()->PageSizeBox()->setCurrentIndex(page.PagingCtrl()->PageSizeBox()->findData(100));
        ASSERT_TRUE(Listed(page, [&] { page.SearchButton()->click(); }));
        const QStringList events = Column(page, LogTableViewModel::ColumnEvent);
        EXPECT_TRUE(events.contains("Camera started"));
        const QStringList times = Column(page, LogTableViewModel::ColumnTime);
        bool login = false;
        for (int row = 0; row < events.size(); ++row)
            login = login || (events[row].startsWith("Login from 127.") && times[row].startsWith(today));
        EXPECT_TRUE(login) << events.join(" | ").toStdString();

        // Warnings only; then the period of the first day only.
        page.TypeCombo()->setCurrentIndex(page.TypeCombo()->findData(1));
        ASSERT_TRUE(Listed(page, [&] { page.SearchButton()->click(); }));
        EXPECT_EQ(Distinct(Column(page, LogTableViewModel::ColumnType)), QSet<QString>{"Warning"});
        EXPECT_EQ(Column(page, LogTableViewModel::ColumnEvent),
                  (QStringList{"Trigger overrun: 2 images skipped", "Image storage 90% full"}));
        page.ExtendButton()->click();
        page.Calendar()->cSetStartDateTime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
        page.Calendar()->cSetEndDateTime(QDateTime(QDate(2026, 12, 1), QTime(23, 59, 59)));
        ASSERT_TRUE(Listed(page, [&] { page.SearchButton()->click(); }));
        EXPECT_EQ(Column(page, LogTableViewModel::ColumnEvent), QStringList{"Trigger overrun: 2 images skipped"});

        // Export of the whole log: the camera gathers it, then it is read.
        page.ExtendButton()->click();
        QStringList rising;
        QObject::connect(page.AsyncThread(), &TqLoAsyncOperateThread::SigAsyncProgress, &page, [&] {
            rising << page.ProgressDialog()->TitleText() + " " + page.ProgressDialog()->PercentText();
        });
        bool transferShown = false;
        QObject::connect(page.OperateThread(), &TqLoLogOperateThread::SigThreadStart, &page, [&] {
            TqLoFileAccessProgressWidget* dialog = TqLoProgressEasyWidget::Instance()->Dialog();
            transferShown = dialog && dialog->isVisible();
        });
        const QString path = folder.filePath("device_log.json");
        road.hook.queueFileAnswer(path);
        page.ExportButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return road.hook.last().className == "ZEVCustomSaveDoneHintDlg"; }));
        ASSERT_FALSE(rising.isEmpty());
        EXPECT_EQ(rising.last(), "Export Camera Log 100%");
        EXPECT_GT(rising.size(), 2) << "the progress rises in steps";
        EXPECT_TRUE(transferShown) << "the file-transfer progress follows";
        EXPECT_EQ(road.hook.last().text, "Exporting device logs succeed.");
        EXPECT_EQ(FileBytes(path), CameraLog());
    });
}

TEST_F(OperationManagementChain, ACameraThatFailsTheExportSaysWhy)
{
    camsim::FaultSwitches fail;
    fail.failSchemeOperation = 0xA0009001; // the camera's "file not found"
    road.Camera().setFaults(fail);
    test::TempDir folder;
    Operate([&](TqLoRunningMgrWindow& window) {
        TqLoDeviceLogWidget& page = *window.CameraLogPage();
        const QString path = folder.filePath("device_log.json");
        road.hook.queueFileAnswer(path);
        page.ExportButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return road.hook.last().kind == "error"; }));
        EXPECT_EQ(road.hook.last().text, page.AsyncThread()->GetErrorText(0xA0009001));
        EXPECT_NE(road.hook.last().text, "Unknown Error");
        EXPECT_FALSE(road.hook.last().text.isEmpty());
        EXPECT_FALSE(page.OperateThread()->isRunning());
        EXPECT_FALSE(QFile::exists(path));
    });
}

TEST_F(OperationManagementChain, SoftwareLogsListWhatThisClientWrote)
{
    // The program's log configuration: the log plugin's history in the
    // user's "Log" folder.
    startup::WriteLogConfiguration(QStringLiteral(LOTQR_TEST_APP_DIR));
    const QString marker = QStringLiteral("operation management chain %1").arg(QDateTime::currentMSecsSinceEpoch());
    LOTQR_LOG(oxalog::Info, "%s", marker.toUtf8().constData());
    // The log plugin writes its history behind the calls, and remembers a
    // count per filter: wait, with a filter of its own, until the line is in.
    int look = 0;
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const QByteArray end = QStringLiteral("2099-12-31 00:%1:00").arg(++look % 60, 2, 10, QLatin1Char('0')).toLatin1();
        OXA_LOG_QUERY query{};
        query.szBegingTime = "1970-01-01 00:00:00";
        query.szEndTime = end.constData();
        query.szModule = oxalog::kModule;
        query.enLogLevel = oxalog::Info;
        query.nPageSize = 20;
        OXA_LOG_RESULT result{};
        return OXA_LOG_DataBaseFind(&query, &result) == 0 && QByteArray(result.pJson).contains(marker.toUtf8());
    }));
    Operate([&](TqLoRunningMgrWindow& window) {
        window.NavigationList()->setCurrentRow(TqLoRunningMgrWindow::SoftwareLogs);
        TqLoClientLogWidget& page = *window.SoftwareLogPage();
        ASSERT_TRUE(page.isVisible());
        page.TypeCombo()->setCurrentIndex(page.TypeCombo()->findData(TqLoClientLogWidget::Information));
        ASSERT_TRUE(Listed(page, [&] { page.SearchButton()->click(); }));
        EXPECT_TRUE(Column(page, LogTableViewModel::ColumnEvent).contains(marker));
        EXPECT_EQ(Distinct(Column(page, LogTableViewModel::ColumnType)), QSet<QString>{"Information"});
    });
}

} // namespace
} // namespace lotqr::chain
