// The branch condition editor over the fake camera: reading source
// references, choosing a source (subscription first), the result box, the
// fixture switch, the custom name, and closing after a logout, also over an
// open position correction.
#include <QAction>
#include <optional>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "BranchBaseImgInstance.h"
#include "BranchCtrConditionEditWindow.h"
#include "BranchPosCorrectionWidget.h"
#include "BranchToolsFixture.h"
#include "SubscribeMenu.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"

namespace branchtest {
namespace {

constexpr int kConditionBranch = 6;

QVariantMap Sources()
{
    const QJsonArray blobOutputs = {QJsonObject{{"PubName", "ModuleStatus"}, {"PubNameType", "int"}},
                                    QJsonObject{{"PubName", "BlobCount"}, {"PubNameType", "int"}}};
    const QJsonArray edgeOutputs = {QJsonObject{{"PubName", "ModuleStatus"}, {"PubNameType", "int"}}};
    const QJsonArray data = {QJsonObject{{"ModuleID", 2}, {"ModuleName", "blobcount"}, {"SubObject", blobOutputs}},
                             QJsonObject{{"ModuleID", 3}, {"ModuleName", "edgefind"}, {"SubObject", edgeOutputs}}};
    return QJsonObject{{"data", data}}.toVariantMap();
}

QAction* ActionFor(QMenu* menu, const QString& reference)
{
    for (QAction* action : menu->actions()) {
        if (action->data().canConvert<ACTION_DATA>() && action->data().value<ACTION_DATA>().refName == reference)
            return action;
        if (action->menu())
            if (QAction* found = ActionFor(action->menu(), reference))
                return found;
    }
    return nullptr;
}

class ConditionEditor : public BranchToolsTest {
protected:
    void SetUp() override
    {
        BranchToolsTest::SetUp();
        camera->SetResult("GetSubscribeSourceByID", Sources());
        camera->SetFeatureTranslate(
            {{"blobcount", {"Blob count", QString::fromUtf8("斑点计数"), "", ""}},
             {"BlobCount", {"Count", QString::fromUtf8("数量"), "", ""}},
             {"ModuleStatus", {"Status", QString::fromUtf8("状态"), "", ""}}});
        camera->SetStringNode("SINGLE_if_sub_status", "2 blobcount.BlobCount");
        camera->SetEnumEntries("IfmoduleIfJudgeCondition", {{"NG", 0}, {"OK", 1}});
        camera->SetEnumNode("IfmoduleIfJudgeCondition", 1, {0, 1});
        camera->SetIntNode("IfmodulePriFixtureEnable", 1, 0, 1);
        tool.nModuleID = kConditionBranch;
        tool.strModuleName = "ifmodule";
        tool.strDisplayName = "Branch";
        tool.strDisplayNameCn = QString::fromUtf8("分支");
    }

    std::unique_ptr<BranchCtrConditionEditWindow> Make()
    {
        auto editor = std::make_unique<BranchCtrConditionEditWindow>(&tool, host);
        camera->ClearCallLog();
        return editor;
    }

    TqLoToolBox::BaseToolInfo tool;
    std::optional<ZEVCustomModalHook> hook{std::in_place};
};

TEST(ConditionReference, NamesThePublishingModuleAndItsOutput)
{
    struct Case {
        const char* reference;
        bool valid;
        int id;
        const char* output;
    };
    const Case cases[] = {
        {"12 Blob.Count", true, 12, "Count"},
        {"3 Blob.Line.Angle", true, 3, "Line.Angle"},
        {"0 image.ModuleStatus", true, 0, "ModuleStatus"},
        {"", false, 0, ""},
        {"Blob.Count", false, 0, ""},
        {" 12 Blob.Count", false, 0, ""},
        {"12Blob.Count", false, 0, ""},
        {"x2 Blob.Count", false, 0, ""},
        {"12 Blob", false, 0, ""},
        {"12 Blob.", false, 0, ""},
        {"1.5 Blob.Count", false, 0, ""},
        {"99999999999 Blob.Count", false, 0, ""},
    };
    for (const Case& c : cases) {
        int id = -7;
        QString output;
        EXPECT_EQ(BranchCtrConditionEditWindow::ParseReference(QString::fromUtf8(c.reference), &id, &output), c.valid)
            << c.reference;
        if (c.valid) {
            EXPECT_EQ(id, c.id) << c.reference;
            EXPECT_EQ(output, c.output) << c.reference;
        }
    }
}

TEST_F(ConditionEditor, ShowsTheConditionAsTheCameraHasIt)
{
    GetIfModuleStatusMap()[kConditionBranch] = IF_MODULE_STATUS();
    auto editor = Make();
    EXPECT_EQ(editor->NameEdit()->text(), "Branch") << "no custom name: the display name";
    EXPECT_EQ(editor->SourceEdit()->text(), "2 Blob count.Count");
    ASSERT_EQ(editor->ResultBox()->count(), 2);
    EXPECT_EQ(editor->ResultBox()->itemText(0), "NG");
    EXPECT_EQ(editor->ResultBox()->itemText(1), "OK");
    EXPECT_EQ(editor->ResultBox()->currentText(), "OK") << "the camera's value is preselected";
    EXPECT_TRUE(editor->FixtureCheck()->isChecked());
    const IF_MODULE_STATUS status = GetIfModuleStatusMap().value(kConditionBranch);
    EXPECT_EQ(status.subStatus, "2 blobcount.BlobCount");
    EXPECT_EQ(status.judgeCondition.nCurValue, 1u);
    EXPECT_EQ(status.judgeConditionEntries.count, 2u);
    GetIfModuleStatusMap().clear();
}

TEST_F(ConditionEditor, ShowsAnUnknownReferenceAsItIsAndPreselectsTheFirstEntryWithoutAMatch)
{
    camera->SetStringNode("SINGLE_if_sub_status", "<b>9 gone.Count</b>");
    camera->SetEnumNode("IfmoduleIfJudgeCondition", 5, {0, 1});
    auto editor = Make();
    EXPECT_EQ(editor->SourceEdit()->text(), "<b>9 gone.Count</b>");
    EXPECT_EQ(editor->ResultBox()->currentIndex(), 0);
}

TEST_F(ConditionEditor, ChoosingASourceSubscribesBeforeWritingIt)
{
    GetIfModuleStatusMap()[kConditionBranch] = IF_MODULE_STATUS();
    auto editor = Make();
    QSignalSpy updates(editor.get(), &BranchCtrConditionEditWindow::SigUpdateBranchCondition);
    QAction* status = ActionFor(editor->SourceMenu(), "3 edgefind.ModuleStatus");
    ASSERT_NE(status, nullptr);
    status->trigger();
    EXPECT_EQ(camera->CallLog(),
              (QStringList{"SubscribeModule(6, SINGLE_if_sub_status, 3, ModuleStatus)",
                           "SetStringNodeValue(SINGLE_if_sub_status, 3 edgefind.ModuleStatus)"}));
    EXPECT_EQ(editor->SourceEdit()->text(), "3 edgefind.Status");
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(GetIfModuleStatusMap().value(kConditionBranch).subStatus, "3 edgefind.ModuleStatus");
    GetIfModuleStatusMap().clear();

    camera->ClearCallLog();
    camera->FailCall("SubscribeModule");
    ActionFor(editor->SourceMenu(), "2 blobcount.BlobCount")->trigger();
    EXPECT_EQ(camera->CallLog(), QStringList{"SubscribeModule(6, SINGLE_if_sub_status, 2, BlobCount)"})
        << "a refused subscription writes no source";
    EXPECT_EQ(editor->SourceEdit()->text(), "3 edgefind.Status");
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(ConditionEditor, AResultChoiceIsWrittenAndAnnouncedEvenWhenRefused)
{
    auto editor = Make();
    QSignalSpy updates(editor.get(), &BranchCtrConditionEditWindow::SigUpdateBranchCondition);
    editor->ResultBox()->setCurrentIndex(0);
    editor->OnConditionResChanged();
    EXPECT_EQ(camera->CallLog(), QStringList{"SetEnumNodeValue(IfmoduleIfJudgeCondition, 0)"});
    camera->FailCall("SetEnumNodeValue");
    editor->OnConditionResChanged();
    EXPECT_EQ(updates.count(), 2);
}

TEST_F(ConditionEditor, FixtureRowsFollowTheSwitchAndARefusalPutsItBack)
{
    auto editor = Make();
    editor->show();
    EXPECT_TRUE(editor->EditButton()->isVisible());
    editor->FixtureCheck()->setChecked(false);
    EXPECT_EQ(camera->CallLog(), QStringList{"SetIntegerNodeValue(IfmodulePriFixtureEnable, 0)"});
    EXPECT_FALSE(editor->EditButton()->isVisible());
    EXPECT_FALSE(editor->FixtureLabel()->isVisible());

    camera->ClearCallLog();
    camera->FailCall("SetIntegerNodeValue", 0x8002);
    editor->FixtureCheck()->setChecked(true);
    EXPECT_EQ(camera->CallCount("SetIntegerNodeValue"), 1) << "putting the switch back writes nothing";
    EXPECT_FALSE(editor->FixtureCheck()->isChecked());
    EXPECT_FALSE(editor->EditButton()->isVisible());
    ASSERT_EQ(hook->count(), 1);
    EXPECT_EQ(hook->last().kind, "error");
    EXPECT_EQ(hook->last().title, "Prompt");
    EXPECT_EQ(hook->last().text, camera->GetLastErrorString());
}

TEST_F(ConditionEditor, RenamesWithAnEmptyNameShowingTheDisplayName)
{
    auto editor = Make();
    QSignalSpy names(editor.get(), &BranchCtrConditionEditWindow::SigNameChanged);
    editor->NameEdit()->setText("  Branch  ");
    editor->OnCustomNameEditFinished();
    EXPECT_EQ(camera->CallCount("SetModuleCustomName"), 0) << "the same name once trimmed";

    editor->NameEdit()->setText(QString(30, QChar(0x5206)));
    editor->OnCustomNameEditFinished();
    EXPECT_EQ(camera->CallLog().last(), "SetModuleCustomName(6, " + QString(21, QChar(0x5206)) + ")");
    EXPECT_EQ(names.takeLast().at(0).toString(), QString(21, QChar(0x5206)));

    editor->NameEdit()->clear();
    editor->OnCustomNameEditFinished();
    EXPECT_EQ(camera->CallLog().last(), "SetModuleCustomName(6, )");
    EXPECT_EQ(names.takeLast().at(0).toString(), QString());
    EXPECT_EQ(editor->NameEdit()->text(), "Branch");
}

TEST_F(ConditionEditor, ARefusedNameGivesWayToThePreviousOneUnannounced)
{
    auto editor = Make();
    QSignalSpy names(editor.get(), &BranchCtrConditionEditWindow::SigNameChanged);
    camera->FailCall("SetModuleCustomName");
    editor->NameEdit()->setText("Refused");
    editor->OnCustomNameEditFinished();
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(editor->NameEdit()->text(), "Branch");
}

TEST_F(ConditionEditor, WithoutItsSourcesTheDialogStaysEmptyAndUnregistered)
{
    camera->FailCall("GetSubscribeSourceByID");
    auto editor = Make();
    EXPECT_TRUE(editor->NameEdit()->text().isEmpty());
    EXPECT_EQ(camera->CallCount("GetStringNodeValue"), 0);
    editor->show();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
    QTest::qWait(150);
    EXPECT_TRUE(editor->isVisible()) << "an unregistered dialog does not hear the logout";
}

TEST_F(ConditionEditor, ALogoutClosesItAfterAMomentAlsoOverAnOpenPositionCorrection)
{
    auto editor = Make();
    hook.reset(); // real modal runs, as the branch card makes them
    bool correctionOpened = false;
    QTimer::singleShot(0, editor.get(), [&] {
        QTimer::singleShot(20, [&] {
            correctionOpened = BranchBaseImgInstance::GetInstance()->GetDialog() != nullptr;
            ListenRegistry::GetInstance()->Broadcast(NOTIFY_CAMERA_LOGGED_OUT, nullptr);
        });
        editor->EditButton()->click();
    });
    QElapsedTimer clock;
    clock.start();
    editor->exec();
    int runs = 1;
    while (editor->IsChanged()) {
        editor->ResetChanged();
        editor->exec();
        ++runs;
    }
    EXPECT_TRUE(correctionOpened);
    EXPECT_EQ(BranchBaseImgInstance::GetInstance()->GetDialog(), nullptr);
    EXPECT_EQ(runs, 2) << "the host shows it once more after the correction, and the logout closes that";
    EXPECT_TRUE(editor->isHidden());
    EXPECT_GE(clock.elapsed(), 100);
}

} // namespace
} // namespace branchtest
