#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "QAboutDlg.h"
#include "ZevTools.h"

namespace {

struct DateCase {
    const char* compiler;
    const char* expected;
};

class AboutBuildDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(AboutBuildDate, CompilerDateBecomesYearMonthDay)
{
    EXPECT_EQ(QAboutDlg::BuildDateText(QString::fromLatin1(GetParam().compiler)),
              QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Dates, AboutBuildDate,
                         ::testing::Values(DateCase{"Sep 22 2022", "20220922"}, DateCase{"Sep  2 2022", "20220902"},
                                           DateCase{"Jan  1 2026", "20260101"}, DateCase{"Dec 31 1999", "19991231"},
                                           DateCase{"2022", ""}, DateCase{"", ""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(AboutDialog, OpensWithoutCameraPluginAndShowsTheVersions)
{
    QAboutDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.NameText(), TQRInterface::appName() + QLatin1Char(' ') + TQRInterface::curExeVersion());
    const QString expected = QStringLiteral("V%1 build%2()").arg(TQRInterface::softwareVersion(),
                                                                  QAboutDlg::BuildDateText(QStringLiteral(__DATE__)));
    EXPECT_EQ(dialog.VersionText(), expected);
    EXPECT_EQ(QAboutDlg::BuildDateText(QStringLiteral(__DATE__)).size(), 8);
    EXPECT_TRUE(dialog.NoticeText().contains(QChar(0x00A9)));
}

TEST(AboutDialog, NeutralBrandingLeavesTheNoticeEmpty)
{
    qputenv("LOTQR_NEUTRAL_BRANDING", "1");
    QAboutDlg dialog;
    EXPECT_TRUE(dialog.NoticeText().isEmpty());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    EXPECT_TRUE(dialog.NoticeText().isEmpty());
    qunsetenv("LOTQR_NEUTRAL_BRANDING");
}

} // namespace
