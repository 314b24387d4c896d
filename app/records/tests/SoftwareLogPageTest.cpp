// The software-log page against the real log history: the program's log
// plugin, found through the interface factory in this program's folder and
// configured from the shipped template into a temporary user data folder, as
// the start-up does. 130 lines are written at each level first.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QResource>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "LogConfiguration.h"
#include "LogTableView.h"
#include "LogTableViewModel.h"
#include "LogUpdateThread.h"
#include "OxaLog.h"
#include "OxaLogger.h"
#include "TqLoClientLogWidget.h"
#include "TqLoLogOperateThread.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPagingCtrl.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "lotqr/testsupport/LanguageScope.h"
#include "lotqr/testsupport/TempDir.h"
#include "lotqr/testsupport/QueuedSignalCount.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace lotqr::test {
namespace {

QSet<QString> Distinct(const QStringList& texts)
{
    return QSet<QString>(texts.begin(), texts.end());
}

constexpr int kLinesPerLevel = 130;
constexpr int kHistoryWaitMs = 30000;
const char* const kLevelNames[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR", "FATAL"};

void WriteClientLines()
{
    for (int level = oxalog::Trace; level <= oxalog::Fatal; ++level)
        for (int i = 0; i < kLinesPerLevel; ++i)
            LOTQR_LOG(level, "client %s line %d", kLevelNames[level - 1], i);
}

// Rows of one level in the history, asked again and again while the lines
// go in: each answer counts the lines written so far.
int HistoryRows(int level)
{
    OXA_LOG_QUERY query{};
    query.szBegingTime = "1970-01-01 00:00:00";
    query.szEndTime = "2099-12-31 00:00:00";
    query.szModule = oxalog::kModule;
    query.enLogLevel = level;
    query.nPageSize = 1;
    OXA_LOG_RESULT result{};
    return OXA_LOG_DataBaseFind(&query, &result) == 0 ? result.nTotal : 0;
}

// Once per process: the configured log plugin and the lines in its history.
bool HistoryReady()
{
    static XdgRedirect* home = new XdgRedirect; // lives as long as the process
    static const bool ready = [] {
        startup::WriteLogConfiguration(QStringLiteral(LOTQR_TEST_APP_DIR));
        WriteClientLines();
        return QTest::qWaitFor([] { return HistoryRows(oxalog::Fatal) == kLinesPerLevel; }, kHistoryWaitMs);
    }();
    Q_UNUSED(home);
    return ready;
}

class SoftwareLogPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool resources = QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        ASSERT_TRUE(HistoryReady()) << "the log plugin did not record the lines";
        page = std::make_unique<TqLoClientLogWidget>(nullptr);
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        ZEVCustomLoadingDialog::hideLoading(0);
    }
    void ChooseLevel(int level)
    {
        const int at = page->TypeCombo()->findData(level);
        ASSERT_GE(at, 0);
        page->TypeCombo()->setCurrentIndex(at);
    }
    // Runs `move` and waits for the query it starts to be shown.
    bool Shown(const std::function<void()>& move)
    {
        QueuedSignalCount ended(page->Table()->UpdateThread(), &LogUpdateThread::SigEndThread);
        move();
        return ended.wait(kHistoryWaitMs);
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        const QAbstractItemModel* model = page->Table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    static QStringList Lines(const char* level, int from, int downTo)
    {
        QStringList lines;
        for (int i = from; i >= downTo; --i)
            lines << QStringLiteral("client %1 line %2").arg(QLatin1String(level)).arg(i);
        return lines;
    }
    void ChoosePeriod(const QDateTime& start, const QDateTime& end)
    {
        if (!page->Calendar()->isVisible())
            page->ExtendButton()->click();
        page->Calendar()->cSetStartDateTime(start);
        page->Calendar()->cSetEndDateTime(end);
    }
    bool Export(const QString& path)
    {
        QueuedSignalCount ended(page->OperateThread(), &TqLoLogOperateThread::SigLogOperateThreadEnd);
        hook.queueFileAnswer(path);
        page->ExportButton()->click();
        return QTest::qWaitFor([&] { return !ended.isEmpty(); }, kHistoryWaitMs) && ended.at(0)[1].toBool();
    }

    ZEVCustomModalHook hook;
    TempDir target;
    std::unique_ptr<TqLoClientLogWidget> page;
};

TEST_F(SoftwareLogPageTest, ErrorListsExactlyTheErrorLinesNewestFirst)
{
    ChooseLevel(TqLoClientLogWidget::Error);
    ASSERT_TRUE(Shown([&] { page->SearchButton()->click(); }));
    EXPECT_EQ(page->Table()->UpdateThread()->logQuery().type, 5);
    EXPECT_EQ(page->PagingCtrl()->pageCount(), 7);
    EXPECT_TRUE(page->PagingCtrl()->isVisible());
    ASSERT_TRUE(Shown([&] { page->PagingCtrl()->PageSizeBox()->setCurrentIndex(2); })); // 100 per page
    QStringList all = Column(LogTableViewModel::ColumnEvent);
    ASSERT_TRUE(Shown([&] { page->PagingCtrl()->NextButton()->click(); }));
    all << Column(LogTableViewModel::ColumnEvent);
    EXPECT_EQ(all, Lines("ERROR", kLinesPerLevel - 1, 0));
    EXPECT_EQ(Distinct(Column(LogTableViewModel::ColumnType)), QSet<QString>{"Error"});
}

TEST_F(SoftwareLogPageTest, AlarmAsksLevelFourAndListsOnlyWarnings)
{
    ChooseLevel(TqLoClientLogWidget::Alarm);
    EXPECT_EQ(page->TypeCombo()->currentText(), "Alarm");
    ASSERT_TRUE(Shown([&] { page->SearchButton()->click(); }));
    EXPECT_EQ(page->Table()->UpdateThread()->logQuery().type, 4);
    EXPECT_EQ(page->Table()->model()->rowCount(), 20);
    EXPECT_EQ(Distinct(Column(LogTableViewModel::ColumnType)), QSet<QString>{"Alarm"});
    EXPECT_EQ(Column(LogTableViewModel::ColumnEvent), Lines("WARN", kLinesPerLevel - 1, kLinesPerLevel - 20));
}

// The Type column names each level as the type filter does, in either
// language, rather than in the log history's own words.
TEST_F(SoftwareLogPageTest, TheTypeColumnReadsAsTheTypeFilter)
{
    for (const bool chinese : {false, true}) {
        LanguageScope language(chinese, QStringLiteral("Client_zh_CN.qm"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        for (int level = TqLoClientLogWidget::Track; level <= TqLoClientLogWidget::Error; ++level) {
            ChooseLevel(level);
            ASSERT_TRUE(Shown([&] { page->SearchButton()->click(); }));
            EXPECT_EQ(Distinct(Column(LogTableViewModel::ColumnType)), QSet<QString>{page->TypeCombo()->currentText()})
                << "level " << level << (chinese ? " in Chinese" : " in English");
        }
    }
}

// The times show their milliseconds and the type box its longest level.
TEST_F(SoftwareLogPageTest, TimesAndLevelsShowWhole)
{
    ASSERT_TRUE(Shown([&] { page->SearchButton()->click(); }));
    ASSERT_GT(page->Table()->model()->rowCount(), 0);
    const QString time = Column(LogTableViewModel::ColumnTime).value(0);
    EXPECT_TRUE(time.contains(QLatin1Char('.'))) << qPrintable(time) << ": a time with milliseconds";
    LogTableView* table = page->Table();
    const QModelIndex cell = table->model()->index(0, LogTableViewModel::ColumnTime);
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.font = table->font();
    option.fontMetrics = table->fontMetrics();
    EXPECT_GE(table->columnWidth(LogTableViewModel::ColumnTime),
              table->itemDelegate(cell)->sizeHint(option, cell).width());
    QComboBox* levels = page->TypeCombo();
    for (int i = 0; i < levels->count(); ++i) {
        levels->setCurrentIndex(i);
        QStyleOptionComboBox option;
        option.initFrom(levels);
        option.currentText = levels->currentText();
        option.rect = levels->rect();
        const QRect text = levels->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, levels);
        EXPECT_GE(text.width() - 2, levels->fontMetrics().horizontalAdvance(levels->currentText()))
            << qPrintable(levels->currentText());
    }
}

TEST_F(SoftwareLogPageTest, PageThreeAtFiftyNumbersItsRowsFromOneHundredAndOne)
{
    ChooseLevel(TqLoClientLogWidget::Error);
    ASSERT_TRUE(Shown([&] { page->SearchButton()->click(); }));
    ASSERT_TRUE(Shown([&] { page->PagingCtrl()->PageSizeBox()->setCurrentIndex(1); })); // 50 per page
    ASSERT_TRUE(Shown([&] { page->PagingCtrl()->PageButton(2)->click(); }));
    const QStringList numbers = Column(LogTableViewModel::ColumnIndex);
    ASSERT_EQ(numbers.size(), 30);
    EXPECT_EQ(numbers.first(), "101");
    EXPECT_EQ(numbers.last(), "130");
    EXPECT_EQ(Column(LogTableViewModel::ColumnEvent), Lines("ERROR", 29, 0));
}

TEST_F(SoftwareLogPageTest, OneHundredPerPageOnPageThreeQueriesOnceForPageTwo)
{
    ChooseLevel(TqLoClientLogWidget::Error);
    ASSERT_TRUE(Shown([&] { page->SearchButton()->click(); }));
    ASSERT_TRUE(Shown([&] { page->PagingCtrl()->PageButton(2)->click(); }));
    EXPECT_EQ(page->Table()->UpdateThread()->logQuery().page, 3);
    QueuedSignalCount started(page->Table()->UpdateThread(), &LogUpdateThread::SigThreadStart);
    int searches = 0;
    const QMetaObject::Connection counted = QObject::connect(
        page->Table()->UpdateThread(), &QThread::started, page.get(), [&] { ++searches; }, Qt::DirectConnection);
    ASSERT_TRUE(Shown([&] { page->PagingCtrl()->PageSizeBox()->setCurrentIndex(2); }));
    QObject::disconnect(counted);
    QCoreApplication::processEvents();
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(searches, 1) << "one query asked for, not one cut short by the next";
    EXPECT_EQ(page->Table()->UpdateThread()->logQuery().page, 2);
    EXPECT_EQ(page->Table()->UpdateThread()->logQuery().pageNumber, 100);
    EXPECT_EQ(page->Table()->model()->rowCount(), 30);
}

TEST_F(SoftwareLogPageTest, APeriodWithoutRowsSaysNoData)
{
    ChooseLevel(TqLoClientLogWidget::Error);
    ASSERT_TRUE(Shown([&] { page->SearchButton()->click(); }));
    QSignalSpy total(page->Table(), &LogTableView::SigLogTotalNumChanged);
    ChoosePeriod(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QDateTime(QDate(2001, 1, 2), QTime(0, 0)));
    page->SearchButton()->click();
    ASSERT_TRUE(total.wait(kHistoryWaitMs));
    EXPECT_EQ(total[0][0].toInt(), 0);
    EXPECT_EQ(hook.last().kind, "information");
    EXPECT_EQ(hook.last().text, "No data.");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_FALSE(page->PagingCtrl()->isVisible());
    EXPECT_EQ(page->Table()->model()->rowCount(), 0);
    for (const auto& record : hook.records())
        EXPECT_NE(record.kind, "error") << record.text.toStdString();
}

TEST_F(SoftwareLogPageTest, ExportWritesEveryMatchingRowAsJson)
{
    ChooseLevel(TqLoClientLogWidget::Error);
    const QString path = target.filePath("client_log.json");
    ASSERT_TRUE(Export(path));
    EXPECT_EQ(hook.records().first().text, "client_log");
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.last().kind == "saveDoneHint"; }, kHistoryWaitMs));
    EXPECT_EQ(hook.last().text, "Exporting software logs succeed.");
    QProcess jq;
    jq.start(QStringLiteral("jq"), {QStringLiteral("-r"), QStringLiteral(".Results[].MSG"), path});
    if (!jq.waitForStarted())
        GTEST_SKIP() << "jq is not installed";
    ASSERT_TRUE(jq.waitForFinished());
    ASSERT_EQ(jq.exitCode(), 0) << jq.readAllStandardError().toStdString();
    const QStringList messages = QString::fromUtf8(jq.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(messages.size(), kLinesPerLevel);
    QStringList lines;
    for (const QString& message : messages)
        lines << message.section(QLatin1Char(','), 1);
    EXPECT_EQ(lines, Lines("ERROR", kLinesPerLevel - 1, 0));
}

TEST_F(SoftwareLogPageTest, AnEmptyPeriodExportsAnEmptyResult)
{
    ChoosePeriod(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QDateTime(QDate(2001, 1, 2), QTime(0, 0)));
    const QString path = target.filePath("client_log.json");
    ASSERT_TRUE(Export(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains('\n')) << "indented";
    EXPECT_EQ(QJsonDocument::fromJson(text).object(), (QJsonObject{{"Results", QJsonArray()}}));
}

TEST_F(SoftwareLogPageTest, ATargetThatCannotBeWrittenFailsAndLeavesNoFile)
{
    const QString path = target.filePath("no/such/folder/client_log.json");
    EXPECT_FALSE(Export(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hook.last().kind == "error"; }, kHistoryWaitMs));
    EXPECT_EQ(hook.last().text, "Exporting software logs failed.");
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace lotqr::test
