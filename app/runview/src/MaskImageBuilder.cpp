#include "MaskImageBuilder.h"

#include <QMutexLocker>
#include <algorithm>
#include <cstring>
#include <new>

#include "AppGlobals.h"
#include "JpegDecoder.h"
#include "OxaLog.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZevToolsImages.h"

namespace {

// Bytes of an entry that may be read: never past its block.
qint64 Readable(const CHUNK_ENTRY& entry)
{
    return entry.pData ? qint64(std::min(entry.nLength, entry.nCapacity)) : 0;
}

const QRgb kMarked = qRgba(13, 225, 13, 100);

} // namespace

MaskImageBuilder* MaskImageBuilder::GetInstance()
{
    static MaskImageBuilder instance;
    return &instance;
}

bool MaskImageBuilder::BuildMaskImage(int cameraId, const DrawData& drawData, const QSize& frameSize, QImage& out)
{
    // Looked up before the builder's mutex: the registry has a lock of its own.
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(cameraId) : nullptr;
    if (!control)
        return false;
    const bool multi = IsMultiCameraMode() != 0;
    const bool all = multi || GetPreviewToolsState() == 0;
    const int current = multi ? -2 : GetCurrentModuleId();
    if (!multi && current == -1)
        return false;

    std::vector<QImage> masks;
    const auto drawn = [&](int moduleId) {
        return moduleId == current || (all && control->FindModuleByID(moduleId).resultDrawEnable > 0);
    };
    // Decoded before the mutex is taken, so one camera's decoding never
    // holds up another camera's frame.
    if (!DecodeMasks(drawData, frameSize, drawn, &masks))
        return false;
    return ComposeOverlay(cameraId, masks, out);
}

bool MaskImageBuilder::DecodeMasks(const DrawData& drawData, const QSize& frameSize,
                                   const std::function<bool(int)>& drawn, std::vector<QImage>* masks)
{
    const uint32_t count = std::min<uint32_t>(drawData.nCount, uint32_t(kChunkListCapacity));
    const CHUNK_ENTRY* layout = nullptr;
    for (uint32_t i = 0; i < count; ++i)
        if (drawData.entries[i].nChunkId == kFormatEntryKind)
            layout = &drawData.entries[i]; // the control object appends it last
    int32_t maskChunkId = 0;
    if (!layout || Readable(*layout) < qint64(sizeof maskChunkId))
        return false;
    std::memcpy(&maskChunkId, layout->pData, sizeof maskChunkId);
    if (maskChunkId == kFormatEntryKind)
        return false; // masks cannot share the layout's kind
    for (uint32_t i = 0; i < count; ++i) {
        const CHUNK_ENTRY& entry = drawData.entries[i];
        if (entry.nChunkId != maskChunkId || !drawn(entry.nWords[0]))
            continue;
        QImage mask;
        if (JpegDecoder::Decode(entry.pData, Readable(entry), &mask, frameSize))
            masks->push_back(mask);
    }
    return true;
}

bool MaskImageBuilder::ComposeOverlay(int cameraId, const std::vector<QImage>& masks, QImage& out)
{
    QMutexLocker lock(&m_mutex);
    MaskBuffer& buffer = m_buffers[cameraId];
    std::fill(buffer.pixels.begin(), buffer.pixels.end(), uchar(0));
    QSize size;
    for (const QImage& mask : masks) {
        if (size.isValid() && mask.size() != size) {
            LOTQR_LOG(oxalog::Warn, "Mask of %dx%d skipped: the frame's masks are %dx%d", mask.width(),
                      mask.height(), size.width(), size.height());
            continue;
        }
        const size_t needed = size_t(mask.width()) * size_t(mask.height()) * 4u;
        if (needed > buffer.pixels.size()) {
            try {
                std::vector<uchar>(needed, uchar(0)).swap(buffer.pixels);
            } catch (const std::bad_alloc&) {
                LOTQR_LOG(oxalog::Error, "No memory for a mask of %dx%d", mask.width(), mask.height());
                return false;
            }
        }
        size = mask.size();
        Mark(mask, buffer.pixels);
    }
    if (!size.isValid())
        return false;
    const QImage shared(buffer.pixels.data(), size.width(), size.height(), 4 * size.width(), QImage::Format_ARGB32);
    buffer.overlay = shared.copy(); // owns its pixels: the buffer is reused by the next frame
    if (buffer.overlay.isNull())
        return false;
    out = buffer.overlay;
    return true;
}

void MaskImageBuilder::Mark(const QImage& mask, std::vector<uchar>& pixels)
{
    const QImage rgb = TQRInterface::convertedImage(mask, QImage::Format_RGB32);
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(pixels.data() + size_t(y) * size_t(width) * 4u);
        for (int x = 0; x < width; ++x)
            if (qGray(line[x]) > kMarkAbove)
                target[x] = kMarked;
    }
}

void MaskImageBuilder::RemoveCamera(int cameraId)
{
    QMutexLocker lock(&m_mutex);
    m_buffers.erase(cameraId);
}

bool MaskImageBuilder::HasBuffer(int cameraId)
{
    QMutexLocker lock(&m_mutex);
    return m_buffers.count(cameraId) != 0;
}

bool MaskImageBuilder::IsBufferClear(int cameraId)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_buffers.find(cameraId);
    if (it == m_buffers.end())
        return true;
    const std::vector<uchar>& pixels = it->second.pixels;
    return std::all_of(pixels.begin(), pixels.end(), [](uchar b) { return b == 0; });
}
