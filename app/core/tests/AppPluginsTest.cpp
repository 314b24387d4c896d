#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "PluginLoader.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

TEST(AppPlugins, MissingPluginIsRetriedAndAFoundOneIsKept)
{
    lotqr::test::TempDir app;
    lotqr::SetApplicationDirectory(app.path());
    EXPECT_EQ(GetToolBoxPlugin(), nullptr);
    EXPECT_EQ(GetToolBoxPlugin(), nullptr);

    ASSERT_TRUE(QDir(app.path()).mkpath("plugins"));
    ASSERT_TRUE(QFile::copy(LOTQR_FAKE_TOOLBOX_PLUGIN, app.filePath("plugins/libTqLoToolBox.so")));
    ITqLoToolBoxInterface* plugin = GetToolBoxPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->GetEditModuleID(), -1);

    lotqr::SetApplicationDirectory({});
    EXPECT_EQ(GetToolBoxPlugin(), plugin); // cached for the life of the process
}

TEST(AppPlugins, PluginWithAnotherInterfaceGivesNull)
{
    lotqr::test::TempDir app;
    lotqr::SetApplicationDirectory(app.path());
    ASSERT_TRUE(QDir(app.path()).mkpath("plugins"));
    ASSERT_TRUE(QFile::copy(LOTQR_FAKE_TOOLBOX_PLUGIN, app.filePath("plugins/libTqLoBaseImageSetting.so")));
    EXPECT_EQ(GetBaseImagePlugin(), nullptr);
}

} // namespace
