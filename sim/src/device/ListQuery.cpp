#include "device/ListQuery.h"

#include <algorithm>
#include <cctype>

#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";
constexpr uint32_t kDateSize = 32;
constexpr uint32_t kKeywordSize = 128;
constexpr int64_t kAllEntries = 10000000;
} // namespace

const FeatureTable::Entries& pageSizeEntries()
{
    static const FeatureTable::Entries entries = {
        {"PerPage5", 5}, {"PerPage10", 10}, {"PerPage20", 20}, {"PerPage50", 50}, {"PerPage100", 100}, {"All", kAllEntries}};
    return entries;
}

QDateTime parseDeviceDate(const std::string& text)
{
    return QDateTime::fromString(QString::fromStdString(text), QLatin1String(kDateFormat));
}

std::string deviceDateText(const QDateTime& date) { return date.toString(QLatin1String(kDateFormat)).toStdString(); }

bool withinDates(const ListQuery& q, const QDateTime& date)
{
    return (!q.start.isValid() || date >= q.start) && (!q.end.isValid() || date <= q.end);
}

ListQueryFeatures::ListQueryFeatures(FeatureTable& table, const ListQueryNames& names,
                                     const FeatureTable::Entries& types, const FeatureTable::Entries& results)
{
    using R = const Requester&;
    auto date = [&](const char* name, QDateTime ListQuery::*field) {
        table.text(
            name, kDateSize,
            [this, field] {
                std::lock_guard<std::mutex> lock(m_mutex);
                return deviceDateText(m_query.*field);
            },
            [this, field](R, const std::string& text) {
                // An empty text leaves that end of the range open.
                QDateTime d = parseDeviceDate(text);
                if (!text.empty() && !d.isValid())
                    return uint16_t(gvcp::InvalidParameter);
                std::lock_guard<std::mutex> lock(m_mutex);
                m_query.*field = d;
                return uint16_t(gvcp::Success);
            });
    };
    auto number = [&](int64_t ListQuery::*field) {
        return std::make_pair(
            FeatureTable::GetInt([this, field] {
                std::lock_guard<std::mutex> lock(m_mutex);
                return m_query.*field;
            }),
            FeatureTable::SetInt([this, field](R, int64_t v) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_query.*field = v;
                return uint16_t(gvcp::Success);
            }));
    };
    date(names.start, &ListQuery::start);
    date(names.end, &ListQuery::end);
    auto [getType, setType] = number(&ListQuery::type);
    table.enumeration(names.type, types, getType, setType);
    if (names.result) {
        auto [get, set] = number(&ListQuery::result);
        table.enumeration(names.result, results, get, set);
    }
    if (names.keyword)
        table.text(
            names.keyword, kKeywordSize,
            [this] {
                std::lock_guard<std::mutex> lock(m_mutex);
                return m_query.keyword;
            },
            [this](R, const std::string& text) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_query.keyword = text;
                return uint16_t(gvcp::Success);
            });
    auto [getSize, setSize] = number(&ListQuery::pageSize);
    table.enumeration(names.pageSize, pageSizeEntries(), getSize, setSize);
    auto [getPage, setPage] = number(&ListQuery::page);
    table.integer(names.page, getPage, setPage, 1, 0x7FFFFFFF);
}

ListQuery ListQueryFeatures::current() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_query;
}

std::vector<uint8_t> compactJson(const Json::Value& doc)
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    b["emitUTF8"] = true;
    std::string s = Json::writeString(b, doc);
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<uint8_t> pageDocument(const char* listKey, const std::vector<Json::Value>& matching, const ListQuery& q)
{
    Json::Value doc(Json::objectValue);
    doc["TotleNum"] = std::to_string(matching.size());
    Json::Value list(Json::arrayValue);
    const uint64_t size = uint64_t(std::max<int64_t>(q.pageSize, 1));
    const uint64_t first = uint64_t(std::max<int64_t>(q.page, 1) - 1) * size;
    for (uint64_t i = first; i < matching.size() && i < first + size; ++i)
        list.append(matching[i]);
    doc[listKey] = list;
    return compactJson(doc);
}

} // namespace camsim

namespace camsim {

namespace {
enum ImageType : int64_t { AnyType = 0, Jpg = 1, Bmp = 2, Png = 3 };
enum ResultFilter : int64_t { AnyResult = 0, OnlyOk = 1, OnlyNg = 2 };

std::string extensionOf(const std::string& name)
{
    auto dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == "jpeg" ? "jpg" : ext;
}

int64_t typeOf(const std::string& ext)
{
    return ext == "jpg" ? int64_t(Jpg) : ext == "bmp" ? int64_t(Bmp) : ext == "png" ? int64_t(Png) : -1;
}
} // namespace

const FeatureTable::Entries& imageTypeEntries()
{
    static const FeatureTable::Entries entries = {{"All", AnyType}, {"JPG", Jpg}, {"BMP", Bmp}, {"PNG", Png}};
    return entries;
}

const FeatureTable::Entries& imageResultEntries()
{
    static const FeatureTable::Entries entries = {{"All", AnyResult}, {"OK", OnlyOk}, {"NG", OnlyNg}};
    return entries;
}

std::vector<Json::Value> imageListEntries(const std::vector<CatalogueImage>& images, const ListQuery& q, bool filter)
{
    std::vector<Json::Value> out;
    for (size_t i = 0; i < images.size(); ++i) {
        const CatalogueImage& img = images[i];
        std::string ext = extensionOf(img.name);
        if (filter
            && (!withinDates(q, img.date) || (q.type != AnyType && q.type != typeOf(ext))
                || (q.result == OnlyOk && (img.ng || !img.judged)) || (q.result == OnlyNg && (!img.ng || !img.judged))
                || (!q.keyword.empty() && img.name.find(q.keyword) == std::string::npos)))
            continue;
        Json::Value v(Json::objectValue);
        v["strImageIndex"] = std::to_string(i + 1);
        v["strImageName"] = img.name;
        v["strImageDate"] = deviceDateText(img.date);
        v["strImageType"] = ext;
        v["strImageRunStatus"] = !img.judged ? "-1" : img.ng ? "1" : "0";
        out.push_back(std::move(v));
    }
    return out;
}

} // namespace camsim
