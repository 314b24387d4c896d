// The wizard's output step in the real main window against the simulated
// camera (series VK310, which has image saving): the output modules the
// step adds, the custom project result with its test run, the IO output
// edited on its panel, image saving, the scheduled output, "Exit Edit" over
// an open editor and the rows' states during a continuous run.
#include "SchemeRoadChain.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>

#include "AppPlugins.h"
#include "CustomLogicSettingWidget.h"
#include "ITqLoToolBoxInterface.h"
#include "OutputInfoWidget.h"
#include "OutputMainWidget.h"
#include "OutputParamWidget.h"
#include "OutputState.h"
#include "SchemeEditWidget.h"
#include "SchemeRunWidget.h"
#include "ToolApplicateWidget.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCentralWindow.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"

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

} // namespace
} // namespace lotqr::chain
