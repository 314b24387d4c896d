// Per-user folders under the XDG data and config homes.
#include "ZevTools.h"

#include <QDir>
#include <QStandardPaths>

namespace TQRInterface {
namespace {

// Made on request so that callers can write into it at once; owner-only,
// since it may hold remembered logins.
QString Folder(QStandardPaths::StandardLocation base)
{
    const QString path = QStandardPaths::writableLocation(base) + QLatin1Char('/') + appName();
    QDir dir(path);
    if (!dir.exists() && QDir().mkpath(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

QString userDataPath() { return Folder(QStandardPaths::GenericDataLocation); }

QString programDataPath() { return Folder(QStandardPaths::GenericConfigLocation); }

} // namespace TQRInterface
