// Pictures of the tool step's list and the run page's list with ordinary
// and branch cards and their results, over a scripted fake camera, the fake
// UI-XML plugin and the real tool box plugin, in English and Chinese, for
// review (not run by ctest).
// Usage: LOTQR_APP_DIR=build/bin lotqr_toollist_shots OUTPUT_DIR  (under xvfb-run)
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "PluginLoader.h"
#include "ToolBranchItemWidget.h"
#include "ToolItemListWidget.h"
#include "ToolListWidget.h"
#include "TqLoControlManager.h"
#include "ZEVCustom.h"
#include "ZevTools.h"
#include "ToolListSamples.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Shots.h"

namespace {

using namespace toollisttest;
using lotqr::test::Settle;

Module Make(int id, const char* name, const char* display, QList<Module> subs = {})
{
    return MakeModule(id, name, std::move(subs), display);
}

void Script(lotqr::test::FakeControl& camera)
{
    const QList<Module> modules = {
        Make(2, "blobcount", "Blob count"), Make(3, "edgefind", "Edge position"),
        Make(4, "ifmodule", "Branch", {Make(5, "colormatch", "Colour match"), Make(6, "intensitymeasure", "Brightness")}),
        Make(7, "patternmatch", "Pattern match"), Make(8, "coderecog", "Code reading")};
    camera.SetClassfyModules(2, modules);
    const QJsonArray outputs = {QJsonObject{{"PubName", "BlobCount"}, {"PubNameType", "int"}}};
    camera.SetResult("GetSubscribeSourceByID",
                     QJsonObject{{"data", QJsonArray{QJsonObject{{"ModuleID", 2}, {"ModuleName", "blobcount"},
                                                                 {"SubObject", outputs}}}}}
                         .toVariantMap());
    camera.SetFeatureTranslate(
        {{"blobcount", {"Blob count", QString::fromUtf8("斑点计数"), "", ""}},
         {"BlobCount", {"Blob count", QString::fromUtf8("斑点数"), "", ""}},
         {"Blob count", {"Blob count", QString::fromUtf8("斑点计数"), "", ""}},
         {"Edge position", {"Edge position", QString::fromUtf8("边缘位置"), "", ""}},
         {"Branch", {"Branch", QString::fromUtf8("分支"), "", ""}},
         {"Colour match", {"Colour match", QString::fromUtf8("颜色匹配"), "", ""}},
         {"Brightness", {"Brightness", QString::fromUtf8("亮度检测"), "", ""}},
         {"Pattern match", {"Pattern match", QString::fromUtf8("图案匹配"), "", ""}},
         {"Code reading", {"Code reading", QString::fromUtf8("读码"), "", ""}}});
}

SOLUTION_RESULT Frame()
{
    MODULE_RESULT blobs = Result(2, 2, 1, 1);
    blobs.resultData.nCountNum = 42;
    blobs.resultData.nCountLimitLow = 1;
    blobs.resultData.nCountLimitHigh = 100;
    MODULE_RESULT edge = Result(3, 4, 1, 0);
    edge.resultData.fMeasure = 312.5f;
    edge.resultData.fMeasureLimitLow = 0;
    edge.resultData.fMeasureLimitHigh = 300;
    MODULE_RESULT branch = Result(4, 0, 1, 1);
    MODULE_RESULT colour = Result(5, 3, 1, 1);
    colour.resultData.strSimilarityValueType = "FLOAT";
    colour.resultData.fSimilarity = 87.5f;
    colour.resultData.nSimilarityLimitLow = 80;
    colour.resultData.nSimilarityLimitHigh = 100;
    MODULE_RESULT bright = Result(6, 4, 1, 1);
    bright.resultData.fMeasure = 128.25f;
    bright.resultData.fMeasureLimitLow = 50;
    bright.resultData.fMeasureLimitHigh = 200;
    MODULE_RESULT pattern = Result(7, 3, 1, 0);
    pattern.resultData.nSimilarity = 1000;
    pattern.resultData.nSimilarityLimitLow = 60;
    pattern.resultData.nSimilarityLimitHigh = 100;
    MODULE_RESULT code = Result(8, 1, 1, 1);
    code.resultData.nOkNum = 1287;
    code.resultData.nNgNum = 13;
    blobs.resultData.vecCountX = {38, 39, 40, 41, 42, 43, 44, 45, 47};
    blobs.resultData.vecCountY = {1, 3, 6, 9, 12, 8, 5, 2, 1};
    edge.resultData.vecMeasureX = {280, 290, 300, 310, 320};
    edge.resultData.vecMeasureY = {2, 6, 9, 4, 1};
    colour.resultData.vecSimilarityX = {78, 82, 86, 88, 92, 95};
    colour.resultData.vecSimilarityY = {1, 4, 9, 7, 3, 1};
    bright.resultData.vecMeasureX = {120, 125, 128, 131, 140};
    bright.resultData.vecMeasureY = {2, 5, 8, 4, 1};
    pattern.resultData.vecSimilarityX = {55, 62, 70, 85, 100};
    pattern.resultData.vecSimilarityY = {1, 2, 6, 3, 1};
    SOLUTION_RESULT frame;
    frame.vecModuleResult << blobs << edge << branch << colour << bright << pattern << code;
    return frame;
}

void ShootAll(const QString& out, const QString& suffix)
{
    QWidget window;
    // A palette, not a style sheet: a sheet would reach every card's child.
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(QStringLiteral("#1E2026")));
    window.setPalette(dark);
    window.setAutoFillBackground(true);
    auto* row = new QHBoxLayout(&window);
    auto* step = new ToolItemListWidget(false, &window);
    step->setFixedSize(390, 820);
    auto* run = new ToolItemListWidget(true, &window);
    run->setFixedSize(466, 820);
    row->addWidget(step);
    row->addWidget(run);
    window.show();
    SetCurrentModuleId(5);
    step->RefreshToolList();
    SetCurrentModuleId(2);
    run->RefreshToolList();
    SOLUTION_RESULT frame = Frame();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &frame);
    Settle();
    window.grab().save(out + "/tool_lists_" + suffix + ".png");

    QWidget runPage;
    runPage.setPalette(dark);
    runPage.setAutoFillBackground(true);
    auto* column = new QHBoxLayout(&runPage);
    auto* cards = new ToolListWidget(&runPage);
    cards->setFixedSize(480, 900);
    column->addWidget(cards);
    runPage.show();
    cards->RefreshToolList();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &frame);
    Settle();
    runPage.grab().save(out + "/run_cards_" + suffix + ".png");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = lotqr::test::StartShots();
    lotqr::test::FakeControlFactory::Instance().SetScript(&Script);
    // The fake control and UI-XML plugins beside the real tool box.
    lotqr::SetApplicationDirectory(QCoreApplication::applicationDirPath());
    TqLoControlManager::Instance()->LoadPlugin();
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = 1;
    TqLoControlManager::Instance()->GetOrCreateControl(&info);
    SetCurrentCameraId(1);
    GetToolBoxPlugin()->SetControl(TqLoControlManager::Instance()->FindControl(1));
    SetIfModuleStatusMap({{4, OkConditionStatus("2 blobcount.BlobCount")}});

    lotqr::test::ShotsInEnglish();
    ShootAll(out, "en");

    lotqr::test::ShotsInChinese(appDir, QCoreApplication::applicationDirPath());
    GetToolBoxPlugin()->SetControl(TqLoControlManager::Instance()->FindControl(1));
    ShootAll(out, "zh");
    GetToolBoxPlugin()->SetControl(nullptr);
    TqLoControlManager::Instance()->ReleaseControlByID(1);
    return 0;
}
