// The output editors over one scripted camera: the frame over its host,
// test runs and their status with the reason of an abnormal one, the
// project result's logic editor, and the IO output and image saving
// editors with their panels.
#include <QAction>
#include <algorithm>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "CustomLogicSettingWidget.h"
#include "BtnWidget.h"
#include "CustomTableModel.h"
#include "CustomTableview.h"
#include "OutputBaseWidget.h"
#include "OutputEditTool.h"
#include "OutputParamWidget.h"
#include "OutputState.h"
#include "OutputTestSupport.h"
#include "SubscribeMenu.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTitleBar.h"
#include "lotqr/testsupport/Contrast.h"
#include "lotqr/testsupport/LanguageScope.h"

namespace output_test {
namespace {

using EditorModule = TqLoControlInterface::Module;

// An editor whose settings cannot be written.
class RefusingEditor : public OutputBaseWidget {
public:
    using OutputBaseWidget::OutputBaseWidget;
    bool SaveSettings() override { return false; }
};

EditorModule OutputModuleOf(int id, const char* name)
{
    EditorModule m;
    m.id = id;
    m.name = QString::fromLatin1(name);
    return m;
}

// The four editors as the page opens them.
struct EditorKind {
    const char* module;
    std::function<OutputBaseWidget*(QWidget*)> open;
};
const EditorKind kEditorKinds[] = {
    {"logic", [](QWidget* p) { return new CustomLogicSettingWidget(p); }},
    {"format", [](QWidget* p) { return new OutputEditTool(p); }},
    {"iomodule", [](QWidget* p) { return new OutputParamWidget(p, "iomodule"); }},
    {"saveimage", [](QWidget* p) { return new OutputParamWidget(p, "saveimage"); }},
};

// Every way out of an editor but OK, as an operator takes it.
struct WayOut {
    const char* name;
    std::function<void(OutputBaseWidget&)> leave;
};
const WayOut kWaysOut[] = {
    {"Esc",
     [](OutputBaseWidget& editor) {
         // Where the keyboard is: an editor that left it on the page behind
         // would never see the key.
         QWidget* focus = QApplication::focusWidget();
         EXPECT_TRUE(focus && (focus == &editor || editor.isAncestorOf(focus))) << "the editor has the keyboard";
         QTest::keyClick(focus ? focus : &editor, Qt::Key_Escape);
     }},
    {"Close", [](OutputBaseWidget& editor) { editor.CloseButton()->click(); }},
    {"title close", [](OutputBaseWidget& editor) { editor.TitleCloseButton()->click(); }},
    {"close event", [](OutputBaseWidget& editor) { editor.close(); }},
};

QAction* ResultAction(QObject* parent, const QString& cn, const QString& en, const QString& reference)
{
    auto* action = new QAction(en, parent);
    action->setData(QVariant::fromValue(ACTION_DATA{cn, en, reference, QStringLiteral("int")}));
    return action;
}

class OutputEditors : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        camera->SetModules({OutputModuleOf(0, "image"), OutputModuleOf(2, "iomodule"), OutputModuleOf(5, "logic"),
                            OutputModuleOf(6, "format"), OutputModuleOf(7, "saveimage")});
    }
    int Count(int msg) const { return int(std::count(bus.messages.begin(), bus.messages.end(), msg)); }
    // A scheme whose blob count (module 3) publishes its integer count.
    void ScriptBlobCount()
    {
        camera->SetResult("GetSubscribeSourceByName",
                          QVariantMap{{"data", QVariantList{QVariantMap{
                                                   {"ModuleID", 3},
                                                   {"ModuleName", "blobcount"},
                                                   {"SubObject", QVariantList{QVariantMap{{"PubName", "BlobCount"},
                                                                                          {"PubNameType", "int"}}}}}}}});
    }

    BusRecorder bus;
};

TEST_F(OutputEditors, TheEditorCoversItsHostAndFollowsItsSize)
{
    window->show();
    OutputBaseWidget editor(page, "iomodule");
    EXPECT_TRUE(editor.SetContentWidget(new QWidget(&editor)));
    EXPECT_FALSE(editor.SetContentWidget(nullptr));
    EXPECT_EQ(editor.HostWidget(), host);
    EXPECT_EQ(editor.parentWidget(), window.get()) << "inside the main window";
    EXPECT_FALSE(editor.isWindow());
    EXPECT_EQ(editor.geometry(), host->geometry());
    host->setGeometry(10, 20, 400, 500);
    QApplication::processEvents();
    EXPECT_EQ(editor.geometry(), QRect(10, 20, 400, 500));
    EXPECT_TRUE(editor.IsRegistered());
    EXPECT_EQ(editor.qt_metacast("ITqLoListen"), static_cast<ITqLoListen*>(&editor));
}

// Each editor opens, in the program's style, without a word from Qt: a style
// sheet Qt refuses is warned about at every opening and not applied.
TEST_F(OutputEditors, EveryEditorOpensWithoutAQtWarning)
{
    ProgramStyle style;
    window->show();
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && !text.startsWith(QLatin1String("This plugin does not support")))
                warnings << text; // but the offscreen platform's own
        });
    for (const EditorKind& kind : kEditorKinds) {
        std::unique_ptr<OutputBaseWidget> editor(kind.open(page));
        editor->show();
        QApplication::processEvents();
        editor->grab(); // everything painted once
        EXPECT_TRUE(warnings.isEmpty()) << kind.module << ": " << warnings.join(QStringLiteral(" | ")).toStdString();
        warnings.clear();
    }
    qInstallMessageHandler(before);
}

TEST_F(OutputEditors, AShortParentChainLeavesAnEmptyUnregisteredEditorThatCanBeClosed)
{
    QWidget top;
    auto* opener = new QWidget(&top);
    OutputEditTool editor(opener);
    EXPECT_FALSE(editor.HasHost());
    EXPECT_FALSE(editor.IsRegistered());
    EXPECT_EQ(editor.TitleLabel(), nullptr);
    EXPECT_EQ(editor.ContentWidget(), nullptr);
    EXPECT_FALSE(editor.cTitleBar()->isHidden()) << "its own title bar closes it";
    editor.show();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_EDIT_PAGE_LEFT, nullptr);
    EXPECT_TRUE(editor.isVisible()) << "not on the bus";
    OutputEditTool hosted(page);
    EXPECT_TRUE(hosted.cTitleBar()->isHidden());
    EXPECT_EQ(hosted.TitleLabel()->text(), "Tool Results");
}

TEST_F(OutputEditors, TestRunsStartAndStopTheModulesRun)
{
    OutputBaseWidget editor(page, "iomodule");
    auto* content = new QWidget(&editor);
    editor.SetContentWidget(content);
    camera->SetCurrentModule(2);
    bus.messages.clear();
    editor.TestRunButton()->click();
    EXPECT_FALSE(editor.IsTestIdle());
    EXPECT_EQ(GetCurrentModuleId(), 2) << "the camera's current module";
    EXPECT_EQ(Count(NOTIFY_RUN_SINGLE_MODULE), 1);
    EXPECT_EQ(editor.TestRunButton()->text(), "Stop Run");
    EXPECT_FALSE(content->isEnabled());
    LogOut();
    editor.TestRunButton()->click();
    EXPECT_TRUE(editor.IsTestIdle()) << "stopping needs no camera";
    EXPECT_EQ(GetCurrentModuleId(), -1);
    EXPECT_EQ(Count(NOTIFY_RUN_BASE_IMAGE), 1);
    EXPECT_EQ(editor.TestRunButton()->text(), "Test Run");
    EXPECT_TRUE(content->isEnabled());
    bus.messages.clear();
    editor.TestRunButton()->click();
    EXPECT_TRUE(editor.IsTestIdle()) << "no camera, no test run";
    EXPECT_TRUE(bus.messages.isEmpty());
}

TEST_F(OutputEditors, ARefusedSaveLeavesTheEditorIdle)
{
    RefusingEditor editor(page, "logic");
    editor.SetContentWidget(new QWidget(&editor));
    editor.TestRunButton()->click();
    EXPECT_TRUE(editor.IsTestIdle());
    EXPECT_EQ(Count(NOTIFY_RUN_SINGLE_MODULE), 0);
    editor.TestRunButton()->click();
    EXPECT_TRUE(editor.IsTestIdle()) << "a second click tries to start again";
    EXPECT_EQ(Count(NOTIFY_RUN_BASE_IMAGE), 0);
}

TEST_F(OutputEditors, ResultsOfItsModuleShowTheStatusTheLastOneDeciding)
{
    window->show();
    OutputBaseWidget editor(page, "saveimage");
    editor.SetContentWidget(new QWidget(&editor));
    editor.show();
    BroadcastResult({{"iomodule", 1}, {"logic", 0}});
    BroadcastResult({});
    EXPECT_EQ(editor.GetTestState(), 1);
    EXPECT_TRUE(editor.StatusLabel()->text().isEmpty());
    BroadcastResult({{"saveimage", 0}, {"Saveimage", 1}});
    EXPECT_EQ(editor.GetTestState(), 2) << "names compare exactly";
    EXPECT_EQ(editor.StatusLabel()->text(), "Abnormal");
    BroadcastResult({{"saveimage", 0}, {"iomodule", 0}, {"saveimage", 1}});
    EXPECT_EQ(editor.GetTestState(), 3);
    EXPECT_EQ(editor.StatusLabel()->text(), "Normal");
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, nullptr);
    {
        lotqr::test::LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
        QApplication::processEvents();
        EXPECT_EQ(editor.StatusLabel()->text(), QString::fromUtf8("正常"));
        EXPECT_EQ(editor.CloseButton()->text(), QString::fromUtf8("关闭"));
        EXPECT_EQ(editor.TestRunButton()->text(), QString::fromUtf8("试运行"));
    }
    QApplication::processEvents();
    EXPECT_EQ(editor.StatusLabel()->text(), "Normal");
    EXPECT_EQ(editor.GetTestState(), 3);
}

TEST_F(OutputEditors, AnAbnormalTestRunShowsTheCamerasReasonUnderTheButtonsInTheLanguage)
{
    window->show();
    OutputBaseWidget editor(page, "format");
    editor.SetContentWidget(new QWidget(&editor));
    editor.show();
    const QString english = "row 1 (<4 blobcount.BlobCount(%0d)>[0]) does not resolve";
    const QString chinese = QString::fromUtf8("第1行（<4 blobcount.BlobCount(%0d)>[0]）无法解析");
    const auto broadcast = [&](int status) { BroadcastResult("format", status, english, chinese); };
    EXPECT_FALSE(editor.ReasonLabel()->isVisible());
    broadcast(0);
    EXPECT_EQ(editor.StatusLabel()->text(), "Abnormal");
    ASSERT_TRUE(editor.ReasonLabel()->isVisible());
    EXPECT_EQ(editor.ReasonLabel()->cFullText(), english);
    EXPECT_EQ(editor.ReasonLabel()->toolTip(), english);
    EXPECT_EQ(editor.StatusLabel()->toolTip(), english);
    {
        lotqr::test::LanguageScope language(true, QStringLiteral("Client_zh_CN.qm"));
        QApplication::processEvents();
        EXPECT_EQ(editor.ReasonLabel()->cFullText(), chinese);
    }
    QApplication::processEvents();
    broadcast(1);
    EXPECT_EQ(editor.StatusLabel()->text(), "Normal");
    EXPECT_FALSE(editor.ReasonLabel()->isVisible()) << "a normal run has nothing to explain";
}

TEST_F(OutputEditors, OnlyLogicAndFormatHaveOkAndCancel)
{
    for (const char* module : {"logic", "format", "iomodule", "saveimage"}) {
        OutputBaseWidget editor(page, module);
        const bool ok = QLatin1String(module) == QLatin1String("logic") ||
                        QLatin1String(module) == QLatin1String("format");
        EXPECT_EQ(!editor.OkButton()->isHidden(), ok) << module;
        EXPECT_EQ(editor.CloseButton()->text(), ok ? "Cancel" : "Close") << module;
    }
}

// However an editor is left, a test run it started ends with it: the
// base-image run is asked once and the module no longer runs alone.
TEST_F(OutputEditors, EveryWayOutOfEveryEditorEndsItsTestRun)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    camera->SetCurrentModule(2);
    ZEVCustomModalHook hook; // a list that could not be read is overwritten
    for (const EditorKind& kind : kEditorKinds)
        for (const WayOut& way : kWaysOut) {
            SCOPED_TRACE(std::string(kind.module) + " " + way.name);
            std::unique_ptr<OutputBaseWidget> editor(kind.open(page));
            ASSERT_NE(editor->ContentWidget(), nullptr);
            editor->show();
            QApplication::processEvents();
            editor->TestRunButton()->click();
            ASSERT_FALSE(editor->IsTestIdle());
            ASSERT_EQ(GetCurrentModuleId(), 2);
            bus.messages.clear();
            way.leave(*editor);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(editor->result(), int(QDialog::Rejected));
            EXPECT_TRUE(editor->IsTestIdle());
            EXPECT_EQ(editor->TestRunButton()->text(), "Test Run");
            EXPECT_TRUE(editor->ContentWidget()->isEnabled());
            EXPECT_EQ(GetCurrentModuleId(), -1);
            EXPECT_EQ(bus.messages, (QVector<int>{NOTIFY_CURRENT_MODULE_CHANGED, NOTIFY_RUN_BASE_IMAGE}))
                << "as a stopped test run";
        }
    // OK ends it too, after its write.
    CustomLogicSettingWidget logic(page);
    logic.show();
    logic.TestRunButton()->click();
    logic.OkButton()->click();
    EXPECT_EQ(logic.result(), int(QDialog::Accepted));
    EXPECT_TRUE(logic.IsTestIdle());
    EXPECT_EQ(GetCurrentModuleId(), -1);
}

// Rows dropped in an editor but never written are gone when it is opened
// again, however it was left: it shows what the camera holds.
TEST_F(OutputEditors, AnEditorOpenedAgainShowsTheCamerasRowsNotTheOnesDroppedBeforeLeaving)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    ScriptBlobCount();
    TqLoControlInterface::FormatEditList list;
    for (int i = 0; i < 2; ++i) {
        TqLoControlInterface::FormatParam item;
        item.paramValue = item.showValueCn = item.showValueEn = QStringLiteral("Item%1").arg(i);
        item.separator = QStringLiteral(";");
        list.params.insert(i, item);
    }
    camera->SetFormatList(list);
    const QStringList row{"cn", "en", "3 blobcount.BlobCount"};
    camera->SetResult("getOperatorExitedEditList", QVariantMap{{"mode", 1}, {"rows", QVariantList{row, row}}});
    const struct {
        const char* module;
        std::function<OutputBaseWidget*()> open;
        std::function<int(OutputBaseWidget*)> rows;
        std::function<void(OutputBaseWidget*)> dropFirst;
    } editors[] = {
        {"format", [this] { return new OutputEditTool(page); },
         [](OutputBaseWidget* e) { return static_cast<OutputEditTool*>(e)->ItemTable()->Model()->rowCount(); },
         [](OutputBaseWidget* e) {
             CustomTableview* table = static_cast<OutputEditTool*>(e)->ItemTable();
             auto* buttons = qobject_cast<BtnWidget*>(
                 table->indexWidget(table->Model()->index(0, CustomTableModel::COLUMN_EDIT)));
             ASSERT_NE(buttons, nullptr);
             QTest::mouseClick(buttons->DeleteButton(), Qt::LeftButton);
         }},
        {"logic", [this] { return new CustomLogicSettingWidget(page); },
         [](OutputBaseWidget* e) { return static_cast<CustomLogicSettingWidget*>(e)->RowList()->count(); },
         [](OutputBaseWidget* e) {
             QListWidget* rows = static_cast<CustomLogicSettingWidget*>(e)->RowList();
             QTest::mouseClick(rows->itemWidget(rows->item(0))->findChild<ZEVCustomPushButton*>(), Qt::LeftButton);
         }},
    };
    for (const auto& e : editors)
        for (const WayOut& way : kWaysOut) {
            SCOPED_TRACE(std::string(e.module) + " " + way.name);
            camera->ClearCallLog();
            std::unique_ptr<OutputBaseWidget> editor(e.open());
            // Focusable after the editor's rows, as the main window's are:
            // where the keyboard would move when a row's button goes.
            auto* later = new QLineEdit(window.get());
            later->show();
            editor->show();
            QApplication::processEvents();
            ASSERT_EQ(e.rows(editor.get()), 2);
            e.dropFirst(editor.get());
            // The event loop deletes the row's widgets, the button that had
            // the keyboard with them.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            ASSERT_EQ(e.rows(editor.get()), 1);
            way.leave(*editor);
            EXPECT_FALSE(editor->isVisible());
            delete later;
            editor.reset(e.open());
            EXPECT_EQ(e.rows(editor.get()), 2) << "the camera's rows";
            EXPECT_EQ(SettingCalls().filter(QRegularExpression("^set(Format|OperatorExited)")), QStringList());
        }
}

TEST_F(OutputEditors, LeavingTheEditPageClosesWithoutABroadcastTheCloseButtonsWithOne)
{
    window->show();
    OutputBaseWidget editor(page, "iomodule");
    editor.SetContentWidget(new QWidget(&editor));
    editor.show();
    bus.messages.clear();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_EDIT_PAGE_LEFT, nullptr);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(bus.messages, QVector<int>{NOTIFY_EDIT_PAGE_LEFT});
    for (ZEVCustomPushButton* button : {editor.CloseButton(), editor.TitleCloseButton()}) {
        editor.show();
        bus.messages.clear();
        button->click();
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(bus.messages, QVector<int>{NOTIFY_RUN_BASE_IMAGE});
    }
    EXPECT_EQ(bus.baseImageRunsAgain, 0) << "an editor that wrote nothing";
}

// The state each editor gives the page: no camera 0; a test result wins;
// else the module's integrity.
TEST_F(OutputEditors, EveryEditorsStateFollowsCameraTestRunAndIntegrity)
{
    const struct {
        const char* module;
        std::function<QWidget*(QWidget*)> open;
        std::function<int(QWidget*)> state;
    } editors[] = {
        {"logic", [](QWidget* p) { return new CustomLogicSettingWidget(p); },
         [](QWidget* e) { return static_cast<CustomLogicSettingWidget*>(e)->GetOutputState(); }},
        {"format", [](QWidget* p) { return new OutputEditTool(p); },
         [](QWidget* e) { return static_cast<OutputEditTool*>(e)->GetOutputState(); }},
        {"iomodule", [](QWidget* p) { return new OutputParamWidget(p, "iomodule"); },
         [](QWidget* e) { return static_cast<OutputParamWidget*>(e)->GetOutputState(); }},
        {"saveimage", [](QWidget* p) { return new OutputParamWidget(p, "saveimage"); },
         [](QWidget* e) { return static_cast<OutputParamWidget*>(e)->GetOutputState(); }},
    };
    for (const auto& e : editors) {
        SCOPED_TRACE(e.module);
        TearDown();
        SetUp();
        std::unique_ptr<QWidget> editor(e.open(page));
        EXPECT_EQ(e.state(editor.get()), OUTPUT_STATE_UNFINISHED) << "integrity unreadable";
        ScriptIntegrity(e.module, true);
        EXPECT_EQ(e.state(editor.get()), OUTPUT_STATE_FINISHED);
        ScriptIntegrity(e.module, false);
        EXPECT_EQ(e.state(editor.get()), OUTPUT_STATE_UNFINISHED);
        BroadcastResult({{QString::fromLatin1(e.module), 0}});
        EXPECT_EQ(e.state(editor.get()), OUTPUT_STATE_NG);
        BroadcastResult({{QString::fromLatin1(e.module), 1}});
        EXPECT_EQ(e.state(editor.get()), OUTPUT_STATE_OK);
        LogOut();
        EXPECT_EQ(e.state(editor.get()), OUTPUT_STATE_UNFINISHED) << "no camera";
    }
}

TEST_F(OutputEditors, ALogicWithoutStoredDataHighlightsNoTypeAndOkWritesTypeZeroAndNoRows)
{
    CustomLogicSettingWidget editor(page);
    EXPECT_EQ(editor.LogicMode(), 0);
    for (int mode = 1; mode <= 4; ++mode)
        EXPECT_EQ(editor.TypeButton(mode)->cStyleSelector(), "LO_Btn_Black_Sub") << mode;
    EXPECT_EQ(editor.TitleLabel()->text(), "Custom Logic");
    ZEVCustomModalHook hook;
    camera->ClearCallLog();
    editor.OkButton()->click();
    EXPECT_EQ(SettingCalls(), QStringList{"setOperatorExitedEditList(5, 0, 0)"});
    EXPECT_EQ(Count(NOTIFY_RUN_BASE_IMAGE), 1);
    EXPECT_EQ(bus.baseImageRunsAgain, 1) << "a run under way may have read the list before the write";
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    EXPECT_EQ(hook.count(), 0);
}

TEST_F(OutputEditors, TheLogicEditorKeepsLoadedRowsAndChosenTypeAndWritesThem)
{
    camera->SetResult("getOperatorExitedEditList",
                      QVariantMap{{"mode", 2},
                                  {"rows", QVariantList{QStringList{QString::fromUtf8("2 斑点.数量"), "2 Blob.Count",
                                                                    "2 blobcount.BlobCount", "int", "1", "9"}}}});
    CustomLogicSettingWidget editor(page);
    ASSERT_EQ(editor.LogicRows().size(), 1);
    EXPECT_EQ(editor.LogicRows()[0].size(), 6) << "the extra texts stay";
    EXPECT_EQ(editor.TypeButton(2)->cStyleSelector(), "LO_Btn_Orangle_Main");
    auto* text = editor.RowList()->itemWidget(editor.RowList()->item(0))->findChild<ZEVCustomLineEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "2 Blob.Count");
    editor.TypeButton(4)->click();
    EXPECT_EQ(editor.LogicMode(), 4);
    EXPECT_EQ(editor.TypeButton(2)->cStyleSelector(), "LO_Btn_Black_Sub");
    camera->ClearCallLog();
    EXPECT_TRUE(SettingCalls().isEmpty()) << "choosing writes nothing";
    editor.TestRunButton()->click();
    EXPECT_EQ(SettingCalls(), QStringList{"setOperatorExitedEditList(5, 4, 1)"}) << "saved before a test run";
    EXPECT_FALSE(editor.ContentWidget()->isEnabled());
}

TEST_F(OutputEditors, TheLogicListGrowsTo32RowsAndTo308Pixels)
{
    CustomLogicSettingWidget editor(page);
    ZEVCustomModalHook hook;
    QObject owner;
    for (int i = 1; i <= CustomLogicSettingWidget::kMaxRows; ++i) {
        editor.onLBtnClicked(ResultAction(&owner, "cn", QString("%1 Blob.Count").arg(i), "ref"));
        EXPECT_EQ(editor.RowList()->height(), std::min(i, 7) * 44) << i;
    }
    EXPECT_EQ(hook.count(), 0);
    editor.onLBtnClicked(ResultAction(&owner, "cn", "33", "ref"));
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "The Max data size is 32!");
    EXPECT_EQ(hook.last().title, "Alarm");
    EXPECT_EQ(editor.LogicRows().size(), 32);
    EXPECT_EQ(editor.LogicRows()[0], (QStringList{"cn", "1 Blob.Count", "ref"}));
    // Deleting the rows from the third on takes each row's own entry.
    while (editor.LogicRows().size() > 2) {
        const int row = editor.LogicRows().size() - 1;
        editor.RowList()->itemWidget(editor.RowList()->item(row))->findChild<ZEVCustomPushButton*>()->click();
    }
    EXPECT_EQ(editor.RowList()->count(), 2);
    EXPECT_EQ(editor.RowList()->height(), 88);
    editor.RowList()->itemWidget(editor.RowList()->item(0))->findChild<ZEVCustomPushButton*>()->click();
    ASSERT_EQ(editor.LogicRows().size(), 1);
    EXPECT_EQ(editor.LogicRows()[0][1], "2 Blob.Count");
}

// What the dark editors show reads clearly on their panel: a logic row's
// reference and the test status as text (contrast 4.5 at least), the row's
// delete icon as a graphic that is not disabled (3).
TEST_F(OutputEditors, LogicRowsAndTheTestStatusStandOutFromThePanel)
{
    ProgramStyle style;
    window->show();
    CustomLogicSettingWidget editor(page);
    QObject owner;
    editor.onLBtnClicked(ResultAction(&owner, "cn", "3 Blob count.Status", "ref"));
    editor.show();
    QApplication::processEvents();
    QWidget* row = editor.RowList()->itemWidget(editor.RowList()->item(0));
    auto* reference = row->findChild<ZEVCustomLineEdit*>();
    ASSERT_FALSE(reference->isEnabled()) << "no typing into it";
    EXPECT_GE(lotqr::test::InkContrast(lotqr::test::ShotInWindow(reference)), 4.5);
    EXPECT_GE(lotqr::test::InkContrast(lotqr::test::ShotInWindow(row->findChild<ZEVCustomPushButton*>())), 3.0);
    BroadcastResult({{"logic", 0}});
    ASSERT_EQ(editor.StatusLabel()->text(), "Abnormal");
    EXPECT_GE(lotqr::test::InkContrast(lotqr::test::ShotInWindow(editor.StatusLabel())), 4.5);
    BroadcastResult({{"logic", 1}});
    ASSERT_EQ(editor.StatusLabel()->text(), "Normal");
    EXPECT_GE(lotqr::test::InkContrast(lotqr::test::ShotInWindow(editor.StatusLabel())), 4.5);
}

TEST_F(OutputEditors, TheLogicMenuListsIntegerResultsOrWarnsWhenEmpty)
{
    {
        CustomLogicSettingWidget editor(page);
        ZEVCustomModalHook hook;
        editor.AddButton()->click();
        EXPECT_EQ(hook.last().text, "No measure item.");
        EXPECT_EQ(hook.last().title, "Prompt");
    }
    ScriptBlobCount();
    camera->ClearCallLog();
    CustomLogicSettingWidget editor(page);
    EXPECT_EQ(camera->CallLog().filter("GetSubscribeSourceByName(int, logic").size(), 1);
    ASSERT_EQ(editor.DataMenu()->actions().size(), 1);
    QMenu* tool = editor.DataMenu()->actions()[0]->menu();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->actions().size(), 1);
    editor.onLBtnClicked(tool->actions()[0]);
    ASSERT_EQ(editor.LogicRows().size(), 1);
    EXPECT_EQ(editor.LogicRows()[0][2], "3 blobcount.BlobCount") << "the plain reference";
}

TEST_F(OutputEditors, ARefusedLogicWriteWarnsAndKeepsTheDialogOrStaysIdle)
{
    window->show();
    CustomLogicSettingWidget editor(page);
    editor.show();
    ZEVCustomModalHook hook;
    camera->FailCall("setOperatorExitedEditList");
    editor.OkButton()->click();
    EXPECT_EQ(hook.last().text, "Set logic data failed!");
    EXPECT_EQ(hook.last().title, "Alarm");
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(Count(NOTIFY_RUN_BASE_IMAGE), 0);
    editor.TestRunButton()->click();
    EXPECT_TRUE(editor.IsTestIdle());
    EXPECT_EQ(Count(NOTIFY_RUN_SINGLE_MODULE), 0);
    EXPECT_EQ(hook.count(), 2);
}

TEST_F(OutputEditors, AListThatWasNotReadIsOverwrittenOnlyAfterAsking)
{
    camera->FailCall("GetSubscribeSourceByName");
    CustomLogicSettingWidget editor(page);
    EXPECT_EQ(camera->CallCount("getOperatorExitedEditList"), 0) << "no menu, no read";
    ZEVCustomModalHook hook;
    hook.queueAnswer(2);
    EXPECT_FALSE(editor.SaveSettings());
    EXPECT_EQ(hook.last().kind, "ask");
    EXPECT_EQ(camera->CallCount("setOperatorExitedEditList"), 0);
    EXPECT_TRUE(editor.SaveSettings());
    EXPECT_EQ(camera->CallCount("setOperatorExitedEditList"), 1);
    EXPECT_TRUE(editor.SaveSettings());
    EXPECT_EQ(hook.count(), 2) << "asked once the write went through";
}

TEST_F(OutputEditors, TheIoAndImageSavingEditorsHostTheModulesPanel)
{
    camera->SetModules({OutputModuleOf(0, "image")});
    camera->SetResult("AddModule", 11);
    QPointer<ZEVCustomWidget> panel;
    {
        OutputParamWidget editor(page, "iomodule");
        EXPECT_EQ(camera->CallLog().filter("AddModule").value(0), "AddModule(iomodule, -1)");
        EXPECT_EQ(editor.ModuleId(), 11);
        EXPECT_EQ(uiXml->CallLog().filter("CreateParamWidget"), QStringList{"CreateParamWidget(11, dark)"});
        panel = editor.Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(editor.ContentWidget()->isAncestorOf(panel));
        EXPECT_TRUE(editor.OkButton()->isHidden());
        EXPECT_EQ(editor.TitleLabel()->text(), "IO Output");
    }
    EXPECT_EQ(uiXml->CallLog().filter("DestroyParamWidget").size(), 1) << "handed back";
    window->show();
    OutputParamWidget saving(page, "saveimage");
    saving.show();
    EXPECT_EQ(saving.TitleLabel()->text(), "Save Image");
    {
        lotqr::test::LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
        QApplication::processEvents();
        EXPECT_EQ(saving.TitleLabel()->text(), QString::fromUtf8("保存图像"));
    }
    // The panel wrote as it was edited: a base-image run under way may
    // have read the parameters before, so leaving asks one again.
    for (ZEVCustomPushButton* button : {saving.CloseButton(), saving.TitleCloseButton()}) {
        saving.show();
        bus.messages.clear();
        bus.baseImageRunsAgain = 0;
        button->click();
        EXPECT_FALSE(saving.isVisible());
        EXPECT_EQ(bus.messages, QVector<int>{NOTIFY_RUN_BASE_IMAGE});
        EXPECT_EQ(bus.baseImageRunsAgain, 1);
    }
    uiXml->SetCreateFails(true);
    OutputParamWidget empty(page, "iomodule");
    EXPECT_EQ(empty.ContentWidget(), nullptr) << "no panel, no content";
}

} // namespace
} // namespace output_test
