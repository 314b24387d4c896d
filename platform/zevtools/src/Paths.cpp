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

QString safeFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe += (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c)) ? QLatin1Char('_') : c;
    int begin = 0, end = safe.size();
    const auto trimmed = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    while (begin < end && trimmed(safe.at(begin)))
        ++begin;
    while (end > begin && trimmed(safe.at(end - 1)))
        --end;
    safe = safe.mid(begin, end - begin);
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

} // namespace TQRInterface
