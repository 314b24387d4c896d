#include "PluginLoader.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPluginLoader>

namespace lotqr {
namespace {

QMutex g_dirMutex;
QString g_dirOverride;

} // namespace

QString ApplicationDirectory()
{
    {
        QMutexLocker lock(&g_dirMutex);
        if (!g_dirOverride.isEmpty())
            return g_dirOverride;
    }
    return QCoreApplication::applicationDirPath();
}

void SetApplicationDirectory(const QString& path)
{
    QMutexLocker lock(&g_dirMutex);
    g_dirOverride = path;
}

QString PluginFilePath(const QString& baseName)
{
    return ApplicationDirectory() + QStringLiteral("/plugins/") + baseName;
}

QObject* LoadPluginInstance(const QString& baseName)
{
    // The loader goes out of scope without unload(): the library stays.
    QPluginLoader loader(PluginFilePath(baseName));
    return loader.instance();
}

} // namespace lotqr
