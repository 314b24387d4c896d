#pragma once
// The images the host uploaded to run the scheme on instead of live ones
// ("TestImage" files by name). They keep an order the host can change
// ("TestImageChgImgPos"), a run position counted from 1, as the host's strip
// counts ("TestImgCurrentRunPos"), and the switch of the test-image mode
// ("TestImageEnable"); the scheme engine runs on `currentImage()` while the
// mode is on.
#include <QDateTime>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceFunction.h"
#include "device/FeatureTable.h"
#include "device/ListQuery.h"

namespace camsim {

class TestImages : public DeviceFunction {
public:
    explicit TestImages(DeviceServices& services);

    bool enabled() const;
    // The image at the run position, nothing when there are no test images.
    std::optional<std::vector<uint8_t>> currentImage();
    // The engine's verdict on the image at the run position.
    void setCurrentVerdict(bool ng);
    // The number of test images, the image at list index `index` and its verdict.
    size_t count() const;
    std::optional<std::vector<uint8_t>> imageAt(size_t index);
    void setVerdictAt(size_t index, bool ng);
    // The 1-based place of the image at `index`, or of the current image
    // without one; 0 when there is none.
    int placeOf(std::optional<size_t> index) const;
    // Removes every test image (also a factory reset does).
    void clear();

    std::string category() const override { return "TestImageControl"; }
    void describe(DescriptionWriter& x) const override;
    void map(DeviceMemory& memory) override { m_table.map(memory); }
    uint16_t takeFile(const DeviceFileKind& kind, const std::string& accessName,
                      const std::vector<uint8_t>& bytes) override;

private:
    uint16_t writeList(bool all);
    uint16_t remove();
    uint16_t importStored();
    uint16_t move(const std::string& command);
    uint16_t setRunPosition(int64_t position);
    // The list index of the run position (under the lock).
    int64_t first() const;
    // Adds or replaces an image in the list, not yet judged (under the lock).
    void enter(const std::string& name);
    // Keeps the list's order in the state folder (under the lock).
    void keepOrder();
    FeatureTable::SetText keep(std::string& field);
    FeatureTable::GetText show(const std::string& field) const;

    DeviceServices& m_services;
    const DeviceFileKind& m_kind;
    FeatureTable m_table;
    std::unique_ptr<ListQueryFeatures> m_query;
    mutable std::mutex m_mutex;
    std::vector<CatalogueImage> m_images; // in run order
    bool m_enabled = false;
    int64_t m_position = 0;
    std::string m_deleteName, m_importName, m_lastMove;
};

} // namespace camsim
