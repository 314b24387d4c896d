// The parameter panel over a scripted camera: its group boxes and rows, the
// advanced header, the flat node list, relations and running state; then
// the read worker's first pass, polling, access states and detaching.
#include <gtest/gtest.h>

#include <atomic>

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLayout>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTest>
#include <QTimer>

#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParamGroupBox.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLoadingDialog.h"
#include "lotqr/testsupport/Gate.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::MakePanel;
using paneltest::WaitFor;

QStringList NamesOf(const QList<Node*>& nodes)
{
    QStringList names;
    for (Node* n : nodes)
        names << n->strParamName;
    return names;
}

const char kFourGroups[] = R"(
    <Group ui_display_name="Basic">
      <Node ui_param_name="Threshold" ui_param_type="Integer" ui_param_display_type="spinbox" ui_display_name="Threshold"/>
      <Node ui_param_name="Range" ui_param_type="Integer" ui_param_display_type="rangespinbox">
        <SubNode ui_param_name="Low" ui_param_type="Integer"/><SubNode ui_param_name="High" ui_param_type="Integer"/>
      </Node>
    </Group>
    <Group ui_display_name="Limits" ui_param_level="1">
      <Node ui_param_name="Min" ui_param_type="Integer" ui_param_display_type="spinbox"/>
    </Group>
    <Group ui_display_name="More" ui_param_level="1">
      <Node ui_param_type="Integer" ui_param_display_type="spinbox" ui_display_name="nameless"/>
    </Group>
    <Group ui_display_name="Empty"/>)";

TEST(Panel, GroupsRowsHeaderAndTheFlatNodeList)
{
    auto p = MakePanel(QString::fromLatin1(kFourGroups), 2, true, [](lotqr::test::FakeControl& d) {
        for (const char* n : {"Threshold", "Range", "Low", "High", "Min"})
            d.SetNodeAccessMode(n, 4);
    });
    TqLoSummaryParamWidget& panel = *p->panel;
    const QList<TqLoParamGroupBox*>& boxes = panel.GroupBoxes();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0]->Rows().size(), 2);
    EXPECT_EQ(boxes[1]->Rows().size(), 1);
    EXPECT_EQ(boxes[2]->Rows().size(), 1) << "a nameless row still gets its editor";
    EXPECT_TRUE(boxes[3]->Rows().isEmpty());
    EXPECT_EQ(panel.Editors().size(), 4);
    EXPECT_EQ(NamesOf(panel.Nodes()), (QStringList{"Threshold", "Low", "High", "Range", "Min"}))
        << "sub-nodes before their row; the nameless row left out";
    EXPECT_EQ(panel.FindNodeByName("Low"), panel.Nodes()[1]);
    EXPECT_EQ(panel.FindNodeByName("low"), nullptr) << "names match exactly";
    EXPECT_EQ(panel.FindWidgetByNode(panel.Nodes()[1]), panel.Editors()[1]) << "the row that shows the sub-node";

    // One header, placed right before the first advanced group.
    TqLoSummaryParamWidgetPrivate* d = panel.Private();
    ASSERT_NE(d->pAdvancedLabel, nullptr);
    EXPECT_EQ(panel.findChildren<ZEVCustomLabel*>().count(d->pAdvancedLabel), 1);
    int headerAt = -1, firstAdvancedAt = -1;
    for (int i = 0; i < d->pGroupLayout->count(); ++i) {
        QLayoutItem* item = d->pGroupLayout->itemAt(i);
        if (item->layout() && item->layout()->indexOf(d->pAdvancedLabel) >= 0)
            headerAt = i;
        if (item->widget() == boxes[1])
            firstAdvancedAt = i;
    }
    EXPECT_EQ(headerAt + 1, firstAdvancedAt);

    // The title at the left at its own width; each row spans its box between
    // the box's margins, one under the other, the first 10 below the title.
    boxes[0]->resize(400, boxes[0]->sizeHint().height());
    boxes[0]->layout()->activate();
    auto* title = boxes[0]->findChild<ZEVCustomLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry(), QRect(24, 24, title->sizeHint().width(), 32));
    EXPECT_EQ(boxes[0]->Rows().first()->geometry().top(), 24 + 32 + 10);
    int nextTop = 0;
    for (TqLoOneParamWidget* row : boxes[0]->Rows()) {
        EXPECT_EQ(row->geometry().left(), 24);
        EXPECT_EQ(row->geometry().right(), 400 - 24 - 1);
        EXPECT_GE(row->geometry().top(), nextTop);
        nextTop = row->geometry().bottom() + 1;
    }

    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    EXPECT_TRUE(boxes[1]->isHidden()) << "advanced groups start folded";
    EXPECT_FALSE(d->pAdvancedLabel->isHidden()) << "shown while an advanced group has a visible row";
    panel.ToggleAdvanced();
    EXPECT_FALSE(boxes[1]->isHidden());
    EXPECT_TRUE(boxes[3]->isHidden()) << "a group without rows";
}

TEST(Panel, WhatItBuildsOfOddDocuments)
{
    auto noGroup = MakePanel(QStringLiteral("<Other/>"));
    EXPECT_NE(noGroup->panel->Private()->pScrollArea, nullptr);
    EXPECT_TRUE(noGroup->panel->Editors().isEmpty());
    EXPECT_EQ(noGroup->panel->Private()->pAdvancedLabel, nullptr);

    lotqr::test::FakeControl device;
    TqLoControlInterface::Module m;
    m.id = 2;
    m.name = "tool";
    device.SetModules({m});
    device.SetModuleXml("tool", "<Root><Group>");
    TqLoSummaryParamWidget malformed(&device, 2, false);
    EXPECT_EQ(malformed.Private()->pScrollArea, nullptr) << "no layout at all";
    EXPECT_EQ(malformed.layout(), nullptr);
    // Refused as every reader of a module's text refuses it.
    device.SetModuleXml("tool", "<!DOCTYPE Root><Root><Group><Node ui_param_name=\"A\"/></Group></Root>");
    TqLoSummaryParamWidget typed(&device, 2, false);
    EXPECT_EQ(typed.Private()->pScrollArea, nullptr);
    EXPECT_TRUE(typed.Nodes().isEmpty());

    TqLoSummaryParamWidget empty(nullptr, 2, false);
    EXPECT_TRUE(empty.Editors().isEmpty());
    EXPECT_EQ(empty.FindNodeByName("x"), nullptr);
}

TEST(Panel, ModuleFiveShowsItsGroupsOnlyAfterTheFirstRead)
{
    const QString xml = QStringLiteral(
        R"(<Group ui_display_name="G"><Node ui_param_name="P" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group>)");
    auto p = MakePanel(xml, 5, false, [](lotqr::test::FakeControl& d) {
        d.SetNodeAccessMode("P", 4);
        d.SetIntNode("P", 3, 0, 10);
    });
    ASSERT_EQ(p->panel->GroupBoxes().size(), 1);
    EXPECT_TRUE(p->panel->GroupBoxes()[0]->isHidden());
    p->panel->show();
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    EXPECT_FALSE(p->panel->GroupBoxes()[0]->isHidden());
}

// The panel's scroll-bar sheet reaches its own bar and the list of a row's
// combo box, made only when first opened.
TEST(Panel, ScrollBarSheetReachesTheAreaAndComboLists)
{
    QString entries;
    QList<unsigned> values;
    for (unsigned i = 0; i < 16; ++i) {
        entries += QStringLiteral(R"(<EnumEntry Value="%1" Name="Entry %1"/>)").arg(i);
        values << i;
    }
    const QString xml = QStringLiteral(R"(<Group><Node ui_param_name="E" ui_param_type="Enumeration"
        ui_param_display_type="combobox" ui_display_name="Long list">%1</Node></Group>)")
                            .arg(entries);
    auto p = MakePanel(xml, 2, true, [&](lotqr::test::FakeControl& d) {
        d.SetEnumNode("E", 0, values);
        d.SetNodeAccessMode("E", 4);
    });
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    // The dark sheet's bar is 6 pixels wide; the plain style's is wider.
    QScrollBar* areaBar = p->panel->Private()->pScrollArea->verticalScrollBar();
    p->panel->resize(400, 40);
    ASSERT_TRUE(WaitFor([&] { return areaBar->isVisible(); }));
    EXPECT_EQ(areaBar->sizeHint().width(), 6);
    auto* combo = p->panel->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->count(), combo->maxVisibleItems());
    combo->showPopup();
    ASSERT_TRUE(WaitFor([&] { return combo->view()->isVisible(); }));
    EXPECT_EQ(combo->view()->verticalScrollBar()->sizeHint().width(), 6);
    combo->hidePopup();
}

// A two-finger drag on a shown panel's area scrolls it, as on any scroll area.
TEST(Panel, ATwoFingerDragScrollsTheShownPanel)
{
    QString rows;
    for (int i = 0; i < 12; ++i)
        rows += QStringLiteral(R"(<Node ui_param_name="N%1" ui_param_type="Integer"
            ui_param_display_type="spinbox" ui_display_name="Number %1"/>)")
                    .arg(i);
    auto p = MakePanel(QStringLiteral("<Group>%1</Group>").arg(rows), 2, true, [](lotqr::test::FakeControl& d) {
        for (int i = 0; i < 12; ++i)
            d.SetNodeAccessMode(QStringLiteral("N%1").arg(i), 4);
    });
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    p->panel->resize(400, 120);
    QScrollArea* area = p->panel->Private()->pScrollArea;
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(WaitFor([&] { return bar->isVisible() && bar->maximum() > 100; }));
    ASSERT_EQ(bar->value(), 0);

    // Dragging up shows what lies below.
    static QTouchDevice* const screen = QTest::createTouchDevice();
    QWidget* viewport = area->viewport();
    QPoint a(100, 100), b(160, 100);
    QTest::touchEvent(viewport, screen).press(0, a, viewport).press(1, b, viewport);
    for (int step = 0; step < 4; ++step) {
        a.ry() -= 15;
        b.ry() -= 15;
        QTest::touchEvent(viewport, screen).move(0, a, viewport).move(1, b, viewport);
    }
    QTest::touchEvent(viewport, screen).release(0, a, viewport).release(1, b, viewport);
    EXPECT_GT(bar->value(), 20);
}

TEST(Panel, RelationDecidesTheTargetsVisibility)
{
    const QString xml = QStringLiteral(R"(<Group>
        <Node ui_param_name="Mode" ui_param_type="Integer" ui_param_display_type="spinbox"/>
        <Node ui_param_name="A" ui_param_type="Integer" ui_param_display_type="spinbox"/>
        <Node ui_param_name="B" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group>)");
    auto p = MakePanel(xml, 2, false);
    TqLoSummaryParamWidget& panel = *p->panel;
    Node* mode = panel.FindNodeByName("Mode");
    mode->pValue->setValue(1);
    panel.SetNodeRelation("Mode", 2, {"A"});
    EXPECT_FALSE(panel.FindNodeByName("A")->pValue->bVisible);
    EXPECT_TRUE(panel.FindNodeByName("B")->pValue->bVisible);
    EXPECT_EQ(mode->listRelationTargets, QStringList{"A"});
    EXPECT_EQ(mode->varRelationValue, QVariant(2));
    panel.SetNodeRelation("Mode", 1, {"A", "B"});
    EXPECT_TRUE(panel.FindNodeByName("A")->pValue->bVisible);
    panel.SetNodeRelation("Nothing", 1, {"A"}); // no such node: nothing
    EXPECT_TRUE(panel.FindNodeByName("A")->pValue->bVisible);
}

TEST(Panel, RunningLeavesOnlyResultJudgmentRowsUsable)
{
    const QString xml = QStringLiteral(R"(
        <Group ui_display_name="Basic"><Node ui_param_name="A" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group>
        <Group ui_display_name="result_judgment"><Node ui_param_name="B" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group>
        <Group ui_display_name="Other"><Node ui_param_name="C" ui_param_type="Integer" ui_param_display_type="spinbox" ui_display_name="result_judgment"/></Group>
        <Group ui_display_name="Model_setting"><Node ui_param_name="D" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group>)");
    auto p = MakePanel(xml, 2, true, [](lotqr::test::FakeControl& d) {
        for (const char* n : {"A", "B", "C", "D"}) {
            d.SetIntNode(n, 1, 0, 10);
            d.SetNodeAccessMode(n, 4);
        }
    });
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; })) << "rows unlocked by the first read";
    TqLoSummaryParamWidget& panel = *p->panel;
    panel.SetRunningState(true);
    const QList<TqLoOneParamWidget*>& e = panel.Editors();
    ASSERT_EQ(e.size(), 4);
    const auto usable = [](TqLoOneParamWidget* w) {
        for (QWidget* c : w->findChildren<QWidget*>())
            if (!c->isEnabled())
                return false;
        return true;
    };
    EXPECT_FALSE(usable(e[0]));
    EXPECT_TRUE(usable(e[1])) << "the result-judgment group";
    EXPECT_TRUE(usable(e[2])) << "a group holding the result-judgment row";
    EXPECT_FALSE(usable(e[3])) << "another letter case is not the model group";
    panel.SetRunningState(false);
    EXPECT_TRUE(usable(e[0]));
}

// --- Read path -------------------------------------------------------------------------

const char kPolled[] = R"(<Group>
    <Node ui_param_name="Count" ui_param_type="Integer" ui_param_display_type="spinbox" ui_param_polling="1"/>
    <Node ui_param_name="Gain" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group>)";

void PanelScript(lotqr::test::FakeControl& d)
{
    d.SetIntNode("Count", 1, 0, 100);
    d.SetIntNode("Gain", 5, 0, 100);
    d.SetNodeAccessMode("Count", 4);
    d.SetNodeAccessMode("Gain", 4);
}

TEST(PanelRead, HiddenPanelWaitsThenOneFirstPassThenOnlyPolledChanges)
{
    auto p = MakePanel(QString::fromLatin1(kPolled), 2, false, PanelScript);
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->device.CallCount("GetIntegerNodeValue"), 0) << "nothing read while hidden";
    p->panel->show();
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    Node* count = p->panel->FindNodeByName("Count");
    Node* gain = p->panel->FindNodeByName("Gain");
    EXPECT_EQ(count->value().toLongLong(), 1);
    EXPECT_EQ(gain->value().toLongLong(), 5);

    p->device.ClearCallLog();
    p->device.SetIntNode("Count", 7, 0, 100);
    p->device.SetIntNode("Gain", 9, 0, 100);
    ASSERT_TRUE(WaitFor([&] { return p->reportsOf(count) == 1; })) << "the next poll reports the change";
    EXPECT_EQ(count->value().toLongLong(), 7);
    EXPECT_EQ(gain->value().toLongLong(), 5) << "not polled: not read again";
    EXPECT_FALSE(p->device.CallLog().join('\n').contains("Gain"));
    EXPECT_EQ(p->nullReports(), 1);
    // Unchanged: read again but not reported.
    const int reads = p->device.CallCount("GetIntegerNodeValue");
    ASSERT_TRUE(WaitFor([&] { return p->device.CallCount("GetIntegerNodeValue") > reads; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(p->reportsOf(count), 1);
}

TEST(PanelRead, WithoutPolledNodesTheWorkerEndsAfterTheFirstPass)
{
    auto p = MakePanel(QStringLiteral(R"(<Group><Node ui_param_name="Gain" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group>)"),
                       2, true, PanelScript);
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    EXPECT_TRUE(WaitFor([&] { return p->panel->Private()->futureRead.isFinished(); }));
}

TEST(PanelRead, AccessModesAndFeatureNodesSettleVisibilityAndLock)
{
    const struct {
        const char* what;
        int mode; // -1: no access mode answers
        qint64 implemented, available, locked; // -2: no such feature node
        bool visible, locked_;
    } cases[] = {
        {"read-write", 4, -2, -2, -2, true, false},
        {"read-only, lock node 0", 3, -2, -2, 0, true, false},
        {"read-only without a lock node: the lock node decides", 3, -2, -2, -2, true, false},
        {"not implemented by access mode", 0, -2, -2, -2, false, false},
        {"implemented node 0 hides even read-write", 4, 0, -2, -2, false, false},
        {"available node 0 hides", 4, 1, 0, -2, false, false},
        {"lock node 1 locks", 4, 1, 1, 1, true, true},
        {"failed access query stays visible", -1, -2, -2, -2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = MakePanel(QString::fromLatin1(R"(<Group><Node ui_param_name="P" ui_param_type="Integer" ui_param_display_type="spinbox"/></Group>)"),
                           2, true, [&](lotqr::test::FakeControl& d) {
                               d.SetIntNode("P", 1, 0, 10);
                               if (c.mode >= 0)
                                   d.SetNodeAccessMode("P", c.mode);
                               d.SetNodeFeature("P", c.implemented == -2 ? "" : "PImpl", c.available == -2 ? "" : "PAvail",
                                                c.locked == -2 ? "" : "PLock");
                               if (c.implemented != -2)
                                   d.SetIntNode("PImpl", c.implemented);
                               if (c.available != -2)
                                   d.SetIntNode("PAvail", c.available);
                               if (c.locked != -2)
                                   d.SetIntNode("PLock", c.locked);
                           });
        ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
        Node* n = p->panel->FindNodeByName("P");
        EXPECT_EQ(n->pValue->bVisible, c.visible);
        EXPECT_EQ(n->pValue->bLocked, c.locked_);
    }
}

TEST(PanelRead, EntriesAreOfferedByTheirFeatureNodes)
{
    const QString xml = QStringLiteral(R"(<Group><Node ui_param_name="E" ui_param_type="Enumeration" ui_param_display_type="combobox">
        <EnumEntry Value="0" Name="Plain"/>
        <EnumEntry Value="1" Name="Bright" pIsAvailable="BrightAvail"/>
        <EnumEntry Value="2" Name="Dark" pIsImplemented="DarkImpl" pIsLocked="DarkLock"/>
        <EnumEntry Value="3" Name="Gone" pIsAvailable="Missing"/></Node></Group>)");
    auto p = MakePanel(xml, 2, true, [](lotqr::test::FakeControl& d) {
        d.SetEnumNode("E", 0, {0, 1, 2, 3});
        d.SetNodeAccessMode("E", 4);
        d.SetIntNode("BrightAvail", 0);
        d.SetIntNode("DarkImpl", 1);
        d.SetIntNode("DarkLock", 0);
    });
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    auto* e = p->panel->FindNodeByName("E")->valueAs<EnumParamValue>();
    ASSERT_EQ(e->listEntries.size(), 4);
    EXPECT_TRUE(e->listEntries[0].bOffered) << "no feature nodes: always offered";
    EXPECT_FALSE(e->listEntries[1].bOffered);
    EXPECT_TRUE(e->listEntries[2].bOffered);
    EXPECT_FALSE(e->listEntries[3].bOffered) << "a failed read";
}

TEST(PanelRead, APendingWriteIsNeverOverwrittenAndHiddenNodesReadNothing)
{
    auto p = MakePanel(QString::fromLatin1(kPolled), 2, false, PanelScript);
    TqLoSummaryParamWidgetPrivate* d = p->panel->Private();
    Node* gain = p->panel->FindNodeByName("Gain");
    Node* count = p->panel->FindNodeByName("Count");
    gain->valueAs<IntegerParamValue>()->nMax = 100;
    gain->pValue->setValue(42);
    d->setPendingWrites.insert(gain);
    d->listHiddenNodes << count;
    p->panel->show();
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    EXPECT_EQ(gain->value().toLongLong(), 42);
    EXPECT_FALSE(count->pValue->bVisible);
    EXPECT_FALSE(p->device.CallLog().join('\n').contains("GetIntegerNodeValue(Count")) << "a hidden node is not read";
    d->setPendingWrites.clear();
    d->listHiddenNodes.clear();
}

TEST(PanelRead, ALoadingDialogHoldsTheFirstPass)
{
    auto p = MakePanel(QString::fromLatin1(kPolled), 2, false, PanelScript);
    ZEVCustomLoadingDialog::showLoading(QStringLiteral("busy"), kPanelLoadingId);
    p->panel->show();
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->nullReports(), 0);
    ZEVCustomLoadingDialog::hideLoading(kPanelLoadingId);
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
}

TEST(PanelRead, HidingThePanelWaitsForTheLoadingDialogToGo)
{
    auto p = MakePanel(QString::fromLatin1(kPolled), 2, false, PanelScript);
    p->panel->show();
    ZEVCustomLoadingDialog::showLoading(QStringLiteral("busy"), kPanelLoadingId);
    QTimer::singleShot(50, [] { ZEVCustomLoadingDialog::hideLoading(kPanelLoadingId); });
    p->panel->hide();
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(kPanelLoadingId)) << "the hide returned while the dialog showed";
}

TEST(PanelRead, ALoadingDialogDuringTheFirstPassRestartsItFromTheFirstNode)
{
    // The worker stays in its first read until the dialog is up, however
    // late this thread gets to show it.
    lotqr::test::Gate firstRead;
    auto p = MakePanel(QString::fromLatin1(kPolled), 2, false, PanelScript);
    const auto release = qScopeGuard([&] { firstRead.Open(); });
    p->device.SetCallHook("GetIntegerNodeValue", [&firstRead] { firstRead.Wait(); });
    p->panel->show();
    ASSERT_TRUE(WaitFor([&] { return p->device.CallCount("GetIntegerNodeValue") > 0; }));
    ZEVCustomLoadingDialog::showLoading(QStringLiteral("busy"), kPanelLoadingId);
    firstRead.Open();
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->nullReports(), 0);
    p->device.ClearCallLog();
    ZEVCustomLoadingDialog::hideLoading(kPanelLoadingId);
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() == 1; }));
    const QStringList reads = p->device.CallLog().filter("GetIntegerNodeValue");
    ASSERT_FALSE(reads.isEmpty());
    EXPECT_TRUE(reads[0].contains("Count")) << "the pass begins again: " << reads.join(", ").toStdString();
    EXPECT_EQ(reads.filter("Gain").size(), 1);
}

TEST(PanelRead, AReloadDuringTheFirstPassReportsOnce)
{
    // The first worker's first read lasts until the reload stops it, so the
    // reload always lands inside the first pass.
    std::atomic<bool> firstRead{true};
    std::atomic<bool> stopSeen{false};
    auto p = MakePanel(QString::fromLatin1(kPolled), 2, false, PanelScript);
    // A reload stops the read worker alone, through its own flag.
    const std::atomic<bool>* stopping = &p->panel->Private()->bStopRead;
    p->device.SetCallHook("GetIntegerNodeValue", [&firstRead, &stopSeen, stopping] {
        if (!firstRead.exchange(false))
            return;
        QElapsedTimer waited;
        waited.start();
        while (!*stopping && waited.elapsed() < 30000)
            QThread::msleep(1);
        stopSeen = stopping->load();
    });
    p->panel->show();
    ASSERT_TRUE(WaitFor([&] { return p->device.CallCount("GetIntegerNodeValue") > 0; }));
    p->panel->ReloadAllNodes();
    EXPECT_TRUE(stopSeen) << "the reload must stop the read in flight, not outwait it";
    ASSERT_TRUE(WaitFor([&] { return p->nullReports() >= 1; }));
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->nullReports(), 1);
}

TEST(PanelRead, DetachWaitsForTheWorkerAndNothingCallsTheDeviceAfter)
{
    auto p = MakePanel(QString::fromLatin1(kPolled), 2, false, PanelScript);
    p->device.SetCallHook("GetIntegerNodeValue", [] { QThread::msleep(50); });
    p->panel->show();
    QThread::msleep(60);
    p->panel->Detach();
    EXPECT_TRUE(p->panel->Private()->futureRead.isFinished());
    const int calls = p->device.CallLog().size();
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->device.CallLog().size(), calls);
    p->panel->ReloadAllNodes();
    EXPECT_EQ(p->device.CallLog().size(), calls) << "a detached panel does nothing";
}

} // namespace
