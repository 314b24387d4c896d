// The panel's write path and actions over a scripted camera: debounced
// writes, writes behind the loading dialog, refusals with their warning,
// the trigger mode's run control, what the host hears and in which order;
// and the plugin object hosts load.
#include <gtest/gtest.h>

#include <atomic>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QTimer>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include "EditorTestSupport.h"
#include "ITqLoParseUIXmlInterface.h"
#include "OxaLog.h"
#include "PanelTestSupport.h"
#include "TqLoOneParamWidget.h"
#include "TqLoDeviceValues.h"
#include "RegularExpressionRulesWidget.h"
#include "RegularRuleData.h"
#include "SubscribeMenu.h"
#include "TqLoChoiceEditors.h"
#include "TqLoCombinationEditDlg.h"
#include "TqLoCombinationJudgeParamWidget.h"
#include "TqLoLightEditors.h"
#include "TqLoLogicValues.h"
#include "TqLoNumericEditors.h"
#include "TqLoOperatorJudgeParamWidget.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegExpRuleEditWidget.h"
#include "TqLoRegionDocuments.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiEditors.h"
#include "TqLoRoiTypeData.h"
#include "TqLoScriptCodeWindows.h"
#include "TqLoScriptParamWidget.h"
#include "TqLoVarCalcParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomSlider.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::MakePanel;
using paneltest::WaitFor;

const char kRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_name="Gain" ui_param_type="Integer" ui_param_display_type="spinbox" ui_display_name="Gain"
          ui_display_en_name="Gain" ui_display_cn_name="增益"/>
    <Node ui_param_name="Flip" ui_param_type="Boolean" ui_param_display_type="checkbox"/>
    <Node ui_param_name="Slow" ui_param_type="Integer" ui_param_display_type="spinbox" ui_param_waitforfinish="1"/>
    <Node ui_param_name="TriggerMode" ui_param_type="Integer" ui_param_display_type="spinbox" ui_param_waitforfinish="1"/>
    <Node ui_param_name="FtpLinkCheck" ui_param_type="Integer" ui_param_display_type="spinbox" ui_param_waitforfinish="1"/>
    <Node ui_param_name="Region" ui_type="roi_param" ui_roi_param_type="box"/>
  </Group>)";

void WriteScript(lotqr::test::FakeControl& d)
{
    for (const char* n : {"Gain", "Slow", "TriggerMode", "FtpLinkCheck"}) {
        d.SetIntNode(n, 1, 0, 100);
        d.SetNodeAccessMode(n, 4);
    }
    d.SetBoolNode("Flip", false);
    d.SetNodeAccessMode("Flip", 4);
}

// What the host hears, with the panel's reports, in the order they come.
struct HostLog {
    QStringList events;
    static void Callback(int action, Node* node, void* user, TqLoControlInterface*)
    {
        static_cast<HostLog*>(user)->events
            << QStringLiteral("host %1 %2").arg(action).arg(node ? node->strParamName : QString());
    }
};

struct WritePanel {
    HostLog host; // outlives the panel, which reports to it while it goes
    std::unique_ptr<paneltest::Panel> p;
    TqLoSummaryParamWidgetPrivate* d = nullptr;

    Node* node(const char* name) const { return p->panel->FindNodeByName(QLatin1String(name)); }
    // The editor's road: the value, then its action.
    void change(const char* name, const QVariant& value)
    {
        node(name)->pValue->setValue(value);
        d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, node(name));
    }
};

std::unique_ptr<WritePanel> MakeWritePanel(const QString& rows = QString::fromLatin1(kRows),
                                           const std::function<void(lotqr::test::FakeControl&)>& script = WriteScript)
{
    auto w = std::make_unique<WritePanel>();
    w->p = MakePanel(rows, 2, true, script);
    w->d = w->p->panel->Private();
    EXPECT_TRUE(WaitFor([&] { return w->p->nullReports() == 1; }));
    w->p->panel->SetActionCallback(&HostLog::Callback, &w->host);
    HostLog* host = &w->host;
    QObject::connect(w->p->panel.get(), &TqLoSummaryParamWidget::sigUpdated, &w->p->receiver,
                     [host](Node* n) { host->events << QStringLiteral("updated %1").arg(n ? n->strParamName : QString()); },
                     Qt::QueuedConnection);
    w->p->device.ClearCallLog();
    return w;
}

TEST(PanelWrite, ChangesWithinThePauseGiveOneWriteOfTheLastValue)
{
    auto w = MakeWritePanel();
    QElapsedTimer sinceLast;
    qint64 writtenAfter = -1;
    w->p->device.SetCallHook("SetIntegerNodeValue", [&] { writtenAfter = sinceLast.elapsed(); });
    for (int v : {10, 11, 12}) {
        w->change("Gain", v);
        sinceLast.start();
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitFor([&] { return w->p->device.CallCount("SetIntegerNodeValue") > 0; }));
    QThread::msleep(700);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->p->device.CallCount("SetIntegerNodeValue"), 1);
    EXPECT_EQ(w->p->device.NodeValue("Gain").toLongLong(), 12);
    EXPECT_GE(writtenAfter, 550);

    w->change("Flip", true);
    sinceLast.start();
    qint64 boolAfter = -1;
    w->p->device.SetCallHook("SetBoolNodeValue", [&] { boolAfter = sinceLast.elapsed(); });
    ASSERT_TRUE(WaitFor([&] { return w->p->device.CallCount("SetBoolNodeValue") == 1; }));
    EXPECT_GE(boolAfter, 250);
    EXPECT_LT(boolAfter, 550) << "a switch waits 300 ms";
}

TEST(PanelWrite, AWaitForFinishNodeWritesAtOnceBehindTheLoadingDialog)
{
    auto w = MakeWritePanel();
    w->change("Slow", 5);
    EXPECT_TRUE(ZEVCustomLoadingDialog::isLoading(kPanelLoadingId));
    ASSERT_TRUE(WaitFor([&] { return w->host.events.contains(QStringLiteral("host %1 Slow").arg(PARAM_ACTION_NODE_WRITE_DONE)); }, 2000));
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(kPanelLoadingId)) << "closed when the write is done";
    EXPECT_EQ(w->p->device.NodeValue("Slow").toLongLong(), 5);
}

// The editor commits a value while the read worker holds the camera's old
// one for the same node, and reports the change only once that read is
// through: the read must not put the old value back for the write to send.
TEST(PanelWrite, AnEditMadeWhileItsNodeIsReadIsWhatTheWriteSends)
{
    QSemaphore reading, edited, readThrough;
    std::atomic<bool> holdRead{true}, awaitAccess{true};
    auto w = MakeWritePanel();
    lotqr::test::FakeControl& device = w->p->device;
    device.SetCallHook("GetIntegerNodeValue", [&] {
        if (device.CallLog().constLast() == QLatin1String("GetIntegerNodeValue(Slow)") && holdRead.exchange(false)) {
            reading.release();
            edited.tryAcquire(1, 15000);
        }
    });
    // The read's last call for the node, after its value is taken or not.
    device.SetCallHook("GetNodeAccessMode", [&] {
        if (!holdRead && device.CallLog().constLast().startsWith(QLatin1String("GetNodeAccessMode(Slow,")) &&
            awaitAccess.exchange(false))
            readThrough.release();
    });
    Node* slow = w->node("Slow");
    w->p->panel->ReloadAllNodes();
    ASSERT_TRUE(reading.tryAcquire(1, 15000));
    ASSERT_TRUE(slow->pValue->setValue(7));
    edited.release();
    ASSERT_TRUE(readThrough.tryAcquire(1, 15000));
    w->d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, slow);
    ASSERT_TRUE(WaitFor([&] { return w->host.events.contains(QStringLiteral("host %1 Slow").arg(PARAM_ACTION_NODE_WRITE_DONE)); }));
    EXPECT_EQ(device.CallLog().filter("SetIntegerNodeValue").join(';'), "SetIntegerNodeValue(Slow, 7)");
    EXPECT_EQ(device.NodeValue("Slow").toLongLong(), 7);
    EXPECT_EQ(slow->value().toLongLong(), 7);
}

// A ring light with one place besides the centre; the camera's light stands
// on the centre, unlit.
const char kLightRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="light_ctrl" ui_display_en_name="Light">
      <SubNode ui_param_name="LightPosition" ui_param_type="Enumeration">
        <EnumEntry Name="Up" Value="1" DisplayName="Up"/>
        <EnumEntry Name="Centre" Value="6" DisplayName="Centre"/></SubNode>
      <SubNode ui_param_name="LightEnable" ui_param_type="Boolean"/>
      <SubNode ui_param_name="SightMode" ui_param_type="Enumeration">
        <EnumEntry Name="Off" Value="0"/><EnumEntry Name="NoExposue_On" Value="1"/></SubNode></Node></Group>)";

void LightScript(lotqr::test::FakeControl& d)
{
    d.SetEnumNode("LightPosition", 6, {1, 6});
    d.SetEnumNode("SightMode", 0, {0, 1});
    d.SetBoolNode("LightEnable", false);
}

// A module's filter rules, kept by the camera as one text.
const char kRuleRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="reg_exp_edit" ui_display_en_name="Filter rules"/></Group>)";

// The rules the dialog holds once the operator added the rule `name`, as
// the editor's write sends them.
QString AddRuleInTheDialog(TqLoOneParamWidget* editor, const QString& name)
{
    QList<RegularRuleData> confirmed;
    ZEVCustomModalHook dialogs;
    dialogs.setDialogHandler([&](ZEVCustomMainWindow* w) {
        auto* dialog = qobject_cast<RegularExpressionRulesWidget*>(w);
        dialog->AddRuleToList(name, QStringLiteral("^%1$").arg(name));
        confirmed = dialog->GetRules();
        w->cOnOKClicked();
        return w->result();
    });
    static_cast<TqLoRegExpRuleEditWidget*>(editor)->OnEditBtnClicked();
    return RegularRuleXml::BuildNodeValue(confirmed);
}

// A logic judgement and a combination judgement, each read from its own
// document at the camera.
const char kLogicJudgeRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="logicjudge_ctrl" ui_param_sub_type="int" ui_display_en_name="Logic"/></Group>)";
const char kCombinationRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="combinationjudge_ctrl" ui_param_sub_type="int" ui_display_en_name="Combination"/></Group>)";

void JudgeScript(lotqr::test::FakeControl& d)
{
    d.SetResult("getOperatorExitedEditList",
                QVariantMap{{"mode", 1}, {"rows", QVariantList{QStringList{"c", "e", "2 t.ModuleStatus", "", "", ""}}}});
    d.SetResult("getCombinationJudgeExitedEditList", QJsonDocument::fromJson(R"({"ModuleName": "combinationjudge",
        "SubSourceList": [{"ParamValue": "2 t.V", "ShowValue_CN": "2 t.V", "ShowValue_EN": "2 t.V", "DataType": "int"}],
        "JudgeList": [{"Result": "camera", "Range": [{"LowRange": "1", "HighRange": "2"}]}]})")
                                                         .object()
                                                         .toVariantMap());
    d.SetNodeAccessMode("LOTQR_CUSTOM_LOGIC_JUDGE", 4);
    d.SetNodeAccessMode("LOTQR_CUSTOM_COMBINATION_JUDGE", 4);
}

// The logic judgement's mode and row count as the camera keeps them.
QString OperatorListAtTheCamera(lotqr::test::FakeControl& d)
{
    int mode = 0;
    QVector<QStringList> rows;
    d.getOperatorExitedEditList(2, &mode, &rows);
    return QStringLiteral("mode %1, %2 rows").arg(mode).arg(rows.size());
}

// The number of entries of the combination table the camera keeps.
QString CombinationEntriesAtTheCamera(lotqr::test::FakeControl& d)
{
    QJsonObject judge;
    d.getCombinationJudgeExitedEditList(2, &judge);
    return QString::number(judge.value(QStringLiteral("JudgeList")).toArray().size());
}

// The operator adds an entry to the combination table in its dialog and
// confirms it; returns the table the editor then holds.
QJsonObject AddCombinationEntry(TqLoOneParamWidget* editor)
{
    ZEVCustomModalHook dialogs;
    dialogs.setDialogHandler([](ZEVCustomMainWindow* w) {
        dynamic_cast<TqLoCombinationEditDlg*>(w)->AddRangeButton()->click();
        return 1;
    });
    static_cast<TqLoCombinationJudgeParamWidget*>(editor)->EditButton()->click();
    auto* v = editor->GetNode()->valueAs<CombinationJudgeParamValue>();
    QJsonObject judge;
    v->view([&] { judge = v->jsonJudge; });
    return judge;
}

// A script whose code the camera keeps.
const char kScriptRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="ScriptCtrl" ui_param_name="Script"/></Group>)";

void ScriptCodeScript(lotqr::test::FakeControl& d)
{
    d.SetResult("GetScriptFile", "old = 1");
    d.SetNodeAccessMode("Script", 4);
}

// The operator saves `code` in the script's code window; returns the call
// its write makes.
QString SaveScriptCode(TqLoOneParamWidget* editor, const QString& code)
{
    TqLoScriptCodeWindows* window = static_cast<TqLoScriptParamWidget*>(editor)->CodeWindow();
    window->SetCode(code);
    window->SaveButton()->click();
    return QStringLiteral("SetScriptFile(%1)").arg(code);
}

QString LastCodeSent(lotqr::test::FakeControl& d)
{
    const QStringList sent = d.CallLog().filter(QStringLiteral("SetScriptFile("));
    return sent.isEmpty() ? QString() : sent.last();
}

// A variable calculation of one item, with room for more.
const char kCalcRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="calculator_ctrl" ui_param_name="Calc"/></Group>)";
const char kCalcDocument[] = R"({"MaxDataListNum": 8, "MaxChildDataSubNum": 4, "MaxChildDataLen": 64,
    "DefaultDataList": [{"ParamName": "var", "ParamValue": "0", "OutputType": 0, "Accuracy": 1}],
    "CurrentDataList": [{"ParamName": "var0", "ParamValue": "1", "OutputType": 0, "Accuracy": 1}]})";

void CalcScript(lotqr::test::FakeControl& d)
{
    d.SetResult("GetAlgoPrivateA", kCalcDocument);
    d.SetNodeAccessMode("Calc", 4);
}

// The call that sends the camera's calculation with `adds` items added.
QString CalcSentAfterAdds(int adds)
{
    VarCalcParamValue v;
    v.FromJson(QString::fromLatin1(kCalcDocument));
    QString document;
    for (int i = 0; i < adds; ++i) {
        v.nPendingOp = 2;
        v.ApplyEdit(&document);
    }
    return QStringLiteral("SetAlgoPrivate(%1)").arg(document);
}

// The last node of that name: a node is listed after its sub-nodes.
Node* LastNodeNamed(const WritePanel& w, const char* name)
{
    Node* node = nullptr;
    for (Node* n : w.p->panel->Nodes())
        if (n->strParamName == QLatin1String(name))
            node = n;
    return node;
}

// Editors that store more than a plain value, or whose node has a reader of
// its own: the operator's edit through the editor lands while a read of the
// node holds the camera's old value, and the editor's report reaches the
// panel only once that read is through. What the write sends is the edit.
struct EditDuringRead {
    const char* name;
    const char* rows;
    std::function<void(lotqr::test::FakeControl&)> script;
    const char* node;
    const char* heldRead; // the device call that fetched the old value
    std::function<void(TqLoOneParamWidget*)> edit;
    const char* writtenNode;
    const char* written;
    // What the camera keeps of a value that is no node, instead of writtenNode's.
    std::function<QString(lotqr::test::FakeControl&)> kept = {};
};

TEST(PanelWrite, AnEditorsChangeMadeWhileItsNodeIsReadIsWhatTheWriteSends)
{
    const QString rulesNode = lotqr::test::FakeControl::ModuleNodeName(2, QStringLiteral("AlgoRegExp"));
    const QByteArray rulesNodeName = rulesNode.toUtf8();
    const QList<RegularRuleData> oldRules{{"Old", "^o$"}};
    const QByteArray editedRules = RegularRuleXml::BuildNodeValue({{"Old", "^o$"}, {"New", "^New$"}}).toUtf8();
    const EditDuringRead cases[] = {
        {"two-handle slider",
         R"(<Group ui_display_name="G" ui_display_en_name="G">
              <Node ui_display_name="range" ui_param_display_type="rangeslider">
                <SubNode ui_param_name="Low" ui_param_type="Integer"/>
                <SubNode ui_param_name="High" ui_param_type="Integer"/></Node></Group>)",
         [](lotqr::test::FakeControl& d) {
             d.SetIntNode("Low", 10, 0, 100);
             d.SetIntNode("High", 20, 0, 100);
             d.SetNodeAccessMode("Low", 4);
             d.SetNodeAccessMode("High", 4);
         },
         "High", "GetIntegerNodeValue(High)",
         [](TqLoOneParamWidget* editor) {
             auto* slider = editortest::ControlOf<ZEVCustomTwoHandleSlider>(editor);
             slider->cInitValue(10, 60);
             emit slider->sliderRelease();
         },
         "High", "60"},
        {"sub-source",
         R"(<Group ui_display_name="G" ui_display_en_name="G">
              <Node ui_param_display_type="sub_source" ui_param_name="Src" ui_param_type="String"/></Group>)",
         [](lotqr::test::FakeControl& d) {
             d.SetStringNode("Src", "1 old.Out");
             d.SetNodeAccessMode("Src", 4);
         },
         "Src", "GetStringNodeValue(Src)",
         [](TqLoOneParamWidget* editor) {
             QAction choice(QStringLiteral("Count"));
             choice.setData(QVariant::fromValue(ACTION_DATA{"a", "b", "3 blobcount.BlobCount", "int"}));
             static_cast<TqLoSubSourceParamWidget*>(editor)->OnSourceChosen(&choice);
         },
         "Src", "3 blobcount.BlobCount"},
        {"ring light",
         kLightRows, LightScript,
         "LightPosition", "GetBoolNodeValue(LightEnable)",
         [](TqLoOneParamWidget* editor) {
             static_cast<TqLoLightParamWidget*>(editor)->ModeList()->setCurrentIndex(1); // all on
         },
         "LightEnable", "true"},
        {"filter rules", kRuleRows,
         [&](lotqr::test::FakeControl& d) {
             d.SetStringNode(rulesNode, RegularRuleXml::BuildNodeValue(oldRules));
             d.SetNodeAccessMode("LOTQR_CUSTOM_REGEXP_RULE_EDIT", 4);
         },
         "LOTQR_CUSTOM_REGEXP_RULE_EDIT", "GetRegExpRule(2, ptr)",
         [](TqLoOneParamWidget* editor) { AddRuleInTheDialog(editor, QStringLiteral("New")); },
         rulesNodeName.constData(), editedRules.constData()},
        {"logic judgement", kLogicJudgeRows, JudgeScript, "LOTQR_CUSTOM_LOGIC_JUDGE",
         "getOperatorExitedEditList(2, ptr, ptr)",
         [](TqLoOneParamWidget* editor) { static_cast<TqLoOperatorJudgeParamWidget*>(editor)->OperatorButton(4)->click(); },
         "", "mode 4, 1 rows", OperatorListAtTheCamera},
        {"combination judgement", kCombinationRows, JudgeScript, "LOTQR_CUSTOM_COMBINATION_JUDGE",
         "getCombinationJudgeExitedEditList(2, ptr)", [](TqLoOneParamWidget* editor) { AddCombinationEntry(editor); },
         "", "2", CombinationEntriesAtTheCamera},
        {"script code", kScriptRows, ScriptCodeScript, "Script", "GetScriptFile()",
         [](TqLoOneParamWidget* editor) { SaveScriptCode(editor, QStringLiteral("new = 2")); }, "",
         "SetScriptFile(new = 2)", LastCodeSent},
    };
    for (const EditDuringRead& c : cases) {
        QSemaphore reading, edited, readThrough;
        std::atomic<bool> holdRead{true}, awaitAccess{true};
        auto w = MakeWritePanel(QString::fromUtf8(c.rows), c.script);
        lotqr::test::FakeControl& device = w->p->device;
        const QString held = QLatin1String(c.heldRead);
        device.SetCallHook(held.section(QLatin1Char('('), 0, 0), [&] {
            if (device.CallLog().constLast() == held && holdRead.exchange(false)) {
                reading.release();
                edited.tryAcquire(1, 15000);
            }
        });
        const QString accessCall = QStringLiteral("GetNodeAccessMode(%1,").arg(QLatin1String(c.node));
        device.SetCallHook("GetNodeAccessMode", [&] {
            if (!holdRead && device.CallLog().constLast().startsWith(accessCall) && awaitAccess.exchange(false))
                readThrough.release();
        });
        Node* node = LastNodeNamed(*w, c.node);
        TqLoOneParamWidget* editor = w->p->panel->FindWidgetByNode(node);
        ASSERT_NE(editor, nullptr) << c.name;
        QList<QPair<int, Node*>> reports;
        QObject::disconnect(editor, &TqLoOneParamWidget::sigAction, w->d, nullptr);
        QObject::connect(editor, &TqLoOneParamWidget::sigAction, [&](int action, Node* n) { reports.append({action, n}); });

        w->p->panel->ReloadAllNodes();
        ASSERT_TRUE(reading.tryAcquire(1, 15000)) << c.name;
        c.edit(editor);
        edited.release();
        ASSERT_TRUE(readThrough.tryAcquire(1, 15000)) << c.name;
        ASSERT_EQ(reports, (QList<QPair<int, Node*>>{{PARAM_ACTION_VALUE_CHANGED, node}})) << c.name;
        w->d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, node);
        ASSERT_TRUE(WaitFor([&] {
            return w->host.events.contains(QStringLiteral("host %1 %2").arg(PARAM_ACTION_NODE_WRITE_DONE).arg(c.node));
        })) << c.name;
        const QString kept = c.kept ? c.kept(device) : device.NodeValue(c.writtenNode).toString();
        EXPECT_EQ(kept.toStdString(), c.written) << c.name;
        if (node->strParamName == QLatin1String(c.writtenNode)) {
            EXPECT_EQ(node->value().toString().toStdString(), c.written) << c.name << ": the panel shows the edit";
        }
    }
}

// The custom mode's write probes each place's switch at the camera; a click
// on a place while it does is newer than the probe, and its write sends it.
TEST(PanelWrite, APlaceClickedWhileTheCustomModeIsWrittenIsWhatItsWriteSends)
{
    QSemaphore probing, clicked;
    std::atomic<bool> holdProbe{false};
    auto w = MakeWritePanel(QString::fromLatin1(kLightRows), LightScript);
    lotqr::test::FakeControl& device = w->p->device;
    Node* node = LastNodeNamed(*w, "LightPosition");
    auto* editor = dynamic_cast<TqLoLightParamWidget*>(w->p->panel->FindWidgetByNode(node));
    ASSERT_TRUE(editor && editor->Value() && editor->ModeList() && editor->Picture());
    LightParamValue& light = *editor->Value();
    ASSERT_EQ(light.nMode, 2) << "the camera's light is off";
    const int up = 3;
    ASSERT_TRUE(light.mapPositions.contains(up));
    ASSERT_FALSE(light.mapPositions[up].bSelected);
    light.mapPositions[up].rect = QRect(0, 0, 20, 20);
    light.sight.rect = QRect();
    editor->Picture()->setFixedSize(40, 40);
    device.SetCallHook("GetBoolNodeValue", [&] {
        if (w->d->IsWritePending(node) && holdProbe.exchange(false)) {
            probing.release();
            clicked.tryAcquire(1, 15000);
        }
    });

    holdProbe = true;
    editor->ModeList()->setCurrentIndex(0); // custom: the write probes the places
    ASSERT_TRUE(WaitFor([&] { return probing.tryAcquire(); }));
    QTest::mouseClick(editor->Picture(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    clicked.release();
    const QString writeDone = QStringLiteral("host %1 LightPosition").arg(PARAM_ACTION_NODE_WRITE_DONE);
    ASSERT_TRUE(WaitFor([&] { return w->host.events.count(writeDone) == 2; }));
    EXPECT_TRUE(light.mapPositions[up].bSelected);
    EXPECT_EQ(light.nCurrentPosition, up);
    EXPECT_TRUE(device.NodeValue("LightEnable").toBool()) << device.CallLog().join(';').toStdString();
}

// The run view's road: boxes drawn over the region's replace them (one box
// for step 0, two for step 1), reported to the panel; the call their write makes.
QString DrawBoxes(WritePanel& w, Node* node, TqLoOneParamWidget*, int step)
{
    auto* v = node->valueAs<ROIParamValue>();
    v->edit([&] {
        v->ClearShapes();
        for (int i = 0; i <= step; ++i) {
            auto shape = MakeRoiTypeData(ROI_TYPE_BOX);
            auto* box = dynamic_cast<ROIBoxTypeData*>(shape.get());
            box->fCenterX = box->fCenterY = 0.25f * float(step + i + 1);
            box->fWidth = box->fHeight = 0.1f;
            v->mapShapes[ROI_TYPE_BOX].push_back(std::move(shape));
        }
        return true;
    });
    const QString call = QStringLiteral("SetModuleRoi(%1)").arg(MakeRegionDocument(v));
    w.d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, node);
    return call;
}

const char kImageRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="image_roi" ui_display_en_name="Image">
      <SubNode ui_param_name="Width" ui_param_type="Integer"/>
      <SubNode ui_param_name="Height" ui_param_type="Integer"/>
      <SubNode ui_param_name="OffsetX" ui_param_type="Integer"/>
      <SubNode ui_param_name="OffsetY" ui_param_type="Integer"/>
    </Node></Group>)";

void ImageScript(lotqr::test::FakeControl& d)
{
    for (const char* n : {"Width", "Height", "OffsetX", "OffsetY"})
        d.SetIntNode(n, 0, 0, 4096);
    d.SetBoolNode("MirrorXEnable", false);
}

// The run view's road for the image region: a region drawn (a different one
// at each step), which the editor fits to the sensor and writes; the calls
// its write makes.
QString DrawImageRegion(WritePanel&, Node* node, TqLoOneParamWidget* editor, int step)
{
    auto* v = node->valueAs<ImageROIParamValue>();
    v->edit([&] {
        v->dDrawX = v->dDrawY = 0.1 * (step + 1);
        v->dDrawWidth = v->dDrawHeight = 0.5;
        return false;
    });
    static_cast<TqLoImageROIWidget*>(editor)->SyncGeometry(true);
    const std::pair<const char*, qint64> writes[] = {{"OffsetX", v->nOffsetX}, {"Width", v->nWidth},
                                                     {"OffsetX", v->nOffsetX}, {"OffsetY", v->nOffsetY},
                                                     {"Height", v->nHeight},   {"OffsetY", v->nOffsetY}};
    QStringList calls;
    for (const auto& [name, value] : writes)
        calls << QStringLiteral("SetIntegerNodeValue(%1, %2)").arg(QLatin1String(name)).arg(value);
    return calls.join('\n');
}

// An edit of a node of several fields made while that node's write runs,
// after the write took its copy: the write sends the fields as it took them,
// all of them, and the edit goes out whole in its own write, also when the
// first write fails and resets the node.
struct EditDuringWrite {
    const char* name;
    const char* rows;
    std::function<void(lotqr::test::FakeControl&)> script;
    const char* node;
    // Brings the node where the operator can make `edit`; before the held write.
    std::function<void(WritePanel&, TqLoOneParamWidget*)> prepare;
    // The operator's edit number `step` (0 or 1), reported to the panel;
    // returns the call its write makes at the camera.
    std::function<QString(WritePanel&, Node*, TqLoOneParamWidget*, int step)> edit;
    const char* sent; // the camera's operation that carries the value
};

TEST(PanelWrite, AnEditMadeWhileItsNodeIsWrittenIsLeftWholeToItsOwnWrite)
{
    const EditDuringWrite cases[] = {
        {"region", kRows, WriteScript, "Region", {}, DrawBoxes, "SetModuleRoi"},
        {"region whose failed write resets it",
         R"(<Group ui_display_name="G" ui_display_en_name="G">
              <Node ui_param_name="Region" ui_type="roi_param" ui_roi_param_type="box" ui_roi_need_back="1"/></Group>)",
         [](lotqr::test::FakeControl&) {}, "Region",
         [](WritePanel& w, TqLoOneParamWidget*) {
             w.p->device.FailCall("SetModuleRoi", lotqr::test::FakeControl::kDefaultFailure, 1);
         },
         DrawBoxes, "SetModuleRoi"},
        {"ring light place", kLightRows, LightScript, "LightPosition",
         [](WritePanel& w, TqLoOneParamWidget* editor) {
             auto* light = static_cast<TqLoLightParamWidget*>(editor);
             LightParamValue& v = *light->Value();
             v.mapPositions[3].rect = QRect(0, 0, 20, 20); // up
             v.sight.rect = QRect();
             light->Picture()->setFixedSize(40, 40);
             light->ModeList()->setCurrentIndex(0); // custom: places take clicks
             const QString writeDone = QStringLiteral("host %1 LightPosition").arg(PARAM_ACTION_NODE_WRITE_DONE);
             ASSERT_TRUE(WaitFor([&] { return w.host.events.count(writeDone) == 1; }));
         },
         [](WritePanel&, Node*, TqLoOneParamWidget* editor, int step) {
             auto* light = static_cast<TqLoLightParamWidget*>(editor);
             QTest::mouseClick(light->Picture(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
             return QStringLiteral("SetBoolNodeValue(LightEnable, %1)").arg(step == 0 ? "true" : "false");
         },
         "SetBoolNodeValue"},
        {"image region", kImageRows, ImageScript, "custom_image_roi", {}, DrawImageRegion, "SetIntegerNodeValue"},
        {"filter rules", kRuleRows, [](lotqr::test::FakeControl&) {}, "LOTQR_CUSTOM_REGEXP_RULE_EDIT", {},
         [](WritePanel&, Node*, TqLoOneParamWidget* editor, int step) {
             return QStringLiteral("SetRegExpRule(2, %1)")
                 .arg(AddRuleInTheDialog(editor, step == 0 ? QStringLiteral("A") : QStringLiteral("B")));
         },
         "SetRegExpRule"},
        {"logic judgement", kLogicJudgeRows, JudgeScript, "LOTQR_CUSTOM_LOGIC_JUDGE", {},
         [](WritePanel&, Node*, TqLoOneParamWidget* editor, int step) {
             static_cast<TqLoOperatorJudgeParamWidget*>(editor)->OperatorButton(2 + step)->click();
             return QStringLiteral("setOperatorExitedEditList(2, %1, 1)").arg(2 + step);
         },
         "setOperatorExitedEditList"},
        {"combination judgement", kCombinationRows, JudgeScript, "LOTQR_CUSTOM_COMBINATION_JUDGE", {},
         [](WritePanel&, Node*, TqLoOneParamWidget* editor, int) {
             const QJsonObject judge = AddCombinationEntry(editor);
             return QStringLiteral("setCombinationJudgeExitedEditList(2, %1)")
                 .arg(QString::fromUtf8(QJsonDocument(judge).toJson(QJsonDocument::Compact)));
         },
         "setCombinationJudgeExitedEditList"},
        {"script code", kScriptRows, ScriptCodeScript, "Script", {},
         [](WritePanel&, Node*, TqLoOneParamWidget* editor, int step) {
             return SaveScriptCode(editor, QStringLiteral("step = %1").arg(step));
         },
         "SetScriptFile"},
        {"variable calculation", kCalcRows, CalcScript, "Calc", {},
         [](WritePanel&, Node*, TqLoOneParamWidget* editor, int step) {
             static_cast<TqLoVarCalcParamWidget*>(editor)->AddButton()->click();
             return CalcSentAfterAdds(step + 1);
         },
         "SetAlgoPrivate("},
    };
    for (const EditDuringWrite& c : cases) {
        ZEVCustomModalHook boxes; // a failure's warning
        QSemaphore taken, edited;
        std::atomic<bool> hold{false};
        auto w = MakeWritePanel(QString::fromLatin1(c.rows), c.script);
        Node* node = LastNodeNamed(*w, c.node);
        TqLoOneParamWidget* editor = w->p->panel->FindWidgetByNode(node);
        ASSERT_TRUE(node && editor) << c.name;
        if (c.prepare)
            c.prepare(*w, editor);
        w->d->fnWriteTaken = [&](Node* n) {
            if (n == node && hold.exchange(false)) {
                taken.release();
                edited.tryAcquire(1, 15000);
            }
        };
        w->host.events.clear();
        w->p->device.ClearCallLog();

        hold = true;
        const QString first = c.edit(*w, node, editor, 0);
        ASSERT_TRUE(WaitFor([&] { return taken.tryAcquire(); })) << c.name;
        const QString second = c.edit(*w, node, editor, 1);
        edited.release();
        const QString writeDone = QStringLiteral("host %1 %2").arg(PARAM_ACTION_NODE_WRITE_DONE).arg(c.node);
        ASSERT_TRUE(WaitFor([&] { return w->host.events.count(writeDone) == 2; })) << c.name;
        ASSERT_NE(first, second) << c.name;
        EXPECT_EQ(w->p->device.CallLog().filter(QLatin1String(c.sent)).join('\n').toStdString(),
                  (first + '\n' + second).toStdString())
            << c.name;
    }
}

// The run view draws the queue's kinds one after the other; each region
// write takes the kind it drew off the queue. A draw button pressed while a
// write runs asks for a new queue, which that write leaves whole.
TEST(PanelWrite, ADrawButtonPressedWhileTheRegionIsWrittenKeepsItsQueue)
{
    const char rows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
        <Node ui_param_display_type="find_roi" ui_display_en_name="Region">
          <SubNode ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="R"
                   ui_roi_param_type="box,circle" ui_roi_num_min="1" ui_roi_num_max="9"/></Node></Group>)";
    QSemaphore taken, pressed;
    auto w = MakeWritePanel(QString::fromLatin1(rows), WriteScript);
    Node* node = LastNodeNamed(*w, "R");
    ASSERT_TRUE(node && node->pParent);
    auto* editor = dynamic_cast<TqLoROIParamWidget*>(w->p->panel->FindWidgetByNode(node->pParent));
    ASSERT_NE(editor, nullptr);
    const QList<CInterOneROIDrawButton*> buttons = editor->DrawButtons()->Buttons();
    ASSERT_EQ(buttons.size(), 2);
    ASSERT_TRUE(buttons[0]->isEnabled() && buttons[1]->isEnabled());
    auto* v = node->valueAs<ROIParamValue>();

    buttons[0]->click();
    ASSERT_EQ(v->listPendingRoiTypes, QList<int>{ROI_TYPE_BOX});
    w->d->fnWriteTaken = [&](Node* n) {
        if (n == node) {
            taken.release();
            pressed.tryAcquire(1, 15000);
        }
    };
    w->host.events.clear();
    DrawBoxes(*w, node, editor, 0);
    ASSERT_TRUE(WaitFor([&] { return taken.tryAcquire(); }));
    buttons[1]->click();
    pressed.release();
    const QString writeDone = QStringLiteral("host %1 R").arg(PARAM_ACTION_NODE_WRITE_DONE);
    ASSERT_TRUE(WaitFor([&] { return w->host.events.contains(writeDone); }));
    EXPECT_EQ(v->listPendingRoiTypes, QList<int>{ROI_TYPE_CIRCLE}) << "the circle is still to be drawn";
    EXPECT_EQ(v->nCurrentRoiType, ROI_TYPE_CIRCLE);
    EXPECT_FALSE(w->host.events.contains(QStringLiteral("host %1 R").arg(PARAM_ACTION_NODE_READ_DONE)))
        << "the drawing goes on: " << w->host.events.join(", ").toStdString();
}

// The log lines written while it is installed.
class LogLines : public oxalog::Sink
{
public:
    LogLines() { oxalog::SetSink(std::shared_ptr<oxalog::Sink>(this, [](oxalog::Sink*) {})); }
    ~LogLines() override { oxalog::SetSink(nullptr); }
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    void Write(int level, const char* module, const char* message) override
    {
        QMutexLocker lock(&m_mutex);
        m_lines << QStringLiteral("%1 %2 %3").arg(level).arg(QLatin1String(module), QString::fromUtf8(message));
    }
    int SetConfigureFile(const char*) override { return 0; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
};

TEST(PanelWrite, ARefusedWriteSpringsBackAndWarnsAfterWriteDone)
{
    ZEVCustomModalHook boxes;
    LogLines log;
    auto w = MakeWritePanel();
    w->p->device.FailCall("SetIntegerNodeValue", 0x80008002u, 1);
    w->change("Slow", 50);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1; }));
    EXPECT_EQ(w->node("Slow")->value().toLongLong(), 1) << "the camera's value again";
    const QString warning = QStringLiteral("host %1 ").arg(PARAM_ACTION_SHOW_WARNING);
    const int updated = int(w->host.events.indexOf("updated Slow"));
    const int done = int(w->host.events.indexOf(QStringLiteral("host %1 Slow").arg(PARAM_ACTION_NODE_WRITE_DONE)));
    ASSERT_TRUE(WaitFor([&] { return w->host.events.contains(warning); }));
    const int warned = int(w->host.events.indexOf(warning));
    EXPECT_GE(updated, 0);
    EXPECT_LT(updated, done);
    EXPECT_LT(done, warned) << w->host.events.join(", ").toStdString();
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Set \"G\" Failed : ")))
        << "a row without a name takes its group's: " << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.endsWith(w->p->device.GetLastErrorString()));
    const QStringList failed = log.lines().filter("setOneParamValueProc");
    ASSERT_EQ(failed.size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    R"(^5 LOTQR <\d+>\t<TqLoSummaryParamWidgetPrivate::setOneParamValueProc>,Set param\[Slow\] value failed:\[Set "G" Failed : ErrorCode = 80008002\.\]$)"))
                    .match(failed[0])
                    .hasMatch())
        << failed[0].toStdString();

    // The displayed name in the current language.
    w->p->device.FailCall("SetIntegerNodeValue", 0x80008002u, 1);
    w->change("Gain", 60);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 2; }));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Set \"Gain\" Failed : "))) << boxes.last().text.toStdString();
}

TEST(PanelWrite, TriggerModeIsWrittenBetweenStopAndStartEvenWhenRefused)
{
    ZEVCustomModalHook boxes;
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        auto w = MakeWritePanel();
        if (refused)
            w->p->device.FailCall("SetIntegerNodeValue", 0x80008002u, 1);
        w->change("TriggerMode", 1);
        ASSERT_TRUE(WaitFor([&] { return w->p->device.CallCount("StartContinuousRun") == 1; }));
        QStringList order;
        for (const QString& call : w->p->device.CallLog())
            for (const char* op : {"StopRun", "SetIntegerNodeValue", "StartContinuousRun"})
                if (call.startsWith(QLatin1String(op)))
                    order << QLatin1String(op);
        EXPECT_EQ(order, (QStringList{"StopRun", "SetIntegerNodeValue", "StartContinuousRun"}));
    }
}

TEST(PanelWrite, TheFtpCheckEndsWithItsInformation)
{
    ZEVCustomModalHook boxes;
    auto w = MakeWritePanel();
    w->change("FtpLinkCheck", 1);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1; }));
    EXPECT_EQ(boxes.last().text, "Connected success!");
    EXPECT_EQ(boxes.last().iconStyle, 1);
}

const char kWriteSpecialRows[] = R"(<Group ui_display_name="Base" ui_display_en_name="Base">
    <Node ui_param_name="Hist" ui_param_display_type="hist_edit"/>
    <Node ui_param_name="Source" ui_param_type="String" ui_param_display_type="sub_source"/>
    <Node ui_param_name="AutoSource" ui_param_type="String" ui_param_display_type="sub_source" ui_param_sub_mode="auto"/>
    <Node ui_param_name="BaseimageSubFixtureEnable" ui_param_type="Boolean" ui_param_display_type="checkbox"/>
  </Group>)";

void WriteSpecialScript(lotqr::test::FakeControl& d)
{
    for (const char* n : {"HistLow", "HistHigh"})
        d.SetIntNode(n, 0, 0, 255);
    for (const char* n : {"Source", "AutoSource"}) {
        d.SetStringNode(n, QString());
        d.SetNodeAccessMode(n, 4);
    }
    d.SetBoolNode("BaseimageSubFixtureEnable", false);
    d.SetNodeAccessMode("BaseimageSubFixtureEnable", 4);
}

TEST(PanelWrite, AHistogramWritesItsThresholdSetsOnlyInWriteModeOne)
{
    auto w = MakeWritePanel(QString::fromLatin1(kWriteSpecialRows), WriteSpecialScript);
    Node* hist = w->node("Hist");
    ASSERT_NE(hist, nullptr);
    auto* h = hist->valueAs<HistDataParamValue>();
    ASSERT_NE(h, nullptr);
    const auto heard = [&](int action) { return w->host.events.contains(QStringLiteral("host %1 Hist").arg(action)); };

    h->nWriteMode = 0;
    w->d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, hist);
    ASSERT_TRUE(WaitFor([&] { return heard(PARAM_ACTION_NODE_READ_DONE); }));
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard(PARAM_ACTION_NODE_WRITE_DONE)) << "a read report in place of the write's";
    EXPECT_TRUE(w->p->device.CallLog().filter(QRegularExpression("^Set[A-Za-z]*NodeValue")).isEmpty());
    EXPECT_FALSE(w->d->IsWritePending(hist));

    h->nWriteMode = 1;
    h->strFirstSetNode = QStringLiteral("HistLow");
    h->nFirstSetValue = 10;
    h->strSecondSetNode = QStringLiteral("HistHigh");
    h->nSecondSetValue = 20;
    w->d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, hist);
    ASSERT_TRUE(WaitFor([&] { return heard(PARAM_ACTION_NODE_WRITE_DONE); }));
    EXPECT_EQ(w->p->device.NodeValue("HistLow").toLongLong(), 10);
    EXPECT_EQ(w->p->device.NodeValue("HistHigh").toLongLong(), 20);
}

TEST(PanelWrite, ASubSourceSubscribesTheOutputItNamesUnlessAutomatic)
{
    auto w = MakeWritePanel(QString::fromLatin1(kWriteSpecialRows), WriteSpecialScript);
    const struct {
        const char* node;
        QStringList subscribed;
    } cases[] = {
        {"Source", {"SubscribeModule(2, Source, 3, Count)"}},
        {"AutoSource", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        w->p->device.ClearCallLog();
        const QString text = QStringLiteral("3 blob.Count");
        w->change(c.node, text);
        ASSERT_TRUE(WaitFor([&] { return w->p->device.NodeValue(c.node).toString() == text; }));
        const QStringList calls = w->p->device.CallLog();
        EXPECT_EQ(calls.filter("SubscribeModule"), c.subscribed);
        if (!c.subscribed.isEmpty()) {
            EXPECT_LT(calls.indexOf(c.subscribed[0]), calls.indexOf(QRegularExpression("^SetStringNodeValue.*")))
                << "subscribed before the text is written";
        }
    }
}

TEST(PanelWrite, ARefusedFixtureWithoutBaseImageAsksForOne)
{
    ZEVCustomModalHook boxes;
    auto w = MakeWritePanel(QString::fromLatin1(kWriteSpecialRows), WriteSpecialScript);
    w->p->device.FailCall("SetBoolNodeValue", 0x80008002u, 1);
    w->p->device.FailCall("CheckBaseImageExist", lotqr::test::FakeControl::kDefaultFailure, 1);
    w->change("BaseimageSubFixtureEnable", true);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1; }));
    EXPECT_EQ(boxes.last().text, "Please set one base image before set fixture enable.");

    w->p->device.FailCall("SetBoolNodeValue", 0x80008002u, 1);
    w->change("BaseimageSubFixtureEnable", true);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 2; }));
    EXPECT_TRUE(boxes.last().text.startsWith("Set \"Base\" Failed : ")) << "with a base image the camera's reason";
}

TEST(PanelActions, WhatTheHostHearsAndWhen)
{
    auto w = MakeWritePanel();
    Node* region = w->node("Region");
    ASSERT_NE(region, nullptr);
    w->d->OnParamAction(PARAM_ACTION_HISTOGRAM_SHOW, region);
    EXPECT_EQ(w->host.events, QStringList{QStringLiteral("host %1 Region").arg(PARAM_ACTION_HISTOGRAM_UPDATED)});

    w->host.events.clear();
    w->d->OnParamAction(PARAM_ACTION_ROI_RESET, region);
    EXPECT_EQ(w->host.events, QStringList{QStringLiteral("host %1 Region").arg(PARAM_ACTION_ROI_EDIT_END)});
    EXPECT_EQ(w->p->device.CallLog().filter("SetModuleRoi").value(0), "SetModuleRoi({})");
    w->host.events.clear();
    w->d->OnParamAction(PARAM_ACTION_ROI_RESET, w->node("Gain"));
    EXPECT_TRUE(w->host.events.isEmpty()) << "not a region: dropped";

    // The host sees each image request before the panel reloads.
    w->p->device.SetCallHook("InvalidateNodes", [&] { w->host.events << "reload"; });
    for (int action : {PARAM_ACTION_IMAGE_FROM_CURRENT, PARAM_ACTION_IMAGE_FROM_HISTORY, PARAM_ACTION_IMAGE_FROM_PC}) {
        SCOPED_TRACE(action);
        w->host.events.clear();
        w->d->OnParamAction(action, nullptr);
        EXPECT_EQ(w->host.events, (QStringList{QStringLiteral("host %1 ").arg(action), "reload"}));
    }

    w->d->OnParamAction(PARAM_ACTION_TEST_RUN_START, w->node("Gain"));
    const auto& editors = w->p->panel->Editors();
    const auto enabled = [](QWidget* e) {
        for (QWidget* c : e->findChildren<QWidget*>())
            if (!c->isEnabled())
                return false;
        return true;
    };
    EXPECT_TRUE(enabled(editors[0])) << "the test run's own row";
    EXPECT_FALSE(enabled(editors[1]));
    w->d->OnParamAction(PARAM_ACTION_TEST_RUN_STOP, nullptr);
    EXPECT_TRUE(enabled(editors[1]));

    // Without a callback the panel still does its part.
    w->p->panel->SetActionCallback(nullptr, nullptr);
    w->host.events.clear();
    w->change("Slow", 7);
    // The value lands before the worker reads back and reports its end; the
    // end closes the loading dialog, and only after it does the silence
    // below say anything.
    ASSERT_TRUE(WaitFor([&] {
        return w->p->device.NodeValue("Slow").toLongLong() == 7 && !ZEVCustomLoadingDialog::isLoading(kPanelLoadingId);
    }));
    EXPECT_FALSE(w->host.events.join(',').contains("host"));

    // A detached panel drops everything.
    w->p->panel->SetActionCallback(&HostLog::Callback, &w->host);
    Node* slow = w->node("Slow");
    w->p->panel->Detach(); // tells the host the region editing ends
    w->host.events.clear();
    w->p->device.ClearCallLog();
    slow->pValue->setValue(8);
    w->d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, slow);
    w->d->OnParamAction(PARAM_ACTION_IMAGE_FROM_PC, nullptr);
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->p->device.CallLog().isEmpty());
    EXPECT_FALSE(w->host.events.join(',').contains("host"));
}

TEST(PanelWrite, DestroyingWhileAWriteWaitsForTheModuleReturnsAfterItAndCallsNothing)
{
    auto first = MakeWritePanel();
    auto second = MakeWritePanel();
    first->p->device.SetCallHook("SetIntegerNodeValue", [] { QThread::msleep(300); });
    first->change("Slow", 3); // holds module 2 for a while
    QThread::msleep(50);
    second->change("Slow", 4); // waits for module 2
    QThread::msleep(50);
    QElapsedTimer t;
    t.start();
    second->p->panel.reset();
    EXPECT_EQ(second->p->device.CallCount("SetIntegerNodeValue"), 0);
    ASSERT_TRUE(WaitFor([&] { return first->p->device.CallCount("SetIntegerNodeValue") == 1; }));
    QThread::msleep(100);
    EXPECT_EQ(second->p->device.CallCount("SetIntegerNodeValue"), 0);
}

// A reload stops the read worker only: a write in flight meanwhile ends
// with its report, leaves no pending mark and closes the loading dialog.
TEST(PanelWrite, AReloadDuringAWriteLetsTheWriteFinish)
{
    HostLog host;
    auto p = MakePanel(QString::fromLatin1(kRows), 2, false, WriteScript);
    p->panel->SetActionCallback(&HostLog::Callback, &host);
    TqLoSummaryParamWidgetPrivate* d = p->panel->Private();
    std::atomic<bool> writing{false};
    p->device.SetCallHook("SetIntegerNodeValue", [&] {
        writing = true;
        QThread::msleep(300);
    });
    Node* slow = p->panel->FindNodeByName(QStringLiteral("Slow"));
    slow->pValue->setValue(5);
    d->OnParamAction(PARAM_ACTION_VALUE_CHANGED, slow);
    ASSERT_TRUE(WaitFor([&] { return writing.load(); }));
    // The read worker, started by the show, waits for the module the write
    // holds; the reload waits for that worker while the write ends.
    p->panel->show();
    p->panel->ReloadAllNodes();
    const QString done = QStringLiteral("host %1 Slow").arg(PARAM_ACTION_NODE_WRITE_DONE);
    EXPECT_TRUE(WaitFor([&] { return host.events.contains(done); }, 5000)) << host.events.join(", ").toStdString();
    EXPECT_FALSE(d->IsWritePending(slow));
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(kPanelLoadingId));
    EXPECT_TRUE(WaitFor([&] { return p->nullReports() == 1; })) << "the reload's own pass";
    ZEVCustomLoadingDialog::hideLoading(kPanelLoadingId);
}

TEST(PanelWrite, DestroyingWhileTheWarningIsOpenClosesItAndDeletesItOnce)
{
    auto w = MakeWritePanel();
    w->p->device.FailCall("SetIntegerNodeValue", 0x80008002u, 1);
    // Inside the box's own loop: the panel goes while the box is open.
    QPointer<ZEVCustomMessageBox> box;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (box || !w->p->panel)
            return;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* b = qobject_cast<ZEVCustomMessageBox*>(widget); b && b->isVisible())
                box = b;
        if (box) {
            w->p->device.ClearCallLog();
            w->p->panel.reset();
        }
    });
    watch.start(10);
    w->change("Gain", 60);
    ASSERT_TRUE(WaitFor([&] { return !w->p->panel; })) << "the warning never showed";
    ASSERT_TRUE(WaitFor([&] { return box.isNull(); }));
    watch.stop();
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->p->device.CallLog().isEmpty()) << w->p->device.CallLog().join(", ").toStdString();
    EXPECT_FALSE(w->host.events.join(',').contains(QStringLiteral("host %1 ").arg(PARAM_ACTION_SHOW_WARNING)))
        << "the host hears nothing of a box its panel took down";
}

TEST(PanelWrite, PanelsMadeWrittenAndDestroyedOverAgainBesideAPollingPanel)
{
    // Module 2 keeps a polling panel; module 3's panels come and go on the
    // same device, each with its first read in flight, a write at once and a
    // debounced one pending.
    lotqr::test::FakeControl device;
    TqLoControlInterface::Module tool, other;
    tool.id = 2;
    tool.name = QStringLiteral("tool");
    other.id = 3;
    other.name = QStringLiteral("other");
    device.SetModules({tool, other});
    device.SetModuleXml(tool.name, QStringLiteral(R"(<Root><Group>
        <Node ui_param_name="Count" ui_param_type="Integer" ui_param_display_type="spinbox" ui_param_polling="1"/>
        <Node ui_param_name="Gain" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group></Root>)"));
    device.SetModuleXml(other.name, QStringLiteral(R"(<Root><Group>
        <Node ui_param_name="Now" ui_param_type="Integer" ui_param_display_type="spinbox" ui_param_waitforfinish="1"/>
        <Node ui_param_name="Later" ui_param_type="Integer" ui_param_display_type="spinbox"/>
        <Node ui_param_name="Watched" ui_param_type="Integer" ui_param_display_type="spinbox" ui_param_polling="1"/></Group></Root>)"));
    for (const char* n : {"Count", "Gain", "Now", "Later", "Watched"}) {
        device.SetIntNode(n, 1, 0, 1000);
        device.SetNodeAccessMode(n, 4);
    }
    device.SetCallHook("GetIntegerNodeValue", [] { QThread::msleep(3); });
    const auto callsOfOther = [&device] {
        int n = 0;
        for (const QString& call : device.CallLog())
            n += call.contains(QRegularExpression("\\b(Now|Later|Watched)\\b")) || call == "SetCurrentModule(3)";
        return n;
    };

    TqLoSummaryParamWidget keeper(&device, 2, true);
    QList<Node*> reports;
    QObject receiver;
    QObject::connect(&keeper, &TqLoSummaryParamWidget::sigUpdated, &receiver, [&](Node* n) { reports << n; },
                     Qt::QueuedConnection);
    keeper.show();
    ASSERT_TRUE(WaitFor([&] { return reports.contains(nullptr); }));

    QElapsedTimer running;
    running.start();
    for (int cycle = 0; cycle < 10 || running.elapsed() < 3500; ++cycle) {
        SCOPED_TRACE(cycle);
        {
            TqLoSummaryParamWidget panel(&device, 3, true);
            panel.show();
            QThread::msleep(cycle % 4 * 5);
            QCoreApplication::processEvents();
            Node* now = panel.FindNodeByName("Now");
            Node* later = panel.FindNodeByName("Later");
            ASSERT_TRUE(now && later);
            now->pValue->setValue(100 + cycle);
            panel.ApplyNodeValue(now);
            later->pValue->setValue(200 + cycle);
            panel.ApplyNodeValue(later);
            QCoreApplication::processEvents();
        }
        const int calls = callsOfOther();
        QThread::msleep(20);
        QCoreApplication::processEvents();
        ASSERT_EQ(callsOfOther(), calls) << "a destroyed panel called the camera";
        EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(kPanelLoadingId));
    }
    const int calls = callsOfOther();
    QThread::msleep(700); // past the debounce of the last panel's pending write
    QCoreApplication::processEvents();
    EXPECT_EQ(callsOfOther(), calls);
    EXPECT_EQ(device.NodeValue("Later").toLongLong(), 1) << "a pending write dies with its panel";

    // The polling panel went on all the while and still reads and writes.
    Node* count = keeper.FindNodeByName("Count");
    const int before = int(reports.count(count));
    device.SetIntNode("Count", 77, 0, 1000);
    ASSERT_TRUE(WaitFor([&] { return reports.count(count) > before && count->value().toLongLong() == 77; }, 8000));
    Node* gain = keeper.FindNodeByName("Gain");
    gain->pValue->setValue(9);
    keeper.ApplyNodeValue(gain);
    EXPECT_TRUE(WaitFor([&] { return device.NodeValue("Gain").toLongLong() == 9; }));
    keeper.Detach();
}

// --- The plugin object -----------------------------------------------------------------

ITqLoParseUIXmlInterface* LoadPlugin(QPluginLoader& loader)
{
    loader.setFileName(qEnvironmentVariable("LOTQR_APP_DIR") + QStringLiteral("/plugins/libTqLoParseUIXml.so"));
    return qobject_cast<ITqLoParseUIXmlInterface*>(loader.instance());
}

TEST(UiXmlPlugin, OneObjectThatIgnoresWidgetsNotItsPanels)
{
    QPluginLoader loader, again;
    ITqLoParseUIXmlInterface* plugin = LoadPlugin(loader);
    ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
    EXPECT_EQ(LoadPlugin(again), plugin);
    QObject* object = loader.instance();
    EXPECT_EQ(object->qt_metacast("ITqLoParseUIXmlInterface"), static_cast<void*>(plugin));
    EXPECT_EQ(object->qt_metacast(ITqLoParseUIXmlInterface_iid), static_cast<void*>(plugin));
    EXPECT_EQ(object->qt_metacast("TqLoParseUIXmlInterface"), static_cast<void*>(object));
    EXPECT_EQ(loader.metaData().value("MetaData").toObject().value("name").toString(), "TqLoCamSetting");

    ZEVCustomWidget foreign;
    EXPECT_FALSE(plugin->ReloadNode(&foreign, nullptr));
    EXPECT_FALSE(plugin->ReloadNode(nullptr, nullptr));
    EXPECT_EQ(plugin->FindNode(&foreign, "x"), nullptr);
    EXPECT_EQ(plugin->GetCodeWindow(&foreign), nullptr);
    {
        QPointer<ZEVCustomWidget> alive = &foreign;
        plugin->DestroyParamWidget(&foreign);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive);
    }
    std::unique_ptr<ROITypeData> box(plugin->CreateRoiTypeData(ROI_TYPE_BOX));
    EXPECT_NE(dynamic_cast<ROIBoxTypeData*>(box.get()), nullptr);

    // Two panels on one device: destroying one leaves the other working.
    lotqr::test::FakeControl device;
    TqLoControlInterface::Module m;
    m.id = 2;
    m.name = "tool";
    device.SetModules({m});
    device.SetModuleXml("tool", QStringLiteral("<Root>%1</Root>").arg(QLatin1String(kRows)));
    WriteScript(device);
    ZEVCustomWidget* one = plugin->CreateParamWidget(&device, 2, true, nullptr);
    ZEVCustomWidget* two = plugin->CreateParamWidget(&device, 2, true, nullptr);
    Node* gain = plugin->FindNode(two, "Gain");
    ASSERT_NE(gain, nullptr);
    plugin->DestroyParamWidget(one);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    device.SetIntNode("Gain", 33, 0, 100);
    EXPECT_TRUE(plugin->ReloadNode(two, gain));
    EXPECT_EQ(gain->value().toLongLong(), 33);
    plugin->DestroyParamWidget(two);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ZEVCustomWidget* empty = plugin->CreateParamWidget(nullptr, 2, true, nullptr);
    EXPECT_TRUE(plugin->ReloadNode(empty, nullptr)) << "true even without a live device";
    plugin->DestroyParamWidget(empty);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
