// Registers the library's resource file from the build's application folder,
// as the program does at start-up, so that icons and the style description
// resolve in every test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResource>

namespace {

class ZevEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Tests live in build/tests, the application folder is build/bin.
        QString appDir = qEnvironmentVariable("LOTQR_APP_DIR");
        if (appDir.isEmpty())
            appDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
        ASSERT_TRUE(QResource::registerResource(appDir + QStringLiteral("/rcc/ZevWidgets_Default.rcc")));
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ZevEnvironment);

} // namespace
