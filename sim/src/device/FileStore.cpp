#include "device/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

#include "device/DefaultFiles.h"

namespace camsim {

FileStore::FileStore(std::string root) : m_root(std::move(root)) { QDir().mkpath(QString::fromStdString(m_root)); }

std::string FileStore::safeName(const std::string& name)
{
    std::string out;
    bool reduced = false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
            || c == '_';
        out += ok ? c : '_';
        reduced = reduced || !ok;
        if (out.size() == 100) {
            reduced = reduced || out.size() < name.size();
            break;
        }
    }
    while (!out.empty() && out.front() == '.') {
        out.front() = '_';
        reduced = true;
    }
    if (out.empty())
        return "default";
    // Names that lost characters (all of a CJK name does) keep apart by a hash
    // of the whole name, so two schemes never share one file.
    if (reduced) {
        uint32_t hash = 2166136261u;
        for (unsigned char c : name)
            hash = (hash ^ c) * 16777619u;
        char suffix[10];
        std::snprintf(suffix, sizeof suffix, "~%08x", hash);
        out += suffix;
    }
    return out;
}

std::string FileStore::pathOf(const DeviceFileKind& kind, const std::string& accessName) const
{
    QDir root(QString::fromStdString(m_root));
    if (!kind.named)
        return root.filePath(kind.name).toStdString();
    return root.filePath(QString::fromLatin1(kind.name) + ".d/" + QString::fromStdString(safeName(accessName)))
        .toStdString();
}

std::string FileStore::existingPath(const DeviceFileKind& kind, const std::string& accessName) const
{
    std::string path = pathOf(kind, accessName);
    // A kind the camera came with answers its built-in file for any name.
    if (kind.named && !QFileInfo::exists(QString::fromStdString(path)))
        path = pathOf(kind, {});
    return path;
}

std::optional<uint64_t> FileStore::size(const DeviceFileKind& kind, const std::string& accessName) const
{
    QFileInfo info(QString::fromStdString(existingPath(kind, accessName)));
    if (!info.isFile())
        return std::nullopt;
    return uint64_t(info.size());
}

std::optional<std::vector<uint8_t>> FileStore::read(const DeviceFileKind& kind, const std::string& accessName) const
{
    QFile f(QString::fromStdString(existingPath(kind, accessName)));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Straight into the result: files reach 64 MiB, a second copy costs.
    std::vector<uint8_t> bytes(size_t(f.size()));
    if (!bytes.empty() && f.read(reinterpret_cast<char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return std::nullopt;
    return bytes;
}

bool FileStore::write(const DeviceFileKind& kind, const std::string& accessName, const std::vector<uint8_t>& bytes)
{
    QString path = QString::fromStdString(pathOf(kind, accessName));
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return f.commit();
}

bool FileStore::remove(const DeviceFileKind& kind, const std::string& accessName)
{
    return QFile::remove(QString::fromStdString(pathOf(kind, accessName)));
}

std::vector<std::string> FileStore::names(const DeviceFileKind& kind) const
{
    std::vector<std::string> out;
    if (!kind.named)
        return out;
    QDir dir(QDir(QString::fromStdString(m_root)).filePath(QString::fromLatin1(kind.name) + ".d"));
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed))
        out.push_back(f.fileName().toStdString());
    return out;
}

namespace {
QString orderPath(const std::string& root, const DeviceFileKind& kind)
{
    return QDir(QString::fromStdString(root)).filePath(QString::fromLatin1(kind.name) + ".order");
}
} // namespace

bool FileStore::writeOrder(const DeviceFileKind& kind, const std::vector<std::string>& names)
{
    QSaveFile f(orderPath(m_root, kind));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const std::string& name : names) {
        f.write(name.data(), qint64(name.size()));
        f.write("\n", 1);
    }
    return f.commit();
}

std::vector<std::string> FileStore::readOrder(const DeviceFileKind& kind) const
{
    std::vector<std::string> out;
    QFile f(orderPath(m_root, kind));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty())
            out.push_back(line.toStdString());
    return out;
}

void FileStore::seedDefaults()
{
    for (const auto& [name, text] : defaultDeviceFiles()) {
        const DeviceFileKind* kind = findDeviceFileKind(name);
        // The error texts belong to the firmware: a kept state folder gets
        // this build's texts, so new statuses have theirs.
        if (kind && (name == kErrorCodeFile || !read(*kind, {})))
            write(*kind, {}, std::vector<uint8_t>(text.begin(), text.end()));
    }
}

} // namespace camsim
