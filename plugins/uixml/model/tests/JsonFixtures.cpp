#include "JsonFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace uixmltest {

QString ByJq(const QString& jq, const QByteArray& json)
{
    QProcess run;
    run.start(jq, {"-S", "."});
    run.write(json);
    run.closeWriteChannel();
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral("%1/plugins/uixml/model/tests/fixtures/%2")
                   .arg(qEnvironmentVariable("LOTQR_SOURCE_DIR"), QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

} // namespace uixmltest
