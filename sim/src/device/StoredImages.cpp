#include "device/StoredImages.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>

#include "device/ClockFunction.h"
#include "device/DescriptionWriter.h"
#include "device/FileStore.h"
#include "device/ImageSource.h"
#include "device/OperationLog.h"
#include "device/Pictures.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr uint32_t kStoredBlockOffset = 0x1000;
constexpr uint32_t kStoredBlockSize = 0x1000;
constexpr uint32_t kStoredNameSize = 256;
constexpr const char* kStoredImageFile = "SaveImage";
constexpr const char* kStoredListFile = "ImageList";
constexpr int kSeedCount = 24;
constexpr int kSeedSpacingSeconds = 20 * 60;
constexpr const char* kSeedStart = "2026-12-01 08:00:00";
// Names of the stored images the host deleted, one a line: they stay deleted
// when the camera starts again on the same state folder.
constexpr const char* kDeletedFile = "stored-images-deleted.txt";

QString deletedPath(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).filePath(QLatin1String(kDeletedFile));
}
} // namespace

StoredImages::StoredImages(DeviceServices& services)
    : m_services(services), m_table(reg::ImageLogFunctionBlock + kStoredBlockOffset, kStoredBlockSize)
{
    QFile kept(deletedPath(services.stateFolder));
    if (kept.open(QIODevice::ReadOnly))
        for (const QByteArray& line : kept.readAll().split('\n'))
            if (!line.isEmpty())
                m_deleted.push_back(line.toStdString());
    // Every fourth image was judged NG.
    const QDateTime start = parseDeviceDate(kSeedStart);
    for (int i = 0; i < kSeedCount && services.images.size() > 0; ++i) {
        QDateTime date = start.addSecs(qint64(i) * kSeedSpacingSeconds);
        std::string name = QStringLiteral("Image_%1_%2.jpg")
                               .arg(date.toString(QStringLiteral("yyyyMMdd_HHmmss")))
                               .arg(i + 1, 3, 10, QLatin1Char('0'))
                               .toStdString();
        if (std::find(m_deleted.begin(), m_deleted.end(), name) != m_deleted.end())
            continue;
        m_images.push_back({name, date, i % 4 == 3});
        m_sourceIndex.push_back(size_t(i));
    }
    m_nextNumber = kSeedCount;
    m_query = std::make_unique<ListQueryFeatures>(
        m_table,
        ListQueryNames{"SaveImageStartDate", "SaveImageEndDate", "SaveImageType", "SaveImageResultType",
                       "SaveImageKeyword", "SaveImagePage", "SaveImagePageNumber"},
        imageTypeEntries(), imageResultEntries());
    m_table.command("SaveImageInquire", [this](const Requester&) { return writeList(); });
    m_table.text(
        "SaveImageDeleteName", kStoredNameSize,
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_deleteName;
        },
        [this](const Requester&, const std::string& name) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_deleteName = name;
            return uint16_t(gvcp::Success);
        });
    m_table.command("SaveImageDelete", [this](const Requester&) { return remove(); });
}

std::optional<std::vector<uint8_t>> StoredImages::image(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].name == name)
            return m_sourceIndex[i] == kRunPicture ? m_runPictures.at(name)
                                                   : m_services.images.at(m_sourceIndex[i]).jpeg;
    return std::nullopt;
}

void StoredImages::addRunPicture(const std::vector<uint8_t>& jpeg, bool ng, bool bmp)
{
    std::vector<uint8_t> bytes = jpeg;
    if (bmp) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        const QImage picture = decodePicture(jpeg, "jpeg");
        if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP"))
            return;
        bytes.assign(encoded.begin(), encoded.end());
    }
    const auto* clock = m_services.find<ClockFunction>();
    const QDateTime date = clock ? parseDeviceDate(clock->deviceTime()) : QDateTime::currentDateTime();
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string name = QStringLiteral("Image_%1_%2.%3")
                                 .arg(date.toString(QStringLiteral("yyyyMMdd_HHmmss")))
                                 .arg(++m_nextNumber, 3, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(bmp ? "bmp" : "jpg"))
                                 .toStdString();
    m_images.push_back({name, date, ng});
    m_sourceIndex.push_back(kRunPicture);
    m_runPictures[name] = std::move(bytes);
    m_runPictureOrder.push_back(name);
    while (m_runPictureOrder.size() > kRunPictureLimit) {
        const std::string oldest = m_runPictureOrder.front();
        m_runPictureOrder.pop_front();
        m_runPictures.erase(oldest);
        for (size_t i = 0; i < m_images.size(); ++i)
            if (m_images[i].name == oldest) {
                m_images.erase(m_images.begin() + long(i));
                m_sourceIndex.erase(m_sourceIndex.begin() + long(i));
                break;
            }
    }
}

std::optional<std::vector<uint8_t>> StoredImages::produceFile(const DeviceFileKind& kind, const std::string& accessName)
{
    if (std::string(kind.name) != kStoredImageFile)
        return std::nullopt;
    // An unknown name reads as an empty file.
    return image(accessName).value_or(std::vector<uint8_t>());
}

uint16_t StoredImages::writeList()
{
    ListQuery q = m_query->current();
    std::vector<Json::Value> entries;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        entries = imageListEntries(m_images, q, true);
    }
    const DeviceFileKind* kind = findDeviceFileKind(kStoredListFile);
    return kind && m_services.files.write(*kind, {}, pageDocument("stImageParamList", entries, q))
        ? uint16_t(gvcp::Success)
        : uint16_t(gvcp::GenericError);
}

uint16_t StoredImages::remove()
{
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        name = m_deleteName;
        size_t i = 0;
        while (i < m_images.size() && m_images[i].name != name)
            ++i;
        if (i == m_images.size())
            return gvcp::DeviceFileNotFound;
        m_images.erase(m_images.begin() + long(i));
        m_sourceIndex.erase(m_sourceIndex.begin() + long(i));
        if (m_runPictures.erase(name))
            m_runPictureOrder.erase(std::find(m_runPictureOrder.begin(), m_runPictureOrder.end(), name));
        m_deleted.push_back(name);
        keepDeleted();
    }
    if (auto* log = m_services.find<OperationLog>())
        log->record(OperationLog::Info, "Stored image deleted: " + name);
    return gvcp::Success;
}

void StoredImages::keepDeleted() const
{
    QSaveFile file(deletedPath(m_services.stateFolder));
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const std::string& name : m_deleted) {
        file.write(name.data(), qint64(name.size()));
        file.write("\n", 1);
    }
    file.commit();
}

void StoredImages::describe(DescriptionWriter& x) const
{
    m_table.describeAs(category(), x);
}

} // namespace camsim
