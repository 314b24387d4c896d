#pragma once
// Keeps the bytes of frames that did not decode, for a look afterwards:
// "TotalNum_<n>_FrameData.jpg" in the user data folder, the same number
// overwritten, at most kKept files (the oldest go first).
#include <QString>
#include <QtGlobal>

class FrameDump {
public:
    static constexpr int kKept = 20;

    explicit FrameDump(QString folder);

    // The file's path, or empty when it could not be written.
    QString Write(int totalNum, const char* data, qint64 length);
    QString PathFor(int totalNum) const;

private:
    void RemoveOldest(const QString& keep);

    QString m_folder;
};
