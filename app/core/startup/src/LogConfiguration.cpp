#include "LogConfiguration.h"

#include <QDir>
#include <QFile>

#include "OxaLog.h"
#include "ZevTools.h"

namespace lotqr::startup {

QString WriteLogConfigurationFile(const QString& templatePath, const QString& logFolder)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QString folder = QDir::fromNativeSeparators(logFolder);
    QString text = QString::fromUtf8(source.readAll());
    text.replace(QLatin1String(kLogFolderPlaceholder), folder, Qt::CaseSensitive);

    QDir().mkdir(folder);
    const QString target = folder + QStringLiteral("/log4cxx.properties");
    QFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    const QByteArray bytes = text.toUtf8();
    if (output.write(bytes) != bytes.size() || !output.flush())
        return QString();
    return target;
}

void WriteLogConfiguration(const QString& appDir)
{
    const QString written = WriteLogConfigurationFile(
        appDir + QStringLiteral("/plugins/log4cxx.properties.backup"),
        TQRInterface::userDataPath() + QStringLiteral("/Log"));
    if (!written.isEmpty())
        OXA_LOG_SetConfigureFile(written.toLocal8Bit().constData());
}

} // namespace lotqr::startup
