#include "device/SchemeStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <memory>

#include <OxaLog.h>

#include "device/CurrentScheme.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr const char* kFormat = "camsim-scheme";
constexpr int kVersion = 1;
constexpr const char* kCurrentFile = "current";
constexpr size_t kMaxNameBytes = 58;
constexpr size_t kMaxSchemeFile = 16u << 20;

std::string text(const Json::Value& v, const char* key)
{
    return v[key].isString() ? v[key].asString() : std::string();
}

std::vector<uint8_t> readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > qint64(kMaxSchemeFile))
        return {};
    QByteArray b = f.readAll();
    return std::vector<uint8_t>(b.begin(), b.end());
}
} // namespace

SchemeStore::SchemeStore(std::string folder, uint32_t capacity) : m_folder(std::move(folder)), m_capacity(capacity)
{
    QDir().mkpath(QString::fromStdString(m_folder));
    load();
}

bool SchemeStore::validName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameBytes)
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return false;
    // Whole UTF-8 only: a name cut inside a character is not one.
    return QString::fromUtf8(name.data(), int(name.size())).toUtf8() == QByteArray(name.data(), int(name.size()));
}

bool SchemeStore::parse(const std::vector<uint8_t>& bytes, StoredScheme* out)
{
    Json::Value doc;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    std::string errors;
    if (bytes.empty() || !reader->parse(begin, begin + bytes.size(), &doc, &errors) || !doc.isObject())
        return false;
    if (text(doc, "format") != kFormat || !doc["version"].isInt() || doc["version"].asInt() != kVersion)
        return false;
    StoredScheme s;
    s.name = text(doc, "name");
    if (!validName(s.name))
        return false;
    // The body must load as a scheme.
    CurrentScheme probe;
    if (!probe.fromJson(doc["scheme"], nullptr))
        return false;
    s.created = text(doc, "created");
    const Json::Value& sw = doc["switch"];
    s.switching.mode = sw["mode"].isInt() ? sw["mode"].asInt() : 0;
    s.switching.string = text(sw, "string");
    s.switching.returnString = text(sw, "return");
    s.switching.line = text(sw, "line");
    s.body = doc["scheme"];
    if (out)
        *out = std::move(s);
    return true;
}

std::vector<uint8_t> SchemeStore::serialise(const StoredScheme& scheme)
{
    Json::Value doc(Json::objectValue);
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["name"] = scheme.name;
    doc["created"] = scheme.created;
    Json::Value sw(Json::objectValue);
    sw["mode"] = Json::Int64(scheme.switching.mode);
    sw["string"] = scheme.switching.string;
    sw["return"] = scheme.switching.returnString;
    sw["line"] = scheme.switching.line;
    doc["switch"] = sw;
    doc["scheme"] = scheme.body;
    doc["scheme"]["name"] = scheme.name;
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    std::string out = Json::writeString(w, doc);
    return std::vector<uint8_t>(out.begin(), out.end());
}

void SchemeStore::load()
{
    QDir dir(QString::fromStdString(m_folder));
    for (const QString& fileName : dir.entryList({"scheme-*.json"}, QDir::Files)) {
        bool ok = false;
        int number = fileName.mid(7, fileName.size() - 12).toInt(&ok);
        if (!ok)
            continue;
        m_nextNumber = std::max(m_nextNumber, number + 1);
        StoredScheme s;
        QString path = dir.filePath(fileName);
        if (!parse(readAll(path), &s) || m_entries.count(s.name)) {
            OXA_LOG_Format(oxalog::Warn, "camsim", "scheme file %s skipped: not a scheme or a second one of its name",
                           fileName.toUtf8().constData());
            continue;
        }
        std::string name = s.name;
        m_entries[name] = Entry{number, path.toStdString(), std::move(s)};
    }
    QFile current(dir.filePath(kCurrentFile));
    if (current.open(QIODevice::ReadOnly))
        m_current = current.readAll().toStdString();
}

std::vector<StoredScheme> SchemeStore::list() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<const Entry*> entries;
    for (const auto& [name, e] : m_entries)
        entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->number < b->number; });
    std::vector<StoredScheme> out;
    for (const Entry* e : entries)
        out.push_back(e->scheme);
    return out;
}

bool SchemeStore::contains(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.count(name) != 0;
}

bool SchemeStore::full() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size() >= m_capacity;
}

std::optional<StoredScheme> SchemeStore::find(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second.scheme;
}

std::optional<std::vector<uint8_t>> SchemeStore::file(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return std::nullopt;
    return readAll(QString::fromStdString(it->second.path));
}

uint16_t SchemeStore::admits(const std::string& name, bool adds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return checkName(name, adds);
}

uint16_t SchemeStore::checkName(const std::string& name, bool adds) const
{
    if (!validName(name))
        return gvcp::InvalidParameter;
    if (m_entries.count(name) || name == kUnsavedName)
        return gvcp::SchemeNameInUse;
    if (adds && m_entries.size() >= m_capacity)
        return gvcp::SchemeStoreFull;
    return gvcp::Success;
}

std::string SchemeStore::freshPath()
{
    QDir dir(QString::fromStdString(m_folder));
    return dir.filePath(QStringLiteral("scheme-%1.json").arg(m_nextNumber)).toStdString();
}

bool SchemeStore::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) const
{
    QSaveFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return f.commit();
}

uint16_t SchemeStore::add(const StoredScheme& scheme)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (uint16_t status = checkName(scheme.name, true))
        return status;
    std::string path = freshPath();
    if (!writeFile(path, serialise(scheme)))
        return gvcp::GenericError;
    m_entries[scheme.name] = Entry{m_nextNumber++, path, scheme};
    return gvcp::Success;
}

uint16_t SchemeStore::replaceBody(const std::string& name, const Json::Value& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return gvcp::SchemeNotFound;
    StoredScheme changed = it->second.scheme;
    changed.body = body;
    if (!writeFile(it->second.path, serialise(changed)))
        return gvcp::GenericError;
    it->second.scheme = std::move(changed);
    return gvcp::Success;
}

uint16_t SchemeStore::setSwitching(const std::string& name, const SchemeSwitching& switching)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return gvcp::SchemeNotFound;
    StoredScheme changed = it->second.scheme;
    changed.switching = switching;
    if (!writeFile(it->second.path, serialise(changed)))
        return gvcp::GenericError;
    it->second.scheme = std::move(changed);
    return gvcp::Success;
}

uint16_t SchemeStore::copy(const std::string& source, const std::string& target, const std::string& created)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(source);
    if (it == m_entries.end())
        return gvcp::SchemeNotFound;
    if (uint16_t status = checkName(target, true))
        return status;
    StoredScheme copied = it->second.scheme;
    copied.name = target;
    copied.created = created;
    // A trigger belongs to one scheme: the copy starts without one.
    copied.switching = SchemeSwitching();
    std::string path = freshPath();
    if (!writeFile(path, serialise(copied)))
        return gvcp::GenericError;
    m_entries[target] = Entry{m_nextNumber++, path, std::move(copied)};
    return gvcp::Success;
}

uint16_t SchemeStore::rename(const std::string& source, const std::string& target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(source);
    if (it == m_entries.end())
        return gvcp::SchemeNotFound;
    if (uint16_t status = checkName(target, false))
        return status;
    Entry entry = it->second;
    entry.scheme.name = target;
    if (!writeFile(entry.path, serialise(entry.scheme)))
        return gvcp::GenericError;
    m_entries.erase(it);
    m_entries[target] = std::move(entry);
    if (m_current == source)
        writeCurrent(target);
    return gvcp::Success;
}

uint16_t SchemeStore::remove(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return gvcp::SchemeNotFound;
    if (name == m_current)
        return gvcp::SchemeRunning;
    if (!QFile::remove(QString::fromStdString(it->second.path)))
        return gvcp::GenericError;
    m_entries.erase(it);
    return gvcp::Success;
}

uint16_t SchemeStore::import(const std::vector<uint8_t>& bytes, std::string* name)
{
    StoredScheme s;
    if (bytes.size() > kMaxSchemeFile || !parse(bytes, &s))
        return gvcp::SchemeFileInvalid;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (uint16_t status = checkName(s.name, true))
        return status;
    std::string path = freshPath();
    if (!writeFile(path, bytes))
        return gvcp::GenericError;
    if (name)
        *name = s.name;
    std::string key = s.name;
    m_entries[key] = Entry{m_nextNumber++, path, std::move(s)};
    return gvcp::Success;
}

std::string SchemeStore::currentName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

void SchemeStore::setCurrentName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    writeCurrent(name);
}

void SchemeStore::writeCurrent(const std::string& name)
{
    m_current = name;
    std::vector<uint8_t> bytes(name.begin(), name.end());
    if (!writeFile(QDir(QString::fromStdString(m_folder)).filePath(kCurrentFile).toStdString(), bytes))
        OXA_LOG_Format(oxalog::Warn, "camsim", "the current scheme's name could not be kept");
}

} // namespace camsim
