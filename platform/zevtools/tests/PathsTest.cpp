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

} // namespace
