#pragma once
// The criteria of a paged list query (logs, stored images, test images) as
// the host writes them feature by feature, and the page document the camera
// answers with: {"TotleNum": "<matches>", "<list key>": [entries of the page]}.
#include <QDateTime>

#include <json/json.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "device/FeatureTable.h"

namespace camsim {

struct ListQuery {
    QDateTime start, end; // invalid: open ended
    int64_t type = 0;
    int64_t result = 0;
    std::string keyword;
    int64_t page = 1;
    int64_t pageSize = 10;
};

// Feature names of one list's criteria; null for a criterion the list lacks.
struct ListQueryNames {
    const char* start;
    const char* end;
    const char* type;
    const char* result;
    const char* keyword;
    const char* page;
    const char* pageSize;
};

class ListQueryFeatures {
public:
    // Declares the criteria features in `table`; `types` and `results` are
    // the entries of the type and result enumerations.
    ListQueryFeatures(FeatureTable& table, const ListQueryNames& names, const FeatureTable::Entries& types,
                      const FeatureTable::Entries& results);

    ListQuery current() const;

private:
    mutable std::mutex m_mutex;
    ListQuery m_query;
};

// "yyyy-MM-dd HH:mm:ss", the form of every date on the wire.
QDateTime parseDeviceDate(const std::string& text);
std::string deviceDateText(const QDateTime& date);
bool withinDates(const ListQuery& q, const QDateTime& date);

// Page `q.page` (from 1) of `matching`, with the total, as compact JSON.
std::vector<uint8_t> pageDocument(const char* listKey, const std::vector<Json::Value>& matching, const ListQuery& q);
std::vector<uint8_t> compactJson(const Json::Value& doc);

// Page sizes the camera offers; the last one means "all".
const FeatureTable::Entries& pageSizeEntries();

} // namespace camsim

namespace camsim {

// One image of a stored or test image list.
struct CatalogueImage {
    std::string name;
    QDateTime date;
    bool ng = false;
    // A test image has no verdict until a run judged it: its run status
    // reads "-1" and the OK and NG filters leave it out.
    bool judged = true;
};

// Image types by file extension, as the type enumerations number them.
const FeatureTable::Entries& imageTypeEntries();
// Result filters: all, OK, NG.
const FeatureTable::Entries& imageResultEntries();
// The list entries ("strImageIndex", "strImageName", "strImageDate",
// "strImageType", "strImageRunStatus") of the images that pass the query's
// dates, type, result and keyword; every image when `filter` is false.
std::vector<Json::Value> imageListEntries(const std::vector<CatalogueImage>& images, const ListQuery& q, bool filter);
} // namespace camsim
