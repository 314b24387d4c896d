// The local settings file: read as at start-up, every setting asked for,
// then written back at exit and read once more. Each input gets a folder of
// its own, so that no settings cache carries one input into the next.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ScratchFolder.h"

#include <cstdint>
#include <cstdlib>

#include "QLocalCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir base(ScratchTemplate());
    static uint64_t count = 0;
    const QString home = base.path() + QLatin1Char('/') + QString::number(++count);
    qputenv("XDG_CONFIG_HOME", home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.toLocal8Bit());
    {
        QDir().mkpath(home + QStringLiteral("/LOTQR"));
        QFile file(home + QStringLiteral("/LOTQR/LocalConfig.ini"));
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    for (int pass = 0; pass < 2; ++pass) {
        QLocalCfg* config = QLocalCfg::GetInstance();
        if (!config)
            break;
        config->GetAddCameraIP();
        config->GetStayTopCameras();
        config->GetSaveImgPath();
        config->GetConnectDelayTime();
        config->GetCameraBindRender();
        QLocalCfg::DestroyInstance(); // writes the file back
    }
    QDir(home).removeRecursively();
    return 0;
}
