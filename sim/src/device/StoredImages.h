#pragma once
// The images the camera stored while it ran, each with its date and verdict:
// listed page by page ("SaveImageInquire" -> "ImageList"), read whole as
// "SaveImage" and deleted by name. A new camera holds a day of images drawn
// from its image source, so that paging and filters have something to find;
// the state folder keeps which of them the host deleted.
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"
#include "device/ListQuery.h"

namespace camsim {

class StoredImages : public DeviceFunction {
public:
    explicit StoredImages(DeviceServices& services);

    // The bytes of a stored image, nothing when there is none of that name.
    std::optional<std::vector<uint8_t>> image(const std::string& name) const;
    // Keeps a run's picture, as the image saving output asks: dated by the
    // camera's clock, JPEG or BMP. The newest kRunPictureLimit stay.
    void addRunPicture(const std::vector<uint8_t>& jpeg, bool ng, bool bmp);
    static constexpr size_t kRunPictureLimit = 100;

    std::string category() const override { return "SaveImageControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& kind, const std::string& accessName) override;

private:
    uint16_t writeList();
    uint16_t remove();
    // Writes the deleted names into the state folder (under the lock).
    void keepDeleted() const;

    DeviceServices& m_services;
    FeatureTable m_table;
    std::unique_ptr<ListQueryFeatures> m_query;
    mutable std::mutex m_mutex;
    std::vector<CatalogueImage> m_images; // oldest first
    std::vector<size_t> m_sourceIndex;    // image source entry of each; kRunPicture for a run's picture
    static constexpr size_t kRunPicture = size_t(-1);
    std::map<std::string, std::vector<uint8_t>> m_runPictures; // by name
    std::deque<std::string> m_runPictureOrder;                 // oldest first
    int m_nextNumber = 0;
    std::string m_deleteName;
    std::vector<std::string> m_deleted; // names the host deleted, kept across starts
};

} // namespace camsim
