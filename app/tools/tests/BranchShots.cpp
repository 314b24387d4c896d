// Pictures of the tool edit dialog over a page, the branch condition editor
// and the position correction over a scripted fake camera and the fake
// UI-XML plugin, in English and Chinese, for review (not run by ctest).
// Usage: LOTQR_APP_DIR=build/bin lotqr_branch_shots OUTPUT_DIR  (under xvfb-run)
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "BranchCtrConditionEditWindow.h"
#include "BranchPosCorrectionWidget.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "TqLoToolBoxInterface.h"
#include "TqLoToolEditDialog.h"
#include "UiXmlPlugin.h"
#include "ZEVCustom.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/FakeParseUIXml.h"
#include "lotqr/testsupport/Shots.h"

// Stands for the run page the dialogs cover.
class SchemeRunWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {

using lotqr::test::Settle;

void Script(lotqr::test::FakeControl& camera)
{
    using Module = TqLoControlInterface::Module;
    Module blob;
    blob.id = 2;
    blob.name = "blobcount";
    blob.displayName = "Blob count";
    Module edge;
    edge.id = 4;
    edge.name = "edgefind";
    edge.displayName = "Edge position";
    edge.parentId = 3;
    Module branch;
    branch.id = 3;
    branch.name = "ifmodule";
    branch.displayName = "Branch";
    branch.subModules = {edge};
    camera.SetModules({blob, branch});
    camera.SetClassfyModules(2, {blob, branch});
    const QJsonArray outputs = {QJsonObject{{"PubName", "ModuleStatus"}, {"PubNameType", "int"}},
                                QJsonObject{{"PubName", "BlobCount"}, {"PubNameType", "int"}}};
    camera.SetResult("GetSubscribeSourceByID",
                     QJsonObject{{"data", QJsonArray{QJsonObject{{"ModuleID", 2}, {"ModuleName", "blobcount"},
                                                                 {"SubObject", outputs}}}}}
                         .toVariantMap());
    camera.SetFeatureTranslate({{"blobcount", {"Blob count", QString::fromUtf8("斑点计数"), "", ""}},
                                {"BlobCount", {"Blob count", QString::fromUtf8("斑点数"), "", ""}},
                                {"ModuleStatus", {"Status", QString::fromUtf8("状态"), "", ""}},
                                {"Blob count", {"Blob count", QString::fromUtf8("斑点计数"), "", ""}}});
    camera.SetStringNode("SINGLE_if_sub_status", "2 blobcount.BlobCount");
    camera.SetStringNode("IfmoduleExternAlgoRunImgName", "BranchBaseImage");
    camera.SetEnumEntries("IfmoduleIfJudgeCondition", {{"NG", 0}, {"OK", 1}});
    camera.SetEnumNode("IfmoduleIfJudgeCondition", 1, {0, 1});
    camera.SetIntNode("IfmodulePriFixtureEnable", 1, 0, 1);
}

// What a panel shows, for the picture: the fake panel itself is blank.
void FillPanel(QWidget* panel)
{
    if (!panel)
        return;
    auto* layout = new QVBoxLayout(panel);
    auto* text = new QLabel(QStringLiteral("parameter panel"), panel);
    text->setStyleSheet(QStringLiteral("color:#8A90A0"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
}

void ShootAll(const QString& out, const QString& suffix)
{
    auto* camera = lotqr::test::FakeControlFactory::Instance().Live().value(0);
    ZEVCustomMainWindow window;
    window.cSetTitleVisible(false);
    window.cSetEnableButtonBar(false);
    window.resize(1100, 720);
    auto* page = new SchemeRunWidget(&window);
    page->setGeometry(0, 0, 760, 720);
    window.show();

    TqLoToolBoxInterface box;
    box.SetControl(camera);
    auto* dialog = qobject_cast<TqLoToolEditDialog*>(box.OpenToolEditDialog(2, true, false, page));
    FillPanel(dialog->GetParamWidget());
    Settle();
    window.grab().save(out + "/tool_edit_dialog_" + suffix + ".png");
    box.CloseToolEditDialog();

    TqLoToolBox::BaseToolInfo tool;
    tool.nModuleID = 3;
    tool.strModuleName = "ifmodule";
    tool.strDisplayName = "Branch";
    tool.strDisplayNameCn = QString::fromUtf8("分支");
    BranchCtrConditionEditWindow editor(&tool, page);
    editor.show();
    Settle();
    editor.grab().save(out + "/branch_condition_" + suffix + ".png");
    editor.hide();

    BranchPosCorrectionWidget correction(3, page);
    FillPanel(correction.GetParamPanel());
    correction.show();
    Settle();
    window.grab().save(out + "/branch_fixture_" + suffix + ".png");
    correction.hide();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = lotqr::test::StartShots();
    lotqr::test::FakeControlFactory::Instance().SetScript(&Script);
    lotqr::SetApplicationDirectory(lotqr::test::FakeUiXmlAppDir());
    TqLoToolBox::SetUiXmlApplicationDir(lotqr::test::FakeUiXmlAppDir());
    TqLoControlManager::Instance()->LoadPlugin();
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = 1;
    TqLoControlManager::Instance()->GetOrCreateControl(&info);
    SetCurrentCameraId(1);

    lotqr::test::ShotsInEnglish();
    ShootAll(out, "en");

    lotqr::test::ShotsInChinese(appDir, lotqr::test::FakeUiXmlAppDir());
    ShootAll(out, "zh");
    TqLoControlManager::Instance()->ReleaseControlByID(1);
    return 0;
}

#include "BranchShots.moc"
