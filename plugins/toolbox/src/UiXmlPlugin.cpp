#include "UiXmlPlugin.h"

#include <QCoreApplication>
#include <QPluginLoader>

#include "ITqLoParseUIXmlInterface.h"

namespace TqLoToolBox {
namespace {
QString& ApplicationDir()
{
    static QString dir;
    return dir;
}
} // namespace

ITqLoParseUIXmlInterface* LoadUiXmlPlugin()
{
    const QString dir = ApplicationDir().isEmpty() ? QCoreApplication::applicationDirPath() : ApplicationDir();
    // The loader goes out of scope without unload(): the library stays, and
    // every load hands out the same instance.
    QPluginLoader loader(dir + QStringLiteral("/plugins/TqLoParseUIXml"));
    QObject* instance = loader.instance();
    return instance ? qobject_cast<ITqLoParseUIXmlInterface*>(instance) : nullptr;
}

void SetUiXmlApplicationDir(const QString& dir)
{
    ApplicationDir() = dir;
}

} // namespace TqLoToolBox
