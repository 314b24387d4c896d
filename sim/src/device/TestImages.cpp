#include "device/TestImages.h"

#include <algorithm>

#include "device/DescriptionWriter.h"
#include "device/FileStore.h"
#include "device/OperationLog.h"
#include "device/Pictures.h"
#include "device/StoredImages.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr uint32_t kTestBlockOffset = 0x2000;
constexpr uint32_t kTestBlockSize = 0x2000;
constexpr uint32_t kTestNameSize = 256;
constexpr const char* kTestImageFile = "TestImage";
constexpr const char* kTestListFile = "ImageList";

void note(DeviceServices& services, const std::string& text)
{
    if (auto* log = services.find<OperationLog>())
        log->record(OperationLog::Info, text);
}
} // namespace

TestImages::TestImages(DeviceServices& services)
    : m_services(services),
      m_kind(*findDeviceFileKind(kTestImageFile)),
      m_table(reg::ImageLogFunctionBlock + kTestBlockOffset, kTestBlockSize)
{
    // Images kept in the state folder from an earlier run: in the order the
    // host set, then any others oldest first. Verdicts are not kept.
    std::vector<std::string> kept = services.files.names(m_kind);
    for (const std::string& name : services.files.readOrder(m_kind)) {
        auto at = std::find(kept.begin(), kept.end(), name);
        if (at == kept.end())
            continue;
        m_images.push_back({name, QDateTime::currentDateTime(), false, false});
        kept.erase(at);
    }
    for (const std::string& name : kept)
        m_images.push_back({name, QDateTime::currentDateTime(), false, false});

    using R = const Requester&;
    m_query = std::make_unique<ListQueryFeatures>(
        m_table,
        ListQueryNames{"TestImageTimeStartDate", "TestImageTimeEndDate", "TestImageType", "TestImageRunStatus",
                       "TestImageKeyword", "TestImagePage", "TestImagePageNumber"},
        imageTypeEntries(), imageResultEntries());
    m_table.command("TestImageInquire", [this](R) { return writeList(false); });
    m_table.command("TestImageGetAllImg", [this](R) { return writeList(true); });
    m_table.text("TestImageDeleteName", kTestNameSize, show(m_deleteName), keep(m_deleteName));
    m_table.command("TestImageDelete", [this](R) { return remove(); });
    m_table.command("TestImageCleanAll", [this](R) {
        clear();
        return gvcp::Success;
    });
    m_table.boolean(
        "TestImageEnable", [this] { return int64_t(enabled()); },
        [this](R, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_enabled = v != 0;
            return gvcp::Success;
        });
    m_table.integer(
        "TestImgCurrentRunPos",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_position;
        },
        [this](R, int64_t v) { return setRunPosition(v); }, 0, 0x7FFFFFFF);
    m_table.text("TestImageChgImgPos", kTestNameSize, show(m_lastMove),
                 [this](R, const std::string& command) { return move(command); });
    m_table.text("TestImageSaveImportName", kTestNameSize, show(m_importName), keep(m_importName));
    m_table.command("TestImageSaveImport", [this](R) { return importStored(); });
}

FeatureTable::SetText TestImages::keep(std::string& field)
{
    return [this, &field](const Requester&, const std::string& v) {
        std::lock_guard<std::mutex> lock(m_mutex);
        field = v;
        return gvcp::Success;
    };
}

FeatureTable::GetText TestImages::show(const std::string& field) const
{
    return [this, &field] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return field;
    };
}

int64_t TestImages::first() const
{
    // The host counts from 1, as its strip does; 0 also means the first.
    return m_position > 0 ? m_position - 1 : 0;
}

bool TestImages::enabled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enabled;
}

std::optional<std::vector<uint8_t>> TestImages::currentImage()
{
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_images.empty())
            return std::nullopt;
        name = m_images[size_t(std::min<int64_t>(first(), int64_t(m_images.size()) - 1))].name;
    }
    return m_services.files.read(m_kind, name);
}

void TestImages::setCurrentVerdict(bool ng)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_images.empty())
        return;
    CatalogueImage& image = m_images[size_t(std::min<int64_t>(first(), int64_t(m_images.size()) - 1))];
    image.ng = ng;
    image.judged = true;
}

size_t TestImages::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_images.size();
}

std::optional<std::vector<uint8_t>> TestImages::imageAt(size_t index)
{
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index >= m_images.size())
            return std::nullopt;
        name = m_images[index].name;
    }
    return m_services.files.read(m_kind, name);
}

int TestImages::placeOf(std::optional<size_t> index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_images.empty())
        return 0;
    const size_t last = m_images.size() - 1;
    const size_t at = index ? *index : size_t(std::min<int64_t>(first(), int64_t(last)));
    return at <= last ? int(at + 1) : 0;
}

void TestImages::setVerdictAt(size_t index, bool ng)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < m_images.size()) {
        m_images[index].ng = ng;
        m_images[index].judged = true;
    }
}

void TestImages::enter(const std::string& name)
{
    auto same = [&](const CatalogueImage& i) { return i.name == name; };
    auto it = std::find_if(m_images.begin(), m_images.end(), same);
    if (it != m_images.end())
        *it = {name, QDateTime::currentDateTime(), false, false};
    else
        m_images.push_back({name, QDateTime::currentDateTime(), false, false});
    keepOrder();
}

void TestImages::keepOrder()
{
    std::vector<std::string> names;
    for (const CatalogueImage& image : m_images)
        names.push_back(image.name);
    m_services.files.writeOrder(m_kind, names);
}

uint16_t TestImages::takeFile(const DeviceFileKind& kind, const std::string& accessName,
                              const std::vector<uint8_t>& bytes)
{
    if (&kind != &m_kind)
        return gvcp::Success;
    if (accessName.empty() || !pictureAcceptable(bytes, kUploadedImageFormats))
        return gvcp::InvalidParameter;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The list shows the name the file is stored under.
        enter(FileStore::safeName(accessName));
    }
    note(m_services, "Test image uploaded: " + FileStore::safeName(accessName));
    return gvcp::Success;
}

uint16_t TestImages::writeList(bool all)
{
    ListQuery q = m_query->current();
    std::vector<Json::Value> entries;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        entries = imageListEntries(m_images, q, !all);
    }
    if (all) {
        q.page = 1;
        q.pageSize = int64_t(entries.size());
    }
    const DeviceFileKind* kind = findDeviceFileKind(kTestListFile);
    return kind && m_services.files.write(*kind, {}, pageDocument("stImageParamList", entries, q))
        ? gvcp::Success
        : gvcp::GenericError;
}

uint16_t TestImages::remove()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_images.begin(), m_images.end(),
                           [&](const CatalogueImage& i) { return i.name == m_deleteName; });
    if (it == m_images.end())
        return gvcp::DeviceFileNotFound;
    m_services.files.remove(m_kind, it->name);
    m_images.erase(it);
    keepOrder();
    m_position = std::min<int64_t>(m_position, int64_t(m_images.size()));
    return gvcp::Success;
}

void TestImages::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& i : m_images)
        m_services.files.remove(m_kind, i.name);
    m_images.clear();
    m_position = 0;
    keepOrder();
}

uint16_t TestImages::importStored()
{
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        name = m_importName;
    }
    auto* stored = m_services.find<StoredImages>();
    std::optional<std::vector<uint8_t>> jpeg = stored ? stored->image(name) : std::nullopt;
    if (!jpeg)
        return gvcp::DeviceFileNotFound;
    if (!m_services.files.write(m_kind, name, *jpeg))
        return gvcp::GenericError;
    std::lock_guard<std::mutex> lock(m_mutex);
    enter(FileStore::safeName(name));
    return gvcp::Success;
}

uint16_t TestImages::move(const std::string& command)
{
    // {"CurrentPos":from,"MovePos":to}, both counted from 1.
    Json::Value doc;
    Json::CharReaderBuilder b;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    if (!reader->parse(command.data(), command.data() + command.size(), &doc, &errors) || !doc.isObject()
        || !doc["CurrentPos"].isInt() || !doc["MovePos"].isInt())
        return gvcp::InvalidParameter;
    const int64_t from = doc["CurrentPos"].asInt64(), to = doc["MovePos"].asInt64();
    std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t count = int64_t(m_images.size());
    if (from < 1 || from > count || to < 1 || to > count)
        return gvcp::InvalidParameter;
    CatalogueImage moved = m_images[size_t(from - 1)];
    m_images.erase(m_images.begin() + long(from - 1));
    m_images.insert(m_images.begin() + long(to - 1), moved);
    keepOrder();
    m_lastMove = command;
    return gvcp::Success;
}

uint16_t TestImages::setRunPosition(int64_t position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (position > std::max<int64_t>(int64_t(m_images.size()), 1))
        return gvcp::InvalidParameter;
    m_position = position;
    return gvcp::Success;
}

void TestImages::describe(DescriptionWriter& x) const
{
    m_table.describeAs(category(), x);
}

} // namespace camsim
