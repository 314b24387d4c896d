// Registers the library's resource file from the build's application folder,
// as the program does at start-up, so that icons and the style description
// resolve in every test.
#include <gtest/gtest.h>

#include <QResource>

namespace {

class ZevEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const QString appDir = qEnvironmentVariable("LOTQR_APP_DIR");
        ASSERT_FALSE(appDir.isEmpty()) << "LOTQR_APP_DIR is not set";
        ASSERT_TRUE(QResource::registerResource(appDir + QStringLiteral("/rcc/ZevWidgets_Default.rcc")));
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ZevEnvironment);

} // namespace
