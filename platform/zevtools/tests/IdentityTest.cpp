#include <gtest/gtest.h>

#include <QFile>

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
