// The judgement editors on a panel over a scripted camera: what one edit
// writes, how a refused write shows, and a panel that goes while the
// combination dialog is open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTextBrowser>

#include "PanelTestSupport.h"
#include "TqLoCombinationEditDlg.h"
#include "TqLoCombinationJudgeParamWidget.h"
#include "TqLoLogicValues.h"
#include "TqLoOperatorJudgeParamWidget.h"
#include "TqLoParamAction.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTableWidget.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::MakePanel;
using paneltest::WaitFor;

constexpr char kJudgeRows[] = R"(<Group ui_display_name="Judge" ui_display_en_name="Judge">
    <Node ui_param_display_type="logicjudge_ctrl" ui_param_sub_type="int" ui_display_en_name="Logic"/>
    <Node ui_param_display_type="combinationjudge_ctrl" ui_param_sub_type="int,float" ui_display_en_name="Combination"/>
  </Group>)";

QVariantMap CombinationDocument(const char* result)
{
    return QJsonDocument::fromJson(QStringLiteral(R"({"ModuleName": "combinationjudge", "ModuleDispName": "C",
        "SubSourceList": [{"ParamValue": "2 t.V", "ShowValue_CN": "2 t.V", "ShowValue_EN": "2 t.V", "DataType": "int"}],
        "JudgeList": [{"Result": "%1", "Range": [{"LowRange": "1", "HighRange": "2"}]}]})")
                                       .arg(QLatin1String(result))
                                       .toUtf8())
        .object()
        .toVariantMap();
}

void JudgeScript(lotqr::test::FakeControl& d)
{
    d.SetResult("getOperatorExitedEditList",
                QVariantMap{{"mode", 1}, {"rows", QVariantList{QStringList{"c", "e", "2 t.ModuleStatus", "", "", ""}}}});
    d.SetResult("getCombinationJudgeExitedEditList", CombinationDocument("camera"));
}

struct JudgePanel {
    ZEVCustomModalHook boxes;
    int writesDone = 0; // outlives the panel, which reports to it
    std::unique_ptr<paneltest::Panel> p = MakePanel(QString::fromLatin1(kJudgeRows), 2, true, JudgeScript);

    static void Heard(int action, Node*, void* user, TqLoControlInterface*)
    {
        if (action == PARAM_ACTION_NODE_WRITE_DONE)
            ++static_cast<JudgePanel*>(user)->writesDone;
    }
    JudgePanel()
    {
        EXPECT_TRUE(WaitFor([this] { return p->nullReports() == 1; }));
        p->panel->SetActionCallback(&JudgePanel::Heard, this);
    }
    TqLoOperatorJudgeParamWidget* logic() const { return p->panel->findChild<TqLoOperatorJudgeParamWidget*>(); }
    TqLoCombinationJudgeParamWidget* combination() const
    {
        return p->panel->findChild<TqLoCombinationJudgeParamWidget*>();
    }
    QString resultShown() const
    {
        QWidget* cell = combination()->JudgeTable()->cellWidget(0, 1);
        return cell ? cell->findChild<QTextBrowser*>()->toPlainText() : QString();
    }
};

TEST(JudgePanel, AModeClickWritesOnceThroughTheOperatorList)
{
    JudgePanel j;
    ASSERT_NE(j.logic(), nullptr);
    ASSERT_EQ(j.logic()->ItemList()->count(), 1) << "the camera's row";
    j.logic()->OperatorButton(4)->click();
    ASSERT_TRUE(WaitFor([&] { return j.writesDone == 1; }));
    EXPECT_EQ(j.p->callsOf("setOperatorExitedEditList"), QStringList{"setOperatorExitedEditList(2, 4, 1)"});
    EXPECT_EQ(j.boxes.count(), 0);
}

TEST(JudgePanel, AConfirmedDialogWritesOnceAndARefusalShowsTheCamerasTable)
{
    JudgePanel j;
    ASSERT_NE(j.combination(), nullptr);
    EXPECT_EQ(j.resultShown(), "camera");
    j.boxes.setDialogHandler([](ZEVCustomMainWindow*) { return 1; });
    j.combination()->EditButton()->click();
    ASSERT_TRUE(WaitFor([&] { return j.writesDone == 1; }));
    EXPECT_EQ(j.p->callsOf("setCombinationJudgeExitedEditList").size(), 1);
    EXPECT_EQ(j.boxes.count(), 1) << "the dialog only";

    // Refused: the camera's reason, and the table as the camera has it.
    j.p->device.SetResult("getCombinationJudgeExitedEditList", CombinationDocument("kept"));
    j.p->device.FailCall("setCombinationJudgeExitedEditList", 0x80008002u, 1);
    j.combination()->EditButton()->click();
    ASSERT_TRUE(WaitFor([&] { return j.boxes.records().size() == 3; }));
    const ZEVCustomModalRecord warning = j.boxes.last();
    EXPECT_TRUE(warning.text.startsWith(QStringLiteral("Set \"Combination\" Failed : "))) << warning.text.toStdString();
    EXPECT_TRUE(warning.text.endsWith(QStringLiteral("ErrorCode = 80008002."))) << warning.text.toStdString();
    ASSERT_TRUE(WaitFor([&] { return j.resultShown() == "kept"; }));
    EXPECT_EQ(j.p->callsOf("setCombinationJudgeExitedEditList").size(), 2);
}

TEST(JudgePanel, APanelDestroyedWhileTheDialogRunsWritesNothing)
{
    JudgePanel j;
    ASSERT_NE(j.combination(), nullptr);
    j.p->device.ClearCallLog();
    j.boxes.setDialogHandler([&j](ZEVCustomMainWindow* dialog) {
        QPointer<ZEVCustomMainWindow> alive(dialog);
        j.p->panel.reset(); // a logout takes the panel away
        EXPECT_TRUE(alive.isNull());
        return 1;
    });
    j.combination()->EditButton()->click();
    EXPECT_FALSE(j.p->panel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.p->callsOf("setCombinationJudgeExitedEditList").isEmpty());
}

} // namespace
