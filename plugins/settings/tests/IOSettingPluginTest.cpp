// The IO settings plugin in its least form, loaded as the main window loads
// it: the real interface id, one page made once and handed out.
#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QWidget>

#include "TqLoIOSettingInterface.h"

TEST(IOSettingPlugin, OffersItsInterfaceAndOnePage)
{
    QPluginLoader loader(QStringLiteral(LOTQR_IO_SETTING_PLUGIN));
    auto* plugin = qobject_cast<TqLoIOSettingInterface*>(loader.instance());
    ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
    EXPECT_EQ(plugin->GetWidget(), nullptr);
    plugin->CreateWidget(nullptr);
    QWidget* page = plugin->GetWidget();
    ASSERT_NE(page, nullptr);
    plugin->CreateWidget(nullptr);
    EXPECT_EQ(plugin->GetWidget(), page);
    int index = -1;
    EXPECT_EQ(plugin->GetOutputTypeIndex(&index), 0);
    EXPECT_EQ(index, 0);
    plugin->DeleteWidget();
    EXPECT_EQ(plugin->GetWidget(), nullptr);
}
