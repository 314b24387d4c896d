#pragma once
// The pictures the camera inspects: a folder of images, or a set it draws
// itself (parts with countable holes, straight edges and a printed code, in
// grey and in colour), all held as JPEG.
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace camsim {

struct SourceImage {
    std::vector<uint8_t> jpeg;
    uint32_t width = 0, height = 0;
    int objects = 0; // countable objects drawn (0 when unknown)
    std::string name;
};

class ImageSource {
public:
    // Loads every readable image of `folder`, or draws the built-in set when
    // the folder is empty or holds none. With `jpegBytes`, every JPEG is
    // padded to that size (one that is larger stays as it is).
    // The built-in set is drawn at `generated` size.
    explicit ImageSource(const std::string& folder, uint32_t jpegBytes = 0, QSize generated = kDrawnSize);

    const SourceImage& at(uint64_t index) const { return m_images[index % m_images.size()]; }
    size_t size() const { return m_images.size(); }
    size_t largestJpeg() const;

    // The parts are laid out on 640 x 480 and scaled to `size`.
    static constexpr QSize kDrawnSize{640, 480};
    static QImage drawPart(int index, bool colour, int* objects, QSize size = kDrawnSize);

private:
    std::vector<SourceImage> m_images;
};

std::vector<uint8_t> encodeJpeg(const QImage& image, int quality = 80);
// Grows a JPEG to `size` bytes with comment segments after its start marker,
// so that it still decodes to the same picture. Exact unless it is less than
// a segment header (4 bytes) short of `size`; then it ends up a little larger.
void padJpeg(std::vector<uint8_t>& jpeg, size_t size);

} // namespace camsim
