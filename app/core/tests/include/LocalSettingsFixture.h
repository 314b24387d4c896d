#pragma once
// Cases that touch the local settings start and end without the settings
// object and without its file (in the test run's private home), also when
// the cases run in one process.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "QLocalCfg.h"
#include "ZevTools.h"

namespace lotqr::test {

inline QString LocalSettingsPath()
{
    return TQRInterface::programDataPath() + QStringLiteral("/LocalConfig.ini");
}

class LocalSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }

private:
    // The object writes its file when it ends: the file goes after it.
    static void Forget()
    {
        QLocalCfg::DestroyInstance();
        QFile::remove(LocalSettingsPath());
    }
};

} // namespace lotqr::test
