#include <gtest/gtest.h>

#include <QFileInfo>

#include "ZevTools.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace {

TEST(ZevToolsPaths, FollowRedirectedXdgFolders)
{
    for (int round = 0; round < 2; ++round) { // a second redirect moves them again
        lotqr::test::XdgRedirect home;
        EXPECT_EQ(home.dataHome() + "/LOTQR", TQRInterface::userDataPath());
        EXPECT_EQ(home.configHome() + "/LOTQR", TQRInterface::programDataPath());
    }
}

TEST(ZevToolsPaths, FoldersExistAndAreOwnerOnly)
{
    lotqr::test::XdgRedirect home;
    for (const QString& path : {TQRInterface::userDataPath(), TQRInterface::programDataPath()}) {
        const QFileInfo info(path);
        ASSERT_TRUE(info.isDir()) << path.toStdString();
        EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner,
                  info.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    }
}

TEST(ZevToolsPaths, SafeFileNameStaysOneNameInsideItsFolder)
{
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"Line 3 (SIM0002)", "Line 3 (SIM0002)"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", "_"},
        {"", "_"},
        {" . ", "_"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"tab\there\nnew", "tab_here_new"},
        {"/abs/path", "_abs_path"},
        {"Kamera \xc3\xa4", "Kamera \xc3\xa4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.safe), TQRInterface::safeFileName(QString::fromUtf8(c.name))) << c.name;
}

} // namespace
