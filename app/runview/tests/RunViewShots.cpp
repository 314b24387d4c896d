// Pictures of the run page for review: the main window over a fake camera
// with a live frame, its results, badge and mask drawn in the preview, and
// the result display dialog, in English and Chinese.
// Usage: LOTQR_APP_DIR=build/bin lotqr_runview_shots OUTPUT_DIR
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QThread>
#include <cstring>
#include <thread>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "CfgResultShowDialog.h"
#include "PluginLoader.h"
#include "SchemeRunWidget.h"
#include "TqLoCentralWindow.h"
#include "TqLoControlManager.h"
#include "TqSmartCamClient.h"
#include "ZEVCustom.h"
#include "ZevTools.h"
#include "RunPageFixture.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Shots.h"
#include "lotqr/testsupport/XdgRedirect.h"
#include "lotqr/testsupport/StubToolBox.h"

namespace {

void Settle()
{
    lotqr::test::Settle(30);
}

// A part on a conveyor: a disc with four holes and a printed lot number.
QByteArray Picture()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(70, 72, 78));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(205, 205, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(320, 240), 170, 170);
    p.setBrush(QColor(30, 30, 32));
    for (const QPoint& hole : {QPoint(250, 190), QPoint(390, 190), QPoint(250, 290), QPoint(390, 290)})
        p.drawEllipse(hole, 26, 26);
    p.setPen(QColor(40, 40, 40));
    p.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
    p.drawText(QRect(220, 360, 200, 30), Qt::AlignCenter, QStringLiteral("LOT 1027"));
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return jpeg;
}

TqLoToolBox::BaseToolInfo Tool(int id, const char* module, const char* en, const QString& cn, bool drawn)
{
    TqLoToolBox::BaseToolInfo tool;
    tool.nModuleID = id;
    tool.strModuleName = QString::fromLatin1(module);
    tool.strDisplayName = QString::fromLatin1(en);
    tool.strDisplayNameCn = cn;
    tool.bResultDrawEnable = drawn;
    return tool;
}

const QPoint kHoles[] = {QPoint(250, 190), QPoint(390, 190), QPoint(250, 290), QPoint(390, 290)};

// The hole counter's mask: its holes in white.
QByteArray HoleMask()
{
    QImage mask(640, 480, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    for (const QPoint& hole : kHoles)
        p.drawEllipse(hole, 26, 26);
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    mask.save(&buffer, "JPG", 95);
    return jpeg;
}

using lotqr::test::DisplayValues;

// The hole counter's boxes (one judged NG) and its count line.
MODULE_RESULT HoleCounter()
{
    DISPLAY_ITEM boxes;
    boxes.nItemType = DISPLAY_ITEM_RECT;
    boxes.nLineWidth = 2;
    QVector<float> xs, ys;
    for (const QPoint& hole : kHoles) {
        xs << hole.x();
        ys << hole.y();
    }
    boxes.vecFeatures = {DisplayValues("CenterX", xs), DisplayValues("CenterY", ys),
                         DisplayValues("Width", {54, 54, 54, 54}), DisplayValues("Height", {54, 54, 54, 54}),
                         DisplayValues("Status", {1, 1, 1, 0})};
    DISPLAY_ITEM count;
    count.nItemType = DISPLAY_ITEM_TEXT;
    DISPLAY_FEATURE text;
    text.strName = QStringLiteral("ContentTips");
    text.nPositionType = 1;
    text.listTextEn = QStringList{QStringLiteral("Count:4")};
    text.listTextCn = QStringList{QStringLiteral("数量:4")};
    text.result.nValueNum = 1;
    DISPLAY_FEATURE size;
    size.strName = QStringLiteral("FontSize");
    size.strMapping = QStringLiteral("NULL");
    size.strValueEn = QStringLiteral("18");
    count.vecFeatures = {DisplayValues("PositionX", {200}), DisplayValues("PositionY", {130}), text, size};
    MODULE_RESULT module;
    module.nModuleID = 2;
    module.strModuleName = QStringLiteral("blobcount");
    module.nStatus = module.nSingleStatus = module.nParamStatus = module.nResultStatus = 1;
    module.nModuleTime = 9;
    module.nAlgorithmTime = 7;
    module.vecDisplayItem = {boxes, count};
    return module;
}

void Shoot(TqSmartCamClient& window, lotqr::test::FakeControl& camera, const QString& out, const QString& suffix)
{
    const QByteArray jpeg = Picture();
    SOLUTION_RESULT result;
    result.strSolutionName = QStringLiteral("Bottle_Cap_Check");
    result.nTotalNum = 1284;
    result.nNgNum = 37;
    result.nRunningResult = 1;
    result.nProcessTime = 18;
    result.vecModuleResult = {HoleCounter()};
    lotqr::test::ChunkListBuilder chunks;
    chunks.Mask(2, HoleMask()).Layout();
    std::thread device([&] {
        const TqLoControlInterface::ImageFrame frame{const_cast<char*>(jpeg.constData()), unsigned(jpeg.size()),
                                                     640, 480, SchemeRunWidget::kJpegPixelType, 270};
        camera.FireImage(&frame, &result, &chunks.List());
    });
    device.join();
    Settle();
    window.grab().save(out + QStringLiteral("/runpage_live_frame%1.png").arg(suffix));

    SchemeRunWidget* page = window.CentralWindow()->RunPage();
    CfgResultShowDialog dialog(page);
    QList<CfgSelectItemInfo> items;
    page->GetShowResultItems(items);
    dialog.SetItems(items);
    dialog.show();
    Settle();
    dialog.grab().save(out + QStringLiteral("/result_display_dialog%1.png").arg(suffix));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lotqr::test::XdgRedirect home; // settings and language stay out of the real home
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = lotqr::test::StartShots();
    lotqr::test::FakeControlFactory::Instance().SetScript([](lotqr::test::FakeControl& camera) {
        camera.FailCall("GetFeatureTranslate");
        camera.SetResult("GetCurrentSolutionName", QStringLiteral("Bottle_Cap_Check"));
    });
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_RUNVIEW_APP_DIR));
    auto* toolBox = static_cast<lotqr::test::StubToolBox*>(GetToolBoxPlugin());
    if (toolBox)
        // The scheme's tools as the tool box lists them (the image source and
        // the judgement are modules of other classes, never listed).
        toolBox->tools = {Tool(1, "edgefind", "Edge Position", QStringLiteral("边缘位置"), true),
                          Tool(2, "blobcount", "Blob Count", QStringLiteral("斑点计数"), true),
                          Tool(3, "coderecog", "Code Reading", QStringLiteral("读码"), false),
                          Tool(4, "intensitymeasure", "Brightness", QStringLiteral("亮度检测"), true)};

    TqSmartCamClient window;
    if (!window.Init())
        return 1;
    window.resize(1440, 860);
    window.show();
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = 1;
    std::strcpy(info.stCameraInfo.chModelName, "SC2000");
    std::strcpy(info.stCameraInfo.chSerialNumber, "K12345678");
    TqLoControlManager::Instance()->GetOrCreateControl(&info);
    lotqr::test::FakeControl* camera = lotqr::test::FakeControlFactory::Instance().Live().value(0);
    if (!camera)
        return 1;
    TqLoControlInterface::Module holes;
    holes.id = 2;
    holes.name = QStringLiteral("blobcount");
    holes.resultDrawEnable = 1;
    camera->SetModules({holes});
    window.OnSigLogin(1);
    window.CentralWindow()->RunPage()->RefreshToolLists();
    window.CentralWindow()->RunPage()->OnRunMode(RUN_MODE_CONTINUOUS, false);
    Shoot(window, *camera, out, QString());

    lotqr::test::ShotsInChinese(appDir, QStringLiteral(LOTQR_RUNVIEW_APP_DIR));
    window.CentralWindow()->RunPage()->RefreshToolLists();
    Shoot(window, *camera, out, QStringLiteral("_zh"));
    window.CentralWindow()->RunPage()->OnRunMode(RUN_MODE_STOP, false);
    TqLoControlManager::Instance()->ReleaseControlByID(1);
    return 0;
}
