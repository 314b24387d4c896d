#include "FrameDump.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "OxaLog.h"

namespace {
const QString kPattern = QStringLiteral("TotalNum_*_FrameData.jpg");
}

FrameDump::FrameDump(QString folder) : m_folder(std::move(folder)) {}

QString FrameDump::PathFor(int totalNum) const
{
    return m_folder + QStringLiteral("/TotalNum_%1_FrameData.jpg").arg(totalNum);
}

QString FrameDump::Write(int totalNum, const char* data, qint64 length)
{
    const QString path = PathFor(totalNum);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        OXA_LOG_Format(oxalog::Error, oxalog::kModule, "<%d>\t<%s>,File point is null.", __LINE__,
                       "SchemeRunWidget::DumpFrameData");
        return QString();
    }
    const bool written = file.write(data, length) == length && file.flush();
    if (!written || file.error() != QFileDevice::NoError) {
        OXA_LOG_Format(oxalog::Error, oxalog::kModule, "<%d>\t<%s>,ferror error.", __LINE__,
                       "SchemeRunWidget::DumpFrameData");
        file.close();
        if (!file.remove())
            OXA_LOG_Format(oxalog::Error, oxalog::kModule, "<%d>\t<%s>,remove file failed.", __LINE__,
                           "SchemeRunWidget::DumpFrameData");
        return QString();
    }
    file.close();
    RemoveOldest(path);
    return path;
}

void FrameDump::RemoveOldest(const QString& keep)
{
    // Newest first; the file just written stays whatever its time stamp.
    QFileInfoList dumps = QDir(m_folder).entryInfoList({kPattern}, QDir::Files, QDir::Time);
    int kept = 1;
    for (const QFileInfo& dump : dumps) {
        if (dump.absoluteFilePath() == QFileInfo(keep).absoluteFilePath())
            continue;
        if (kept < kKept)
            ++kept;
        else
            QFile::remove(dump.absoluteFilePath());
    }
}
