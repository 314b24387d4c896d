#pragma once
// What the camera makes of each picture: the frame it streams, with the
// result JSON and a mask image as chunk data.
#include <cstdint>

#include "device/ImageSource.h"
#include "protocol/Bytes.h"

namespace camsim {

class ResultFrames {
public:
    explicit ResultFrames(const ImageSource& images);

    // Header, picture and chunks of frame `blockId` (counted from 1).
    wire::Bytes frame(uint64_t blockId, uint64_t timestampNs) const;
    // Largest payload (picture and chunks) a frame can have.
    uint32_t payloadSize() const { return m_payloadSize; }

private:
    wire::Bytes chunks(uint64_t blockId, const SourceImage& image) const;

    const ImageSource& m_images;
    wire::Bytes m_maskJpeg;
    uint32_t m_maskWidth = 64, m_maskHeight = 48;
    uint32_t m_payloadSize = 0;
};

} // namespace camsim
