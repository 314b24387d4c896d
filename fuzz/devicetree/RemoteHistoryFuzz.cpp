// "RemoteDevices.xml" as the client finds it at start: read, a camera added
// (the history full or not), written back and read once more, which must
// succeed whenever the first read did.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "RemoteDevicesHistory.h"
#include "ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir home(ScratchTemplate());
    static const bool prepared = [] {
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        return QDir().mkpath(QFileInfo(RemoteDevicesHistory::FilePath()).path());
    }();
    if (!prepared)
        std::abort();
    {
        QFile file(RemoteDevicesHistory::FilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    RemoteDevicesHistory history;
    const bool loaded = history.Load();
    RemoteDeviceEntry entry{};
    entry.currentIp = 0x0A010009;
    entry.netExportIp = 0xC0A80105;
    std::snprintf(entry.serial, sizeof entry.serial, "%s", "SN-FUZZ");
    history.AddOrUpdate(&entry);
    if (!history.Save())
        std::abort(); // something was added: there is always a document to write
    RemoteDevicesHistory again;
    if (loaded && !again.Load())
        std::abort();
    return 0;
}
