// The run page of the real main window, logged in to a simulated camera
// through the real control plugin: run, stop, run once and the run over the
// test images, with frames reaching the preview and results the bus.
#include "RunPageChainFixture.h"

namespace lotqr::chain {
namespace {

TEST_F(RunPageChainTest, RunShowsTheCamerasFramesAndCountsThenStopEndsThem)
{
    CapturedLog log;
    page->RunButton()->click();
    EXPECT_EQ(GetRunState(), RUN_MODE_CONTINUOUS);
    EXPECT_EQ(page->RunButton()->text(), "Stop");
    ASSERT_TRUE(ProcessEventsUntil([&] { return bus.totals.size() >= 5 && !preview->CurrentImage().isNull(); }))
        << bus.totals.size() << " results";
    EXPECT_EQ(preview->CurrentImage().size(), QSize(320, 240));
    EXPECT_FALSE(pictures.isEmpty());
    ASSERT_TRUE(ProcessEventsUntil([&] { return TotalText() == QStringLiteral("Total: %1").arg(bus.totals.last()); }))
        << qPrintable(TotalText()) << " after " << bus.totals.last();
    for (int i = 1; i < bus.totals.size(); ++i)
        EXPECT_GT(bus.totals[i], bus.totals[i - 1]) << "the camera counts every run";

    page->RunButton()->click();
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    EXPECT_EQ(page->RunButton()->text(), "Run");
    ProcessEventsFor(2 * kFramePeriodMs); // what was on its way
    const int results = bus.totals.size();
    ProcessEventsFor(4 * kFramePeriodMs);
    EXPECT_EQ(bus.totals.size(), results) << "a frame after the stop";
    EXPECT_FALSE(camera().status().acquiring);

    const auto reads = [&] {
        int n = 0;
        for (const std::string& line : log.lines())
            n += line.find("SchemeRunWidget::UpdateRuntimeInfo>,RuntimeInfo From Features") != std::string::npos;
        return n;
    };
    EXPECT_TRUE(ProcessEventsUntil([&] { return reads() >= SchemeRunWidget::kRunInfoPolls; }));
    ProcessEventsFor(3 * SchemeRunWidget::kRunInfoPollMs);
    EXPECT_EQ(reads(), SchemeRunWidget::kRunInfoPolls);
    EXPECT_EQ(TotalText(), QStringLiteral("Total: %1").arg(bus.totals.last())) << "the camera's count";
}

TEST_F(RunPageChainTest, RunOnceRunsOneFrameAndCountsOne)
{
    page->RunOnceButton()->click();
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !bus.totals.isEmpty() && !pictures.isEmpty(); }));
    ProcessEventsFor(5 * kFramePeriodMs);
    EXPECT_EQ(bus.totals, QList<int>{1});
    EXPECT_EQ(pictures.size(), 1);
    EXPECT_EQ(TotalText(), "Total: 1");

    page->RunOnceButton()->click();
    ASSERT_TRUE(ProcessEventsUntil([&] { return bus.totals.size() == 2; }));
    ProcessEventsFor(5 * kFramePeriodMs);
    EXPECT_EQ(bus.totals, (QList<int>{1, 2}));
    EXPECT_TRUE(ProcessEventsUntil([&] { return TotalText() == "Total: 2"; }));
}

QByteArray Picture(int shade)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(shade, shade, shade));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return jpeg;
}

TEST_F(RunPageChainTest, RunAllRunsEveryTestImageAndTheCameraEndsIt)
{
    CapturedLog log;
    for (int i = 0; i < 3; ++i) {
        const QByteArray jpeg = Picture(60 + 60 * i);
        const QByteArray name = QByteArrayLiteral("test") + QByteArray::number(i) + ".jpg";
        ASSERT_TRUE(m_control->WriteTestImage(name.constData(), jpeg.constData(), jpeg.size()))
            << describeLastError(m_control);
    }
    ASSERT_TRUE(m_control->SetTestImageEnable(true)) << describeLastError(m_control);
    SetRenderMode(1, true); // the title bar's switch to the test images
    ASSERT_TRUE(page->RunAllButton()->isVisibleTo(page));
    // A run before, as the bus's run-once request makes one: the control
    // object sets its display up on the first frame it receives, and a frame
    // that follows within a frame period may take the first one's place.
    page->OnRunMode(RUN_MODE_ONCE, false);
    ASSERT_TRUE(ProcessEventsUntil([&] { return bus.totals == QList<int>{1} && pictures.size() == 1; }));
    bus.totals.clear();
    pictures.clear();

    page->RunAllButton()->click();
    EXPECT_EQ(GetRunState(), RUN_MODE_CONTINUOUS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return GetRunState() == RUN_MODE_STOP; }))
        << "the run over the test images did not end; " << bus.totals.size() << " results";
    ProcessEventsFor(3 * kFramePeriodMs);
    EXPECT_EQ(bus.totals, (QList<int>{2, 3, 4}));
    EXPECT_EQ(pictures.size(), 3);
    EXPECT_TRUE(log.contains("Camera event TestImageEnd_OK"));
    EXPECT_EQ(page->RunButton()->text(), "Run");
    EXPECT_TRUE(page->RunAllButton()->isEnabled());
    EXPECT_TRUE(page->EditButton()->isEnabled());
}

// How the page's runs in "Image Mode" end: a continuous run by Stop, a
// thumbnail's single run by itself, a run over the test images by the
// camera's end event (or by Stop before it).
enum class PageRun { Run, Once, All, AllStopped };

const char* Name(PageRun run)
{
    switch (run) {
    case PageRun::Run:
        return "Run";
    case PageRun::Once:
        return "Once";
    case PageRun::All:
        return "RunAll";
    case PageRun::AllStopped:
        return "RunAll stopped";
    }
    return "?";
}

// Each run after each other: every ordered pair of Run, Once and RunAll
// occurs once, and a RunAll cut short by Stop is followed by a RunAll and a Run.
const PageRun kPageRuns[] = {PageRun::Run,  PageRun::Run,  PageRun::Once, PageRun::Once,       PageRun::All,
                             PageRun::All,  PageRun::Run,  PageRun::All,  PageRun::Once,       PageRun::Run,
                             PageRun::AllStopped, PageRun::All, PageRun::AllStopped, PageRun::Run};

TEST_F(RunPageChainTest, EveryRunEndsWhereItShouldWhateverRanBefore)
{
    constexpr int kImages = 3;
    for (int i = 0; i < kImages; ++i) {
        const QByteArray jpeg = Picture(60 + 60 * i);
        const QByteArray name = QByteArrayLiteral("test") + QByteArray::number(i) + ".jpg";
        ASSERT_TRUE(m_control->WriteTestImage(name.constData(), jpeg.constData(), jpeg.size()))
            << describeLastError(m_control);
    }
    ASSERT_TRUE(m_control->SetTestImageEnable(true)) << describeLastError(m_control);
    SetRenderMode(1, true);
    const auto sent = [&] { return camera().status().framesSent; };
    // The camera sends nothing more once a run has ended.
    const auto quiet = [&] {
        const uint64_t before = sent();
        ProcessEventsFor(4 * kFramePeriodMs);
        return sent() == before;
    };
    const auto stopped = [&] {
        return GetRunState() == RUN_MODE_STOP && page->RunButton()->text() == "Run" &&
               page->RunAllButton()->isEnabled() && page->EditButton()->isEnabled();
    };

    int step = 0;
    for (const PageRun run : kPageRuns) {
        SCOPED_TRACE(testing::Message() << "step " << step++ << ": " << Name(run));
        const uint64_t before = sent();
        switch (run) {
        case PageRun::Run:
            page->RunButton()->click();
            EXPECT_EQ(page->RunButton()->text(), "Stop");
            ASSERT_TRUE(ProcessEventsUntil([&] { return sent() >= before + 3; })) << "frames while it runs";
            page->RunButton()->click();
            EXPECT_FALSE(camera().status().acquiring);
            break;
        case PageRun::Once:
            page->OnRunMode(RUN_MODE_ONCE, false); // what a click on a thumbnail asks for
            ASSERT_TRUE(ProcessEventsUntil([&] { return sent() == before + 1; }));
            break;
        case PageRun::All:
            page->RunAllButton()->click();
            EXPECT_EQ(GetRunState(), RUN_MODE_CONTINUOUS);
            EXPECT_FALSE(page->RunAllButton()->isEnabled());
            ASSERT_TRUE(ProcessEventsUntil(stopped)) << "the run over the test images did not end";
            EXPECT_EQ(sent(), before + kImages) << "one frame per test image";
            EXPECT_FALSE(camera().status().acquiring) << "the end stops the acquisition";
            EXPECT_TRUE(ProcessEventsUntil(
                [&] { return !bus.totals.isEmpty() && bus.totals.last() == int(camera().status().solutionTotal); }))
                << "the last image's result reached the page";
            break;
        case PageRun::AllStopped:
            page->RunAllButton()->click();
            page->RunButton()->click(); // Stop
            EXPECT_FALSE(camera().status().acquiring);
            break;
        }
        EXPECT_TRUE(stopped()) << "the page is back on \"Run\"";
        EXPECT_TRUE(quiet()) << "the camera still sends frames";
    }
}

TEST_F(RunPageChainTest, SaveImageRecordsTheRunningCamerasPicturesIntoTheChosenFolder)
{
    test::TempDir folder;
    {
        CSaveImagePath path;
        path.FolderSelector()->cSetFolder(folder.path());
        path.cOnOKClicked();
    }
    TqLoControlPluginInterface* recorder = TqLoControlManager::Instance()->GetPlugin();
    ASSERT_NE(recorder, nullptr);
    QPrevTitleBar bar(0); // beside the window, as the preview will hold it
    const auto look = [&] { return bar.SaveButton()->cAttributeValue(QStringLiteral("BackgroundImage"), 0); };
    page->RunButton()->click();
    ASSERT_TRUE(ProcessEventsUntil([&] { return bus.totals.size() >= 2; }));

    bar.SaveButton()->click();
    EXPECT_EQ(recorder->GetSaveImageDeviceID(), m_control->GetDeviceID());
    EXPECT_EQ(look(), ":/Client/Button/saveImgBtn_sel.png");
    ProcessEventsFor(10 * kFramePeriodMs);

    QStringList shown;
    bool closedByItself = false;
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        auto* progress = static_cast<CSaveImageInfoDlg*>(dialog);
        progress->show();
        closedByItself = ProcessEventsUntil(
            [&] {
                if (shown.isEmpty() || shown.last() != progress->ProgressText())
                    shown << progress->ProgressText();
                return !progress->isVisible();
            },
            20000);
        return progress->result();
    });
    bar.SaveButton()->click();
    EXPECT_EQ(hook.last().className, "CSaveImageInfoDlg");
    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(look(), ":/Client/Button/saveImgBtn.png");
    EXPECT_EQ(recorder->GetSaveImageDeviceID(), -2);
    ASSERT_FALSE(shown.isEmpty());
    const QStringList last = shown.last().split(QLatin1Char('/'));
    ASSERT_EQ(last.size(), 2) << qPrintable(shown.join(", "));
    EXPECT_EQ(last[0], last[1]) << "every received frame converted";
    EXPECT_GT(last[0].toInt(), 0);
    int converted = 0;
    for (const QString& text : shown) {
        EXPECT_GE(text.section(QLatin1Char('/'), 0, 0).toInt(), converted) << "counting up";
        converted = text.section(QLatin1Char('/'), 0, 0).toInt();
    }
    page->RunButton()->click();

    QStringList pictures;
    QDirIterator it(folder.path(), {QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pictures << it.next();
    ASSERT_FALSE(pictures.isEmpty()) << "no pictures in " << qPrintable(folder.path());
    EXPECT_EQ(pictures.size(), last[0].toInt());
    for (const QString& picture : pictures) {
        QImageReader reader(picture);
        EXPECT_EQ(reader.format(), "jpeg") << qPrintable(picture);
        EXPECT_EQ(reader.size(), QSize(320, 240)) << qPrintable(picture);
    }
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    if (identify.isEmpty()) {
        std::printf("identify is not installed: the pictures were read back with Qt alone\n");
        return;
    }
    QProcess check;
    check.start(identify, {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), pictures.first()});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(QString::fromLatin1(check.readAllStandardOutput()).trimmed(), "JPEG 320x240");
}

} // namespace
} // namespace lotqr::chain
