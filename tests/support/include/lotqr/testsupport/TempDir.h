#pragma once
#include <QString>
#include <QTemporaryDir>

namespace lotqr::test {

// A folder removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const;
    // Writes bytes to a file below the folder, making parent folders.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace lotqr::test
