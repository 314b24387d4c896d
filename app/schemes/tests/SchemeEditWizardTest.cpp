// The scheme edit wizard and its tool step over the fake control object, the
// fake tool box and the fake settings plugins (pages without panels).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStackedWidget>
#include <QTranslator>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "OutputMainWidget.h"
#include "PluginLoader.h"
#include "SchemeEditSteps.h"
#include "SchemeEditWidget.h"
#include "SchemeFakeFixture.h"
#include "ToolApplicateWidget.h"
#include "ToolBasicItem.h"
#include "ToolItemListWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/StubToolBox.h"

using namespace lotqr::test;

namespace {

// A run message with the flag it carried: -1 none, else 0 or 1.
struct RunMessage {
    int msg;
    int flag;
    bool operator==(const RunMessage& o) const { return msg == o.msg && flag == o.flag; }
};

void PrintTo(const RunMessage& m, std::ostream* os)
{
    *os << "{" << m.msg << ", " << m.flag << "}";
}

class RunMessages : public ITqLoListen {
public:
    RunMessages() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~RunMessages() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        if (msg == NOTIFY_RUN_CONTINUOUS || msg == NOTIFY_RUN_BASE_IMAGE)
            seen.append({msg, arg ? int(*static_cast<bool*>(arg)) : -1});
    }
    QList<RunMessage> seen;
};

// Puts one text in place of "Step %1".
class StepTitleTranslator : public QTranslator {
public:
    explicit StepTitleTranslator(QString title) : m_title(std::move(title)) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QLatin1String(context) == QLatin1String("SchemeIndexDesWidget")
                && QLatin1String(source) == QLatin1String("Step %1")
            ? m_title
            : QString();
    }

private:
    QString m_title;
};

StubToolBox& ToolBox()
{
    return *static_cast<StubToolBox*>(GetToolBoxPlugin());
}

TqLoToolBox::BaseToolInfo Tool(int id, const QString& module)
{
    TqLoToolBox::BaseToolInfo tool;
    tool.nModuleID = id;
    tool.strModuleName = module;
    tool.strDisplayName = module;
    return tool;
}

class WizardTest : public SchemeFakeTest {
protected:
    void SetUp() override
    {
        SchemeFakeTest::SetUp();
        // The control plugin is loaded; the other plugins come from here.
        lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_WIZARD_APP_DIR));
        ASSERT_NE(GetToolBoxPlugin(), nullptr);
        ToolBox() = StubToolBox();
        GetIfModuleStatusMap().clear();
        wizard = std::make_unique<SchemeEditWidget>();
    }
    void TearDown() override
    {
        wizard.reset();
        SetCurrentModuleId(-2);
        SchemeFakeTest::TearDown();
    }

    QString PageName() const { return wizard->Pages()->currentWidget()->objectName(); }

    std::unique_ptr<SchemeEditWidget> wizard;
};

TEST_F(WizardTest, WalksTheFourStepsInOrder)
{
    wizard->show();
    RunMessages bus;
    wizard->BeginEdit(true);
    EXPECT_TRUE(wizard->StepList()->isEnabled());
    struct Expected {
        int module;
        RunMessage message;
        const char* page;
        bool back;
        const char* next;
    };
    const Expected steps[] = {
        {0, {NOTIFY_RUN_CONTINUOUS, -1}, "FakeCamSettingPage", false, "Next"},
        {1, {NOTIFY_RUN_BASE_IMAGE, 1}, "FakeBaseImagePage", true, "Next"},
        {-1, {NOTIFY_RUN_BASE_IMAGE, 0}, "ToolStep", true, "Next"},
        {-1, {NOTIFY_RUN_BASE_IMAGE, 0}, "OutputPage", true, "Done"},
    };
    wizard->ToolStep()->setObjectName(QStringLiteral("ToolStep"));
    wizard->OutputPage()->setObjectName(QStringLiteral("OutputPage"));
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        if (step > 0)
            wizard->NextButton()->click();
        const Expected& e = steps[step];
        EXPECT_EQ(wizard->CurrentStep(), step);
        EXPECT_EQ(wizard->StepList()->CurrentStep(), step);
        EXPECT_EQ(wizard->IsFirstStep(), step == 0);
        EXPECT_EQ(GetCurrentModuleId(), e.module);
        ASSERT_EQ(bus.seen.size(), 1);
        EXPECT_EQ(bus.seen.takeFirst(), e.message);
        EXPECT_EQ(PageName(), QLatin1String(e.page));
        EXPECT_EQ(wizard->BackButton()->isVisible(), e.back);
        EXPECT_EQ(wizard->NextButton()->text(), QLatin1String(e.next));
        EXPECT_TRUE(wizard->NextButton()->isEnabled());
        EXPECT_EQ(wizard->NextButton()->cStyleSelector(),
                  step == 3 ? QStringLiteral("LO_Btn_Orangle_Main") : QStringLiteral("LO_Btn_Next_Selector"));
    }
    // The camera was told which module the first two steps show.
    EXPECT_EQ(camera->CallCount("SetCurrentModule"), 2);

    // Done asks for the run once per press and stays where it is.
    int runs = 0;
    QObject::connect(wizard.get(), &SchemeEditWidget::SigRunScheme, [&runs] { ++runs; });
    wizard->NextButton()->click();
    wizard->NextButton()->click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(wizard->CurrentStep(), 3);
    EXPECT_TRUE(bus.seen.isEmpty());

    // A language change keeps "Done" and its style.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(wizard.get(), &change);
    EXPECT_EQ(wizard->NextButton()->text(), QStringLiteral("Done"));
    EXPECT_EQ(wizard->NextButton()->cStyleSelector(), QStringLiteral("LO_Btn_Orangle_Main"));

    // Back to the start: Previous hides again on step 0.
    for (int i = 0; i < 3; ++i)
        wizard->BackButton()->click();
    EXPECT_EQ(wizard->CurrentStep(), 0);
    EXPECT_FALSE(wizard->BackButton()->isVisible());
    EXPECT_EQ(wizard->NextButton()->text(), QStringLiteral("Next"));

    // A click on the step shown changes nothing and says nothing.
    bus.seen.clear();
    wizard->StepList()->StepButton(0)->click();
    EXPECT_TRUE(bus.seen.isEmpty());
    // A click on another step enters it.
    wizard->StepList()->StepButton(2)->click();
    EXPECT_EQ(wizard->CurrentStep(), 2);
    EXPECT_EQ(bus.seen.size(), 1);
}

TEST_F(WizardTest, NewSchemeStaysOnTheFirstStepsUntilTheCameraHasABaseImage)
{
    wizard->show();
    camera->FailCall(QStringLiteral("CheckBaseImageExist"));
    wizard->BeginEdit(false);
    EXPECT_FALSE(wizard->StepList()->isEnabled());
    EXPECT_EQ(camera->CallCount("CheckBaseImageExist"), 0); // not asked for a new scheme

    wizard->NextButton()->click();
    EXPECT_EQ(wizard->CurrentStep(), 1);
    EXPECT_FALSE(wizard->NextButton()->isEnabled());

    // A base-image run without a base image unlocks nothing.
    bool restart = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &restart);
    EXPECT_FALSE(wizard->NextButton()->isEnabled());
    EXPECT_FALSE(wizard->StepList()->isEnabled());

    // The base-image panel's "Current image", as the preview takes it: the
    // camera now has a base image, and the base-image run says so.
    camera->FailCall(QStringLiteral("CheckBaseImageExist"), FakeControl::kDefaultFailure, 0);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &restart);
    EXPECT_TRUE(wizard->NextButton()->isEnabled());
    EXPECT_TRUE(wizard->StepList()->isEnabled());

    // The loaded scheme of a camera without a base image locks the same way.
    camera->FailCall(QStringLiteral("CheckBaseImageExist"));
    wizard->BeginEdit(true);
    EXPECT_EQ(wizard->CurrentStep(), 0);
    EXPECT_FALSE(wizard->StepList()->isEnabled());
}

TEST_F(WizardTest, AStepAskedForWhileOneIsEnteredFollowsIt)
{
    wizard->show();
    wizard->BeginEdit(true);
    RunMessages bus;
    // Queued, so that entering step 1 meets it while it lets events through.
    QMetaObject::invokeMethod(wizard->StepList()->StepButton(3), "click", Qt::QueuedConnection);
    wizard->NextButton()->click();
    EXPECT_EQ(wizard->CurrentStep(), 3);
    EXPECT_EQ(wizard->NextButton()->text(), QStringLiteral("Done"));
    // Step 1 was entered to its end before step 3 began.
    EXPECT_EQ(bus.seen, (QList<RunMessage>{{NOTIFY_RUN_BASE_IMAGE, 1}, {NOTIFY_RUN_BASE_IMAGE, 0}}));
}

TEST_F(WizardTest, WithoutACameraBeginEditLeavesTheStepList)
{
    ReleaseCamera();
    wizard->StepList()->setEnabled(false);
    wizard->BeginEdit(true);
    EXPECT_EQ(wizard->CurrentStep(), 0);
    EXPECT_FALSE(wizard->StepList()->isEnabled());
}

TEST_F(WizardTest, StepTitleColoursTheNumberWhereTheTranslationPutsIt)
{
    struct Case {
        const char* translation;
        bool split;
    };
    for (const Case& c : {Case{"Step %1", true}, Case{"\u7b2c%1\u6b65", true}, Case{"%1. Schritt", false}}) {
        SCOPED_TRACE(c.translation);
        ZEVCustomLabel* title = wizard->Header()->TitleLabel();
        title->setText(QStringLiteral("before"));
        StepTitleTranslator translator(QString::fromUtf8(c.translation));
        QCoreApplication::installTranslator(&translator);
        wizard->Header()->SetStepIndex(2);
        QCoreApplication::removeTranslator(&translator);
        if (!c.split) {
            EXPECT_EQ(title->text(), QStringLiteral("before"));
            continue;
        }
        const QString text = QString::fromUtf8(c.translation);
        const int mark = text.indexOf(QLatin1String("%1"));
        EXPECT_EQ(title->text(), FormatRichText(text.left(mark), "#FFFFFF", 18) + FormatRichText("3", "#F76900", 18)
                                     + FormatRichText(text.mid(mark + 2), "#FFFFFF", 18));
    }
}

TEST_F(WizardTest, ToolStepAddsOnTheLastDialogViewAndKeepsBranchStatuses)
{
    ToolApplicateWidget* step = wizard->ToolStep();
    ToolBox().addResult = Tool(5, QStringLiteral("blobcount"));
    step->AddButton()->click();
    int view = 0;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_BRANCH_STATE, &view);
    ToolBox().addResult = Tool(6, QStringLiteral("ifmodule"));
    // The branch card reads its condition sources as it is built.
    int cardReads = 0;
    bool entryBeforeCard = true;
    camera->SetCallHook(QStringLiteral("GetSubscribeSourceByID"), [&] {
        ++cardReads;
        entryBeforeCard = entryBeforeCard && GetIfModuleStatusMap().contains(6);
    });
    step->AddButton()->click();
    camera->SetCallHook(QStringLiteral("GetSubscribeSourceByID"), nullptr);
    EXPECT_GT(cardReads, 0);
    EXPECT_TRUE(entryBeforeCard);
    ASSERT_EQ(ToolBox().addRequests.size(), 2);
    EXPECT_EQ(ToolBox().addRequests[0], qMakePair(1, 0)); // the tool list first, at the top level
    EXPECT_EQ(ToolBox().addRequests[1], qMakePair(0, 0));
    EXPECT_EQ(GetIfModuleStatusMap().keys(), QList<int>{6});
    EXPECT_TRUE(GetIfModuleStatusMap()[6].subStatus.isEmpty());
    // Each new tool has its card, and the last one is selected.
    ToolItemListWidget* list = step->ToolList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->CardAt(1)->GetModuleId(), 6);
    EXPECT_EQ(list->GetCurrentToolId(), 6);
    EXPECT_EQ(GetCurrentModuleId(), 6);

    // A cancelled dialog adds nothing.
    ToolBox().addResult = TqLoToolBox::BaseToolInfo();
    step->AddButton()->click();
    EXPECT_EQ(list->count(), 2);
}

TEST_F(WizardTest, ToolStepDeletesBranchStatusesOnlyWithTheirBranch)
{
    ToolBox().tools = {Tool(3, QStringLiteral("blobcount")), Tool(4, QStringLiteral("ifmodule"))};
    ToolBox().tools[1].subTools = {Tool(7, QStringLiteral("edgefind"))};
    ToolBox().tools[1].subTools[0].nParentModuleID = 4;
    GetIfModuleStatusMap()[4] = IF_MODULE_STATUS();
    ToolApplicateWidget* step = wizard->ToolStep();
    ToolItemListWidget* list = step->ToolList();
    step->RefreshToolList();
    ASSERT_EQ(list->count(), 2);

    // Another tool: the map stays.
    list->SelectTool(list->item(0), true);
    EXPECT_TRUE(step->DeleteButton()->isEnabled());
    step->DeleteButton()->click();
    EXPECT_EQ(ToolBox().deletions.value(0).first, 3);
    EXPECT_EQ(GetIfModuleStatusMap().keys(), QList<int>{4});

    // The branch itself: its sub-tools go first, then it and its entry.
    ASSERT_EQ(list->count(), 1);
    list->SelectTool(list->item(0), true);
    step->DeleteButton()->click();
    EXPECT_EQ(ToolBox().deletions, (QList<QPair<int, bool>>{{3, true}, {7, true}, {4, true}}));
    EXPECT_TRUE(GetIfModuleStatusMap().isEmpty());
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(step->DeleteButton()->isEnabled());
}

TEST_F(WizardTest, ToolStepCopiesTheSelectedToolOrShowsTheRefusal)
{
    ToolBox().tools = {Tool(3, QStringLiteral("blobcount"))};
    ToolApplicateWidget* step = wizard->ToolStep();
    ToolItemListWidget* list = step->ToolList();
    step->RefreshToolList();
    ToolBox().duplicateResult = Tool(8, QStringLiteral("blobcount"));

    // Nothing selected: nothing copied.
    step->OnBtnCopyClicked();
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(ToolBox().tools.size(), 1);

    list->SelectTool(list->item(0), true);
    EXPECT_TRUE(step->CopyButton()->isEnabled());
    step->CopyButton()->click();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->GetCurrentToolId(), 8);

    // The camera refuses: its text, no card.
    ToolBox().duplicateResult = TqLoToolBox::BaseToolInfo();
    camera->FailCall(QStringLiteral("DuplicateModule"), 0x80000004u, 1);
    camera->DuplicateModule(3); // the refusal the tool box met leaves its text
    const int boxes = hook.count();
    step->CopyButton()->click();
    ASSERT_EQ(hook.count(), boxes + 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("error"));
    EXPECT_EQ(hook.last().text, camera->GetLastErrorString());
    EXPECT_FALSE(hook.last().text.isEmpty());
    EXPECT_EQ(list->count(), 2);
}

TEST_F(WizardTest, ToolStepClearAllAsksFirst)
{
    ToolBox().tools = {Tool(3, QStringLiteral("blobcount")), Tool(4, QStringLiteral("ifmodule"))};
    GetIfModuleStatusMap()[4] = IF_MODULE_STATUS();
    ToolApplicateWidget* step = wizard->ToolStep();
    step->RefreshToolList();
    step->ToolList()->SelectTool(step->ToolList()->item(0), true);
    hook.queueAnswer(2);
    step->ClearAllButton()->click();
    EXPECT_EQ(hook.last().kind, QStringLiteral("ask"));
    EXPECT_EQ(hook.last().text, QStringLiteral("Is Clear All Tools"));
    EXPECT_TRUE(ToolBox().deletions.isEmpty());
    EXPECT_EQ(step->ToolList()->count(), 2);
    EXPECT_EQ(GetIfModuleStatusMap().size(), 1);

    step->ClearAllButton()->click();
    EXPECT_EQ(ToolBox().deletions, (QList<QPair<int, bool>>{{3, false}, {4, true}}));
    EXPECT_TRUE(ToolBox().tools.isEmpty());
    EXPECT_EQ(step->ToolList()->count(), 0);
    EXPECT_TRUE(GetIfModuleStatusMap().isEmpty());
    EXPECT_EQ(GetCurrentModuleId(), -1);
    EXPECT_FALSE(step->CopyButton()->isEnabled());
    EXPECT_FALSE(step->DeleteButton()->isEnabled());
}

TEST_F(WizardTest, ToolStepDisablesCopyAndDeleteOnEveryShow)
{
    ToolApplicateWidget* step = wizard->ToolStep();
    wizard->show();
    wizard->BeginEdit(true);
    wizard->StepList()->StepButton(2)->click();
    ASSERT_TRUE(step->isVisible());
    step->OnCopyToolBtnEnable(true);
    step->OnDelToolBtnEnable(true);
    EXPECT_TRUE(step->CopyButton()->isEnabled());
    wizard->BackButton()->click();
    wizard->NextButton()->click();
    EXPECT_FALSE(step->CopyButton()->isEnabled());
    EXPECT_FALSE(step->DeleteButton()->isEnabled());
}

// Without the settings plugins the first two steps have no page and leave
// the stack where it was.
TEST_F(SchemeFakeTest, WizardWithoutSettingsPluginsKeepsThePageShown)
{
    SchemeEditWidget wizard;
    EXPECT_EQ(wizard.Pages()->count(), 2);
    wizard.BeginEdit(true);
    EXPECT_EQ(wizard.Pages()->currentWidget(), wizard.ToolStep());
    wizard.StepList()->StepButton(3)->click();
    EXPECT_EQ(wizard.Pages()->currentWidget(), wizard.OutputPage());
    wizard.StepList()->StepButton(1)->click();
    EXPECT_EQ(wizard.CurrentStep(), 1);
    EXPECT_EQ(wizard.Pages()->currentWidget(), wizard.OutputPage());
}

} // namespace
