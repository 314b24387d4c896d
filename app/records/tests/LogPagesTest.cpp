// The log table and the camera-log page over a scripted camera: the table's
// empty state, order, tooltips and row numbers; the page's sizes, types and
// period, its paging and its two-stage export.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "LogTableData.h"
#include "LogTableView.h"
#include "LogTableViewModel.h"
#include "LogUpdateThread.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoDeviceLogWidget.h"
#include "TqLoLogOperateThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPagingCtrl.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSortHeaderView.h"
#include "lotqr/testsupport/FakeCameraTest.h"
#include "lotqr/testsupport/FakeControl.h"
#include "lotqr/testsupport/Gate.h"
#include "lotqr/testsupport/LogCapture.h"
#include "lotqr/testsupport/QueuedSignalCount.h"
#include "OxaLog.h"
#include "lotqr/testsupport/TempDir.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace lotqr::test {
namespace {

constexpr int kLogWaitMs = 20000;
const QString kEverything = QStringLiteral("1970-01-01 00:00:00, 2100-01-01 00:00:00");

QList<FakeControl::DeviceLog> CameraLogs(int count)
{
    QList<FakeControl::DeviceLog> logs;
    for (int i = 0; i < count; ++i)
        logs.append({QStringLiteral("2026-12-15 08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')), i % 3,
                     QStringLiteral("entry %1 of the camera's log").arg(i + 1)});
    return logs;
}

class LogTableTest : public FakeCameraTest {
protected:
    void SetUp() override
    {
        FakeCameraTest::SetUp();
        camera->SetDeviceLogs(CameraLogs(5));
        table = std::make_unique<LogTableView>(nullptr, 0);
        table->resize(770, 480);
        table->show();
    }
    void TearDown() override
    {
        table.reset();
        ZEVCustomLoadingDialog::hideLoading(0);
        FakeCameraTest::TearDown();
    }
    // Page 1 of every log, 20 to a page.
    static TqLoControlInterface::LogQuery AllLogs()
    {
        TqLoControlInterface::LogQuery q;
        q.start = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
        q.end = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        q.type = 3;
        q.page = 1;
        q.pageNumber = 20;
        return q;
    }
    bool Query()
    {
        QueuedSignalCount ended(table->UpdateThread(), &LogUpdateThread::SigEndThread);
        const TqLoControlInterface::LogQuery q = AllLogs();
        table->refreshLog(&q);
        return ended.wait(kLogWaitMs) && QTest::qWaitFor([&] { return table->model()->rowCount() > 0; });
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, column).data().toString();
        return texts;
    }
    // Grey pixels of the "Content is null" line under the picture.
    int EmptyTextPixels()
    {
        const QImage shot = table->viewport()->grab().toImage();
        const QImage picture{QString::fromLatin1(LogTableView::kEmptyPicture)};
        int grey = 0;
        const int top = picture.height() + LogTableView::kEmptyPictureTop;
        for (int y = top; y < top + 20 && y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                grey += qAbs(qGray(shot.pixel(x, y)) - 0xB3) < 40 ? 1 : 0;
        return grey;
    }

    std::unique_ptr<LogTableView> table;
};

TEST_F(LogTableTest, EmptyTableShowsThePictureAndTheTextUntilRowsCome)
{
    ASSERT_FALSE(QImage(QString::fromLatin1(LogTableView::kEmptyPicture)).isNull());
    EXPECT_GT(EmptyTextPixels(), 20);
    ASSERT_TRUE(Query());
    EXPECT_EQ(EmptyTextPixels(), 0);
}

TEST_F(LogTableTest, TwoClicksOnTimeRestoreTheReplysOrderAndTheDirectionHolds)
{
    ASSERT_TRUE(Query());
    const QStringList reply = Column(LogTableViewModel::ColumnIndex);
    ASSERT_EQ(reply, (QStringList{"1", "2", "3", "4", "5"}));
    table->selectRow(1);
    QStringList reversed = reply;
    std::reverse(reversed.begin(), reversed.end());
    emit table->SortHeader()->sectionClicked(LogTableViewModel::ColumnTime);
    EXPECT_EQ(Column(LogTableViewModel::ColumnIndex), reversed);
    EXPECT_EQ(table->currentIndex().row(), 3) << "the current row follows its log";
    emit table->SortHeader()->sectionClicked(LogTableViewModel::ColumnTime);
    EXPECT_EQ(Column(LogTableViewModel::ColumnIndex), reply);
    // Other columns do not sort; a later query keeps the last direction.
    emit table->SortHeader()->sectionClicked(LogTableViewModel::ColumnEvent);
    emit table->SortHeader()->sectionClicked(LogTableViewModel::ColumnTime);
    ASSERT_TRUE(Query());
    EXPECT_EQ(Column(LogTableViewModel::ColumnIndex), reversed);
}

TEST_F(LogTableTest, OnlyTheEventHasATooltipAndHiddenRowNumbersCountFromOne)
{
    ASSERT_TRUE(Query());
    QAbstractItemModel* model = table->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "No.");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "Event");
    for (int column = 0; column < LogTableViewModel::ColumnCount; ++column) {
        const QVariant tip = model->index(0, column).data(Qt::ToolTipRole);
        if (column == LogTableViewModel::ColumnEvent)
            EXPECT_EQ(tip.toString(), "entry 1 of the camera's log");
        else
            EXPECT_FALSE(tip.isValid()) << "column " << column;
    }
    EXPECT_EQ(model->index(1, LogTableViewModel::ColumnType).data().toString(), "Warning");
    EXPECT_TRUE(table->verticalHeader()->isHidden());
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_EQ(model->headerData(4, Qt::Vertical).toString(), "5");
}

TEST_F(LogTableTest, AFailedQueryLeavesTheTableEmptyAndSaysWhy)
{
    camera->FailCall("QueryDeviceLog");
    QSignalSpy error(table.get(), &LogTableView::SigLogUpdateError);
    TqLoControlInterface::LogQuery q;
    table->refreshLog(&q);
    ASSERT_TRUE(error.wait(kLogWaitMs));
    EXPECT_EQ(error[0][0].toString(), "Getting device logs failed.");
    EXPECT_EQ(table->model()->rowCount(), 0);
}

TEST_F(LogTableTest, WhatAQueryCutShortSentIsDropped)
{
    int ends = 0;
    int totals = 0;
    QObject::connect(table->UpdateThread(), &LogUpdateThread::SigEndThread, table.get(), [&] { ++ends; });
    QObject::connect(table->UpdateThread(), &LogUpdateThread::SigLogTotalNumChanged, table.get(), [&] { ++totals; });
    const TqLoControlInterface::LogQuery all = AllLogs();
    table->refreshLog(&all);
    ASSERT_TRUE(table->UpdateThread()->wait(kLogWaitMs)); // its total and end are on their way
    // The next query waits in the camera while the first one's news arrive.
    Gate gate;
    camera->SetCallHook("QueryDeviceLog", [&] { gate.Wait(); });
    camera->SetDeviceLogs(CameraLogs(2));
    table->refreshLog(&all);
    gate.WaitUntilReached();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(totals, 0);
    gate.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 1; }, kLogWaitMs));
    EXPECT_EQ(totals, 1);
    EXPECT_EQ(table->model()->rowCount(), 2);
}

// A failed query stopped by a newer one ends quietly too: its failure is not
// the newer query's end.
TEST_F(LogTableTest, AFailureOfAQueryCutShortIsDropped)
{
    int ends = 0;
    bool lastOk = false;
    QObject::connect(table->UpdateThread(), &LogUpdateThread::SigEndThread, table.get(),
                     [&](int, bool ok, const QString&) {
                         ++ends;
                         lastOk = ok;
                     });
    camera->FailCall("QueryDeviceLog", lotqr::test::FakeControl::kDefaultFailure, 1);
    const TqLoControlInterface::LogQuery all = AllLogs();
    table->refreshLog(&all);
    ASSERT_TRUE(table->UpdateThread()->wait(kLogWaitMs)); // its failure is on its way
    camera->SetDeviceLogs(CameraLogs(2));
    table->refreshLog(&all);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, kLogWaitMs));
    ASSERT_TRUE(table->UpdateThread()->wait(kLogWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(table->model()->rowCount(), 2);
}

class CameraLogPageTest : public FakeCameraTest {
protected:
    void SetUp() override
    {
        FakeCameraTest::SetUp();
        camera->SetEnumEntries("LogPageNumber", {{"10", 10}, {"50", 50}, {"100", 100}, {"All", 10000000}});
        camera->SetEnumEntries("LogType", {{"Info", 0}, {"Warning", 1}, {"Error", 2}, {"All", 3}});
        camera->SetDeviceLogs(CameraLogs(57));
        camera->SetIntNode("LoPushType", 10);
        camera->SetIntNode("LoPushState", 0);
        camera->SetIntNode("LoPushRate", 0);
        camera->SetIntNode("LoProjErrorCode", 0);
        MakePage();
    }
    void MakePage()
    {
        page = std::make_unique<TqLoDeviceLogWidget>(nullptr);
        TqLoAsyncOperateThread::Timing fast;
        fast.pollIntervalMs = 5;
        fast.completionWaitMs = 5;
        page->AsyncThread()->SetTiming(fast);
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        TqLoProgressEasyWidget::StopProgress();
        ZEVCustomLoadingDialog::hideLoading(0);
        FakeCameraTest::TearDown();
    }
    QStringList Queries() const { return camera->CallLog().filter(QStringLiteral("QueryDeviceLog(")); }
    bool Search()
    {
        QueuedSignalCount ended(page->Table()->UpdateThread(), &LogUpdateThread::SigEndThread);
        page->SearchButton()->click();
        return ended.wait(kLogWaitMs);
    }
    bool WaitOperateEnd()
    {
        return QTest::qWaitFor([&] { return page->OperateThread()->isFinished(); }, kLogWaitMs);
    }
    // Answers the progress dialog by running the camera's gathering from 0
    // to `last` % (failed with `code` when not 0) until the page closed it.
    void GatherOnDialog(int last, unsigned code = 0)
    {
        hook.setDialogHandler([this, last, code](ZEVCustomMainWindow* dialog) {
            if (!qobject_cast<TqLoProgressWidget*>(dialog))
                return 1;
            progressTitle = page->ProgressDialog()->TitleText();
            // Queued after the page's own slot: the dialog as the page left it.
            const QMetaObject::Connection shown = QObject::connect(
                page->AsyncThread(), &TqLoAsyncOperateThread::SigAsyncProgress, page.get(),
                [this] { seen << page->ProgressDialog()->PercentText(); });
            for (int rate = 0; rate <= last; rate += 10) {
                camera->SetIntNode("LoPushRate", rate);
                const QString percent = QStringLiteral("%1%").arg(rate);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty() && seen.last() == percent; }, kLogWaitMs));
            }
            QObject::disconnect(shown);
            if (code) {
                camera->SetIntNode("LoProjErrorCode", code);
                camera->SetIntNode("LoPushState", 1);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return page->AsyncThread()->isFinished(); }, kLogWaitMs));
            QCoreApplication::processEvents();
            return 0;
        });
    }

    XdgRedirect home;
    TempDir target;
    std::unique_ptr<TqLoDeviceLogWidget> page;
    QString progressTitle;
    QStringList seen;
};

TEST_F(CameraLogPageTest, PageSizesAndTypesComeFromTheCamera)
{
    ZEVCustomComboBox* sizes = page->PagingCtrl()->PageSizeBox();
    QStringList offered;
    for (int i = 0; i < sizes->count(); ++i)
        offered << sizes->itemText(i);
    EXPECT_EQ(offered, (QStringList{"10/Page", "50/Page", "100/Page"}));
    EXPECT_EQ(page->TypeCombo()->count(), 4);
    EXPECT_EQ(page->TypeCombo()->currentData().toInt(), 3);
    EXPECT_EQ(page->TypeCombo()->currentText(), "All");
    EXPECT_TRUE(Queries().isEmpty()) << "nothing is queried before Search";
    ASSERT_TRUE(Search());
    EXPECT_EQ(Queries(), QStringList{"QueryDeviceLog(" + kEverything + ", 3, 1, 10)"});
    EXPECT_EQ(page->Table()->model()->rowCount(), 10);
    EXPECT_TRUE(page->PagingCtrl()->isVisible());
    EXPECT_EQ(page->PagingCtrl()->pageCount(), 6);
}

TEST_F(CameraLogPageTest, WithoutACameraThePageOffersTheUsualSizesAndNoTypes)
{
    page.reset();
    SetCurrentCameraId(-1);
    MakePage();
    EXPECT_EQ(page->PagingCtrl()->PageSizeBox()->count(), 3);
    EXPECT_EQ(page->PagingCtrl()->PageSizeBox()->itemText(0), "20/Page");
    EXPECT_EQ(page->PageSize(), 20);
    EXPECT_EQ(page->TypeCombo()->count(), 0);
    QSignalSpy error(page->Table(), &LogTableView::SigLogUpdateError);
    page->SearchButton()->click();
    ASSERT_TRUE(error.wait(kLogWaitMs));
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(hook.last().text, "Getting device logs failed.");
    EXPECT_EQ(hook.last().title, "Prompt");
}

TEST_F(CameraLogPageTest, ExtendSearchesThePeriodAndTheTypeChosen)
{
    page->ExtendButton()->click();
    EXPECT_EQ(page->ExtendButton()->text(), "Pick up");
    const QDateTime start(QDate(2026, 12, 15), QTime(8, 10));
    const QDateTime end(QDate(2026, 12, 15), QTime(8, 20));
    page->Calendar()->cSetStartDateTime(start);
    page->Calendar()->cSetEndDateTime(end);
    page->TypeCombo()->setCurrentIndex(1);
    ASSERT_TRUE(Search());
    EXPECT_EQ(Queries(), QStringList{"QueryDeviceLog(2026-12-15 08:10:00, 2026-12-15 08:20:00, 1, 1, 10)"});
    const QAbstractItemModel* model = page->Table()->model();
    ASSERT_GT(model->rowCount(), 0);
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(model->index(row, LogTableViewModel::ColumnType).data().toString(), "Warning");
    page->ExtendButton()->click();
    EXPECT_EQ(page->ExtendButton()->text(), "Extend");
    EXPECT_FALSE(page->Calendar()->isVisible());
}

TEST_F(CameraLogPageTest, ALargerPageSizeOnTheLastPageQueriesOnceForPageOne)
{
    ASSERT_TRUE(Search());
    page->PagingCtrl()->PageButton(5)->click(); // page 6 of 6
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->Table()->model()->rowCount() == 7; }, kLogWaitMs));
    camera->ClearCallLog();
    QueuedSignalCount ended(page->Table()->UpdateThread(), &LogUpdateThread::SigEndThread);
    LogCapture log;
    page->PagingCtrl()->PageSizeBox()->setCurrentIndex(2); // 100 per page: one page
    ASSERT_TRUE(ended.wait(kLogWaitMs));
    // One query asked for, not one cut short by the next.
    EXPECT_EQ(log.Count(oxalog::Trace, "Search DeviceLog Page"), 1);
    EXPECT_EQ(Queries(), QStringList{"QueryDeviceLog(" + kEverything + ", 3, 1, 100)"});
    EXPECT_EQ(page->Table()->model()->rowCount(), 57);
}

TEST_F(CameraLogPageTest, ACancelledSaveDialogStartsNothing)
{
    page->ExportButton()->click();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, "getSaveFileName");
    EXPECT_EQ(hook.last().title, "Export Log");
    EXPECT_EQ(hook.last().text, "device_log");
    EXPECT_EQ(hook.last().detail, "Log(*.json)");
    EXPECT_EQ(camera->CallCount("PrepareAllDeviceLog"), 0);
    EXPECT_FALSE(page->AsyncThread()->isRunning());
}

TEST_F(CameraLogPageTest, ARefusedPreparationShowsNothing)
{
    camera->FailCall("PrepareAllDeviceLog");
    hook.queueFileAnswer(target.filePath("device_log.json"));
    page->ExportButton()->click();
    EXPECT_EQ(camera->CallCount("PrepareAllDeviceLog"), 1);
    EXPECT_EQ(hook.count(), 1) << "only the save dialog";
    EXPECT_FALSE(page->AsyncThread()->isRunning());
    EXPECT_FALSE(QFile::exists(target.filePath("device_log.json")));
}

TEST_F(CameraLogPageTest, TheGatheredLogIsWrittenByteForByte)
{
    const QByteArray served = "{\"TotleNum\":\"2\",\"stLogParamList\":[\xe6\x97\xa5 \x01\x02 not even JSON";
    camera->SetDeviceFile("GetAllDeviceLog", served);
    const QString path = target.filePath("device_log.json");
    hook.queueFileAnswer(path);
    GatherOnDialog(100);
    QueuedSignalCount ended(page->OperateThread(), &TqLoLogOperateThread::SigLogOperateThreadEnd);
    page->ExportButton()->click();
    EXPECT_EQ(progressTitle, "Export Camera Log");
    EXPECT_EQ(seen.first(), "0%");
    EXPECT_TRUE(seen.contains("50%"));
    EXPECT_EQ(seen.last(), "100%");
    EXPECT_EQ(camera->CallLog().filter("PrepareAllDeviceLog"), QStringList{"PrepareAllDeviceLog(" + kEverything + ")"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, kLogWaitMs));
    EXPECT_TRUE(ended.at(0)[1].toBool());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), served);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.last().kind == "saveDoneHint"; }, kLogWaitMs));
    EXPECT_EQ(hook.last().text, "Exporting device logs succeed.");
    EXPECT_EQ(hook.last().detail, QDir::toNativeSeparators(path));
}

TEST_F(CameraLogPageTest, AFailedGatheringShowsTheCamerasText)
{
    camera->SetResult("GetErrorDescription", "The log could not be gathered.");
    hook.queueFileAnswer(target.filePath("device_log.json"));
    GatherOnDialog(40, 0xA0009001);
    page->ExportButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.last().kind == "error"; }, kLogWaitMs));
    EXPECT_EQ(hook.last().text, "The log could not be gathered.");
    EXPECT_EQ(camera->CallCount("GetAllDeviceLog"), 0);
    EXPECT_FALSE(page->OperateThread()->isRunning());
    EXPECT_FALSE(QFile::exists(target.filePath("device_log.json")));
}

TEST_F(CameraLogPageTest, AFileThatCannotBeWrittenFailsAndLeavesNothing)
{
    camera->SetDeviceFile("GetAllDeviceLog", "{\"TotleNum\":\"0\"}");
    const QString path = target.filePath("missing/folder/device_log.json");
    hook.queueFileAnswer(path);
    GatherOnDialog(100);
    page->ExportButton()->click();
    ASSERT_TRUE(WaitOperateEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.last().kind == "error"; }, kLogWaitMs));
    EXPECT_EQ(hook.last().text, "Exporting device logs failed.");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CameraLogPageTest, ACameraThatCannotHandTheLogOverFailsTheExport)
{
    camera->FailCall("GetAllDeviceLog");
    const QString path = target.filePath("device_log.json");
    hook.queueFileAnswer(path);
    GatherOnDialog(100);
    QueuedSignalCount ended(page->OperateThread(), &TqLoLogOperateThread::SigLogOperateThreadEnd);
    page->ExportButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, kLogWaitMs));
    EXPECT_FALSE(ended.at(0)[1].toBool());
    EXPECT_FALSE(ended.at(0)[2].toString().isEmpty()) << "the camera's text reaches the signal";
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.last().kind == "error"; }, kLogWaitMs));
    EXPECT_EQ(hook.last().text, "Exporting device logs failed.");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CameraLogPageTest, APageClosedDuringTheTransferTakesItsProgressDisplayAlong)
{
    Gate gate;
    camera->SetCallHook("GetAllDeviceLog", [&] { gate.Wait(); });
    camera->SetDeviceFile("GetAllDeviceLog", "{}");
    hook.queueFileAnswer(target.filePath("device_log.json"));
    GatherOnDialog(100);
    page->ExportButton()->click();
    gate.WaitUntilReached();
    ASSERT_TRUE(QTest::qWaitFor([] {
        TqLoFileAccessProgressWidget* transfer = TqLoProgressEasyWidget::Instance()->Dialog();
        return transfer && transfer->isVisible();
    }, kLogWaitMs));
    gate.Open();
    page.reset(); // before the thread's end reaches it
    TqLoFileAccessProgressWidget* transfer = TqLoProgressEasyWidget::Instance()->Dialog();
    EXPECT_TRUE(!transfer || !transfer->isVisible());
}

} // namespace
} // namespace lotqr::test
