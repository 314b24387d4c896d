// The wizard's output step in the real main window against the simulated
// camera (series VK310, which has image saving): the output modules the
// step adds, the custom project result with its test run, the IO output
// edited on its panel, image saving, the scheduled output, "Exit Edit" over
// an open editor and the rows' states during a continuous run; the tool
// results composed in their editor, written, sent by a TCP server after
// each run, reordered, and replaced by the failure prompt, the row and the
// test run then saying which row failed.
#include "SchemeRoadChain.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>

#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "AddArrayWidget.h"
#include "CommunicationParamWidget.h"
#include "AppPlugins.h"
#include "BtnWidget.h"
#include "CommunicationSettingDlg.h"
#include "CustomTableModel.h"
#include "CustomTableview.h"
#include "NGSettingDlg.h"
#include "OutputEditTool.h"
#include "OutputValueEditDlg.h"
#include "SubscribeMenu.h"
#include "ZEVCustomLineEdit.h"
#include "CustomLogicSettingWidget.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "OutputInfoWidget.h"
#include "OutputMainWidget.h"
#include "OutputParamWidget.h"
#include "OutputState.h"
#include "QPrevTitleBar.h"
#include "SchemeEditWidget.h"
#include "SchemeRunWidget.h"
#include "ToolApplicateWidget.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCentralWindow.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSpinBox.h"

namespace lotqr::chain {
namespace {

using OutputModule = TqLoControlInterface::Module;

class OutputStepChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        const std::string error = road.Start();
        ASSERT_TRUE(error.empty()) << error;
        road.Window().show();
        wizard = road.Window().CentralWindow()->EditPage();
    }

    // Create, a base image from the panel, a blob count, Next to Output.
    void WalkToTheOutputStep()
    {
        road.Window().ToolButton(TqSmartCamClient::TOOL_PROJECT)->click();
        road.Manager().CreateButton()->click();
        ASSERT_EQ(road.Window().CentralWindow()->Pages()->currentWidget(), wizard);
        wizard->NextButton()->click();
        QPushButton* current = PanelButton(GetBaseImagePlugin()->GetParamPanel(), "Current image");
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(ProcessEventsUntil([&] { return current->isEnabled(); }));
        current->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return wizard->NextButton()->isEnabled(); }));
        wizard->NextButton()->click();
        road.toolToAdd = QStringLiteral("blobcount");
        wizard->ToolStep()->AddButton()->click();
        road.toolToAdd.clear();
        GetToolBoxPlugin()->CloseToolEditDialog();
        Settle();
        blob = road.Control()->FindModuleByName("blobcount").id;
        ASSERT_GE(blob, 0);
        wizard->NextButton()->click();
        ASSERT_EQ(wizard->CurrentStep(), 3);
        page = wizard->OutputPage();
    }

    // The communication dialog from the tool bar: a TCP server added,
    // switched on and, unless `port` is 0, its port typed on its panel.
    int AddTcpServer(int port = 0)
    {
        road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
            auto* communication = qobject_cast<CommunicationSettingDlg*>(dialog);
            if (!communication)
                return false;
            communication->show();
            QTimer::singleShot(0, communication, [communication] {
                const QList<QAction*> types = communication->TypeMenu()->actions();
                communication->TypeMenu()->close();
                for (QAction* type : types)
                    if (type->data().toString() == "tcpserver")
                        type->trigger();
            });
            communication->AddButton()->click();
            ProcessEventsUntil([&] { return communication->ModuleList()->count() == 1; });
            QWidget* row = communication->ModuleList()->itemWidget(communication->ModuleList()->item(0));
            if (auto* check = row ? row->findChild<QCheckBox*>() : nullptr)
                check->click();
            auto* page = qobject_cast<CommunicationParamWidget*>(communication->Pages()->widget(0));
            auto* box = page && page->Panel() ? page->Panel()->findChild<ZEVCustomDoubleSpinBox*>() : nullptr;
            if (port && box && ProcessEventsUntil([&] { return int(box->value()) == 6000; }, 5000)) {
                box->selectAll();
                QTest::keyClicks(box, QString::number(port));
                QTest::keyClick(box, Qt::Key_Return);
                const int server = road.Control()->FindModuleByName("tcpserver").id;
                ProcessEventsUntil([&] {
                    OXA_STRUCT_INTVALUE value{};
                    return road.Control()->SetCurrentModule(server) &&
                           road.Control()->GetIntegerNodeValue("TcpserverPort", &value, true) &&
                           value.nCurValue == port;
                });
            }
            return true;
        };
        road.Window().ToolButton(TqSmartCamClient::TOOL_COMMUNICATION)->click();
        road.otherDialog = nullptr;
        return road.Control()->FindModuleByName("tcpserver").id;
    }

    // How many stored images the camera lists.
    int StoredImages() const
    {
        TqLoControlInterface::ImageQuery q;
        q.start = QDateTime::fromString("2000-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss");
        q.end = QDateTime::fromString("2100-01-01 00:00:00", "yyyy-MM-dd HH:mm:ss");
        q.page = 1;
        q.pageNumber = 10;
        void* buffer = nullptr;
        int length = 0;
        if (!road.Control()->QuerySaveImage(&q, &buffer, &length) || !buffer)
            return -1;
        const QJsonObject doc =
            QJsonDocument::fromJson(QByteArray(static_cast<const char*>(buffer), length)).object();
        return doc.value("TotleNum").toString().toInt();
    }

    SchemeRoad road{"VK310"};
    SchemeEditWidget* wizard = nullptr;
    OutputMainWidget* page = nullptr;
    int blob = -1;
};

TEST_F(OutputStepChain, TheOutputsAreSetTestRunAndFollowTheCamera)
{
    WalkToTheOutputStep();
    ASSERT_NE(page, nullptr);
    // Loading added the outputs the scheme lacked.
    ASSERT_TRUE(road.Control()->RefreshModuleList());
    QStringList outputs;
    for (const OutputModule& m : road.Control()->GetClassfyModules5())
        outputs << m.name;
    outputs.sort();
    EXPECT_EQ(outputs, (QStringList{"format", "iomodule", "logic", "saveimage"}));
    EXPECT_EQ(page->LogicTypeBox()->currentText(), "Last judgement");
    EXPECT_TRUE(page->LogicEditButton()->isHidden());
    EXPECT_FALSE(page->IoSwitch()->isChecked());
    EXPECT_FALSE(page->SaveImageBlock()->isHidden());

    // Custom logic: unfinished until its list is entered.
    page->LogicTypeBox()->setCurrentIndex(2);
    EXPECT_FALSE(page->LogicEditButton()->isHidden());
    EXPECT_EQ(page->LogicIndicator()->State(), OUTPUT_STATE_UNFINISHED);
    QString status;
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        auto* editor = qobject_cast<CustomLogicSettingWidget*>(dialog);
        if (!editor)
            return false;
        editor->show();
        // The menu lists the tools' integer results: the blob count's status and count.
        QMenu* blobMenu = nullptr;
        for (QAction* action : editor->DataMenu()->actions())
            if (action->menu() && action->text().startsWith(QString::number(blob) + " "))
                blobMenu = action->menu();
        EXPECT_NE(blobMenu, nullptr);
        if (!blobMenu)
            return true;
        EXPECT_EQ(blobMenu->actions().size(), 2);
        for (QAction* result : blobMenu->actions())
            editor->onLBtnClicked(result);
        editor->TypeButton(2)->click();
        editor->TestRunButton()->click();
        ProcessEventsUntil([&] { return !editor->StatusLabel()->text().isEmpty(); });
        status = editor->StatusLabel()->text();
        editor->OkButton()->click();
        return true;
    };
    page->LogicEditButton()->click();
    road.otherDialog = nullptr;
    EXPECT_EQ(status, "Normal") << "any of the blob count's status and count";
    int mode = 0;
    QVector<QStringList> rows;
    ASSERT_TRUE(road.Control()->getOperatorExitedEditList(road.Control()->FindModuleByName("logic").id, &mode, &rows));
    EXPECT_EQ(mode, 2);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][2], QString("%1 blobcount.BlobCount").arg(blob));
    EXPECT_EQ(page->LogicIndicator()->State(), OUTPUT_STATE_OK);

    // The IO output: switched on, a line set on its panel, closed: finished.
    page->IoSwitch()->setChecked(true);
    EXPECT_FALSE(page->IoEditButton()->isHidden());
    // The runs asked for so far come in first: an editor shows every result
    // of its module that arrives while it is open.
    bool again = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->IoIndicator()->State() == OUTPUT_STATE_OK; }));
    Settle();
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        auto* editor = qobject_cast<OutputParamWidget*>(dialog);
        if (!editor)
            return false;
        editor->show();
        EXPECT_EQ(editor->TitleLabel()->text(), "IO Output");
        QComboBox* okLine = editor->Panel() ? editor->Panel()->findChild<QComboBox*>() : nullptr;
        EXPECT_NE(okLine, nullptr);
        if (okLine) {
            okLine->setCurrentIndex(1);
            // The panel writes on its own thread; no run result is taken meanwhile.
            bool complete = false;
            QElapsedTimer waited;
            waited.start();
            while (!(road.Control()->GetModuleIntegrity("iomodule", &complete) && complete) &&
                   waited.elapsed() < 10000)
                QThread::msleep(10);
            EXPECT_TRUE(complete);
        }
        editor->CloseButton()->click();
        return true;
    };
    page->IoEditButton()->click();
    road.otherDialog = nullptr;
    EXPECT_EQ(page->IoIndicator()->Text(), "Finished");

    // Image saving: a run adds a stored image.
    const int stored = StoredImages();
    ASSERT_GE(stored, 0);
    page->SaveImageSwitch()->setChecked(true);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    EXPECT_TRUE(ProcessEventsUntil([&] { return StoredImages() > stored; }));

    // The scheduled output with 500 ms.
    page->ScheduledSwitch()->setChecked(true);
    page->DelayControl()->cSetValue(500);
    emit page->DelayControl()->sigReleaseValueChanged(500);
    bool scheduled = false;
    ASSERT_TRUE(road.Control()->GetBoolNodeValue("LoScheduledTransEnable", &scheduled, true));
    EXPECT_TRUE(scheduled);
    _OXA_STRUCT_INTVALUE_ delay{};
    ASSERT_TRUE(road.Control()->GetIntegerNodeValue("LoScheduledTransTime", &delay, true));
    EXPECT_EQ(delay.nCurValue, 500);

    // "Exit Edit" while an editor is open closes it.
    bool closed = false;
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        if (!qobject_cast<OutputParamWidget*>(dialog))
            return false;
        dialog->show();
        road.Window().OnBtnReturn();
        closed = !dialog->isVisible();
        return true;
    };
    page->IoEditButton()->click();
    road.otherDialog = nullptr;
    EXPECT_TRUE(closed);
    SchemeRunWidget* runPage = road.Window().CentralWindow()->RunPage();
    ASSERT_EQ(road.Window().CentralWindow()->Pages()->currentWidget(), runPage);

    // A continuous run keeps the rows' states current.
    page->IoIndicator()->SetState(OUTPUT_STATE_NONE);
    runPage->RunButton()->click();
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->IoIndicator()->State() == OUTPUT_STATE_OK; }));
    EXPECT_EQ(page->RememberedState("logic"), OUTPUT_STATE_OK);
    runPage->OnRunMode(RUN_MODE_STOP, false);
}

// Each way out of each editor during its test run (Esc where the keyboard
// is, Close, the title's close) gives the wizard back as before it: the
// tool bar and the edit strip enabled, the preview on the base image.
// Rows dropped in an editor and never confirmed are gone when it is opened
// again: it shows the camera's.
TEST_F(OutputStepChain, EveryWayOutOfAnEditorGivesTheWizardBackAndForgetsWhatWasNotConfirmed)
{
    WalkToTheOutputStep();
    ASSERT_NE(page, nullptr);
    QApplication::setActiveWindow(&road.Window());
    page->LogicTypeBox()->setCurrentIndex(2);
    page->ToolResultsSwitch()->setChecked(true);
    page->IoSwitch()->setChecked(true);
    page->SaveImageSwitch()->setChecked(true);
    // The single-camera preview's title bar: the one that names the image source.
    const QPrevTitleBar* preview = nullptr;
    for (const QPrevTitleBar* bar : road.Window().findChildren<QPrevTitleBar*>())
        if (bar->ImageSourceLabel())
            preview = bar;
    ASSERT_NE(preview, nullptr);
    const auto wizardBack = [&] {
        return road.Window().EditStrip()->isEnabled() &&
               road.Window().ToolButton(TqSmartCamClient::TOOL_PROJECT)->isEnabled() &&
               preview->ImageSourceLabel()->text() == "Base Image";
    };
    ASSERT_TRUE(ProcessEventsUntil(wizardBack));
    struct WayOut {
        const char* name;
        std::function<void(OutputBaseWidget*)> leave;
    };
    const WayOut esc{"Esc", [](OutputBaseWidget* editor) {
                         QWidget* focus = QApplication::focusWidget();
                         EXPECT_TRUE(focus && (focus == editor || editor->isAncestorOf(focus)))
                             << "the editor has the keyboard";
                         QTest::keyClick(focus ? focus : editor, Qt::Key_Escape);
                     }};
    const WayOut close{"Close", [](OutputBaseWidget* editor) { editor->CloseButton()->click(); }};
    const WayOut titleClose{"title close", [](OutputBaseWidget* editor) { editor->TitleCloseButton()->click(); }};
    // Esc from each editor, the buttons from one: the editors' own tests
    // take every way out of every editor, without a camera's test runs.
    const struct {
        const char* module;
        ZEVCustomPushButton* edit;
        WayOut way;
    } cases[] = {{"logic", page->LogicEditButton(), esc},
                 {"format", page->ToolResultsEditButton(), esc},
                 {"iomodule", page->IoEditButton(), esc},
                 {"saveimage", page->SaveImageEditButton(), esc},
                 {"iomodule", page->IoEditButton(), close},
                 {"iomodule", page->IoEditButton(), titleClose}};
    // The next output editor opened, shown, as `work` leaves it.
    const auto onEditor = [&](std::function<void(OutputBaseWidget*)> work) {
        road.otherDialog = [work](ZEVCustomMainWindow* dialog) {
            auto* editor = qobject_cast<OutputBaseWidget*>(dialog);
            if (!editor)
                return false;
            editor->show();
            Settle();
            work(editor);
            return true;
        };
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(std::string(e.module) + " " + e.way.name);
        bool testing = false;
        bool left = false;
        onEditor([&](OutputBaseWidget* editor) {
            editor->TestRunButton()->click();
            testing = ProcessEventsUntil([&] {
                return !road.Window().EditStrip()->isEnabled() &&
                       preview->ImageSourceLabel()->text() == "Camera Image";
            });
            e.way.leave(editor);
            left = !editor->isVisible();
        });
        e.edit->click();
        road.otherDialog = nullptr;
        EXPECT_TRUE(testing) << "the test run took the wizard";
        EXPECT_TRUE(left);
        EXPECT_TRUE(ProcessEventsUntil(wizardBack));
        EXPECT_EQ(GetCurrentModuleId(), -1);
    }

    // Two rows on the camera; one dropped in each list editor, then left.
    TqLoControlInterface::FormatEditList list;
    for (int i = 0; i < 2; ++i) {
        TqLoControlInterface::FormatParam item;
        item.isCustomEdit = true;
        item.paramValue = item.showValueCn = item.showValueEn = QStringLiteral("ID%1").arg(i);
        list.params.insert(i, item);
    }
    ASSERT_TRUE(road.Control()->setFormatEditList(&list));
    const QStringList row{QString("%1 blobcount.BlobCount").arg(blob), QString("%1 blobcount.BlobCount").arg(blob),
                          QString("%1 blobcount.BlobCount").arg(blob)};
    QVector<QStringList> rows{row, row};
    int mode = 1;
    ASSERT_TRUE(road.Control()->setOperatorExitedEditList(road.Control()->FindModuleByName("logic").id, &mode, &rows));
    const auto rowsShown = [](OutputBaseWidget* editor) {
        if (auto* format = qobject_cast<OutputEditTool*>(editor))
            return format->ItemTable()->Model()->rowCount();
        if (auto* logic = qobject_cast<CustomLogicSettingWidget*>(editor))
            return logic->RowList()->count();
        return -1;
    };
    const auto dropFirst = [](OutputBaseWidget* editor) {
        if (auto* format = qobject_cast<OutputEditTool*>(editor)) {
            CustomTableview* table = format->ItemTable();
            auto* buttons =
                qobject_cast<BtnWidget*>(table->indexWidget(table->Model()->index(0, CustomTableModel::COLUMN_EDIT)));
            if (buttons)
                QTest::mouseClick(buttons->DeleteButton(), Qt::LeftButton);
        } else if (auto* logic = qobject_cast<CustomLogicSettingWidget*>(editor)) {
            QWidget* first = logic->RowList()->itemWidget(logic->RowList()->item(0));
            if (auto* remove = first ? first->findChild<QPushButton*>() : nullptr)
                QTest::mouseClick(remove, Qt::LeftButton);
        }
    };
    for (const auto& e : {cases[0], cases[1]}) {
        SCOPED_TRACE(e.module);
        int before = -1;
        int dropped = -1;
        onEditor([&](OutputBaseWidget* editor) {
            before = rowsShown(editor);
            dropFirst(editor);
            // As the event loop would: the row's widgets go, the button
            // that had the keyboard with them.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Settle();
            dropped = rowsShown(editor);
            e.way.leave(editor);
        });
        e.edit->click();
        EXPECT_EQ(before, 2);
        EXPECT_EQ(dropped, 1);
        int again = -1;
        onEditor([&](OutputBaseWidget* editor) {
            again = rowsShown(editor);
            editor->CloseButton()->click();
        });
        e.edit->click();
        road.otherDialog = nullptr;
        EXPECT_EQ(again, 2) << "the camera's rows";
    }
}

// Each step change shows the busy display for a moment; the keys the
// window system then sends to the window with the focus still reach the
// page (typing into Output After, taken onto the camera's step) and the
// editor laid over it (Esc).
TEST_F(OutputStepChain, AfterStepChangesTheKeysReachThePageAndItsEditor)
{
    WalkToTheOutputStep();
    ASSERT_NE(page, nullptr);
    page->ToolResultsSwitch()->setChecked(true);
    page->ScheduledSwitch()->setChecked(true);
    // As a window manager does once the tool dialogs are closed.
    road.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&road.Window()));
    for (int step : {SCHEME_STEP_CAMERA, SCHEME_STEP_OUTPUT}) {
        wizard->StepList()->StepButton(step)->click();
        Settle();
    }
    ASSERT_EQ(wizard->CurrentStep(), SCHEME_STEP_OUTPUT);
    const auto press = [](Qt::Key key) {
        QWindow* focus = QGuiApplication::focusWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    };
    QLineEdit* delay = page->DelayControl()->getSpinBox()->findChild<QLineEdit*>();
    ASSERT_NE(delay, nullptr);
    QTest::mouseClick(delay, Qt::LeftButton);
    delay->selectAll();
    // Typed off the camera's step of 10: both hold the value below it,
    // and it is still there when the step is shown again.
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_Return})
        press(key);
    EXPECT_EQ(delay->text(), "1230");
    _OXA_STRUCT_INTVALUE_ held{};
    ASSERT_TRUE(road.Control()->GetIntegerNodeValue("LoScheduledTransTime", &held, true));
    EXPECT_EQ(held.nCurValue, 1230);
    for (int step : {SCHEME_STEP_CAMERA, SCHEME_STEP_OUTPUT}) {
        wizard->StepList()->StepButton(step)->click();
        Settle();
    }
    EXPECT_EQ(delay->text(), "1230");

    bool left = false;
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        auto* editor = qobject_cast<OutputBaseWidget*>(dialog);
        if (!editor)
            return false;
        editor->show();
        Settle();
        press(Qt::Key_Escape);
        left = !editor->isVisible();
        return true;
    };
    page->ToolResultsEditButton()->click();
    road.otherDialog = nullptr;
    EXPECT_TRUE(left) << "Esc closed the editor";
}

// Every action below the menu, depth first.
QList<QAction*> LeafActions(const QMenu* menu)
{
    QList<QAction*> leaves;
    for (QAction* action : menu->actions())
        leaves << (action->menu() ? LeafActions(action->menu()) : QList<QAction*>{action});
    return leaves;
}

// The menu's result action whose reference names `output` of module `id`.
QAction* ResultOf(const QMenu* menu, int id, const QString& output)
{
    for (QAction* action : LeafActions(menu)) {
        const QString reference = action->data().value<ACTION_DATA>().refName;
        if (reference.startsWith(QStringLiteral("<%1 ").arg(id)) && reference.contains("." + output + "("))
            return action;
    }
    return nullptr;
}

TEST_F(OutputStepChain, ToolResultsAreComposedWrittenSentReorderedAndReplacedByTheFailurePrompt)
{
    WalkToTheOutputStep();
    ASSERT_NE(page, nullptr);
    // The communication dialog: a TCP server, switched on.
    const int server = AddTcpServer();
    ASSERT_GE(server, 0);
    bool serverOn = false;
    ASSERT_TRUE(road.Control()->GetModuleBoolNodeValueByID(server, "tcpserver_enable", &serverOn));
    ASSERT_TRUE(serverOn);

    page->ToolResultsSwitch()->setChecked(true);
    // The editor and the dialogs it opens, as the operator fills them.
    std::function<void(OutputEditTool*)> work;
    int arrayValues = 0;
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        if (auto* values = qobject_cast<OutputValueEditDlg*>(dialog)) {
            values->OkEdit()->setText("PASS");
            values->NgEdit()->setText("FAIL");
            return false; // confirmed
        }
        if (auto* array = qobject_cast<AddArrayWidget*>(dialog)) {
            array->onMenuDataBtnClicked(ResultOf(array->DataMenu(), blob, "BlobCount"));
            array->onMenuDataBtnClicked(ResultOf(array->DataMenu(), blob, "ModuleStatus"));
            arrayValues = array->GetArrayItems().size();
            return false;
        }
        if (auto* prompt = qobject_cast<NGSettingDlg*>(dialog)) {
            prompt->EnableCheck()->setChecked(true);
            prompt->TextEdit()->setText("ERR");
            return false;
        }
        auto* editor = qobject_cast<OutputEditTool*>(dialog);
        if (!editor)
            return false;
        editor->show();
        Settle();
        work(editor);
        return true;
    };
    QString status;
    work = [&](OutputEditTool* editor) {
        // The camera's first list goes; every tool's values, of every type, are offered.
        editor->ClearButton()->click();
        EXPECT_EQ(editor->ItemTable()->Model()->rowCount(), 0);
        for (const char* output : {"ModuleStatus", "BlobCount", "SINGLE_param_status_string"})
            EXPECT_NE(ResultOf(editor->DataMenu(), blob, output), nullptr) << output;
        editor->onMainMenuBtnClicked(ResultOf(editor->DataMenu(), blob, "BlobCount"));
        for (QAction* symbol : editor->SymbolMenu()->actions())
            if (symbol->text() == "\\r\\n")
                editor->onMainMenuBtnClicked(symbol);
        editor->onMainMenuBtnClicked(editor->CustomAction());
        auto* custom = qobject_cast<QLineEdit*>(
            editor->ItemTable()->indexWidget(editor->ItemTable()->Model()->index(2, CustomTableModel::COLUMN_DATA)));
        ASSERT_NE(custom, nullptr);
        QTest::keyClicks(custom, "ID");
        QTest::keyClick(custom, Qt::Key_Return);
        editor->onMainMenuBtnClicked(ResultOf(editor->DataMenu(), blob, "SINGLE_param_status_string"));
        emit editor->ItemTable()->clickEdit(3);
        editor->onMainMenuBtnClicked(editor->ArrayAction());
        editor->SeparatorCombo()->setCurrentText(";");
        editor->SeparatorCombo()->setCurrentText(",");
        EXPECT_EQ(editor->PromptLabel()->text(), "Result prompt:Data1,\\r\\nData3,Data4,Array5,");
        // Results of runs asked for earlier may come first; the test run's follows.
        editor->TestRunButton()->click();
        ProcessEventsUntil([&] { return editor->StatusLabel()->text() == "Normal"; });
        status = editor->StatusLabel()->text();
        editor->TestRunButton()->click();
        editor->OkButton()->click();
    };
    page->ToolResultsEditButton()->click();
    EXPECT_EQ(status, "Normal");
    EXPECT_EQ(arrayValues, 2);

    // The camera holds the list as composed, and the module is complete.
    TqLoControlInterface::FormatEditList list;
    ASSERT_TRUE(road.Control()->getFormatEditList(&list));
    ASSERT_EQ(list.params.keys(), (QList<int>{0, 1, 2, 3}));
    ASSERT_EQ(list.arrayParams.keys(), QList<int>{4});
    EXPECT_EQ(list.params[0].paramValue, QString::number(blob).prepend('<') + " blobcount.BlobCount(%0d)>[0]");
    EXPECT_EQ(list.params[0].separator, ",");
    EXPECT_EQ(list.params[1].paramValue, "\\r\\n");
    EXPECT_EQ(list.params[1].separator, "");
    EXPECT_TRUE(list.params[2].isCustomEdit);
    EXPECT_EQ(list.params[2].paramValue, "ID");
    EXPECT_EQ(list.params[3].paramValue, QString::number(blob).prepend('<') + " blobcount.SINGLE_param_status_string(%s)>[0]");
    EXPECT_EQ(list.params[3].resultOkCustom, "PASS");
    EXPECT_EQ(list.params[3].resultNgCustom, "FAIL");
    ASSERT_EQ(list.arrayParams[4].items.size(), 2);
    EXPECT_EQ(list.arrayParams[4].items[0].paramValue, QString::number(blob).prepend('<') + " blobcount.BlobCount(%0d)>[*]");
    EXPECT_EQ(list.arrayParams[4].items[1].separator, ";");
    EXPECT_EQ(list.arrayParams[4].separator, ",");
    bool complete = false;
    EXPECT_TRUE(road.Control()->GetModuleIntegrity("format", &complete) && complete);
    // OK ran the base image: the row turns OK, and the TCP server sent the text.
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->ToolResultsIndicator()->State() == OUTPUT_STATE_OK; }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !road.Camera().sentOutputs().empty(); }));
    const auto lastSent = [&] {
        const std::vector<camsim::SentOutput> sent = road.Camera().sentOutputs();
        return sent.empty() ? QString() : QString::fromStdString(sent.back().text);
    };
    EXPECT_EQ(road.Camera().sentOutputs().back().modules,
              (std::vector<std::pair<int, std::string>>{{server, "tcpserver"}}));
    const QRegularExpression composed(QStringLiteral("^(\\d+),\r\nID,(PASS|FAIL),\\1;([01]);,$"));
    const QRegularExpressionMatch sent = composed.match(lastSent());
    ASSERT_TRUE(sent.hasMatch()) << lastSent().toStdString();
    EXPECT_EQ(sent.captured(2) == "PASS", sent.captured(3) == "1") << "the status text and the status agree";

    // Row 1 dragged onto row 3, then OK: the camera sends in the new order.
    work = [&](OutputEditTool* editor) {
        CustomTableview* table = editor->ItemTable();
        EXPECT_EQ(table->Model()->rowCount(), 5) << "the list as the camera holds it";
        const auto centre = [table](int row) {
            return table->visualRect(table->Model()->index(row, CustomTableModel::COLUMN_INDEX)).center();
        };
        QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
        editor->OkButton()->click();
    };
    page->ToolResultsEditButton()->click();
    bool again = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    // Runs asked for before the change (the test run's, the first OK's) may
    // still send the old order after it: a count of texts would take theirs.
    const QRegularExpression reordered(QStringLiteral("^\r\nID,(\\d+),(PASS|FAIL),\\1;[01];,$"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return reordered.match(lastSent()).hasMatch(); }))
        << lastSent().toStdString();

    // The failure prompt on, the counted tool gone: the camera sends "ERR", the row is NG.
    work = [&](OutputEditTool* editor) {
        editor->SettingButton()->click();
        editor->CloseButton()->click();
    };
    page->ToolResultsEditButton()->click();
    bool promptOn = false;
    QString prompt;
    ASSERT_TRUE(road.Control()->GetFormatAbnormal(&promptOn, &prompt));
    EXPECT_TRUE(promptOn);
    EXPECT_EQ(prompt, "ERR");
    ASSERT_TRUE(road.Control()->DeleteModule(blob));
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    EXPECT_TRUE(ProcessEventsUntil([&] { return lastSent() == "ERR"; })) << lastSent().toStdString();
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->ToolResultsIndicator()->State() == OUTPUT_STATE_NG; }));
    // Under NG, why: the camera names the row whose tool is gone.
    const QString why = "row 3 (<" + QString::number(blob) + " blobcount.BlobCount(%0d)>[0]) does not resolve";
    EXPECT_TRUE(page->ToolResultsReason()->isVisible());
    EXPECT_EQ(page->ToolResultsReason()->cFullText(), why);
    QString reason;
    work = [&](OutputEditTool* editor) {
        editor->TestRunButton()->click();
        ProcessEventsUntil([&] { return editor->StatusLabel()->text() == "Abnormal"; });
        status = editor->StatusLabel()->text();
        reason = editor->ReasonLabel()->isVisible() ? editor->ReasonLabel()->cFullText() : QString();
        editor->TestRunButton()->click();
        editor->CloseButton()->click();
    };
    page->ToolResultsEditButton()->click();
    road.otherDialog = nullptr;
    EXPECT_EQ(status, "Abnormal");
    EXPECT_EQ(reason, why) << "the test run says why too";
    EXPECT_TRUE(page->ToolResultsReason()->isVisible()) << "the state the editor leaves keeps its reason";
    EXPECT_EQ(page->ToolResultsReason()->cFullText(), why);
}

// A client of the camera's TCP server, reading what comes.
class ServerListener {
public:
    ServerListener(const std::string& camera, int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port));
        ::inet_pton(AF_INET, camera.c_str(), &to.sin_addr);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    }
    ~ServerListener() { ::close(m_fd); }
    bool connected() const { return m_connected; }
    // Everything that arrived until nothing more comes for `quietMs`.
    std::string Drain(int quietMs)
    {
        char buffer[4096];
        for (;;) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0)
                return m_received;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return m_received;
            m_received.append(buffer, size_t(n));
        }
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    std::string m_received;
};

TEST_F(OutputStepChain, ATcpServerAddedInTheDialogSendsEveryRunsTextToItsListener)
{
    WalkToTheOutputStep();
    ASSERT_NE(page, nullptr);
    const int server = AddTcpServer(6100);
    ASSERT_GE(server, 0);
    // The camera listens on its own address and the port typed on the panel.
    ServerListener listener(road.Camera().address(), 6100);
    ASSERT_TRUE(listener.connected());
    const auto peers = [&] {
        for (const camsim::OutputLink& link : road.Camera().outputLinks())
            if (link.moduleId == server)
                return link.peers;
        return size_t(0);
    };
    ASSERT_TRUE(ProcessEventsUntil([&] { return peers() == 1; }));
    const size_t before = road.Camera().sentOutputs().size();

    // The Output step composes the blob count, a custom text and a line end.
    page->ToolResultsSwitch()->setChecked(true);
    road.otherDialog = [&](ZEVCustomMainWindow* dialog) {
        auto* editor = qobject_cast<OutputEditTool*>(dialog);
        if (!editor)
            return false;
        editor->show();
        Settle();
        EXPECT_EQ(editor->ItemTable()->Model()->rowCount(), 1) << "a new format's custom text";
        editor->ClearButton()->click();
        editor->onMainMenuBtnClicked(ResultOf(editor->DataMenu(), blob, "BlobCount"));
        editor->onMainMenuBtnClicked(editor->CustomAction());
        auto* custom = qobject_cast<QLineEdit*>(
            editor->ItemTable()->indexWidget(editor->ItemTable()->Model()->index(1, CustomTableModel::COLUMN_DATA)));
        if (custom) {
            QTest::keyClicks(custom, "LINE1");
            QTest::keyClick(custom, Qt::Key_Return);
        }
        for (QAction* symbol : editor->SymbolMenu()->actions())
            if (symbol->text() == "\\r\\n")
                editor->onMainMenuBtnClicked(symbol);
        editor->OkButton()->click();
        return true;
    };
    page->ToolResultsEditButton()->click();
    road.otherDialog = nullptr;

    // Run: every run's text reaches the listener, whole and in order.
    road.Window().OnBtnReturn();
    SchemeRunWidget* runPage = road.Window().CentralWindow()->RunPage();
    ASSERT_EQ(road.Window().CentralWindow()->Pages()->currentWidget(), runPage);
    runPage->RunButton()->click();
    ASSERT_TRUE(ProcessEventsUntil([&] { return road.Camera().sentOutputs().size() >= before + 6; }));
    runPage->OnRunMode(RUN_MODE_STOP, false);
    // Until the camera has stopped: no text for a while.
    size_t last = 0;
    QElapsedTimer still;
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const size_t now = road.Camera().sentOutputs().size();
        if (now != last || !still.isValid()) {
            last = now;
            still.start();
        }
        return still.elapsed() > 500;
    }));
    const std::vector<camsim::SentOutput> sent = road.Camera().sentOutputs();
    ASSERT_LT(sent.size(), 100u) << "the camera keeps the last 100: every text since the listener came";
    std::string expected;
    for (size_t i = before; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].modules, (std::vector<std::pair<int, std::string>>{{server, "tcpserver"}}));
        expected += sent[i].text;
    }
    // The count and the custom text, each with the separator the editor
    // took from the camera's first list, then CR LF.
    const QRegularExpression composed(QStringLiteral("^(\\d+),LINE1,\r\n$"));
    EXPECT_TRUE(composed.match(QString::fromStdString(sent.back().text)).hasMatch()) << sent.back().text;
    EXPECT_EQ(listener.Drain(500), expected);
}

} // namespace
} // namespace lotqr::chain
