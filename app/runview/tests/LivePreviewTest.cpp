// The live preview over the fake control plugin: frames, zoom range and
// zoom display, the stored result, the hidden preview that paints saved
// pictures on the recording thread, and multi-camera cells.
#include <QPainter>
#include <QResource>
#include <QTest>
#include <atomic>
#include <thread>

#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "BranchBaseImgInstance.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"
#include "DrawMaskEraserImageWidget.h"
#include "QPrevStatusBar.h"
#include "QPrevTitleBar.h"
#include "RunPageFixture.h"
#include "SolutionResultVariant.h"
#include "TmLoRenderWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::test {
namespace {

QImage PreviewPicture(int width, int height, QColor colour = Qt::darkGray)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A blob counter (module 2) that found one box of 40 x 20 pixels centred
// on (100, 60), judged OK, with the scheme's verdict `ng`.
SOLUTION_RESULT OneBox(int ng = 0)
{
    DISPLAY_ITEM box;
    box.nItemType = DISPLAY_ITEM_RECT;
    box.nLineWidth = 3;
    box.vecFeatures = {DisplayValues("CenterX", {100}), DisplayValues("CenterY", {60}), DisplayValues("Width", {40}), DisplayValues("Height", {20})};
    MODULE_RESULT module;
    module.nModuleID = 2;
    module.strModuleName = QStringLiteral("blobcount");
    module.nResultStatus = 1;
    module.nSingleStatus = 1;
    module.nModuleTime = 7;
    module.nAlgorithmTime = 5;
    module.vecDisplayItem = {box};
    SOLUTION_RESULT result;
    result.nRunningResult = ng;
    result.nProcessTime = 33;
    result.nTotalNum = 1;
    result.vecModuleResult = {module};
    return result;
}

// The user pointers of the host callbacks a fake settings plugin keeps.
template <class Plugin>
QVariantList HostUsers(Plugin* plugin)
{
    auto* object = dynamic_cast<QObject*>(plugin);
    EXPECT_NE(object, nullptr) << "no fake settings plugin";
    return object ? object->property("hostUsers").toList() : QVariantList();
}

QVariant Carry(const SOLUTION_RESULT& result)
{
    return QVariant::fromValue(result);
}

class LivePreviewTest : public RunPageTest {
protected:
    void SetUp() override
    {
        RunPageTest::SetUp();
        page.reset();
        static const bool resources = QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        TqLoControlInterface::Module blobs;
        blobs.id = 2;
        blobs.name = QStringLiteral("blobcount");
        blobs.resultDrawEnable = 1;
        camera->SetModules({blobs});
    }
    static QVector<RectShape> Results(TmLoRenderWidget& preview)
    {
        QVector<RectShape> rects;
        preview.ImageView()->GetRects(rects, TmLoRenderWidget::kResultLayer);
        return rects;
    }
    QWidget window; // parent of the previews and of the hidden one
    static float SmallestZoom(TmLoRenderWidget& preview)
    {
        preview.ImageView()->SetZoomIndex(0);
        return preview.ImageView()->GetCurrentZoomRatio();
    }
};

TEST_F(LivePreviewTest, TheZoomRangeFollowsTheFrameWidth)
{
    TmLoRenderWidget preview(0, &window);
    preview.UpdateFrame(PreviewPicture(1280, 960), QImage(), QVariant());
    EXPECT_FLOAT_EQ(SmallestZoom(preview), 0.21875f) << "down to 280 view pixels";
    preview.ImageView()->SetImageZoomRange(0.5f, 16);
    preview.UpdateFrame(PreviewPicture(1280, 960), QImage(), QVariant());
    EXPECT_FLOAT_EQ(SmallestZoom(preview), 0.5f) << "the same size leaves the range";
    preview.UpdateFrame(PreviewPicture(200, 100), QImage(), QVariant());
    EXPECT_FLOAT_EQ(SmallestZoom(preview), 1.f) << "a narrow frame never below its raw size";

    preview.ImageView()->SetImageZoomRange(0.5f, 16);
    preview.UpdateFrame(QImage(), QImage(), QVariant());
    EXPECT_EQ(preview.ImageSize(), QSize(1, 1));
    preview.UpdateFrame(PreviewPicture(200, 100), QImage(), QVariant());
    EXPECT_FLOAT_EQ(SmallestZoom(preview), 1.f) << "after a null frame any size resets the range";
}

// The label reads the view's ratio after every step and every fit the view
// makes by itself (a resize of the view alone), and no ratio without a picture.
TEST_F(LivePreviewTest, ZoomButtonsShowTheViewsZoom)
{
    window.resize(800, 600);
    window.show();
    TmLoRenderWidget preview(0, &window);
    preview.resize(800, 600);
    preview.show();
    QCoreApplication::processEvents();
    ZEVCustomLabel* percent = preview.TitleBar()->ZoomLabel();
    EXPECT_EQ(percent->text(), "--%") << "before the first frame";
    preview.UpdateFrame(PreviewPicture(1280, 960), QImage(), QVariant());
    const auto shown = [&] { return percent->text().trimmed().chopped(1).toInt(); };
    const auto viewZoom = [&] { return int(preview.ImageView()->GetCurrentZoomRatio() * 100); };
    for (const QSize view : {QSize(90, 70), QSize(700, 520)}) {
        preview.ImageView()->resize(view);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), viewZoom()) << "fitted to " << view.width() << " x " << view.height();
    }
    preview.TitleBar()->FitButton()->click(); // the zoom step nearest the actual size
    const int raw = shown();
    EXPECT_EQ(raw, viewZoom()) << "the ratio cut toward zero";
    EXPECT_NEAR(raw, 100, 15);
    preview.TitleBar()->ZoomInButton()->click();
    EXPECT_GT(shown(), raw);
    EXPECT_EQ(shown(), viewZoom());
    preview.TitleBar()->ZoomOutButton()->click();
    preview.TitleBar()->ZoomOutButton()->click();
    EXPECT_LT(shown(), raw);
    EXPECT_EQ(shown(), viewZoom());
    preview.ImageView()->SetZoomIndex(0);
    preview.RefreshZoomState();
    EXPECT_FALSE(preview.TitleBar()->ZoomOutButton()->isEnabled()) << "at the smallest step";
    EXPECT_TRUE(preview.TitleBar()->ZoomInButton()->isEnabled());
    preview.UpdateFrame(QImage(), QImage(), QVariant());
    QCoreApplication::processEvents();
    EXPECT_EQ(percent->text(), "--%") << "the picture cleared";
}

TEST_F(LivePreviewTest, AFrameShowsItsResultsMaskAndCosts)
{
    TmLoRenderWidget preview(0, &window);
    preview.UpdateFrame(PreviewPicture(200, 100), QImage(), Carry(OneBox()));
    ASSERT_EQ(Results(preview).size(), 1);
    const RectShape box = Results(preview)[0];
    EXPECT_NEAR(box.dX, 0.4, 1e-6);
    EXPECT_NEAR(box.dY, 0.5, 1e-6);
    EXPECT_EQ(box.clrLine, QColor("#800DE10D")) << "a module of the scheme, none selected";
    EXPECT_EQ(preview.StatusBar()->Texts().mid(0, 4),
              (QStringList{"Total Cost: 33ms", "Algorithm Cost: 5ms", "Tool Cost: 7ms", "BaseImage Cost:0ms"}));

    QImage green(200, 100, QImage::Format_ARGB32);
    green.fill(QColor(0, 255, 0, 128));
    preview.UpdateFrame(PreviewPicture(200, 100), green, Carry(OneBox()));
    ASSERT_TRUE(preview.ImageView()->GetDrawEraserWidget());
    EXPECT_FALSE(preview.ImageView()->GetDrawEraserWidget()->IsNull());
    EXPECT_DOUBLE_EQ(Results(preview)[0].dX, double(float(80.5f / 200))) << "the mask moves box centres half a pixel";

    SetCurrentModuleId(2);
    preview.UpdateFrame(PreviewPicture(200, 100), QImage(), Carry(OneBox()));
    EXPECT_EQ(Results(preview)[0].clrLine, QColor("#FF0DE10D")) << "the selected module is opaque";
}

TEST_F(LivePreviewTest, ANullFrameClearsExceptInASingleModuleRun)
{
    TmLoRenderWidget preview(0, &window);
    preview.UpdateFrame(PreviewPicture(200, 100), QImage(), Carry(OneBox()));
    SetRunState(RUN_MODE_SINGLE_MODULE);
    preview.UpdateFrame(QImage(), QImage(), QVariant());
    EXPECT_EQ(preview.ImageSize(), QSize(200, 100));
    EXPECT_EQ(Results(preview).size(), 1);
    EXPECT_EQ(preview.LastResult().nTotalNum, 1);

    SetRunState(RUN_MODE_STOP);
    preview.UpdateFrame(QImage(), QImage(), QVariant());
    EXPECT_EQ(preview.ImageSize(), QSize(1, 1));
    EXPECT_TRUE(Results(preview).isEmpty());
    EXPECT_EQ(preview.LastResult().vecModuleResult.size(), 0);
    EXPECT_TRUE(preview.ImageView()->GetDrawEraserWidget()->IsNull());
}

TEST_F(LivePreviewTest, WhileFramesAreHeldOnlyTheirResultsAreKept)
{
    TmLoRenderWidget preview(0, &window);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RENDER_MODE_CHANGED, nullptr);
    EXPECT_EQ(preview.FrameDisplayState(), -1);
    preview.UpdateFrame(PreviewPicture(200, 100), QImage(), Carry(OneBox()));
    EXPECT_EQ(preview.ImageSize(), QSize(1, 1)) << "not drawn";
    EXPECT_EQ(preview.LastResult().nTotalNum, 1) << "but stored";

    int otherCamera = kCameraId + 1;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_STARTED, &otherCamera);
    EXPECT_EQ(preview.FrameDisplayState(), -1) << "another camera's run";
    bool again = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    EXPECT_EQ(preview.FrameDisplayState(), -1) << "the run-again flag names no camera";
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_STARTED, nullptr);
    EXPECT_EQ(preview.FrameDisplayState(), 1);
    preview.UpdateFrame(PreviewPicture(200, 100), QImage(), Carry(OneBox()));
    EXPECT_EQ(preview.ImageSize(), QSize(200, 100));
}

TEST_F(LivePreviewTest, NoCurrentModuleClearsTheLayerButKeepsTheResult)
{
    TmLoRenderWidget preview(0, &window);
    preview.UpdateFrame(PreviewPicture(200, 100), QImage(), Carry(OneBox()));
    SetCurrentModuleId(-1);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CURRENT_MODULE_CHANGED, nullptr);
    EXPECT_TRUE(Results(preview).isEmpty());
    EXPECT_EQ(preview.LastResult().vecModuleResult.size(), 1);
    EXPECT_EQ(camera->CallCount("RefreshRender"), 0);

    SetCurrentModuleId(-2);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&preview, &change);
    EXPECT_EQ(Results(preview).size(), 1) << "a language change redraws the stored result";
    camera->ClearCallLog();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CURRENT_MODULE_CHANGED, nullptr);
    EXPECT_EQ(camera->CallCount("RefreshRender"), 1) << "the camera sends its last frame again";

    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_EQ(preview.ImageSize(), QSize(1, 1));
    EXPECT_TRUE(Results(preview).isEmpty());
}

TEST_F(LivePreviewTest, OneHiddenPreviewPaintsSavedPicturesAndCellsStayApart)
{
    {
        QWidget window;
        auto* first = new TmLoRenderWidget(0, &window);
        TmLoRenderWidget* hidden = TmLoRenderWidget::GetSecondaryInstance();
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisibleTo(&window));
        new TmLoRenderWidget(0, &window);
        EXPECT_EQ(TmLoRenderWidget::GetSecondaryInstance(), hidden) << "one for the process";
        EXPECT_NE(ToolBox().actionUser, nullptr) << "the central preview hosts the tool box";
        EXPECT_EQ(HostUsers(GetCamSettingPlugin()).size(), 2) << "and the camera settings";
        EXPECT_EQ(HostUsers(GetBaseImagePlugin()).size(), 1) << "and the base image settings";
        EXPECT_NE(BranchBaseImgInstance::GetInstance()->GetCallbackUser(), nullptr);

        ToolBox().actionUser = nullptr;
        TmLoRenderWidget cell(1);
        cell.SetCameraId(kCameraId);
        cell.UpdateFrame(PreviewPicture(200, 100), QImage(), Carry(OneBox()));
        EXPECT_EQ(ToolBox().actionUser, nullptr) << "a cell registers no callbacks";
        EXPECT_EQ(HostUsers(GetCamSettingPlugin()).size(), 2);
        EXPECT_FALSE(cell.StatusBar()->isVisibleTo(&cell));
        EXPECT_EQ(cell.StatusBar()->Texts().first(), "Total Cost: --ms") << "a cell's costs stay untouched";
        ASSERT_EQ(Results(cell).size(), 1);
        EXPECT_EQ(Results(cell)[0].clrLine, QColor("#800DE10D"));
        Q_UNUSED(first);
    }
    EXPECT_EQ(TmLoRenderWidget::GetSecondaryInstance(), nullptr) << "gone with its window";
    EXPECT_TRUE(HostUsers(GetCamSettingPlugin()).isEmpty()) << "no callback into a dead preview";
    EXPECT_TRUE(HostUsers(GetBaseImagePlugin()).isEmpty());
    EXPECT_EQ(BranchBaseImgInstance::GetInstance()->GetCallbackUser(), nullptr);
}

// Qt's complaints about widgets or pixmaps used off the GUI thread.
QStringList g_threadWarnings;
void KeepThreadWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && message.contains(QLatin1String("thread"), Qt::CaseInsensitive))
        g_threadWarnings << message;
}

TEST_F(LivePreviewTest, SavedPicturesCarryTheResultBoxesFromTheRecordingThread)
{
    new TmLoRenderWidget(0, &window);
    TmLoRenderWidget* painter = TmLoRenderWidget::GetSecondaryInstance();
    ASSERT_NE(painter, nullptr);
    TempDir folder;
    const QString path = folder.path() + QStringLiteral("/1_0.jpg");
    const SOLUTION_RESULT result = OneBox(1);
    const QtMessageHandler previous = qInstallMessageHandler(KeepThreadWarnings);
    bool written = false;
    std::thread recorder([&] { written = painter->SaveResultImage(path, PreviewPicture(200, 100, Qt::black), &result); });
    recorder.join();
    std::thread nullResult([&] { painter->SaveResultImage(folder.path() + QStringLiteral("/2_0.jpg"), PreviewPicture(200, 100), nullptr); });
    nullResult.join();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_threadWarnings.isEmpty()) << qPrintable(g_threadWarnings.join('\n'));
    ASSERT_TRUE(written);

    const QImage saved(path, "JPG");
    ASSERT_EQ(saved.size(), QSize(200, 100));
    const auto greenAt = [&](int x, int y) {
        const QColor c = saved.pixelColor(x, y);
        return c.green() - c.red() > 30 && c.green() - c.blue() > 30;
    };
    EXPECT_TRUE(greenAt(80, 60)) << "the box's left edge";
    EXPECT_TRUE(greenAt(100, 50)) << "its top edge";
    EXPECT_FALSE(greenAt(100, 60)) << "its inside";
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            red += saved.pixelColor(x, y).red() > 150 && saved.pixelColor(x, y).green() < 80 ? 1 : 0;
    EXPECT_GT(red, 100) << "the NG badge at the top left";
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/2_0.jpg"))) << "a null result: the bare picture";
    EXPECT_FALSE(painter->SaveResultImage(folder.path() + QStringLiteral("/none/x.jpg"), PreviewPicture(20, 10), &result));
}

} // namespace
} // namespace lotqr::test
