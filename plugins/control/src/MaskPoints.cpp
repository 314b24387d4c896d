#include "MaskPoints.h"

#include "CameraPicture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <cstring>

#include "ZevToolsImages.h"

namespace {
constexpr int64_t kLayoutChunkId = 3;
constexpr int kWordModuleId = 0;
constexpr int kGreyThreshold = 128;

const CHUNK_ENTRY* FindLayout(const CHUNK_LIST* chunks)
{
    const uint32_t count = std::min<uint32_t>(chunks->nCount, kChunkListCapacity);
    for (uint32_t i = 0; i < count; ++i)
        if (chunks->entries[i].nChunkId == kLayoutChunkId)
            return &chunks->entries[i];
    return nullptr;
}

QPolygon BrightPixels(const QImage& mask)
{
    QPolygon points;
    const QImage rgb = TQRInterface::convertedImage(mask, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            const int grey = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
            if (grey > kGreyThreshold)
                points << QPoint(x, y);
        }
    }
    return points;
}
} // namespace

void DrawMaskPoints(const QMap<int, bool>& drawFlags, const CHUNK_LIST* chunks, QPainter* painter)
{
    if (!chunks || !painter)
        return;
    const CHUNK_ENTRY* layout = FindLayout(chunks);
    if (!layout || !layout->pData || layout->nCapacity < sizeof(int32_t))
        return;
    int32_t maskChunkId = 0;
    std::memcpy(&maskChunkId, layout->pData, sizeof maskChunkId);

    const QSize frameSize = painter->device() ? QSize(painter->device()->width(), painter->device()->height()) : QSize();
    painter->setPen(QPen(QColor(13, 255, 13, 100), 1));
    const uint32_t count = std::min<uint32_t>(chunks->nCount, kChunkListCapacity);
    for (uint32_t i = 0; i < count; ++i) {
        const CHUNK_ENTRY& entry = chunks->entries[i];
        if (entry.nChunkId != maskChunkId || !drawFlags.value(entry.nWords[kWordModuleId], false) ||
            entry.nLength == 0 || !entry.pData)
            continue;
        // Only the bytes the entry really holds are read, and a mask larger
        // than the frame it is painted on is not decoded at all.
        const uint32_t length = std::min(entry.nLength, entry.nCapacity);
        QImage mask;
        if (!DecodeCameraPicture(entry.pData, length, "JPEG", frameSize, &mask))
            continue;
        const QPolygon points = BrightPixels(mask);
        if (!points.isEmpty())
            painter->drawPoints(points);
    }
}
