#include "QtMessageLog.h"

#include <QString>
#include <QtGlobal>
#include <atomic>

#include "OxaLog.h"

namespace lotqr::startup {
namespace {

std::atomic<QtMessageHandler> g_terminal{nullptr};
std::atomic<bool> g_installed{false};

int LogLevelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return oxalog::Debug;
    case QtInfoMsg: return oxalog::Info;
    case QtWarningMsg: return oxalog::Warn;
    case QtCriticalMsg: return oxalog::Error;
    case QtFatalMsg: return oxalog::Fatal;
    }
    return oxalog::Warn;
}

void ToLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A logger that reports through Qt itself must not come back here.
    thread_local bool writing = false;
    if (!writing) {
        writing = true;
        const char* category = context.category && *context.category ? context.category : "default";
        OXA_LOG_Format(LogLevelOf(type), oxalog::kModule, "<Qt>\t<%s>,%s", category,
                       message.toUtf8().constData());
        writing = false;
    }
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (QtMessageHandler terminal = g_terminal.load())
        terminal(type, context, message);
}

} // namespace

void InstallQtMessageLog()
{
    if (g_installed.exchange(true))
        return;
    g_terminal = qInstallMessageHandler(ToLog);
}

void RemoveQtMessageLog()
{
    if (!g_installed.exchange(false))
        return;
    qInstallMessageHandler(g_terminal.exchange(nullptr));
}

} // namespace lotqr::startup
