// The strips around the preview: the title bar in both kinds, the status
// bar, the help overlay and the region operate bar.
#include <QMainWindow>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "CRunStateWidget.h"
#include "CSaveSettingButton.h"
#include "QPrevStatusBar.h"
#include "QPrevTitleBar.h"
#include "RunPageFixture.h"
#include "TqLoROIInfoWidget.h"
#include "TqLoRoiOperateWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSwitchButton.h"

namespace lotqr::test {
namespace {

QString Background(QWidget* widget, int state = 0)
{
    return dynamic_cast<ZEVCustomObject*>(widget)->cAttributeValue(QStringLiteral("BackgroundImage"), state);
}

// The title bar alone: no run page answers the bus here.
class TitleBarTest : public RunPageTest {
protected:
    void SetUp() override
    {
        RunPageTest::SetUp();
        page.reset();
    }
    void Broadcast(int msg) { ListenRegistry::GetInstance()->Broadcast(msg, nullptr); }
};

TEST_F(TitleBarTest, TheZoomLabelTakesTheRatioWithALeadingBlank)
{
    QPrevTitleBar bar(0);
    EXPECT_EQ(bar.ZoomLabel()->text(), "--%") << "no picture yet";
    bar.SetZoomRatio(45);
    EXPECT_EQ(bar.ZoomLabel()->text(), " 45%");
    bar.SetZoomButtonsDisabled(true, false);
    EXPECT_FALSE(bar.ZoomInButton()->isEnabled());
    EXPECT_TRUE(bar.ZoomOutButton()->isEnabled());
}

TEST_F(TitleBarTest, TheFitButtonNamesTheZoomItsNextClickAsksFor)
{
    QPrevTitleBar bar(0);
    QSignalSpy fit(&bar, &QPrevTitleBar::SigFitToWindow);
    const QString actual = QStringLiteral(":/Client/TqSmartCamClient/ic_actualsize_normal.png");
    const QString fitted = QStringLiteral(":/Client/TqSmartCamClient/ic_fit_nomal.png");
    EXPECT_EQ(Background(bar.FitButton()), actual);
    EXPECT_EQ(bar.FitButton()->toolTip(), "ActualSize");

    bar.FitButton()->click();
    ASSERT_EQ(fit.count(), 1);
    EXPECT_EQ(fit.takeFirst().at(0).toBool(), true);
    EXPECT_EQ(Background(bar.FitButton()), fitted);
    EXPECT_EQ(Background(bar.FitButton(), 3), ":/Client/TqSmartCamClient/ic_fit_disable.png");
    EXPECT_EQ(bar.FitButton()->toolTip(), "FitSize");

    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&bar, &change);
    EXPECT_EQ(bar.FitButton()->toolTip(), "FitSize") << "the tooltip keeps in step with the pictures";

    bar.FitButton()->click();
    ASSERT_EQ(fit.count(), 1);
    EXPECT_EQ(fit.takeFirst().at(0).toBool(), false);
    bar.SetFitState(true);
    bar.SetFitState(false);
    EXPECT_EQ(fit.count(), 0) << "the preview's own changes emit nothing";
    EXPECT_EQ(Background(bar.FitButton()), actual);
}

TEST_F(TitleBarTest, TheSingleCameraBarFollowsTheBus)
{
    QPrevTitleBar bar(0);
    bar.show();
    ZEVCustomSwitchButton* modes = bar.RenderModeSwitch();
    ASSERT_NE(modes, nullptr);
    EXPECT_GE(modes->width(), QPrevTitleBar::kSwitchMinWidth);
    EXPECT_EQ(modes->cButtonNames(), (QStringList{"Camera Mode", "Image Mode"}));

    Broadcast(NOTIFY_RUN_STARTED);
    EXPECT_FALSE(modes->isEnabled());
    Broadcast(NOTIFY_RUN_STOPPED);
    EXPECT_TRUE(modes->isEnabled());
    Broadcast(NOTIFY_RUN_STARTED);
    Broadcast(NOTIFY_RUN_IDLE);
    EXPECT_TRUE(modes->isEnabled());

    SetRenderMode(1, true);
    EXPECT_EQ(modes->cCheckedIndex(), 1);
    SetRenderMode(0, true);
    EXPECT_EQ(modes->cCheckedIndex(), 0);

    Broadcast(NOTIFY_EDIT_PAGE_SHOWN);
    EXPECT_FALSE(modes->isVisible());
    EXPECT_TRUE(bar.ImageSourceLabel()->isVisible());
    EXPECT_FALSE(bar.SaveButton()->isVisible());
    EXPECT_FALSE(bar.SaveSettingButton()->isVisible());
    EXPECT_EQ(bar.ImageSourceLabel()->text(), "Camera Image");
    Broadcast(NOTIFY_RUN_BASE_IMAGE);
    EXPECT_EQ(bar.ImageSourceLabel()->text(), "Base Image");
    Broadcast(NOTIFY_RUN_SINGLE_MODULE);
    EXPECT_EQ(bar.ImageSourceLabel()->text(), "Camera Image");

    Broadcast(NOTIFY_EDIT_PAGE_LEFT);
    EXPECT_TRUE(modes->isVisible());
    EXPECT_FALSE(bar.ImageSourceLabel()->isVisible());
    EXPECT_FALSE(bar.SaveButton()->isVisible()) << "the save buttons wait for the tools state";
    SetPreviewToolsState(1);
    SetPreviewToolsState(0);
    EXPECT_TRUE(bar.SaveButton()->isVisible());
    EXPECT_TRUE(bar.SaveSettingButton()->isVisible());
}

TEST_F(TitleBarTest, ChoosingAModeSetsTheRenderMode)
{
    QPrevTitleBar bar(0);
    BusRecorder bus;
    bar.OnRenderModeChanged(1);
    EXPECT_EQ(GetRenderMode(), 1);
    EXPECT_TRUE(bus.messages.contains(NOTIFY_RENDER_MODE_CHANGED));
}

TEST_F(TitleBarTest, TheMultiCameraBarHasTheBadgeAndIgnoresTheBus)
{
    QPrevTitleBar bar(1);
    bar.show();
    EXPECT_EQ(bar.RenderModeSwitch(), nullptr);
    EXPECT_EQ(bar.ImageSourceLabel(), nullptr);
    EXPECT_EQ(bar.SaveButton(), nullptr);
    EXPECT_EQ(bar.SaveSettingButton(), nullptr);
    ASSERT_NE(bar.GetRunOnceButton(), nullptr);
    ASSERT_NE(bar.GetRunAllButton(), nullptr);
    EXPECT_EQ(bar.height(), 40);
    for (int msg : {NOTIFY_RUN_STARTED, NOTIFY_EDIT_PAGE_SHOWN, NOTIFY_LOGIN_DONE, NOTIFY_PREVIEW_TOOLS_STATE})
        Broadcast(msg); // nothing to touch, nothing breaks
    bar.SetImageSource(true);
    bar.UpdateSaveButton();
    EXPECT_TRUE(bar.GetRunOnceButton()->isVisible());
}

TEST_F(TitleBarTest, TheBadgeShowsTheRunState)
{
    QPrevTitleBar bar(1);
    CRunStateWidget* badge = bar.RunStateBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->height(), 40);
    EXPECT_GE(badge->width(), 70);
    const struct {
        int state;
        QColor colour;
    } looks[] = {{-1, QColor("#72798B")}, {0, QColor("#22C12A")}, {1, QColor("#cf001a")}, {7, QColor("#72798B")}};
    QMap<int, QImage> pictures;
    for (const auto& look : looks) {
        bar.SetRunState(look.state);
        const QImage picture = badge->grab().toImage();
        pictures[look.state] = picture;
        EXPECT_EQ(QColor(picture.pixel(4, 4)), look.colour) << look.state;
        EXPECT_EQ(QColor(picture.pixel(badge->width() - 2, 2)), look.colour) << "the slanted edge";
        EXPECT_NE(QColor(picture.pixel(badge->width() - 2, badge->height() - 2)), look.colour) << "cut off";
        int white = 0;
        int top = picture.height();
        int bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (QColor(picture.pixel(x, y)).lightness() > 240) {
                    ++white;
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
        EXPECT_GT(white, 20) << "the text, in white";
        EXPECT_LE(bottom - top, 26) << look.state << ": the text on one line";
    }
    EXPECT_NE(pictures[0], pictures[1]) << "OK and NG read differently";
    EXPECT_EQ(pictures[7], pictures[-1]) << "other states look not running";
}

TEST(StatusBar, SettersShowTheirForms)
{
    QPrevStatusBar bar;
    EXPECT_EQ(bar.Texts(), (QStringList{"Total Cost: --ms", "Algorithm Cost: --ms", "Tool Cost: --ms",
                                        "BaseImage Cost: --ms", "X: -- Y: --", "R: --  G: --  B: --"}));
    EXPECT_EQ(bar.height(), 30);
    const struct {
        std::function<void()> set;
        int label;
        const char* text;
    } steps[] = {
        {[&] { bar.SetTotalCost(-1); }, 0, "Total Cost: --ms"},
        {[&] { bar.SetTotalCost(0); }, 0, "Total Cost: 0ms"},
        {[&] { bar.SetAlgorithmCost(12); }, 1, "Algorithm Cost: 12ms"},
        {[&] { bar.SetAlgorithmCost(-3); }, 1, "Algorithm Cost: --ms"},
        {[&] { bar.SetToolCost(7); }, 2, "Tool Cost: 7ms"},
        {[&] { bar.SetToolCost(-1); }, 2, "Tool Cost: --ms"},
        {[&] { bar.SetBaseImageCost(-1); }, 3, "BaseImage Cost:-1ms"},
        {[&] { bar.SetBaseImageCost(40); }, 3, "BaseImage Cost:40ms"},
        {[&] { bar.SetPositionText(QStringLiteral("X: 12 Y: 300")); }, 4, "X: 12 Y: 300"},
        {[&] { bar.SetRGB(255, 0, 17); }, 5, "R: 255 G: 0 B: 17"},
    };
    for (const auto& step : steps) {
        const QStringList before = bar.Texts();
        step.set();
        QStringList expected = before;
        expected[step.label] = QString::fromUtf8(step.text);
        EXPECT_EQ(bar.Texts(), expected) << step.text;
    }
}

QString Data(const char* name)
{
    return QStringLiteral(LOTQR_TEST_SOURCE_DIR "/app/runview/tests/data/") + QLatin1String(name);
}

TEST(RegionInfoOverlay, PlaysOnceThenHides)
{
    TqLoROIInfoWidget overlay;
    QList<int> frames;
    QObject::connect(overlay.Movie(), &QMovie::frameChanged, [&](int frame) { frames << frame; });
    overlay.SetMovieFile(Data("three_frames.gif"));
    EXPECT_EQ(overlay.FrameCount(), 3);
    overlay.show();
    overlay.StartMovie();
    ProcessEventsUntil([&] { return !overlay.isVisible(); }, 3000);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.Movie()->state(), QMovie::NotRunning);
    EXPECT_EQ(frames, (QList<int>{0, 1, 2}));
    QTest::qWait(200);
    EXPECT_EQ(frames.size(), 3) << "once";
}

TEST(RegionInfoOverlay, CloseAndANewFileStopTheAnimation)
{
    TqLoROIInfoWidget overlay;
    overlay.SetMovieFile(QStringLiteral(LOTQR_TEST_SOURCE_DIR "/app/core/startup/resources/Client/TqSmartCamClient/roi_rect.gif"));
    EXPECT_EQ(overlay.FrameCount(), 6) << "the program's own hint";
    overlay.show();
    overlay.StartMovie();
    ASSERT_EQ(overlay.Movie()->state(), QMovie::Running);
    overlay.CloseButton()->click();
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(overlay.Movie()->state(), QMovie::NotRunning);

    overlay.show();
    overlay.StartMovie();
    overlay.SetMovieFile(Data("three_frames.gif"));
    EXPECT_EQ(overlay.Movie()->state(), QMovie::NotRunning);
    EXPECT_EQ(overlay.FrameCount(), 3);

    overlay.SetMovieFile(Data("no_such.gif"));
    overlay.StartMovie();
    EXPECT_LE(overlay.FrameCount(), 0) << "a missing file leaves the overlay empty";
    EXPECT_TRUE(overlay.isVisible());
}

class OperateBarTest : public TitleBarTest {
protected:
    void SetUp() override
    {
        TitleBarTest::SetUp();
        window.resize(800, 600);
        window.setCentralWidget(&view);
        window.move(100, 100);
        window.show();
        SetMainWindow(&window);
    }
    void TearDown() override
    {
        SetMainWindow(nullptr);
        TitleBarTest::TearDown();
    }
    QMainWindow window;
    QWidget view; // the preview's image view
};

TEST_F(OperateBarTest, FinishAndCancelCloseTheBarBeforeTheyReport)
{
    TqLoRoiOperateWidget bar(&view);
    EXPECT_EQ(bar.GetImageWidth(), 1);
    EXPECT_EQ(bar.GetImageHeight(), 1);
    QList<QPair<int, bool>> actions; // code, bar visible when told
    QObject::connect(&bar, &TqLoRoiOperateWidget::sigAction, [&](int code) { actions << qMakePair(code, bar.isVisible()); });
    bar.show();
    bar.FinishButton()->click();
    bar.show();
    bar.CancelButton()->click();
    EXPECT_EQ(actions, (QList<QPair<int, bool>>{{0, false}, {1, false}}));
}

TEST_F(OperateBarTest, ItStaysOnTheViewsCornerAndKeepsItsSizes)
{
    TqLoRoiOperateWidget bar(&view);
    bar.show();
    const auto corner = [&] { return view.mapToGlobal(QPoint(TqLoRoiOperateWidget::kOffsetX, TqLoRoiOperateWidget::kOffsetY)); };
    window.resize(900, 650);
    ProcessEventsUntil([&] { return bar.pos() == corner(); }, 2000);
    EXPECT_EQ(bar.pos(), corner()) << "after a resize of the view";
    window.move(260, 180);
    ProcessEventsUntil([&] { return bar.pos() == corner(); }, 2000);
    EXPECT_EQ(bar.pos(), corner()) << "after a move of the main window";

    EXPECT_EQ(bar.size(), QSize(160, 40));
    ZEVCustomPushButton* finish = bar.FinishButton();
    ZEVCustomPushButton* cancel = bar.CancelButton();
    EXPECT_EQ(finish->size(), QSize(60, 28));
    EXPECT_EQ(cancel->size(), QSize(60, 28));
    const QRect left = finish->geometry();
    const QRect right = cancel->geometry();
    EXPECT_EQ(right.left() - left.right() - 1, 20);
    const int margin = left.left();
    EXPECT_EQ(bar.cCentralWidget()->width() - right.right() - 1, margin) << "centred";
}

TEST_F(OperateBarTest, ALanguageChangeTranslatesTheButtons)
{
    TqLoRoiOperateWidget bar(&view);
    EXPECT_EQ(bar.FinishButton()->text(), "Finish");
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral(LOTQR_TEST_APP_DIR "/translation/Client_zh_CN.qm")));
    QCoreApplication::installTranslator(&chinese);
    QApplication::processEvents();
    EXPECT_EQ(bar.FinishButton()->text(), QStringLiteral("完成"));
    EXPECT_EQ(bar.CancelButton()->text(), QStringLiteral("取消"));
    QCoreApplication::removeTranslator(&chinese);
    QApplication::processEvents();
    EXPECT_EQ(bar.FinishButton()->text(), "Finish");
}

} // namespace
} // namespace lotqr::test
