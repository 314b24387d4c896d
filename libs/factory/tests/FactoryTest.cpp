// The factory against test plugins copied into a temporary plugin folder.
#include "OxaInterface.h"
#include "OxaInterfaceFactory.h"

#include "lotqr/testsupport/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

const QString kBuiltPlugins = QStringLiteral(TEST_PLUGIN_DIR);

class FactoryTest : public ::testing::Test {
protected:
    // Copies the built test plugin <built>.so into the folder as <as>.
    void AddPlugin(const QString& built, QString as = QString())
    {
        if (as.isEmpty())
            as = built + ".so";
        ASSERT_TRUE(QFile::copy(kBuiltPlugins + "/" + built + ".so", PluginPath(as)));
    }
    QString PluginPath(const QString& file) const { return m_dir.filePath("Plugins/" + file); }
    // The plugin library as this test loaded it, if it is loaded.
    void* Loaded(const QString& file) const
    {
        return dlopen(PluginPath(file).toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
    }
    int LiveObjects(const QString& file) const
    {
        void* handle = Loaded(file);
        if (handle == nullptr)
            return -1;
        auto live = reinterpret_cast<int (*)()>(dlsym(handle, "TestPlugin_LiveObjects"));
        const int count = live();
        dlclose(handle);
        return count;
    }
    OxaInterfaceFactory& Factory()
    {
        if (!m_factory)
            m_factory = std::make_unique<OxaInterfaceFactory>(m_dir.filePath("Plugins").toStdString());
        return *m_factory;
    }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(m_dir.filePath("Plugins"))); }

    lotqr::test::TempDir m_dir;
    std::unique_ptr<OxaInterfaceFactory> m_factory;
};

TEST_F(FactoryTest, CreatesObjectOfRegisteredPluginAndReleasesIt)
{
    AddPlugin("AlphaPlugin");
    CInterface* first = nullptr;
    CInterface* second = nullptr;
    ASSERT_EQ(0, Factory().CreateInstance(OXA_INTERFACE_CAMERA, &first));
    ASSERT_EQ(0, Factory().CreateInstance(OXA_INTERFACE_CAMERA, &second));
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first, second);
    EXPECT_STREQ("Alpha", first->GetInterfaceName());
    EXPECT_EQ(2, LiveObjects("AlphaPlugin.so"));
    EXPECT_EQ(0, OxaReleaseInstance(first));
    EXPECT_EQ(1, LiveObjects("AlphaPlugin.so"));
    EXPECT_EQ(0, OxaReleaseInstance(second));
    EXPECT_EQ(0, LiveObjects("AlphaPlugin.so"));
}

TEST_F(FactoryTest, UnknownIdLeavesOutPointerUnchanged)
{
    AddPlugin("AlphaPlugin");
    CInterface* object = reinterpret_cast<CInterface*>(0x1234);
    EXPECT_EQ(static_cast<int>(0x90006002u), Factory().CreateInstance(7, &object));
    EXPECT_EQ(reinterpret_cast<CInterface*>(0x1234), object);
}

TEST_F(FactoryTest, NullOutPointerLoadsNothing)
{
    AddPlugin("AlphaPlugin");
    EXPECT_EQ(static_cast<int>(0x90008001u), Factory().CreateInstance(OXA_INTERFACE_CAMERA, nullptr));
    EXPECT_EQ(nullptr, Loaded("AlphaPlugin.so"));
}

TEST_F(FactoryTest, EmptyOrMissingFolderFailsEveryTimeAndKeepsWorkingDirectory)
{
    const QString before = QDir::currentPath();
    CInterface* object = nullptr;
    EXPECT_EQ(static_cast<int>(0x90008008u), Factory().CreateInstance(OXA_INTERFACE_CAMERA, &object));
    ASSERT_TRUE(QDir(m_dir.filePath("Plugins")).removeRecursively());
    EXPECT_EQ(static_cast<int>(0x90008008u), Factory().CreateInstance(OXA_INTERFACE_CAMERA, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(before, QDir::currentPath());
}

// A plugin that fails to load or register, alone in the folder.
struct LonePluginCase {
    const char* built;
    bool staysLoaded;
};

class LoneFailingPlugin : public FactoryTest, public ::testing::WithParamInterface<LonePluginCase> {};

TEST_P(LoneFailingPlugin, NoPluginCountsAsLoaded)
{
    const QString file = QString(GetParam().built) + ".so";
    AddPlugin(GetParam().built);
    CInterface* object = nullptr;
    EXPECT_EQ(static_cast<int>(0x90008008u), Factory().CreateInstance(OXA_INTERFACE_CAMERA, &object));
    // A retry finds the library already loaded and fails the same way.
    EXPECT_EQ(static_cast<int>(0x90008008u), Factory().CreateInstance(OXA_INTERFACE_CAMERA, &object));
    EXPECT_EQ(nullptr, object);
    void* handle = Loaded(file);
    EXPECT_EQ(GetParam().staysLoaded, handle != nullptr);
    if (handle != nullptr)
        dlclose(handle);
}

INSTANTIATE_TEST_SUITE_P(Faults, LoneFailingPlugin,
                         ::testing::Values(LonePluginCase{"RevisionPlugin", true},   // version 1.0.1
                                           LonePluginCase{"NoDeInitPlugin", true},   // entry missing
                                           LonePluginCase{"NullCreatePlugin", true}, // init fails: bad record
                                           LonePluginCase{"NotALibraryPlugin", false}),
                         [](const auto& info) { return std::string(info.param.built); });

TEST_F(FactoryTest, FailingPluginsDoNotStopTheOthers)
{
    AddPlugin("NotALibraryPlugin");
    AddPlugin("RevisionPlugin");
    AddPlugin("AlphaPlugin");
    AddPlugin("NoDeInitPlugin");
    CInterface* object = nullptr;
    ASSERT_EQ(0, Factory().CreateInstance(OXA_INTERFACE_CAMERA, &object));
    EXPECT_STREQ("Alpha", object->GetInterfaceName());
    OxaReleaseInstance(object);
    EXPECT_EQ(static_cast<int>(0x90006002u), Factory().CreateInstance(11, &object)); // refused version
}

TEST_F(FactoryTest, FirstRegisteredNameServesASharedId)
{
    // File names sort the other way round than the registered names.
    AddPlugin("BetaPlugin", "AaaPlugin.so");
    AddPlugin("AlphaPlugin", "ZzzPlugin.so");
    for (int i = 0; i < 2; ++i) {
        CInterface* object = nullptr;
        ASSERT_EQ(0, Factory().CreateInstance(OXA_INTERFACE_CAMERA, &object));
        EXPECT_STREQ("Alpha", object->GetInterfaceName());
        OxaReleaseInstance(object);
    }
}

TEST_F(FactoryTest, SecondRegistrationUnderOneNameKeepsTheFirst)
{
    AddPlugin("AlphaPlugin");
    AddPlugin("TwicePlugin");
    CInterface* object = nullptr;
    ASSERT_EQ(0, Factory().CreateInstance(15, &object));
    EXPECT_STREQ("Twice", object->GetInterfaceName());
    OxaReleaseInstance(object);
}

TEST_F(FactoryTest, CreateReturningNullIsNoCreator)
{
    AddPlugin("CreateFailsPlugin");
    CInterface* object = nullptr;
    EXPECT_EQ(static_cast<int>(0x90006002u), Factory().CreateInstance(14, &object));
    EXPECT_EQ(nullptr, object);
}

TEST_F(FactoryTest, OnlyPluginFileNamesAreLoaded)
{
    AddPlugin("AlphaPlugin");
    AddPlugin("OtherPlugin", "Other.so");
    AddPlugin("OtherPlugin", "OtherPlugin.so.1");
    CInterface* object = nullptr;
    EXPECT_EQ(0, Factory().CreateInstance(OXA_INTERFACE_CAMERA, &object));
    OxaReleaseInstance(object);
    EXPECT_EQ(static_cast<int>(0x90006002u), Factory().CreateInstance(9, &object));
    EXPECT_EQ(nullptr, Loaded("Other.so"));
}

TEST_F(FactoryTest, PluginsLoadOnceAndDeInitRunsAtUnload)
{
    AddPlugin("AlphaPlugin");
    CInterface* object = nullptr;
    ASSERT_EQ(0, Factory().CreateInstance(OXA_INTERFACE_CAMERA, &object));
    OxaReleaseInstance(object);
    // A plugin appearing later is not seen: the folder is scanned once.
    AddPlugin("LoggerPlugin");
    EXPECT_EQ(static_cast<int>(0x90006002u), Factory().CreateInstance(OXA_INTERFACE_LOGGER, &object));

    void* keep = Loaded("AlphaPlugin.so");
    ASSERT_NE(nullptr, keep);
    m_factory.reset();
    auto deinits = reinterpret_cast<int (*)()>(dlsym(keep, "TestPlugin_DeInitCalls"));
    EXPECT_EQ(1, deinits());
    dlclose(keep);
}

TEST(FactoryExports, NullArguments)
{
    EXPECT_EQ(static_cast<int>(0x90008001u), OxaCreateInstance(OXA_INTERFACE_CAMERA, nullptr));
    EXPECT_EQ(0, OxaReleaseInstance(nullptr));
}

// The exported path: a program in a temporary application directory finds
// the plugins beside it, whatever its working directory.
TEST(FactoryExports, FindsPluginsInTheApplicationDirectory)
{
    lotqr::test::TempDir app;
    ASSERT_TRUE(QDir().mkpath(app.filePath("Plugins")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FACTORY_PROBE), app.filePath("probe")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FACTORY_LIBRARY), app.filePath(QFileInfo(FACTORY_LIBRARY).fileName())));
    ASSERT_TRUE(QFile::copy(kBuiltPlugins + "/AlphaPlugin.so", app.filePath("Plugins/AlphaPlugin.so")));
    QFile::setPermissions(app.filePath("probe"), QFile::ExeOwner | QFile::ReadOwner);

    lotqr::test::TempDir elsewhere;
    QProcess probe;
    probe.setWorkingDirectory(elsewhere.path());
    probe.start(app.filePath("probe"), {"2", "7"});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(0, probe.exitCode());
    EXPECT_EQ(QByteArray("2: 0x00000000 Alpha\n7: 0x90006002\n"), probe.readAllStandardOutput());
}

TEST(FactoryExports, MissingPluginFolderBesideTheProgram)
{
    CInterface* object = nullptr;
    // The test program's own folder has no Plugins folder.
    EXPECT_EQ(static_cast<int>(0x90008008u), OxaCreateInstance(OXA_INTERFACE_CAMERA, &object));
}

} // namespace
