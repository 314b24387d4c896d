#include "device/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>

#include <OxaLog.h>

#include "device/DefaultFiles.h"

namespace camsim {

namespace {
constexpr size_t kStorePiece = 256u << 10;
} // namespace

FileStore::FileStore(std::string root, BeforeLaterStore beforeLaterStore)
    : m_root(std::move(root)),
      m_held(std::make_unique<HeldFiles>(
          [before = std::move(beforeLaterStore)](const std::string& path, const std::vector<uint8_t>& bytes) {
              if (before)
                  before();
              return storeNow(path, bytes);
          }))
{
    QDir().mkpath(QString::fromStdString(m_root));
}

FileStore::~FileStore() = default;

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
    std::string path = placeOf(kind, accessName);
    m_held->settle(path);
    return path;
}

std::string FileStore::placeOf(const DeviceFileKind& kind, const std::string& accessName) const
{
    QDir root(QString::fromStdString(m_root));
    if (!kind.named)
        return root.filePath(kind.name).toStdString();
    return root.filePath(QString::fromLatin1(kind.name) + ".d/" + QString::fromStdString(safeName(accessName)))
        .toStdString();
}

std::string FileStore::existingPath(const DeviceFileKind& kind, const std::string& accessName) const
{
    std::string path = placeOf(kind, accessName);
    // A kind the camera came with answers its built-in file for any name.
    if (kind.named && !QFileInfo::exists(QString::fromStdString(path)))
        path = placeOf(kind, {});
    return path;
}

std::optional<uint64_t> FileStore::size(const DeviceFileKind& kind, const std::string& accessName) const
{
    if (const HeldFiles::Bytes held = m_held->find(placeOf(kind, accessName)))
        return uint64_t(held->size());
    QFileInfo info(QString::fromStdString(existingPath(kind, accessName)));
    if (!info.isFile())
        return std::nullopt;
    return uint64_t(info.size());
}

std::optional<std::vector<uint8_t>> FileStore::read(const DeviceFileKind& kind, const std::string& accessName) const
{
    HeldFiles::Bytes bytes = readShared(kind, accessName);
    if (!bytes)
        return std::nullopt;
    if (bytes.use_count() == 1)
        return std::move(*bytes); // read from the folder for this call alone
    return *bytes;
}

HeldFiles::Bytes FileStore::readShared(const DeviceFileKind& kind, const std::string& accessName) const
{
    if (HeldFiles::Bytes held = m_held->find(placeOf(kind, accessName)))
        return held;
    QFile f(QString::fromStdString(existingPath(kind, accessName)));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    // Straight into the result: files reach 64 MiB, a second copy costs.
    auto bytes = std::make_shared<std::vector<uint8_t>>(size_t(f.size()));
    if (!bytes->empty() && f.read(reinterpret_cast<char*>(bytes->data()), qint64(bytes->size())) != qint64(bytes->size()))
        return nullptr;
    return bytes;
}

bool FileStore::storeNow(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const QString name = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(name).path());
    QSaveFile f(name);
    bool written = f.open(QIODevice::WriteOnly);
    // In pieces: a thread copying into the page cache gives its core up to a
    // waking thread only between system calls.
    for (size_t done = 0; written && done < bytes.size(); done += kStorePiece) {
        const qint64 piece = qint64(std::min(kStorePiece, bytes.size() - done));
        written = f.write(reinterpret_cast<const char*>(bytes.data() + done), piece) == piece;
    }
    const bool stored = written && f.commit();
    if (!stored)
        OXA_LOG_Format(oxalog::Error, "camsim", "device file %s could not be stored: %s", path.c_str(),
                       f.errorString().toLocal8Bit().constData());
    return stored;
}

bool FileStore::write(const DeviceFileKind& kind, const std::string& accessName, const std::vector<uint8_t>& bytes)
{
    const std::string path = placeOf(kind, accessName);
    // The file the store has still to store for the place would land over
    // this one: this one goes after it, rather than its caller waiting for
    // that commit (of up to 64 MiB).
    if (m_held->waiting(path)) {
        m_held->hold(path, std::make_shared<std::vector<uint8_t>>(bytes));
        return true;
    }
    m_held->release(path); // a stored file kept for reads is this one no longer
    return storeNow(path, bytes);
}

bool FileStore::writeLater(const DeviceFileKind& kind, const std::string& accessName, HeldFiles::Bytes bytes,
                           HeldFiles::Bytes* before)
{
    // A full file system refuses the file now, while the client can still
    // be told; the store itself then hardly fails.
    struct statvfs space {};
    if (::statvfs(m_root.c_str(), &space) == 0 && uint64_t(space.f_bavail) * space.f_frsize < bytes->size())
        return false;
    *before = m_held->hold(placeOf(kind, accessName), std::move(bytes));
    return true;
}

bool FileStore::remove(const DeviceFileKind& kind, const std::string& accessName)
{
    const std::string path = placeOf(kind, accessName);
    m_held->release(path);
    return QFile::remove(QString::fromStdString(path));
}

std::vector<std::string> FileStore::names(const DeviceFileKind& kind) const
{
    std::vector<std::string> out;
    if (!kind.named)
        return out;
    m_held->settle(); // every file taken is in the folder, in the order of its storing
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
