// The operation management window and Delete and Export on its two image
// pages, over a scripted camera: one table of what sets the acquired-image
// page and the imported-image page apart, the runs each starts, and the
// window's rows, sizes, languages and logout.
#include <functional>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QTest>
#include <memory>

#include "ITqLoListen.h"
#include "ImgListView.h"
#include "ListenRegistry.h"
#include "LogPageWidget.h"
#include "LogUpdateThread.h"
#include "LogTableViewModel.h"
#include "LogTableView.h"
#include "TqLoDeviceImgWidget.h"
#include "TqLoDeviceTestImgWidget.h"
#include "TqLoClientLogWidget.h"
#include "TqLoDeviceLogWidget.h"
#include "TqLoImgOperateThread.h"
#include "TqLoRunningMgrWindow.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomTitleBar.h"
#include <QStackedWidget>
#include "ZEVCustom.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPagingCtrl.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/FakeCameraTest.h"
#include "lotqr/testsupport/FakeControl.h"
#include "lotqr/testsupport/Gate.h"
#include "lotqr/testsupport/LanguageScope.h"
#include "lotqr/testsupport/QueuedSignalCount.h"
#include "lotqr/testsupport/TempDir.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace lotqr::test {
namespace {

constexpr int kPageWaitMs = 20000;

QByteArray PageJpeg(int shade)
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor(shade, 80, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QList<FakeControl::StoredImage> PageImages(int count)
{
    QList<FakeControl::StoredImage> images;
    for (int i = 1; i <= count; ++i)
        images.append({QStringLiteral("Pic_%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                       QStringLiteral("2026-12-01 09:%1:00").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("0"),
                       PageJpeg(i * 7)});
    return images;
}

struct PageCase {
    const char* name;
    bool testImages;
    const char* pageSizeNode;
    const char* imageTypeNode;
    const char* resultTypeNode;
    const char* deleteCall;
    const char* readCall;
    const char* question;
    int deleteType;
    int exportType;
    const char* deleteFailed;
    const char* exportDone;
    const char* exportFailed;
    bool announces; // NOTIFY_DEVICE_TEST_IMAGES_CHANGED after a deletion
};

const PageCase kPages[] = {
    {"Acquired", false, "SaveImagePageNumber", "SaveImageType", "SaveImageResultType", "DeleteSaveImage",
     "ReadSaveImage", "Delete the saved images?", 1, 2, "Deleting acquired image(s) failed.",
     "Exporting acquired image(s) succeed.", "Exporting acquired image(s) failed.", false},
    {"Imported", true, "TestImagePageNumber", "TestImageType", "TestImageRunStatus", "DeleteTestImage",
     "ReadTestImage", "Delete the test images?", 3, 4, "Deleting imported image(s) failed.",
     "Exporting imported image(s) succeed.", "Exporting imported image(s) failed.", true},
};

void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << page.name;
}

class Announcements : public ITqLoListen {
public:
    Announcements() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~Announcements() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void*) override { count += msg == NOTIFY_DEVICE_TEST_IMAGES_CHANGED ? 1 : 0; }
    int count = 0;
};

class ImagePagesTest : public FakeCameraTest, public ::testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override
    {
        FakeCameraTest::SetUp();
        const PageCase& kind = GetParam();
        // The page sizes come from the page's own enumeration.
        camera->SetEnumEntries(QString::fromLatin1(kind.pageSizeNode), {{"PerPage5", 5}, {"PerPage10", 10}});
        camera->SetEnumEntries(QString::fromLatin1(kind.imageTypeNode), {{"All", 0}, {"BMP", 3}});
        camera->SetEnumEntries(QString::fromLatin1(kind.resultTypeNode), {{"All", 0}, {"NG", 6}});
        Serve(PageImages(12));
        if (kind.testImages)
            page = std::make_unique<TqLoDeviceTestImgWidget>(nullptr);
        else
            page = std::make_unique<TqLoDeviceImgWidget>(nullptr, QAbstractItemView::MultiSelection);
        page->show();
    }

    void TearDown() override
    {
        page.reset();
        ZEVCustomLoadingDialog::hideLoading(0);
        FakeCameraTest::TearDown();
    }

    void Serve(const QList<FakeControl::StoredImage>& images)
    {
        if (GetParam().testImages)
            camera->SetTestImages(images);
        else
            camera->SetStoredImages(images);
    }
    QList<FakeControl::StoredImage> Served() const
    {
        return GetParam().testImages ? camera->TestImages() : camera->StoredImages();
    }
    QStringList Shown() const { return page->ListView()->GetImageNames(); }
    bool WaitShown(const QStringList& names)
    {
        return QTest::qWaitFor([&] { return Shown() == names; }, kPageWaitMs);
    }
    void ClickRow(int row)
    {
        ImgListView* list = page->ListView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    static QStringList Names(int from, int to)
    {
        QStringList names;
        for (int i = from; i <= to; ++i)
            names << QStringLiteral("Pic_%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        return names;
    }
    bool WaitOperateEnd()
    {
        return QTest::qWaitFor([&] { return page->OperateThread()->isFinished(); }, kPageWaitMs);
    }

    XdgRedirect home;
    Announcements announced;
    std::unique_ptr<TqLoDeviceImgWidget> page;
};

TEST_P(ImagePagesTest, DeleteAsksThenDeletesTheChoiceAndShowsTheListAnew)
{
    const PageCase& kind = GetParam();
    const QString deleteCall = QString::fromLatin1(kind.deleteCall);
    EXPECT_EQ(page->PagingCtrl()->PageSizeBox()->count(), 2) << "page sizes from " << kind.pageSizeNode;
    page->SearchButton()->click();
    ASSERT_TRUE(WaitShown(Names(1, 5)));
    ClickRow(1);
    ClickRow(3);
    ASSERT_TRUE(page->DeleteButton()->isEnabled());

    // Refused in the question box: nothing starts.
    hook.queueAnswer(2);
    page->DeleteButton()->click();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, "ask");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_EQ(hook.last().text, kind.question);
    EXPECT_FALSE(page->OperateThread()->isRunning());
    EXPECT_EQ(camera->CallCount(deleteCall), 0);
    EXPECT_EQ(announced.count, 0);

    // Confirmed: the chosen names go, the choice ends, the list is read anew.
    hook.clear();
    // Counted here: the operation thread emits its end.
    QueuedSignalCount ended(page->OperateThread(), &TqLoImgOperateThread::SigImgOperateThreadEnd);
    page->DeleteButton()->click();
    ASSERT_TRUE(ended.wait(kPageWaitMs));
    EXPECT_EQ(ended.at(0)[0].toInt(), kind.deleteType);
    EXPECT_EQ(camera->CallLog().filter(deleteCall),
              (QStringList{deleteCall + "(Pic_02.jpg)", deleteCall + "(Pic_04.jpg)"}));
    QStringList left = Names(1, 12);
    left.removeAll(QStringLiteral("Pic_02.jpg"));
    left.removeAll(QStringLiteral("Pic_04.jpg"));
    ASSERT_TRUE(WaitShown(left.mid(0, 5)));
    EXPECT_TRUE(page->GetSelectedImageNames().isEmpty());
    EXPECT_FALSE(page->SelectAllBox()->isChecked());
    EXPECT_FALSE(page->SelectPageBox()->isChecked());
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    EXPECT_FALSE(page->ExportButton()->isEnabled());
    EXPECT_EQ(announced.count, kind.announces ? 1 : 0);
    EXPECT_EQ(hook.count(), 1) << "the question, and no box after a deletion that succeeded";
    EXPECT_TRUE(QTest::qWaitFor([] { return !ZEVCustomLoadingDialog::isLoading(0); }, kPageWaitMs))
        << "the refresh ends the loading display";

    // Select All spans the pages; a refused deletion has its box, and the
    // test-image lists reload all the same.
    page->SelectAllBox()->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->GetSelectedImageNames().size() == 10; }, kPageWaitMs));
    camera->FailCall(deleteCall, FakeControl::kDefaultFailure, 1);
    ended.clear();
    hook.clear();
    page->DeleteButton()->click();
    ASSERT_TRUE(ended.wait(kPageWaitMs));
    EXPECT_EQ(ended.at(0)[0].toInt(), kind.deleteType);
    EXPECT_FALSE(ended.at(0)[1].toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.count() == 2; }, kPageWaitMs));
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(hook.last().text, kind.deleteFailed);
    EXPECT_EQ(announced.count, kind.announces ? 2 : 0);
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    EXPECT_FALSE(page->SelectAllBox()->isChecked());
    EXPECT_EQ(Served().size(), 10);

    // Now all ten at once.
    page->SelectAllBox()->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->GetSelectedImageNames().size() == 10; }, kPageWaitMs));
    hook.clear();
    page->DeleteButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.count() == 2; }, kPageWaitMs)) << "the question, then \"No data.\"";
    EXPECT_EQ(hook.last().text, "No data.");
    EXPECT_TRUE(Served().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([] { return !ZEVCustomLoadingDialog::isLoading(0); }, kPageWaitMs))
        << "an empty refresh ends the loading display too";
}

TEST_P(ImagePagesTest, DeletingTheWholeLastPageShowsThePageBefore)
{
    page->SearchButton()->click();
    ASSERT_TRUE(WaitShown(Names(1, 5)));
    page->PagingCtrl()->PageButton(2)->click();
    ASSERT_TRUE(WaitShown(Names(11, 12)));
    page->SelectPageBox()->setChecked(true);
    ASSERT_EQ(page->GetSelectedImageNames(), Names(11, 12));
    page->DeleteButton()->click();
    ASSERT_TRUE(WaitShown(Names(6, 10)));
    EXPECT_EQ(page->Query().page, 2);
    EXPECT_EQ(Served().size(), 10);
}

TEST_P(ImagePagesTest, ExportAsksForAFolderAndShowsWhereTheLastFileWent)
{
    const PageCase& kind = GetParam();
    TempDir first;
    TempDir second;
    page->SearchButton()->click();
    ASSERT_TRUE(WaitShown(Names(1, 5)));
    ClickRow(0);
    ClickRow(2);

    // A cancelled folder dialog starts nothing; it opened in the user data folder.
    page->ExportButton()->click();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, "getExistingDirectory");
    EXPECT_EQ(hook.last().title, "Export Image");
    EXPECT_EQ(hook.last().text, TQRInterface::userDataPath());
    EXPECT_FALSE(page->OperateThread()->isRunning());
    EXPECT_EQ(camera->CallCount(QString::fromLatin1(kind.readCall)), 5) << "only the thumbnails' reads";

    hook.queueFileAnswer(first.path());
    page->ExportButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.count() == 3; }, kPageWaitMs));
    EXPECT_EQ(hook.last().className, "ZEVCustomSaveDoneHintDlg");
    EXPECT_EQ(hook.last().text, kind.exportDone);
    EXPECT_EQ(hook.last().detail, QDir::toNativeSeparators(first.filePath(QStringLiteral("Pic_03.jpg"))));
    const QList<FakeControl::StoredImage> served = Served();
    for (int i : {0, 2}) {
        QFile file(first.filePath(served[i].name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << served[i].name.toStdString();
        EXPECT_EQ(file.readAll(), served[i].bytes);
    }
    EXPECT_EQ(QDir(first.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(page->DeleteButton()->isEnabled()) << "an export keeps the choice";

    // The next dialog starts in the folder chosen last; a failed export has its box.
    camera->FailCall(QString::fromLatin1(kind.readCall), FakeControl::kDefaultFailure, 1);
    hook.queueFileAnswer(second.path());
    page->ExportButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.count() == 5; }, kPageWaitMs));
    EXPECT_EQ(hook.records()[3].text, first.path());
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(hook.last().text, kind.exportFailed);
    EXPECT_TRUE(QDir(second.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(page->LastExportDir(), second.path());
    EXPECT_EQ(announced.count, 0) << "exports announce nothing";
}

INSTANTIATE_TEST_SUITE_P(BothPages, ImagePagesTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lotqr::test

namespace lotqr::test {
namespace {

class RunningMgrWindowTest : public FakeCameraTest {
protected:
    static QStringList RowTexts(TqLoRunningMgrWindow& window)
    {
        QStringList texts;
        for (int row = 0; row < window.NavigationList()->count(); ++row)
            texts << window.NavigationList()->item(row)->text();
        return texts;
    }
    XdgRedirect home;
};

TEST_F(RunningMgrWindowTest, FourRowsEachShowingItsPageAndALogoutCloses)
{
    TqLoRunningMgrWindow window(nullptr);
    EXPECT_EQ(window.size(), QSize(1045, 640));
    EXPECT_EQ(window.cTitleBar()->cTitleText(), "Operation Management");
    EXPECT_EQ(RowTexts(window), (QStringList{"     Camera Logs", "     Software Logs", "     Acquired Image",
                                             "     Imported Image"}));
    EXPECT_EQ(window.NavigationList()->currentRow(), 0);
    EXPECT_EQ(window.PageStack()->currentIndex(), 0);
    EXPECT_NE(qobject_cast<TqLoDeviceLogWidget*>(window.PageStack()->widget(0)), nullptr);
    EXPECT_NE(qobject_cast<TqLoClientLogWidget*>(window.PageStack()->widget(1)), nullptr);
    EXPECT_EQ(window.PageStack()->widget(2), window.AcquiredImagePage());
    EXPECT_EQ(window.PageStack()->widget(3), window.ImportedImagePage());
    EXPECT_EQ(window.AcquiredImagePage()->metaObject()->className(), QByteArray("TqLoDeviceImgWidget"));
    EXPECT_EQ(window.ImportedImagePage()->metaObject()->className(), QByteArray("TqLoDeviceTestImgWidget"));
    for (int row : {3, 1, 2, 0}) {
        window.NavigationList()->setCurrentRow(row);
        EXPECT_EQ(window.PageStack()->currentIndex(), row);
    }

    window.show();
    ASSERT_TRUE(window.isVisible());
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_DEVICE_TEST_IMAGES_CHANGED, nullptr);
    EXPECT_TRUE(window.isVisible()) << "other messages are ignored";
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(RunningMgrWindowTest, SizedAndRetranslatedByLanguage)
{
    std::unique_ptr<TqLoRunningMgrWindow> window;
    {
        LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        TqLoRunningMgrWindow chineseWindow(nullptr);
        EXPECT_EQ(chineseWindow.size(), QSize(985, 640));
        window = std::make_unique<TqLoRunningMgrWindow>(nullptr);
        EXPECT_NE(window->cTitleBar()->cTitleText(), "Operation Management");
        EXPECT_FALSE(RowTexts(*window).contains("     Camera Logs"));
    }
    // Back in English: the open window follows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(window->cTitleBar()->cTitleText(), "Operation Management");
    EXPECT_EQ(RowTexts(*window).value(2), "     Acquired Image");
}

// Runs `check` on a shown window in English, then in Chinese, at the house
// font size (13 px), and puts the font and language back afterwards.
void ForEachLanguageAtTheHouseFont(const std::function<void(TqLoRunningMgrWindow&, bool)>& check)
{
    const QFont font = QApplication::font();
    QFont house = font;
    house.setPixelSize(13);
    QApplication::setFont(house);
    for (const bool chinese : {false, true}) {
        LanguageScope language(chinese, QStringLiteral("Client_zh_CN.qm"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        TqLoRunningMgrWindow window(nullptr);
        window.show();
        check(window, chinese);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QApplication::setFont(font);
}

// The row of filters is full in either window at the house font size: the
// period still shows both times with their seconds.
TEST_F(RunningMgrWindowTest, ThePeriodOfEitherLogPageShowsItsSeconds)
{
    ForEachLanguageAtTheHouseFont([](TqLoRunningMgrWindow& window, bool chinese) {
        for (LogPageWidget* page : {static_cast<LogPageWidget*>(window.CameraLogPage()),
                                    static_cast<LogPageWidget*>(window.SoftwareLogPage())}) {
            window.PageStack()->setCurrentWidget(page);
            page->ExtendButton()->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const ZEVCustomCalendar* period = page->Calendar();
            EXPECT_TRUE(period->isVisible());
            EXPECT_GE(period->width(), period->sizeHint().width()) << chinese;
            EXPECT_LE(period->geometry().right(), page->SearchButton()->x()) << chinese;
        }
    });
}

// Each page's filter row stays where it is whether the paging under the
// list shows or not.
TEST_F(RunningMgrWindowTest, TheFilterRowsStayPutWhetherThePagingShowsOrNot)
{
    TqLoRunningMgrWindow window(nullptr);
    window.show();
    const auto rowAt = [&](QWidget* search, QWidget* paging, bool shown) {
        paging->setVisible(shown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return search->mapTo(&window, QPoint());
    };
    for (int row = 0; row < 4; ++row) {
        window.NavigationList()->setCurrentRow(row);
        QWidget* page = window.PageStack()->currentWidget();
        QWidget* search = nullptr;
        QWidget* paging = nullptr;
        if (auto* logs = qobject_cast<LogPageWidget*>(page)) {
            search = logs->SearchButton();
            paging = logs->PagingCtrl();
        } else if (auto* images = qobject_cast<TqLoDeviceImgWidget*>(page)) {
            search = images->SearchButton();
            paging = images->PagingCtrl();
        }
        ASSERT_TRUE(search && paging) << row;
        EXPECT_EQ(rowAt(search, paging, false), rowAt(search, paging, true)) << "page " << row;
    }
}

// On the white image pages the choice controls look enabled when they are:
// dark texts, lighter ones when disabled, for the check boxes and buttons.
TEST_F(RunningMgrWindowTest, TheImagePagesChoiceControlsLookDisabledOnlyWhenDisabled)
{
    // The program's own style while the case runs.
    QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/ZevWidgets_Default.rcc"));
    ASSERT_TRUE(ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml")));
    const std::shared_ptr<void> unstyle(nullptr, [](void*) { ZEVCustom::clearXmlStyles(); });
    TqLoRunningMgrWindow window(nullptr);
    window.show();
    TqLoDeviceImgWidget* page = window.AcquiredImagePage();
    window.PageStack()->setCurrentWidget(page);
    QCoreApplication::processEvents();
    for (ZEVCustomCheckBox* box : {page->SelectAllBox(), page->SelectPageBox()}) {
        const QPalette pal = box->palette();
        EXPECT_LT(pal.color(QPalette::Active, QPalette::WindowText).lightness(),
                  pal.color(QPalette::Disabled, QPalette::WindowText).lightness())
            << qPrintable(box->text());
        EXPECT_LT(pal.color(QPalette::Active, QPalette::WindowText).lightness(), 128) << "dark on the white page";
    }
    for (ZEVCustomPushButton* button : {page->DeleteButton(), page->ExportButton()}) {
        const auto colour = [&](const char* key, int status) {
            return QColor(button->cAttributeValue(QLatin1String(key), status)).lightness();
        };
        EXPECT_LT(colour("FontColor", ZEVCustom::Normal), colour("FontColor", ZEVCustom::Disabled))
            << qPrintable(button->text());
        EXPECT_GE(colour("BackgroundColor", ZEVCustom::Disabled), colour("BackgroundColor", ZEVCustom::Normal))
            << qPrintable(button->text()) << ": not darker when disabled";
    }
}

// In Chinese the camera's words read in Chinese too: the camera log's
// types in the table as in their filter, "All" in the image filters.
TEST_F(RunningMgrWindowTest, TheCamerasWordsReadInThePagesLanguage)
{
    camera->SetEnumEntries("LogType", {{"Info", 0}, {"Warning", 1}, {"Error", 2}, {"All", 3}});
    camera->SetDeviceLogs({{QStringLiteral("2026-12-15 08:00:00"), 0, QStringLiteral("one")},
                           {QStringLiteral("2026-12-15 08:01:00"), 1, QStringLiteral("two")},
                           {QStringLiteral("2026-12-15 08:02:00"), 2, QStringLiteral("three")}});
    camera->SetEnumEntries("SaveImageResultType", {{"All", 0}, {"OK", 1}, {"NG", 2}});
    camera->SetEnumEntries("TestImageRunStatus", {{"All", 0}, {"OK", 1}, {"NG", 2}});
    LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    TqLoRunningMgrWindow window(nullptr);
    window.show();
    TqLoDeviceLogWidget* logs = window.CameraLogPage();
    QStringList filter;
    for (int i = 0; i < 3; ++i)
        filter << logs->TypeCombo()->itemText(i);
    QueuedSignalCount ended(logs->Table()->UpdateThread(), &LogUpdateThread::SigEndThread);
    logs->SearchButton()->click();
    ASSERT_TRUE(ended.wait(kPageWaitMs));
    QStringList column;
    for (int row = 0; row < logs->Table()->model()->rowCount(); ++row)
        column << logs->Table()->model()->index(row, LogTableViewModel::ColumnType).data().toString();
    column.sort();
    filter.sort();
    EXPECT_EQ(column, filter) << qPrintable(column.join(' '));
    EXPECT_NE(column.value(0), "Error");
    for (TqLoDeviceImgWidget* page : {window.AcquiredImagePage(), static_cast<TqLoDeviceImgWidget*>(window.ImportedImagePage())}) {
        ASSERT_EQ(page->ResultTypeCombo()->count(), 3);
        EXPECT_EQ(page->ResultTypeCombo()->itemText(0), QString::fromUtf8("全部"));
        EXPECT_EQ(page->ResultTypeCombo()->itemText(1), "OK");
        EXPECT_EQ(page->ResultTypeCombo()->itemData(0).toInt(), 0);
    }
}

// The image pages' first filter row fits the window in either language:
// the keyword field ends before Search, Extend inside the page.
TEST_F(RunningMgrWindowTest, TheImagePagesFilterRowFitsInEitherLanguage)
{
    ForEachLanguageAtTheHouseFont([](TqLoRunningMgrWindow& window, bool chinese) {
        for (TqLoDeviceImgWidget* page :
             {window.AcquiredImagePage(), static_cast<TqLoDeviceImgWidget*>(window.ImportedImagePage())}) {
            window.PageStack()->setCurrentWidget(page);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_LT(page->KeywordEdit()->geometry().right(), page->SearchButton()->x()) << chinese;
            EXPECT_LE(page->ExtendButton()->geometry().right(), page->width()) << chinese;
            EXPECT_GE(page->KeywordEdit()->width(), 240) << chinese;
        }
    });
}

TEST_F(RunningMgrWindowTest, ClosingDuringAnExportWaitsForIt)
{
    camera->SetStoredImages(PageImages(3));
    TempDir folder;
    auto window = std::make_unique<TqLoRunningMgrWindow>(nullptr);
    TqLoDeviceImgWidget* page = window->AcquiredImagePage();
    page->SearchButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->ListView()->GetImageNames().size() == 3; }, kPageWaitMs));
    page->SelectPageBox()->setChecked(true);
    // The camera holds the read until the window is on its way out.
    Gate gate;
    camera->SetCallHook(QStringLiteral("ReadSaveImage"), [&] { gate.Wait(); });
    hook.queueFileAnswer(folder.path());
    page->ExportButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->OperateThread()->isRunning(); }, kPageWaitMs));
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    gate.Open();
    window.reset();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

} // namespace
} // namespace lotqr::test
