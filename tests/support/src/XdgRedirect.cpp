#include "lotqr/testsupport/XdgRedirect.h"

#include <QDir>
#include <cstdlib>

namespace lotqr::test {
namespace {
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                  "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
const char* const kSubfolders[] = {"home", "home/.config", "home/.local/share",
                                   "home/.cache", "runtime"};
} // namespace

XdgRedirect::XdgRedirect()
{
    for (size_t i = 0; i < std::size(kVariables); ++i) {
        const QByteArray name = kVariables[i];
        m_wasSet[name] = qEnvironmentVariableIsSet(name.constData());
        m_saved[name] = qgetenv(name.constData());
        const QString folder = m_dir.filePath(kSubfolders[i]);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name.constData(), folder.toLocal8Bit());
    }
}

XdgRedirect::~XdgRedirect()
{
    for (const auto& [name, value] : m_saved) {
        if (m_wasSet[name])
            qputenv(name.constData(), value);
        else
            qunsetenv(name.constData());
    }
}

QString XdgRedirect::configHome() const { return m_dir.filePath("home/.config"); }
QString XdgRedirect::dataHome() const { return m_dir.filePath("home/.local/share"); }

} // namespace lotqr::test
