// The ping check runs the real ping command inside the test's own network
// namespace, where only loopback is up.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>

#include "QPingThread.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

class PingThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ping")).isEmpty())
            GTEST_SKIP() << "ping (iputils-ping) is not installed";
    }

    // One check on the worker thread; the end signal must come exactly once.
    static bool Check(const QString& address)
    {
        QPingThread thread;
        QSignalSpy ended(&thread, &QPingThread::SigEndThread);
        thread.SetIP(address);
        thread.start();
        EXPECT_TRUE(thread.wait(70000));
        EXPECT_EQ(ended.count(), 1);
        return thread.GetResult();
    }
};

TEST_F(PingThreadTest, NoResultBeforeTheFirstCheck)
{
    QPingThread thread;
    EXPECT_FALSE(thread.GetResult());
}

TEST_F(PingThreadTest, LoopbackAnswers)
{
    EXPECT_TRUE(Check(QStringLiteral("127.0.0.1")));
}

TEST_F(PingThreadTest, UnreachableAddressDoesNotAnswer)
{
    // Nothing but loopback exists in the namespace, so this goes nowhere.
    EXPECT_FALSE(Check(QStringLiteral("192.0.2.1")));
}

TEST_F(PingThreadTest, TextsThatAreNoAddressRunNothing)
{
    lotqr::test::TempDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString attempts[] = {
        QStringLiteral("127.0.0.1;touch x"), QStringLiteral("127.0.0.1 && touch x"),
        QStringLiteral("$(touch x)"),        QStringLiteral("-f 127.0.0.1"),
        QStringLiteral("127.0.0.1 -c 1000"), QStringLiteral("localhost"),
        QStringLiteral("127.1"),             QString(),
    };
    for (const QString& attempt : attempts)
        EXPECT_FALSE(Check(attempt)) << attempt.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x"))));
    QDir::setCurrent(previous);
}

} // namespace
