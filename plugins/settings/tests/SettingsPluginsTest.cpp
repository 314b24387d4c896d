// The camera-settings and base-image plugins as the main program loads them,
// over the fake control object and the fake UI-XML plugin: their ids and
// metadata, the module each page shows (added when the scheme lacks it), and
// which panel actions reach the host under which codes.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <memory>
#include <QPluginLoader>
#include <QWidget>

#include "ZEVCustomWidget.h"

#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoParseUIXmlNode.h"
#include "lotqr/testsupport/FakeControl.h"
#include "lotqr/testsupport/FakeParseUIXml.h"

using namespace lotqr::test;

namespace {

QObject* LoadPlugin(const char* name)
{
    QPluginLoader loader(QStringLiteral(LOTQR_SETTINGS_APP_DIR "/plugins/") + QLatin1String(name));
    return loader.instance();
}

struct Relayed {
    int action;
    TqLoParseUIXml::Node* node;
    void* user;
};
QList<Relayed> g_relayed;
void Record(int action, TqLoParseUIXml::Node* node, void* user)
{
    g_relayed.append({action, node, user});
}

TqLoParseUIXml::Node* const kNode = reinterpret_cast<TqLoParseUIXml::Node*>(0x10);

// The camera's scheme holds the image module, which the base-image page builds on.
void GiveImageModule(FakeControl* camera)
{
    TqLoControlInterface::Module image;
    image.id = 0;
    image.name = QStringLiteral("image");
    camera->SetModules({image});
}

TEST(SettingsPlugins, LoadByTheirIdsWithTheirMetadata)
{
    struct Case {
        const char* file;
        const char* iid;
        const char* className;
    };
    for (const Case& c : {Case{"TqLoCamSetting", TqLoCamSettingInterface_iid, "TqLoCamSettingPlugin"},
                          Case{"TqLoBaseImageSetting", TqLoBaseImageInterface_iid, "TqLoBaseImagePlugin"}}) {
        SCOPED_TRACE(c.file);
        QPluginLoader loader(QStringLiteral(LOTQR_SETTINGS_APP_DIR "/plugins/") + QLatin1String(c.file));
        const QJsonObject meta = loader.metaData();
        EXPECT_EQ(meta.value("IID").toString(), QLatin1String(c.iid));
        EXPECT_EQ(meta.value("className").toString(), QLatin1String(c.className));
        EXPECT_EQ(meta.value("MetaData").toObject(),
                  (QJsonObject{{"name", QLatin1String(c.file)}, {"version", "1.0.0"}}));
        ASSERT_NE(loader.instance(), nullptr) << loader.errorString().toStdString();
    }
    EXPECT_NE(qobject_cast<TqLoCamSettingInterface*>(LoadPlugin("TqLoCamSetting")), nullptr);
    EXPECT_NE(qobject_cast<TqLoBaseImageInterface*>(LoadPlugin("TqLoBaseImageSetting")), nullptr);
}

TEST(SettingsPlugins, CameraPageShowsTheImageModuleAndRelaysItsFiveActionsToEveryCallback)
{
    auto* plugin = qobject_cast<TqLoCamSettingInterface*>(LoadPlugin("TqLoCamSetting"));
    ASSERT_NE(plugin, nullptr);
    FakeControl camera;
    int first = 0, second = 0;
    plugin->AddActionCallback(&Record, &first);
    plugin->SetControl(&camera); // before the page: kept for it
    QWidget host;
    plugin->CreateWidget(&host);
    ASSERT_NE(plugin->GetWidget(), nullptr);
    EXPECT_EQ(plugin->GetWidget()->parent(), &host);
    // The scheme had no "image" module: it is added at the front.
    EXPECT_TRUE(camera.CallLog().contains("AddModule(image, -1)")) << camera.CallLog().join('\n').toStdString();
    FakeParseUIXml* parser = FakeParseUIXml::Current();
    ASSERT_NE(parser, nullptr);
    ZEVCustomWidget* panel = parser->LastPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(plugin->GetParamPanel(), static_cast<QWidget*>(panel));
    plugin->AddActionCallback(&Record, &second);

    g_relayed.clear();
    const QList<QPair<int, int>> relayed = {{34, 0}, {18, 1}, {19, 2}, {20, 3}, {39, 4}};
    for (const auto& pair : relayed)
        parser->FireAction(panel, pair.first, kNode);
    for (int action : {1, 3, 17, 21, 33, 35, 38, 40})
        parser->FireAction(panel, action, kNode);
    parser->FireAction(panel, 34, nullptr); // no node: nothing
    ASSERT_EQ(g_relayed.size(), 2 * relayed.size());
    for (int i = 0; i < relayed.size(); ++i) {
        EXPECT_EQ(g_relayed[2 * i].action, relayed[i].second);
        EXPECT_EQ(g_relayed[2 * i].user, &first);
        EXPECT_EQ(g_relayed[2 * i + 1].user, &second);
    }
    plugin->RemoveActionCallback(&Record);
    g_relayed.clear();
    parser->FireAction(panel, 34, kNode);
    EXPECT_TRUE(g_relayed.isEmpty());

    // Detached, the panel stays; a camera again builds a new one.
    plugin->SetControl(nullptr);
    EXPECT_EQ(plugin->GetParamPanel(), static_cast<QWidget*>(panel));
    parser->ClearCallLog();
    plugin->SetControl(&camera);
    EXPECT_EQ(parser->CallLog().filter("CreateParamWidget").size(), 1);
    EXPECT_NE(plugin->GetParamPanel(), nullptr);
    plugin->ReleaseParamPanel();
    EXPECT_EQ(plugin->GetParamPanel(), nullptr);
}

TEST(SettingsPlugins, BaseImagePageShowsTheBaseImageModuleAndRelaysItsTenActions)
{
    auto* plugin = qobject_cast<TqLoBaseImageInterface*>(LoadPlugin("TqLoBaseImageSetting"));
    ASSERT_NE(plugin, nullptr);
    FakeControl camera;
    GiveImageModule(&camera);
    int user = 0;
    plugin->SetActionCallback(&Record, &user); // before the page: handed to it
    plugin->SetControl(&camera);
    QWidget host;
    plugin->CreateWidget(&host);
    EXPECT_TRUE(camera.CallLog().contains("AddModule(baseimage, 0)")) << camera.CallLog().join('\n').toStdString();
    FakeParseUIXml* parser = FakeParseUIXml::Current();
    ZEVCustomWidget* panel = parser->LastPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(plugin->GetParamPanel(), static_cast<QWidget*>(panel));
    EXPECT_EQ(parser->CallLog().filter("SetNodeRelation").size(), 1) << "the fixture hint follows its switch";

    g_relayed.clear();
    const QList<QPair<int, int>> relayed = {{3, 0}, {11, 1}, {15, 2}, {13, 3}, {10, 4},
                                            {12, 5}, {4, 6},  {5, 7},  {6, 8},  {7, 9}};
    for (const auto& pair : relayed)
        parser->FireAction(panel, pair.first, kNode);
    for (int action : {1, 2, 8, 9, 14, 16, 34})
        parser->FireAction(panel, action, kNode);
    ASSERT_EQ(g_relayed.size(), relayed.size());
    for (int i = 0; i < relayed.size(); ++i) {
        EXPECT_EQ(g_relayed[i].action, relayed[i].second);
        EXPECT_EQ(g_relayed[i].user, &user);
    }
    // A null node goes as it comes; a second callback replaces the first.
    int other = 0;
    plugin->SetActionCallback(&Record, &other);
    g_relayed.clear();
    parser->FireAction(panel, 3, nullptr);
    ASSERT_EQ(g_relayed.size(), 1);
    EXPECT_EQ(g_relayed[0].node, nullptr);
    EXPECT_EQ(g_relayed[0].user, &other);
    plugin->SetActionCallback(nullptr, nullptr);
}

// The panel's "TriggerDelay" row takes the camera's "LineTriggerDelay" when
// asked, and only when page, panel, control, the read and the node are all there.
TEST(SettingsPlugins, CameraPageCopiesTheTriggerDelayIntoItsPanel)
{
    auto* plugin = qobject_cast<TqLoCamSettingInterface*>(LoadPlugin("TqLoCamSetting"));
    ASSERT_NE(plugin, nullptr);
    FakeControl camera;
    camera.SetIntNode("LineTriggerDelay", 2500, 0, 100000);
    TqLoParseUIXml::Node node;
    auto value = std::make_unique<TqLoParseUIXml::IntegerParamValue>();
    auto* delay = value.get();
    node.pValue = std::move(value);
    delay->nValue = 7;
    plugin->SyncTriggerDelay(); // no page
    plugin->SetControl(nullptr);
    QWidget host;
    plugin->CreateWidget(&host);
    FakeParseUIXml* parser = FakeParseUIXml::Current();
    ASSERT_NE(parser, nullptr);
    parser->SetFoundNode(&node);
    parser->ClearCallLog();
    plugin->SyncTriggerDelay(); // no control, no panel
    EXPECT_TRUE(parser->CallLog().isEmpty()) << parser->CallLog().join('\n').toStdString();

    plugin->SetControl(&camera);
    ASSERT_NE(plugin->GetParamPanel(), nullptr);
    plugin->ReleaseParamPanel();
    camera.ClearCallLog();
    parser->ClearCallLog();
    plugin->SyncTriggerDelay(); // control, no panel
    EXPECT_TRUE(camera.CallLog().filter("LineTriggerDelay").isEmpty());
    plugin->SetControl(&camera);

    camera.FailCall("GetIntegerNodeValue", 0x80000001u, 1);
    parser->ClearCallLog();
    plugin->SyncTriggerDelay();
    EXPECT_TRUE(parser->CallLog().filter("ReloadNode").isEmpty());
    EXPECT_EQ(delay->nValue, 7);

    parser->SetFoundNode(nullptr);
    plugin->SyncTriggerDelay();
    EXPECT_EQ(parser->CallLog().filter("FindNode").size(), 1);
    EXPECT_TRUE(parser->CallLog().filter("ReloadNode").isEmpty());
    EXPECT_EQ(delay->nValue, 7);

    parser->SetFoundNode(&node);
    parser->ClearCallLog();
    plugin->SyncTriggerDelay();
    EXPECT_EQ(delay->nValue, 2500);
    EXPECT_EQ(parser->CallLog().filter("FindNode").filter("TriggerDelay").size(), 1);
    EXPECT_EQ(parser->CallLog().filter("ReloadNode").size(), 1);
    parser->SetFoundNode(nullptr);
    plugin->ReleaseParamPanel();
    plugin->SetControl(nullptr);
}

// The page belongs to its host: once the host is gone the plugin neither
// hands it out nor reaches into it, and the next host gets a page of its own.
TEST(SettingsPlugins, BaseImagePageGoneWithItsHostIsNotReachedAgain)
{
    auto* plugin = qobject_cast<TqLoBaseImageInterface*>(LoadPlugin("TqLoBaseImageSetting"));
    ASSERT_NE(plugin, nullptr);
    FakeControl camera;
    GiveImageModule(&camera);
    plugin->SetControl(&camera);
    {
        QWidget host;
        plugin->CreateWidget(&host);
        ASSERT_NE(plugin->GetWidget(), nullptr);
    }
    EXPECT_EQ(plugin->GetWidget(), nullptr);
    EXPECT_EQ(plugin->GetParamPanel(), nullptr);
    int user = 0;
    plugin->SetActionCallback(&Record, &user);
    QWidget next;
    plugin->CreateWidget(&next);
    ASSERT_NE(plugin->GetWidget(), nullptr);
    EXPECT_EQ(plugin->GetWidget()->parentWidget(), &next);
    plugin->SetActionCallback(nullptr, nullptr);
    plugin->SetControl(nullptr);
}

} // namespace
