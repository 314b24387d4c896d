// Qt's messages at start-up: debug and info lines in the log only, warnings
// and errors in the log and on the terminal.
#include <gtest/gtest.h>

#include <QStringList>

#include "OxaLog.h"
#include "QtMessageLog.h"
#include "lotqr/testsupport/LogCapture.h"

namespace {

QStringList g_terminal;

void TerminalStandIn(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_terminal << message;
}

class QtMessageLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_terminal.clear();
        m_before = qInstallMessageHandler(TerminalStandIn);
        lotqr::startup::InstallQtMessageLog();
    }
    void TearDown() override
    {
        lotqr::startup::RemoveQtMessageLog();
        qInstallMessageHandler(m_before);
    }
    lotqr::test::LogCapture log;

private:
    QtMessageHandler m_before = nullptr;
};

TEST_F(QtMessageLogTest, DebugLinesGoToTheLogAndWarningsToBoth)
{
    const struct {
        QtMsgType type;
        const char* text;
        int level;
        bool onTerminal;
    } cases[] = {
        {QtDebugMsg, "ToolBoxAction:3", oxalog::Debug, false},
        {QtInfoMsg, "CurrentStatus 0", oxalog::Info, false},
        {QtWarningMsg, "QWidget::setLayout: a layout is there", oxalog::Warn, true},
        {QtCriticalMsg, "a critical one", oxalog::Error, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        g_terminal.clear();
        switch (c.type) {
        case QtDebugMsg: qDebug("%s", c.text); break;
        case QtInfoMsg: qInfo("%s", c.text); break;
        case QtWarningMsg: qWarning("%s", c.text); break;
        default: qCritical("%s", c.text); break;
        }
        EXPECT_EQ(log.Count(c.level, QString::fromLatin1(c.text)), 1);
        EXPECT_EQ(g_terminal.contains(QString::fromLatin1(c.text)), c.onTerminal) << g_terminal.join('|').toStdString();
    }
}

TEST_F(QtMessageLogTest, AnotherInstallChangesNothingAndRemovingPutsTheTerminalBack)
{
    lotqr::startup::InstallQtMessageLog(); // the terminal stand-in stays the one behind it
    qWarning("once");
    EXPECT_EQ(g_terminal, QStringList{"once"});
    lotqr::startup::RemoveQtMessageLog();
    qDebug("after");
    EXPECT_EQ(log.Count(oxalog::Debug, "after"), 0);
    EXPECT_TRUE(g_terminal.contains("after"));
}

} // namespace
