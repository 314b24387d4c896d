// The preview's actions over the fake control, tool box, settings and
// UI-XML plugins: the pages' action codes, base images, anomaly-detection
// images, hints, test images and the render-mode switch, the bus messages
// it follows and its context menu, wheel, resize and language change.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMovie>
#include <QResource>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "DisplayImageWithPosWidget.h"
#include "DrawMaskEraserImageWidget.h"
#include "ITqLoToolBoxInterface.h"
#include "PluginLoader.h"
#include "QImageListView.h"
#include "QImageManagerWidget.h"
#include "QPrevTitleBar.h"
#include "RenderWidget.h"
#include "RunPageFixture.h"
#include "SolutionResultVariant.h"
#include "TmLoRenderWidget.h"
#include "TmNeInterCustomHistogramGraphic.h"
#include "TqLoDeviceValues.h"
#include "TqLoHisrogramGrphic.h"
#include "TqLoInterTitleHisrogramWidget.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoProgressWidgets.h"
#include "TqLoROIInfoWidget.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiOperateWidget.h"
#include "TqLoTrainingValues.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/FakeParseUIXml.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::test {
namespace {

using TqLoParseUIXml::Node;

int StripRows(const QImageManagerWidget* strip)
{
    return strip->ListView()->model()->rowCount();
}

QImage ActionPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    return image;
}

// Bus messages as "id" or "id:argument" for the ones whose argument says something.
class MessageLog : public ITqLoListen {
public:
    MessageLog() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~MessageLog() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        QString entry = QString::number(msg);
        if (arg && msg == NOTIFY_BRANCH_STATE)
            entry += QStringLiteral(":%1").arg(*static_cast<int*>(arg));
        else if (arg && msg == NOTIFY_RUN_BASE_IMAGE)
            entry += *static_cast<bool*>(arg) ? QStringLiteral(":true") : QStringLiteral(":false");
        messages << entry;
    }
    QStringList messages;
};

class PreviewActionsTest : public PreviewPanelTest {
protected:
    void SetUp() override
    {
        PreviewPanelTest::SetUp();
        static const bool resources =
            QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        ToolBox().editPanel = MakePanel(5);
        window.resize(900, 700);
        preview = std::make_unique<TmLoRenderWidget>(0, &window);
        preview->resize(900, 700);
        view = preview->ImageView();
        log.messages.clear();
        camera->ClearCallLog();
    }
    void TearDown() override
    {
        TQRInterface::setFileDialogAnswer(nullptr);
        preview.reset();
        ToolBox().editPanel = nullptr;
        PreviewPanelTest::TearDown();
    }
    void ToolBoxAction(int action, Node* node = nullptr) { TmLoRenderWidget::OnToolBoxAction(action, node, preview.get()); }
    void BaseImageAction(int action, Node* node = nullptr)
    {
        TmLoRenderWidget::OnBaseImageAction(action, node, preview.get());
    }
    QStringList CameraCalls(const QString& operation) const { return camera->CallLog().filter(operation); }
    DisplayImageWithPosWidget* Inner() const { return view->findChild<RenderWidget*>()->ImageView(); }

    MessageLog log;
    QWidget window;
    std::unique_ptr<TmLoRenderWidget> preview;
    BXRRenderWidget* view = nullptr;
};

TEST_F(PreviewActionsTest, ActionCodesOfThePages)
{
    struct Case {
        const char* page;
        int code;
        QStringList messages;
    };
    const QString single = QString::number(NOTIFY_RUN_SINGLE_MODULE);
    const QString base = QString::number(NOTIFY_RUN_BASE_IMAGE);
    const Case cases[] = {
        {"tool box", TOOLBOX_ACTION_SAVE_MODE_CLOSED, {QString::number(NOTIFY_STOP_FOR_DEVICE_OPERATION)}},
        {"tool box", TOOLBOX_ACTION_TEST_RUN_START, {single}},
        {"tool box", TOOLBOX_ACTION_TEST_RUN_STOP, {base}},
        {"tool box", 11, {}},
        {"tool box", TOOLBOX_ACTION_EDIT_CLOSED, {QString::number(NOTIFY_MODULE_INFO_CHANGED)}},
        {"tool box", 15, {QStringLiteral("46:0")}},
        {"tool box", 16, {QStringLiteral("46:1")}},
        {"tool box", TOOLBOX_ACTION_EXECUTE, {QString::number(NOTIFY_RUN_ONCE)}},
        {"tool box", TOOLBOX_ACTION_SAVE, {QString::number(NOTIFY_LOHEME_NAME_CHANGED)}},
        {"tool box", 21, {}},
        {"base image", 8, {single}},
        {"base image", 9, {base}},
        {"base image", 10, {}},
        {"branch", 9, {}},
    };
    for (const Case& c : cases) {
        log.messages.clear();
        if (QLatin1String(c.page) == QLatin1String("tool box"))
            ToolBoxAction(c.code);
        else if (QLatin1String(c.page) == QLatin1String("base image"))
            BaseImageAction(c.code);
        else
            TmLoRenderWidget::OnBranchBaseImageAction(c.code, nullptr, preview.get());
        EXPECT_EQ(log.messages, c.messages) << c.page << " " << c.code;
    }
    EXPECT_TRUE(ToolBox().lastRefresh) << "the closing edit dialog refreshes the tool list";
    EXPECT_TRUE(hook.records().isEmpty());

    // A single-tool run and the Execute button lock the histograms; its end unlocks them.
    ToolBoxAction(TOOLBOX_ACTION_TEST_RUN_START);
    EXPECT_FALSE(preview->Histograms()->Panel(0)->isEnabled());
    ToolBoxAction(TOOLBOX_ACTION_TEST_RUN_STOP);
    EXPECT_TRUE(preview->Histograms()->Panel(1)->isEnabled());
}

TEST_F(PreviewActionsTest, TheCurrentImageBecomesTheBaseImageWhenConfirmed)
{
    const QString once = QString::number(NOTIFY_RUN_ONCE);
    hook.queueAnswer(1);
    BaseImageAction(0);
    EXPECT_EQ(log.messages, (QStringList{once, QStringLiteral("29:true")})) << "a new image, then the run again";
    EXPECT_EQ(hook.last().kind, "ask");
    EXPECT_EQ(hook.last().text, "Set the current image as base image?");
    EXPECT_EQ(CameraCalls("SetCurrentImageAsBaseImage").size(), 1);

    log.messages.clear();
    hook.queueAnswer(2);
    TmLoRenderWidget::OnBranchBaseImageAction(1, nullptr, preview.get());
    EXPECT_EQ(log.messages, (QStringList{once, QStringLiteral("29")})) << "refused: the run without argument";
    EXPECT_EQ(CameraCalls("SetCurrentImageAsBaseImage").size(), 1);

    log.messages.clear();
    camera->FailCall(QStringLiteral("SetCurrentImageAsBaseImage"));
    hook.queueAnswer(1);
    BaseImageAction(0);
    EXPECT_EQ(log.messages, (QStringList{once, QStringLiteral("29:false")}));
    EXPECT_EQ(hook.last().kind, "warning");
    EXPECT_EQ(hook.last().text, "Setting base image failed.");
}

TEST_F(PreviewActionsTest, BaseImagesFromStoredImagesAndLocalFiles)
{
    Node node;
    BaseImageAction(6, &node); // OK with nothing chosen keeps the import dialog open
    EXPECT_EQ(hook.last().className, "TqLoDeviceImgImportWidget");
    EXPECT_EQ(hook.last().answer, 0);
    hook.setDialogHandler([](ZEVCustomMainWindow* dialog) {
        dialog->accept(); // accepted all the same, with nothing chosen
        return dialog->result();
    });
    BaseImageAction(6, &node);
    hook.setDialogHandler(nullptr);
    EXPECT_EQ(hook.last().kind, "warning");
    EXPECT_EQ(hook.last().text, "Importing base image from acquired images failed.");
    EXPECT_TRUE(CameraCalls("ImportSavedImageAsBaseImage").isEmpty());

    TempDir folder;
    const auto localImage = [&](int nameLength) {
        const QString path = QDir(folder.path()).filePath(QString(nameLength - 4, QLatin1Char('b')) + ".jpg");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Fixture("frame_64x48.jpg"));
        return path;
    };
    QString chosen;
    QString caption;
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest& request) {
        caption = request.caption;
        return chosen;
    });
    chosen = localImage(129);
    hook.clear();
    BaseImageAction(7, &node);
    EXPECT_EQ(caption, "Select Local Image");
    ASSERT_EQ(hook.records().size(), 1);
    EXPECT_EQ(hook.last().text, "Image name length is larger than 128");
    EXPECT_EQ(hook.last().title, "Prompt");

    chosen = localImage(128);
    log.messages.clear();
    BaseImageAction(7, &node);
    EXPECT_EQ(log.messages, QStringList{"29:true"});
    // The preview's workers: the transfer among them.
    const auto finished = [&] {
        for (QThread* worker : preview->findChildren<QThread*>())
            if (worker->isRunning())
                return false;
        return true;
    };
    ProcessEventsUntil([&] { return !CameraCalls("WriteBaseImage").isEmpty() && finished(); });
    QApplication::processEvents(); // its end
    ASSERT_EQ(CameraCalls("WriteBaseImage").size(), 1);
    EXPECT_TRUE(CameraCalls("WriteBaseImage")[0].contains(QString(100, QLatin1Char('b'))));
    EXPECT_FALSE(preview->FileAccessProgress()->isVisible()) << "closed at the transfer's end";
    EXPECT_EQ(preview->FileAccessProgress()->PercentText(), "0%") << "set to 0 of 0";
    EXPECT_EQ(hook.records().size(), 2) << "the progress dialog, no error";

    // The dialog follows the camera's count while the timer polls it.
    camera->SetResult(QStringLiteral("GetFileAccessProgress"), QVariantList{4000, 1000});
    preview->OnUpdateFileAccessProgress();
    EXPECT_EQ(preview->FileAccessProgress()->PercentText(), "25%");

    camera->FailCall(QStringLiteral("WriteBaseImage"));
    BaseImageAction(7, &node);
    ProcessEventsUntil([&] { return hook.last().kind == "error"; });
    EXPECT_EQ(hook.last().text, "Importing base image from PC failed.");
}

TEST_F(PreviewActionsTest, AnomalyDetectionImages)
{
    Node node;
    auto* value = new TqLoParseUIXml::AbnormalDetectParamValue;
    node.pValue.reset(value);
    value->strImageTypeNode = QStringLiteral("TrainImageType");
    value->nCurImageType = 2;
    camera->SetEnumNode(QStringLiteral("TrainImageType"), 0, {0, 1, 2});

    hook.queueAnswer(2);
    ToolBoxAction(TOOLBOX_ACTION_IMAGE_FOR_TRAIN, &node);
    EXPECT_EQ(log.messages, (QStringList{QString::number(NOTIFY_RUN_ONCE), QStringLiteral("29")}));
    EXPECT_TRUE(CameraCalls("SetEnumNodeValue").isEmpty());
    EXPECT_FALSE(value->bImported);

    log.messages.clear();
    hook.queueAnswer(1);
    ToolBoxAction(TOOLBOX_ACTION_IMAGE_FOR_TRAIN, &node);
    EXPECT_EQ(hook.last().text, "Set the current image as exception detect image?");
    EXPECT_EQ(log.messages.last(), "29:true");
    EXPECT_EQ(camera->NodeValue(QStringLiteral("TrainImageType")).toUInt(), 2u);
    EXPECT_TRUE(value->bImported);

    // The edit dialog goes while the question is open (a logout): its node
    // is left alone.
    value->bImported = false;
    camera->ClearCallLog();
    ToolBox().editPanel = uixml->CreateParamWidget(nullptr, 6, true, nullptr); // the listener deletes it
    struct DropPanel : ITqLoListen {
        DropPanel() { ListenRegistry::GetInstance()->Register(this, 2); }
        ~DropPanel() { ListenRegistry::GetInstance()->Unregister(this); }
        void notify(int msg, void*) override
        {
            if (msg == NOTIFY_RUN_ONCE) {
                delete ToolBox().editPanel;
                ToolBox().editPanel = nullptr;
            }
        }
    } dropPanel;
    hook.queueAnswer(1);
    ToolBoxAction(TOOLBOX_ACTION_IMAGE_FOR_TRAIN, &node);
    EXPECT_FALSE(value->bImported);
    EXPECT_TRUE(CameraCalls("SetEnumNodeValue").isEmpty());
    ToolBox().editPanel = MakePanel(7);

    // Stored images for training: the earlier choice goes before the dialog.
    value->listDeviceImages = QStringList{QStringLiteral("old.jpg")};
    ToolBoxAction(TOOLBOX_ACTION_IMAGE_FROM_HISTORY, &node);
    EXPECT_TRUE(value->listDeviceImages.isEmpty());
    EXPECT_TRUE(CameraCalls("ImportSavedImageAsBaseImage").isEmpty()) << "nothing sent to the camera";
}

TEST_F(PreviewActionsTest, ASecondHintRequestClosesTheAnimation)
{
    window.show();
    preview->show();
    Node node;
    node.mapAttributes.insert(QStringLiteral("ui_hint_type"), QStringLiteral("roi_rect"));
    ToolBoxAction(TOOLBOX_ACTION_ROI_DRAW_CHILD, &node);
    TqLoROIInfoWidget* hint = preview->RegionInfo();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->pos(), QPoint(1, 37));
    EXPECT_EQ(hint->size(), QSize(260, 204));
    EXPECT_TRUE(hint->Movie()->fileName().endsWith("roi_rect_en.gif")) << qPrintable(hint->Movie()->fileName());
    EXPECT_GT(hint->FrameCount(), 0) << "the English animation exists";
    ToolBoxAction(TOOLBOX_ACTION_ROI_DRAW_CHILD, &node);
    EXPECT_FALSE(hint->isVisible());
    ToolBoxAction(TOOLBOX_ACTION_ROI_DRAW_CHILD, &node);
    ToolBoxAction(TOOLBOX_ACTION_ROI_RESYNC);
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(PreviewActionsTest, TestImagesAreDeletedClearedAndRunOnTheCamera)
{
    QImageManagerWidget* strip = preview->TestImageManager();
    // 42 three-byte characters and two letters: 44 characters, 128 bytes.
    const QString tooLong = QString(42, QChar(0x56FE)) + QStringLiteral("ab");
    const QString fits = QString(42, QChar(0x56FE)) + QStringLiteral("a");
    QList<FakeControl::StoredImage> held;
    for (const QString& name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), tooLong, fits}) {
        strip->AddTestImage(name, ActionPicture(8, 8));
        held.append({name, QString(), QStringLiteral("-1"), QByteArray("jpeg")});
    }
    camera->SetTestImages(held);
    strip->AddImageCount(4);
    LogCapture logs;

    int index = 2;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_DELETED, &index);
    EXPECT_TRUE(CameraCalls("DeleteTestImage").isEmpty()) << "a name that does not fit is never cut";
    EXPECT_EQ(logs.Count(oxalog::Error, QStringLiteral("Delete Img Name")), 1);
    EXPECT_EQ(StripRows(strip), 4);
    index = 3;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_DELETED, &index);
    EXPECT_EQ(CameraCalls("DeleteTestImage").size(), 1) << "127 bytes fit with the terminator";

    camera->FailCall(QStringLiteral("DeleteTestImage"), 0xA0000001, 1);
    index = 1;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_DELETED, &index);
    EXPECT_EQ(logs.Count(oxalog::Error, QStringLiteral("Delete Img Name b.jpg Failed ErrorCode")), 1);
    EXPECT_EQ(strip->GetTestImageName(1), "b.jpg");
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_DELETED, &index);
    EXPECT_TRUE(CameraCalls("DeleteTestImage").last().contains("b.jpg"));
    EXPECT_EQ(StripRows(strip), 2);
    EXPECT_EQ(strip->ImageCount(), 2);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_DELETED, nullptr); // needs its index

    int runs = 0;
    QObject::connect(preview.get(), &TmLoRenderWidget::SigRunOnce, [&] { ++runs; });
    int position = 3;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_RUN_POSITION, &position);
    EXPECT_EQ(CameraCalls("SetTestImageRunPos"), QStringList{"SetTestImageRunPos(3)"});
    EXPECT_EQ(runs, 1);
    camera->FailCall(QStringLiteral("SetTestImageRunPos"), 0xA0000001, 1);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_RUN_POSITION, &position);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(logs.Count(oxalog::Error, QStringLiteral("SetTestImgCurrentRunPos failed")), 1);

    preview->UpdateFrame(ActionPicture(200, 100), QImage(), QVariant());
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGES_CLEARED, nullptr);
    EXPECT_EQ(CameraCalls("CleanAllTestImages").size(), 1);
    EXPECT_EQ(StripRows(strip), 0);
    EXPECT_EQ(preview->ImageSize(), QSize(1, 1)) << "the display reset";
    EXPECT_EQ(preview->FrameDisplayState(), -1);
}

// The title bar's switch sets the render mode, which tells the bus whether
// to apply it to the camera.
TEST_F(PreviewActionsTest, TestImageModeIsSwitchedOnTheCameraAndListedOncePerLogin)
{
    QImageManagerWidget* strip = preview->TestImageManager();
    SetRenderMode(1, true);
    EXPECT_EQ(CameraCalls("SetTestImageEnable"), QStringList{"SetTestImageEnable(true)"});
    EXPECT_TRUE(strip->isVisibleTo(preview.get()));
    EXPECT_TRUE(preview->TestImagesLoaded());
    EXPECT_EQ(preview->FrameDisplayState(), -1);

    strip->AddTestImage(QStringLiteral("kept.jpg"), ActionPicture(8, 8));
    SetRenderMode(0, true);
    EXPECT_FALSE(strip->isVisibleTo(preview.get()));
    SetRenderMode(1, true);
    EXPECT_EQ(StripRows(strip), 1) << "the second switch in a login does not read the list again";

    SetRenderMode(0, false); // not applied: only the strip follows
    EXPECT_FALSE(strip->isVisibleTo(preview.get()));
    EXPECT_EQ(CameraCalls("SetTestImageEnable").size(), 3);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_FALSE(preview->TestImagesLoaded());
    SetRenderMode(1, true);
    EXPECT_EQ(StripRows(strip), 0) << "read again after the logout";

    camera->FailCall(QStringLiteral("SetTestImageEnable"), 0xA0000001, 1);
    SetRenderMode(0, true);
    EXPECT_EQ(hook.last().text, "Set run mode failed");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_TRUE(strip->isVisibleTo(preview.get())) << "left as it was";
}

TEST_F(PreviewActionsTest, OnlyTheCentralPreviewFollowsTheBus)
{
    TmLoRenderWidget tile(1, &window);
    tile.SetCameraId(kCameraId);
    TmLoRenderWidget* hidden = TmLoRenderWidget::GetSecondaryInstance();
    ASSERT_NE(hidden, nullptr);
    tile.ShowImage(ActionPicture(40, 30));
    QImage shown = ActionPicture(64, 48);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_SHOW_IMAGE, &shown);
    EXPECT_EQ(preview->ImageSize(), QSize(64, 48));
    EXPECT_EQ(tile.ImageSize(), QSize(40, 30));
    EXPECT_EQ(hidden->ImageSize(), QSize(1, 1));
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_EQ(tile.ImageSize(), QSize(40, 30)) << "a tile keeps its picture";
    EXPECT_EQ(tile.FrameDisplayState(), 1);
    EXPECT_EQ(hidden->FrameDisplayState(), 1);

    struct Step {
        int msg;
        bool withFlag;
        int state;
    };
    const Step steps[] = {
        {NOTIFY_RUN_BASE_IMAGE, true, -1}, // the run-again flag concerns no preview
        {NOTIFY_RUN_BASE_IMAGE, false, 1},
        {NOTIFY_TEST_IMAGES_CLEARED, false, -1},
        {NOTIFY_RUN_SINGLE_MODULE, false, 1},
        {NOTIFY_BEFORE_LOGIN_SWITCH, false, -1},
        {NOTIFY_RUN_CONTINUOUS, false, 1},
    };
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RENDER_MODE_CHANGED, nullptr);
    for (const Step& s : steps) {
        bool flag = true;
        ListenRegistry::GetInstance()->Broadcast(s.msg, s.withFlag ? &flag : nullptr);
        EXPECT_EQ(preview->FrameDisplayState(), s.state) << s.msg;
    }
}

TEST_F(PreviewActionsTest, ALogoutLeavesAnEmptyPreview)
{
    window.show();
    preview->show();
    DISPLAY_ITEM box;
    box.nItemType = DISPLAY_ITEM_RECT;
    box.vecFeatures = {DisplayValues("CenterX", {50}), DisplayValues("CenterY", {50}), DisplayValues("Width", {20}),
                       DisplayValues("Height", {20})};
    MODULE_RESULT module;
    module.nModuleID = 2;
    module.vecDisplayItem = {box};
    SOLUTION_RESULT result;
    result.vecModuleResult = {module};
    QImage mask(200, 100, QImage::Format_ARGB32);
    mask.fill(QColor(0, 255, 0, 128));
    preview->UpdateFrame(ActionPicture(200, 100), mask, QVariant::fromValue(result));
    view->AddRect(RectShape(), false, TmLoRenderWidget::kRegionLayer);
    preview->RoiOperateBar()->show();
    Node histogram;
    auto* counts = new TqLoParseUIXml::HistDataParamValue;
    histogram.pValue.reset(counts);
    counts->mapHistogram = {{0, 3}, {1, 5}};
    ToolBoxAction(TOOLBOX_ACTION_HISTOGRAM_UPDATED, &histogram);
    Node hintNode;
    hintNode.mapAttributes.insert(QStringLiteral("ui_hint_type"), QStringLiteral("roi_rect"));
    ToolBoxAction(TOOLBOX_ACTION_ROI_DRAW_CHILD, &hintNode);
    ASSERT_TRUE(preview->Histograms()->Panel(0)->isVisible());
    ASSERT_TRUE(preview->RegionInfo()->isVisible());

    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    EXPECT_EQ(preview->ImageSize(), QSize(1, 1));
    EXPECT_TRUE(view->GetQImage().isNull());
    QVector<RectShape> rects;
    view->GetRects(rects, TmLoRenderWidget::kResultLayer);
    EXPECT_TRUE(rects.isEmpty()) << "results";
    view->GetRects(rects, TmLoRenderWidget::kRegionLayer);
    EXPECT_TRUE(rects.isEmpty()) << "regions";
    EXPECT_TRUE(view->GetDrawEraserWidget()->IsNull()) << "mask";
    EXPECT_FALSE(preview->RoiOperateBar()->isVisible());
    EXPECT_FALSE(preview->RegionInfo()->isVisible());
    EXPECT_FALSE(preview->Histograms()->Panel(0)->isVisible());
    EXPECT_EQ(view->GetCurrentEditType(), -1);
}

TEST_F(PreviewActionsTest, DeleteFromTheContextMenuRemovesTheSelectedShape)
{
    window.show();
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    preview->ShowImage(ActionPicture(400, 300));
    preview->ImageView()->ZoomFitSize();
    auto node = std::make_unique<Node>();
    node->nType = TqLoParseUIXml::NODE_TYPE_ROI;
    auto* value = new TqLoParseUIXml::ROIParamValue;
    node->pValue.reset(value);
    value->bFind = false;
    value->nNumMax = 2;
    for (float x : {0.25f, 0.75f}) {
        auto box = std::make_unique<ROIBoxTypeData>();
        box->fCenterX = x, box->fCenterY = 0.5f, box->fWidth = 0.2f, box->fHeight = 0.2f;
        value->mapShapes[ROI_TYPE_BOX].push_back(std::move(box));
    }
    ToolBoxAction(TOOLBOX_ACTION_ROI_EDIT_BEGIN, node.get());
    ToolBoxAction(TOOLBOX_ACTION_ROI_SHOW, node.get()); // begin editing
    QWindow* handle = window.windowHandle();
    const auto at = [&](double x, double y) {
        return Inner()->mapTo(&window, QPoint(int(x * Inner()->width()), int(y * Inner()->height())));
    };
    int menus = 0;
    // The right press grabs the shape and brings the context menu, which
    // runs modally: the choice is made from inside its loop.
    const auto openMenu = [&](QPoint inWindow, bool choose) {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&, choose] {
            ZEVCustomMenu* menu = preview->ContextMenu();
            if (!menu->isVisible())
                return;
            ++menus;
            EXPECT_EQ(menu->actions().size(), 1);
            if (choose)
                preview->DeleteAction()->trigger();
            menu->hide();
        });
        watch.start(10);
        QTest::mouseMove(handle, inWindow);
        QTest::mousePress(handle, Qt::RightButton, Qt::NoModifier, inWindow);
        QTest::mouseRelease(handle, Qt::RightButton, Qt::NoModifier, inWindow);
        QApplication::processEvents();
    };
    openMenu(at(0.5, 0.1), true);
    EXPECT_EQ(menus, 0) << "no shape under the mouse";
    EXPECT_TRUE(preview->DeleteAction()->text().isEmpty());

    openMenu(at(0.75, 0.5), true);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(preview->DeleteAction()->text(), "Delete");
    QVector<RectShape> rects;
    view->GetRects(rects, TmLoRenderWidget::kRegionLayer);
    ASSERT_EQ(rects.size(), 1) << "exactly the selected one";
    EXPECT_NEAR(rects[0].dX, 0.15, 1e-5);
    ASSERT_EQ(value->mapShapes[ROI_TYPE_BOX].size(), 1u) << "written back like a drawn shape";
    EXPECT_FALSE(uixml->CallLog().filter("ApplyNodeValue").isEmpty());
}

TEST_F(PreviewActionsTest, WheelResizeAndLanguageChange)
{
    window.show();
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    preview->ShowImage(ActionPicture(1280, 960));
    preview->ImageView()->ZoomFitSize();
    preview->RefreshZoomState();
    ZEVCustomLabel* percent = preview->TitleBar()->ZoomLabel();
    const QString before = percent->text();
    // Spontaneous, as from the mouse: only those travel on to the parents.
    const auto turn = [&](int notches) {
        for (int i = 0; i < notches; ++i) {
            const QPointF at = Inner()->rect().center();
            QWheelEvent wheel(at, Inner()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(Inner(), &wheel); // sendEvent would clear the flag
        }
    };
    turn(3);
    EXPECT_NE(percent->text(), before);
    EXPECT_EQ(percent->text().trimmed(), QStringLiteral("%1%").arg(int(view->GetCurrentZoomRatio() * 100)));
    turn(40);
    EXPECT_FALSE(preview->TitleBar()->ZoomInButton()->isEnabled()) << "at the largest step";

    preview->TitleBar()->SetFitState(true);
    preview->resize(700, 500);
    QApplication::processEvents();
    EXPECT_FALSE(preview->TitleBar()->FitState()) << "a resize goes back to fitted";

    // Results kept while frames are held are drawn again in the new language.
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RENDER_MODE_CHANGED, nullptr);
    SOLUTION_RESULT result;
    result.nTotalNum = 1;
    preview->UpdateFrame(ActionPicture(200, 100), QImage(), QVariant::fromValue(result));
    ASSERT_TRUE(preview->ResultLayer().strings.isEmpty());
    const QString appDir = lotqr::ApplicationDirectory();
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_TEST_APP_DIR));
    LoadTranslators();
    lotqr::SetApplicationDirectory(appDir);
    QApplication::processEvents();
    EXPECT_FALSE(preview->ResultLayer().strings.isEmpty()) << "the badge of the stored result";
    EXPECT_EQ(TmLoRenderWidget::tr("Delete"), QString::fromUtf8("删除")) << "the menu's next opening";
    RemoveTranslators();
}

} // namespace
} // namespace lotqr::test
