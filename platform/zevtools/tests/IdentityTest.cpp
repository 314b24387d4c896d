#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "ZevTools.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace {

TEST(ZevToolsLanguage, ChoiceIsStoredPerUserAndSurvivesAReload)
{
    lotqr::test::XdgRedirect home;
    ASSERT_TRUE(TQRInterface::setLanguage("CH"));
    EXPECT_EQ("CH", TQRInterface::language(false));
    EXPECT_EQ("CH", TQRInterface::language(true));
    EXPECT_TRUE(QFile::exists(TQRInterface::programDataPath() + "/ZevTools.ini"));

    ASSERT_TRUE(TQRInterface::setLanguage("ENG"));
    EXPECT_EQ("ENG", TQRInterface::language(true));
}

TEST(ZevToolsLanguage, RefusesUnknownLanguages)
{
    lotqr::test::XdgRedirect home;
    ASSERT_TRUE(TQRInterface::setLanguage("CH"));
    for (const char* bad : {"", "FR", "ch", "English"})
        EXPECT_FALSE(TQRInterface::setLanguage(bad)) << bad;
    EXPECT_EQ("CH", TQRInterface::language(true));
}

TEST(ZevToolsLanguage, AnotherUserFolderHasItsOwnChoice)
{
    QString first;
    {
        lotqr::test::XdgRedirect home;
        first = TQRInterface::language(false);
        ASSERT_TRUE(TQRInterface::setLanguage(first == "CH" ? "ENG" : "CH"));
    }
    lotqr::test::XdgRedirect other;
    EXPECT_EQ(first, TQRInterface::language(false)); // the system default again
}

// The choice is read from the config folder as it stands at each question:
// moved by XDG_CONFIG_HOME, by HOME alone, or back; and a choice written
// meanwhile shows at the next reload, and a change of language at once.
TEST(ZevToolsLanguage, FollowsTheConfigFolderAndTheStoredChoiceAsTheyChange)
{
    lotqr::test::XdgRedirect home;
    const auto store = [](const QString& configHome, const char* choice) {
        const QString folder = configHome + '/' + TQRInterface::appName();
        QDir().mkpath(folder);
        QSettings(folder + "/ZevTools.ini", QSettings::IniFormat).setValue("Language", choice);
    };
    const QString a = home.root() + "/a", b = home.root() + "/b", c = home.root() + "/c";
    store(a, "CH");
    store(b + "/.config", "ENG");
    store(b + "/.qttest/config", "CH");
    store(c + "/.config", "CH");
    store(home.configHome(), "ENG");
    struct Step {
        const char* what;
        QByteArray config; // null: unset
        QString homeFolder;
        bool testMode;
        const char* expected;
    };
    const Step steps[] = {
        {"config home set", a.toLocal8Bit(), b, false, "CH"},
        {"config home unset", QByteArray(), b, false, "ENG"},
        {"home moved", QByteArray(), c, false, "CH"},
        {"home back", QByteArray(), b, false, "ENG"},
        {"empty config home", QByteArray(""), b, false, "ENG"},
        {"test mode", QByteArray(""), b, true, "CH"},
        {"test mode off", QByteArray(""), b, false, "ENG"},
        {"config home again", a.toLocal8Bit(), b, false, "CH"},
        {"config home moved", home.configHome().toLocal8Bit(), b, false, "ENG"},
    };
    for (const Step& step : steps) {
        if (step.config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", step.config);
        qputenv("HOME", step.homeFolder.toLocal8Bit());
        QStandardPaths::setTestModeEnabled(step.testMode);
        EXPECT_EQ(step.expected, TQRInterface::language(false)) << step.what;
    }
    QStandardPaths::setTestModeEnabled(false);

    store(home.configHome(), "CH"); // written by another hand
    EXPECT_EQ("CH", TQRInterface::language(true));
    ASSERT_TRUE(TQRInterface::setLanguage("ENG"));
    EXPECT_EQ("ENG", TQRInterface::language(false));
}

TEST(ZevToolsIdentity, NamesAndBrandingSwitch)
{
    EXPECT_EQ("LOTQR", TQRInterface::appName());
    EXPECT_FALSE(TQRInterface::softwareVersion().isEmpty());
    EXPECT_FALSE(TQRInterface::curExeVersion().isEmpty());

    qputenv("LOTQR_NEUTRAL_BRANDING", "1");
    EXPECT_TRUE(TQRInterface::isNeutralVision());
    qputenv("LOTQR_NEUTRAL_BRANDING", "0");
    EXPECT_FALSE(TQRInterface::isNeutralVision());
    qunsetenv("LOTQR_NEUTRAL_BRANDING");
}

} // namespace
