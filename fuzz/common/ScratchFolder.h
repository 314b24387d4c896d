#pragma once
// Where the targets keep the program's folders: memory-backed when the
// system has such a place, since the settings writer syncs every file.
#include <QDir>
#include <QString>

inline QString ScratchTemplate()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/lotqr-fuzz-XXXXXX");
}
