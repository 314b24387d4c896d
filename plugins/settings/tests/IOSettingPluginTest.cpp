// The IO settings plugin as the main window loads it: by its interface id
// from the plugin folder, one page made and deleted on request, every call
// harmless without a page, and each edit passed to the callback registered
// at that moment.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "TqLoIOSettingInterface.h"

namespace {

struct Received {
    int type;
    QString node;
    int value;
    void* user;
};
QList<Received> g_received;
void Receive(ParamType type, QString node, int value, void* user)
{
    g_received.append({int(type), node, value, user});
}

class IOSettingPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        plugin = qobject_cast<TqLoIOSettingInterface*>(loader.instance());
        ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
        g_received.clear();
    }
    void TearDown() override
    {
        if (plugin) {
            plugin->DeleteWidget();
            plugin->SetNodeValueCallback(nullptr, nullptr);
        }
    }
    void ClickSave()
    {
        QWidget* page = plugin->GetWidget();
        ASSERT_NE(page, nullptr);
        auto* save = page->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(save, nullptr);
        save->click();
    }

    QPluginLoader loader{QStringLiteral(LOTQR_IO_SETTING_PLUGIN)};
    TqLoIOSettingInterface* plugin = nullptr;
};

TEST_F(IOSettingPlugin, CarriesItsIdAndClassNameOnly)
{
    const QJsonObject meta = loader.metaData();
    EXPECT_EQ(meta.value("IID").toString(), TqLoIOSettingInterface_iid);
    EXPECT_EQ(meta.value("className").toString(), "TqLoIOSettingPlugin");
    EXPECT_TRUE(meta.value("MetaData").toObject().isEmpty());
}

TEST_F(IOSettingPlugin, MakesOnePageUntilItIsDeleted)
{
    QWidget first, second;
    plugin->CreateWidget(&first);
    QWidget* page = plugin->GetWidget();
    ASSERT_NE(page, nullptr);
    plugin->CreateWidget(&second);
    EXPECT_EQ(plugin->GetWidget(), page);
    EXPECT_EQ(page->parentWidget(), &first);
    QPointer<QWidget> guard(page);
    plugin->DeleteWidget();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(plugin->GetWidget(), nullptr);
    plugin->CreateWidget(nullptr);
    EXPECT_NE(plugin->GetWidget(), nullptr);
}

TEST_F(IOSettingPlugin, WithoutAPageEveryCallDoesNothing)
{
    int user = 0;
    plugin->SetNodeValueCallback(&Receive, &user);
    plugin->CancelTrigger(); // before CreateWidget
    plugin->SetOutputTypeItems({"PNP", "NPN"}, "NPN");
    plugin->SetSyncTimeInfo({"0", "10", "1"}, "5");
    plugin->SetLineCount(4);
    plugin->SetLineInfoList({IOLineInfo{}});
    plugin->SetOption7({}, {});
    int index = -1;
    EXPECT_EQ(plugin->GetOutputTypeIndex(&index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(plugin->GetOutputTypeIndex(nullptr), 0);
    plugin->CreateWidget(nullptr);
    plugin->DeleteWidget();
    plugin->CancelTrigger(); // after DeleteWidget
    plugin->DeleteWidget();
    EXPECT_TRUE(g_received.isEmpty());
}

TEST_F(IOSettingPlugin, EditsGoToTheCallbackRegisteredThen)
{
    plugin->CreateWidget(nullptr);
    ClickSave(); // no callback yet: lost
    int first = 0, second = 0;
    plugin->SetNodeValueCallback(&Receive, &first);
    plugin->SetNodeValueCallback(&Receive, &second);
    EXPECT_TRUE(g_received.isEmpty()) << "a later callback replays nothing";
    ClickSave();
    plugin->CancelTrigger();
    ASSERT_EQ(g_received.size(), 2);
    EXPECT_EQ(g_received[0].type, PARAM_TYPE_COMMAND);
    EXPECT_EQ(g_received[0].node, "CommandTriConfirm");
    EXPECT_EQ(g_received[0].user, &second);
    EXPECT_EQ(g_received[1].node, "CommandTriCancel");
    EXPECT_EQ(g_received[1].value, 0);

    plugin->SetOutputTypeItems({"PNP", "NPN"}, "NPN");
    int index = -1;
    EXPECT_EQ(plugin->GetOutputTypeIndex(&index), 1);
    EXPECT_EQ(index, 1);
    plugin->SetNodeValueCallback(nullptr, &second);
    g_received.clear();
    ClickSave();
    EXPECT_TRUE(g_received.isEmpty());
}

TEST_F(IOSettingPlugin, APageItsParentDeletedIsNotReached)
{
    int user = 0;
    plugin->SetNodeValueCallback(&Receive, &user);
    {
        QWidget host;
        plugin->CreateWidget(&host);
        ASSERT_NE(plugin->GetWidget(), nullptr);
    }
    EXPECT_EQ(plugin->GetWidget(), nullptr);
    plugin->SetOutputTypeItems({"PNP"}, "PNP");
    plugin->SetLineCount(2);
    plugin->CancelTrigger();
    plugin->DeleteWidget();
    EXPECT_EQ(plugin->GetOutputTypeIndex(nullptr), 0);
    EXPECT_TRUE(g_received.isEmpty());
    QWidget next;
    plugin->CreateWidget(&next);
    ASSERT_NE(plugin->GetWidget(), nullptr);
    EXPECT_EQ(plugin->GetWidget()->parentWidget(), &next);
    plugin->DeleteWidget();
}

} // namespace
