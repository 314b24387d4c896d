#pragma once
// Loading the main program's Qt plugins from the application directory.
#include <QString>

#include <QObject>

namespace lotqr {

// The program's own folder; every plugin and resource is found from here,
// never from the working directory.
QString ApplicationDirectory();
// Replaces the application directory (tests run from another folder); an
// empty path returns to the program's own folder.
void SetApplicationDirectory(const QString& path);

// The file of Qt plugin `baseName` in the application's plugins folder, as
// the Qt plugin loader takes it (without platform prefix and suffix).
QString PluginFilePath(const QString& baseName);

// Loads the plugin and returns its root instance, or null. The library
// stays loaded for the life of the process.
QObject* LoadPluginInstance(const QString& baseName);

// The plugin's instance cast to interface T (by its interface id), or null
// when the file is missing, has no instance or lacks the interface.
template <typename T>
T* LoadPluginInterface(const QString& baseName)
{
    QObject* instance = LoadPluginInstance(baseName);
    return instance ? qobject_cast<T*>(instance) : nullptr;
}

} // namespace lotqr
