// The operator's whole road from a new scheme to a running one, in the real
// main window against the simulated camera: scheme management, Create, the
// wizard's four steps with tools added through the add-tool dialog, a drop
// and a deletion, Done with the naming dialog, then rename, copy, switch,
// export, delete, import and a continuous run.
#include "SchemeRoadChain.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QStackedWidget>
#include <QTableWidget>

#include "AppPlugins.h"
#include "CameraSettings.h"
#include "ITqLoParseUIXmlInterface.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoResultRecords.h"
#include "ITqLoToolBoxInterface.h"
#include "SchemeEditSteps.h"
#include "SchemeEditWidget.h"
#include "SchemeExhibitWidget.h"
#include "SchemeListRefreshThread.h"
#include "SchemeListWidget.h"
#include "SchemeRunWidget.h"
#include "ToolApplicateWidget.h"
#include "ToolBasicItem.h"
#include "ToolBranchItemWidget.h"
#include "ToolBranchRootWidget.h"
#include "ToolItemListWidget.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoCentralWindow.h"
#include "RunInfoWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoLabelEdit.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {
namespace {

using Module = TqLoControlInterface::Module;

class SchemeRoadChain : public ::testing::Test {
protected:
    explicit SchemeRoadChain(const QList<QImage>& pictures = {}) : road(pictures) {}

    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        const std::string error = road.Start();
        ASSERT_TRUE(error.empty()) << error;
        road.Window().show();
        wizard = road.Window().CentralWindow()->EditPage();
    }

    // The scheme's tools (and a branch's sub-tools) in the camera's order.
    QList<int> CameraOrder(int parent = -1) const
    {
        EXPECT_TRUE(road.Control()->RefreshModuleList());
        QList<int> ids;
        for (const Module& module : road.Control()->GetClassfyModules2()) {
            if (parent < 0)
                ids << module.id;
            else if (module.id == parent)
                for (const Module& sub : module.subModules)
                    ids << sub.id;
        }
        return ids;
    }

    void RefreshManager() const
    {
        ASSERT_TRUE(road.Manager().StartRefreshThread());
        ASSERT_TRUE(road.Manager().RefreshThread()->wait(20000));
        Settle();
    }

    QByteArray Export(const QString& name, const QString& file)
    {
        road.hook.queueFileAnswer(file);
        road.Manager().OnExportScheme(name);
        QFile exported(file);
        EXPECT_TRUE(exported.open(QIODevice::ReadOnly)) << file.toStdString();
        return exported.readAll();
    }

    // Adds a tool through the add-tool dialog of the step or of a branch
    // card and closes the parameter dialog it opens; the new tool's id.
    int Add(const char* module, ZEVCustomPushButton* addButton)
    {
        const QList<int> before = CameraOrderAll();
        road.toolToAdd = QLatin1String(module);
        addButton->click();
        road.toolToAdd.clear();
        GetToolBoxPlugin()->CloseToolEditDialog();
        Settle();
        for (int id : CameraOrderAll())
            if (!before.contains(id))
                return id;
        return -1;
    }

    QList<int> CameraOrderAll() const
    {
        QList<int> ids;
        for (int id : CameraOrder()) {
            ids << id;
            ids << CameraOrder(id);
        }
        return ids;
    }

    // Scheme management, Create, the current image as the base image: the
    // wizard on its Tools step.
    ToolApplicateWidget* OpenToolsStep()
    {
        road.Window().ToolButton(TqSmartCamClient::TOOL_PROJECT)->click();
        road.Manager().CreateButton()->click();
        wizard->NextButton()->click();
        QPushButton* current = PanelButton(GetBaseImagePlugin()->GetParamPanel(), "Current image");
        if (!current || !ProcessEventsUntil([&] { return current->isEnabled(); }))
            return nullptr;
        current->click();
        if (!ProcessEventsUntil([&] { return wizard->NextButton()->isEnabled(); }))
            return nullptr;
        wizard->NextButton()->click();
        return wizard->CurrentStep() == 2 ? wizard->ToolStep() : nullptr;
    }

    // Back from the editor: the preview shows no verdict and no drawing, as
    // the run page's card says, even once the camera's refresh of its last
    // frame (the editor's) has come in.
    void ExpectNoResultShown(const char* after)
    {
        SCOPED_TRACE(after);
        TqSmartCamClient& window = road.Window();
        TmLoRenderWidget* preview = window.CentralWindow()->Preview();
        EXPECT_EQ(window.CentralWindow()->RunPage()->RunInfo()->ResultImage(), RunInfoWidget::NoResultImage());
        ProcessEventsUntil([&] { return !preview->LastResult().vecModuleResult.isEmpty(); }, 5000);
        EXPECT_EQ(preview->ImageSize(), QSize(1, 1));
        EXPECT_TRUE(preview->ResultLayer().strings.isEmpty()) << "the OK/NG badge or a tool's text";
        EXPECT_TRUE(preview->ResultLayer().rects.isEmpty());
    }

    SchemeRoad road;
    SchemeEditWidget* wizard = nullptr;
    test::TempDir scratch;
};

// The Camera step's "IO Settings" opens the camera settings at the IO page,
// and the image panel then shows the trigger delay the camera has, also
// one another client wrote.
TEST_F(SchemeRoadChain, CameraStepOpensTheIOPageAndShowsTheCamerasTriggerDelay)
{
    TqSmartCamClient& window = road.Window();
    window.ToolButton(TqSmartCamClient::TOOL_PROJECT)->click();
    road.Manager().CreateButton()->click();
    ASSERT_EQ(window.CentralWindow()->Pages()->currentWidget(), wizard) << road.hook.last().text.toStdString();
    ASSERT_EQ(wizard->CurrentStep(), 0);
    QWidget* panel = GetCamSettingPlugin()->GetParamPanel();
    QPushButton* io = PanelButton(panel, "IO Settings");
    ASSERT_NE(io, nullptr);
    ASSERT_TRUE(road.Control()->SetIntegerNodeValue("LineTriggerDelay", 1234));

    int ioPage = -1;
    QWidget* ioWidget = nullptr;
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        auto* settings = qobject_cast<CameraSettings*>(dialog);
        if (!settings)
            return false;
        ioPage = settings->CurrentPage();
        ioWidget = settings->PageWidget(CameraSettings::PAGE_IO_SETTING);
        return true;
    };
    io->click();
    road.otherDialog = nullptr;
    EXPECT_EQ(ioPage, CameraSettings::PAGE_IO_SETTING);
    ASSERT_NE(ioWidget, nullptr);
    EXPECT_NE(ioWidget->findChild<QTableWidget*>(), nullptr) << "the IO settings page";
    TqLoParseUIXml::Node* delay = GetParseUIXmlPlugin()->FindNode(static_cast<ZEVCustomWidget*>(panel), "TriggerDelay");
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->value().toLongLong(), 1234);
}

TEST_F(SchemeRoadChain, FromANewSchemeToARunningOne)
{
    TqSmartCamClient& window = road.Window();
    // Scheme management, Create: the wizard opens on a new scheme.
    window.ToolButton(TqSmartCamClient::TOOL_PROJECT)->click();
    ASSERT_TRUE(road.Manager().isVisible());
    road.Manager().CreateButton()->click();
    ASSERT_EQ(window.CentralWindow()->Pages()->currentWidget(), wizard) << road.hook.last().text.toStdString();
    EXPECT_EQ(road.Control()->GetCurrentSolutionName(), "Untitled");
    EXPECT_EQ(wizard->CurrentStep(), 0);
    EXPECT_FALSE(wizard->StepList()->isEnabled());
    EXPECT_NE(GetCamSettingPlugin()->GetParamPanel(), nullptr) << "the image source's panel";
    EXPECT_EQ(road.Control()->FindModuleByName("image").id, 0);

    // The base image: locked until the current image becomes it.
    wizard->NextButton()->click();
    ASSERT_EQ(wizard->CurrentStep(), 1);
    EXPECT_NE(GetBaseImagePlugin()->GetParamPanel(), nullptr) << "the base image's panel";
    EXPECT_EQ(road.Control()->FindModuleByName("baseimage").id, 1);
    EXPECT_FALSE(wizard->NextButton()->isEnabled());
    // The panel's "Current image", confirmed.
    QPushButton* current = PanelButton(GetBaseImagePlugin()->GetParamPanel(), "Current image");
    ASSERT_NE(current, nullptr);
    // The panel reads its nodes first; the row takes clicks once they are in.
    ASSERT_TRUE(ProcessEventsUntil([&] { return current->isEnabled(); }));
    current->click();
    ASSERT_TRUE(ProcessEventsUntil([&] { return wizard->NextButton()->isEnabled(); }))
        << road.hook.last().text.toStdString();
    EXPECT_TRUE(road.Control()->CheckBaseImageExist());
    // "Position correction" hides the fixture hint while it is ticked.
    {
        QWidget* basePanel = GetBaseImagePlugin()->GetParamPanel();
        QLabel* tip = nullptr;
        QCheckBox* fixture = nullptr;
        for (QLabel* label : basePanel->findChildren<QLabel*>()) {
            if (label->text().startsWith("Build the fixture base"))
                tip = label;
            if (label->text() == "Position correction")
                fixture = label->parentWidget()->findChild<QCheckBox*>();
        }
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(fixture, nullptr);
        EXPECT_TRUE(tip->isVisibleTo(basePanel));
        fixture->click();
        EXPECT_TRUE(ProcessEventsUntil([&] { return !tip->isVisibleTo(basePanel); }));
        fixture->click();
        EXPECT_TRUE(ProcessEventsUntil([&] { return tip->isVisibleTo(basePanel); }));
    }
    EXPECT_TRUE(wizard->StepList()->isEnabled());

    // Tools: a blob count, a branch with a tool in it, a code reader; a
    // drop puts the code reader first, and the blob count goes.
    wizard->NextButton()->click();
    ASSERT_EQ(wizard->CurrentStep(), 2);
    ToolApplicateWidget* step = wizard->ToolStep();
    ToolItemListWidget* list = step->ToolList();
    const int blob = Add("blobcount", step->AddButton());
    const int branch = Add("ifmodule", step->AddButton());
    ASSERT_GE(branch, 0);
    EXPECT_TRUE(GetIfModuleStatusMap().contains(branch));
    auto* branchCard = qobject_cast<ToolBranchItemWidget*>(list->CardAt(1));
    ASSERT_NE(branchCard, nullptr);
    const int edge = Add("edgefind", branchCard->Title()->AddButton());
    const int code = Add("coderecog", step->AddButton());
    ASSERT_GE(code, 0);
    EXPECT_EQ(CameraOrder(), (QList<int>{blob, branch, code}));
    EXPECT_EQ(CameraOrder(branch), QList<int>{edge});

    list->setCurrentItem(list->item(2));
    QMimeData data;
    data.setData(ToolItemListWidget::kDragFormat, QByteArray(8, '\0'));
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    EXPECT_EQ(CameraOrder(), (QList<int>{code, blob, branch}));

    list->SelectTool(list->item(1), true);
    step->DeleteButton()->click();
    EXPECT_EQ(CameraOrder(), (QList<int>{code, branch}));

    // Output, then Done with the naming cancelled: still on the output
    // step, nothing saved, the edits in place.
    wizard->NextButton()->click();
    ASSERT_EQ(wizard->NextButton()->text(), QStringLiteral("Done"));
    RefreshManager();
    const QStringList before = road.Manager().GetSchemeNames();
    road.nameToGive.clear();
    wizard->NextButton()->click();
    EXPECT_EQ(road.hook.last().className, "SchemeNamingWidget");
    EXPECT_EQ(window.CentralWindow()->Pages()->currentWidget(), wizard);
    EXPECT_EQ(wizard->CurrentStep(), 3);
    EXPECT_EQ(road.Control()->GetCurrentSolutionName(), "Untitled");
    RefreshManager();
    EXPECT_EQ(road.Manager().GetSchemeNames(), before);
    EXPECT_EQ(CameraOrder(), (QList<int>{code, branch}));

    // Done again asks again: named and saved, back on the run page.
    road.nameToGive = QStringLiteral("Road_1");
    wizard->NextButton()->click();
    EXPECT_EQ(window.CentralWindow()->Pages()->currentWidget(), window.CentralWindow()->RunPage())
        << road.hook.last().text.toStdString();
    EXPECT_EQ(road.Control()->GetCurrentSolutionName(), "Road_1");
    ExpectNoResultShown("Done");
    RefreshManager();
    EXPECT_TRUE(road.Manager().GetSchemeNames().contains("Road_1"));
    EXPECT_EQ(CameraOrder(), (QList<int>{code, branch}));
    EXPECT_EQ(CameraOrder(branch), QList<int>{edge});

    // Renamed from the main window's edit strip.
    window.CentralWindow()->RunPage()->EditButton()->click();
    ASSERT_EQ(window.CentralWindow()->Pages()->currentWidget(), wizard);
    EXPECT_TRUE(wizard->StepList()->isEnabled()) << "the saved scheme has its base image";
    window.OnBtnRename();
    window.NameEditor()->SetText(QStringLiteral("Road_2"));
    window.OnSigEditVisible(false);
    EXPECT_EQ(road.Control()->GetCurrentSolutionName(), "Road_2");
    window.OnBtnReturn();
    ExpectNoResultShown("Exit Edit");

    // Copied, and the copy runs.
    RefreshManager();
    road.Manager().OnCopyScheme(QStringLiteral("Road_2"));
    ASSERT_TRUE(road.Manager().RefreshThread()->wait(20000));
    Settle();
    ASSERT_TRUE(road.Manager().GetSchemeNames().contains("Road_2_Copy"));
    road.Manager().SchemeList()->Card("Road_2_Copy")->SwitchButton()->click();
    ProcessEventsUntil([&] { return road.Control()->GetCurrentSolutionName() == "Road_2_Copy"; });
    EXPECT_EQ(road.Control()->GetCurrentSolutionName(), "Road_2_Copy");

    // The original out to a file, deleted, back in: the same bytes.
    const QByteArray first = Export(QStringLiteral("Road_2"), scratch.filePath("road.losln"));
    ASSERT_FALSE(first.isEmpty());
    road.Manager().SchemeList()->Card("Road_2")->IconButtons().at(3)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(road.Manager().GetSchemeNames().contains("Road_2"));
    const QString file = scratch.filePath("road.losln");
    TQRInterface::setFileDialogAnswer([&](const auto&) { return file; });
    road.Manager().ImportButton()->click();
    ASSERT_TRUE(road.Manager().RefreshThread()->wait(20000));
    Settle();
    TQRInterface::setFileDialogAnswer(nullptr);
    EXPECT_TRUE(road.Manager().GetSchemeNames().contains("Road_2"));
    EXPECT_EQ(Export(QStringLiteral("Road_2"), scratch.filePath("again.losln")), first);

    // A continuous run: the run page's cards show the tools' results.
    road.Manager().hide();
    SchemeRunWidget* runPage = window.CentralWindow()->RunPage();
    ASSERT_EQ(window.CentralWindow()->Pages()->currentWidget(), runPage);
    ToolItemListWidget* cards = runPage->ToolResultList();
    ASSERT_EQ(cards->count(), 2);
    runPage->RunButton()->click();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return !cards->CardAt(0)->ResultText().isEmpty() && !cards->CardAt(1)->ResultText().isEmpty();
    })) << "no results on the cards";
    EXPECT_EQ(cards->CardAt(0)->GetModuleId(), code);
    EXPECT_EQ(cards->CardAt(0)->GetLastResult().nModuleID, code);
    EXPECT_TRUE(ProcessEventsUntil([&] { return window.CentralWindow()->Preview()->ImageSize() != QSize(1, 1); }))
        << "the run's frames are shown again";
    runPage->OnRunMode(RUN_MODE_STOP, false);
}

// The camera sees one picture: five bright squares on a dark ground.
class ScriptRoadChain : public SchemeRoadChain {
protected:
    ScriptRoadChain() : SchemeRoadChain({FiveSquares()}) {}

    static QImage FiveSquares()
    {
        QImage picture(320, 240, QImage::Format_Grayscale8);
        picture.fill(20);
        for (int i = 0; i < 5; ++i)
            for (int y = 105; y < 135; ++y)
                for (int x = 20 + 60 * i; x < 50 + 60 * i; ++x)
                    picture.scanLine(y)[x] = 230;
        return picture;
    }
};

// A script bound to the blob count, its dialog open in the wizard: a test
// run shows the picture's blob count in its input row and the value the
// camera's Lua computed from it in its output row, both unfolded.
TEST_F(ScriptRoadChain, ATestRunShowsThePicturesBlobCountInTheScriptsRows)
{
    ToolApplicateWidget* step = OpenToolsStep();
    ASSERT_NE(step, nullptr) << road.hook.last().text.toStdString();
    const int blob = Add("blobcount", step->AddButton());
    const int script = Add("script", step->AddButton());
    ASSERT_GE(script, 0);
    // The lists as the script's panel writes them: an input bound to the
    // blob count and an int output.
    TqLoControlInterface* control = road.Control();
    ASSERT_TRUE(control->SetCurrentModule(script));
    QJsonObject doc = QJsonDocument::fromJson(control->GetAlgoPrivateA().toUtf8()).object();
    const QString count = QStringLiteral("%1 blobcount.BlobCount").arg(blob);
    doc["InputList"] = QJsonArray{QJsonObject{{"VariableName", "in0"}, {"DataType", "int"}, {"ParamValue", count},
                                              {"ShowValue_CN", count}, {"ShowValue_EN", count}}};
    doc["OutputList"] = QJsonArray{QJsonObject{{"VariableName", "out0"}, {"DataType", "int"}}};
    ASSERT_TRUE(control->SetAlgoPrivateA(QString::fromUtf8(QJsonDocument(doc).toJson())));
    ASSERT_TRUE(control->SetCommandNodeValue("ScriptEnterSub"));
    ASSERT_TRUE(control->SetCommandNodeValue("ScriptEnterPub"));
    ASSERT_TRUE(control->SetScriptFile(QStringLiteral("out0 = in0 * 2")));

    // The script's card opens its dialog; the panel reads both lists.
    ToolItemListWidget* list = step->ToolList();
    ASSERT_EQ(list->count(), 2);
    list->CardAt(1)->OpenEdit(false);
    ASSERT_EQ(GetToolBoxPlugin()->GetEditModuleID(), script);
    QWidget* panel = GetToolBoxPlugin()->GetEditParamWidget();
    ASSERT_NE(panel, nullptr);
    QList<QWidget*> rows;
    ASSERT_TRUE(ProcessEventsUntil([&] {
        rows.clear();
        for (QWidget* w : panel->findChildren<QWidget*>())
            if (qstrcmp(w->metaObject()->className(), "TqLoScriptVarItemWidget") == 0)
                rows << w;
        return rows.size() == 2;
    })) << rows.size() << " variable rows";
    for (QWidget* row : rows)
        row->findChild<QPushButton*>()->click(); // unfolds it
    const auto shows = [](QWidget* row, const QString& text) {
        for (QLabel* label : row->findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(row))
                return true;
        return false;
    };
    // The base image's run shows the count first. The steps before asked
    // for several, which the camera makes in turn: once every one has been
    // made and its frame is on the preview, none can come after the rows
    // are cleared, and only the test run can show the count again.
    TmLoRenderWidget* preview = road.Window().CentralWindow()->Preview();
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const camsim::CameraStatus camera = road.Camera().status();
        return camera.runsWaiting == 0 && preview->LastResult().nTotalNum == camera.solutionTotal
               && shows(rows[0], "5");
    })) << "the base image's runs: " << road.Camera().status().runsWaiting << " waiting, "
        << road.Camera().status().solutionTotal << " made, the preview at " << preview->LastResult().nTotalNum;
    DISPLAY_ITEM cleared;
    cleared.nItemType = DISPLAY_ITEM_UNDISPLAY;
    for (const char* name : {"InputResult", "OutputResult"}) {
        DISPLAY_FEATURE feature;
        feature.strName = QLatin1String(name);
        cleared.vecFeatures << feature;
    }
    GetParseUIXmlPlugin()->SetModuleResult(qobject_cast<ZEVCustomWidget*>(panel), {cleared});
    Settle();
    ASSERT_TRUE(shows(rows[0], "No Result") && shows(rows[1], "No Result"));

    // Test Run: the camera runs the tool on the picture.
    QPushButton* testRun = nullptr;
    for (QPushButton* button : road.Window().findChildren<QPushButton*>())
        testRun = button->text() == QLatin1String("Test Running") && button->isVisible() ? button : testRun;
    ASSERT_NE(testRun, nullptr);
    const int64_t madeBefore = road.Camera().status().solutionTotal;
    testRun->click();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return preview->LastResult().nTotalNum > madeBefore && shows(rows[0], "5") && shows(rows[1], "10");
    })) << "the input's blob count, and the output the code made of it, from the test run";
    testRun->click();
    GetToolBoxPlugin()->CloseToolEditDialog();
}

} // namespace
} // namespace lotqr::chain
