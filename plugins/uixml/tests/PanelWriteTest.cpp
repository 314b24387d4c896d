// The panel's write path and actions over a scripted camera: debounced
// writes, writes behind the loading dialog, refusals with their warning,
// the trigger mode's run control, what the host hears and in which order;
// and the plugin object hosts load.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QPluginLoader>
#include <QThread>

#include "ITqLoParseUIXmlInterface.h"
#include "PanelTestSupport.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRoiTypeData.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomModalHook.h"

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

std::unique_ptr<WritePanel> MakeWritePanel()
{
    auto w = std::make_unique<WritePanel>();
    w->p = MakePanel(QString::fromLatin1(kRows), 2, true, WriteScript);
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

TEST(PanelWrite, ARefusedWriteSpringsBackAndWarnsAfterWriteDone)
{
    ZEVCustomModalHook boxes;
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

    // The host sees the image request before the panel reloads.
    w->host.events.clear();
    w->p->device.ClearCallLog();
    w->p->device.SetCallHook("InvalidateNodes", [&] { w->host.events << "reload"; });
    w->d->OnParamAction(PARAM_ACTION_IMAGE_FROM_PC, nullptr);
    EXPECT_EQ(w->host.events, (QStringList{QStringLiteral("host %1 ").arg(PARAM_ACTION_IMAGE_FROM_PC), "reload"}));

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
    ASSERT_TRUE(WaitFor([&] { return w->p->device.NodeValue("Slow").toLongLong() == 7; }));
    QCoreApplication::processEvents();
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
