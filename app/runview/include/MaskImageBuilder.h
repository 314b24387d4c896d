#pragma once
// Turns the result masks that modules send with a frame (JPEGs in the
// frame's chunk list) into one translucent green overlay per frame. One
// instance serves the render threads of every camera; each camera keeps its
// own pixel buffer, guarded by the builder's mutex.
#include <QImage>
#include <QMutex>
#include <QSize>
#include <functional>
#include <map>
#include <vector>

#include "TqLoResultRecords.h"

using DrawData = CHUNK_LIST;

class MaskImageBuilder
{
public:
    // Kind of the chunk entry that carries the chunk layout.
    static constexpr int64_t kFormatEntryKind = 3;
    // A mask pixel brighter than this grey value is marked.
    static constexpr int kMarkAbove = 128;

    static MaskImageBuilder* GetInstance();

    // The overlay of one frame of the camera, of `frameSize`, into out (which
    // then owns its pixels); false when no mask was drawn, leaving out as it was.
    bool BuildMaskImage(int cameraId, const DrawData& drawData, const QSize& frameSize, QImage& out);

    // The two steps of BuildMaskImage. DecodeMasks reads the frame's chunk
    // list (the camera's bytes): the masks under the layout's mask chunk id
    // whose module `drawn` accepts, decoded; false without a usable layout.
    // A mask wider or higher than the frame is left out from its header
    // alone: a few hundred bytes may claim a picture of gigabytes.
    static bool DecodeMasks(const DrawData& drawData, const QSize& frameSize,
                            const std::function<bool(int moduleId)>& drawn, std::vector<QImage>* masks);
    // Unites the masks in the camera's buffer (cleared first) into out.
    bool ComposeOverlay(int cameraId, const std::vector<QImage>& masks, QImage& out);
    // Frees the camera's buffer; an unknown camera is ignored.
    void RemoveCamera(int cameraId);

    // Inspection: whether the camera has a buffer, and whether it is all zero.
    bool HasBuffer(int cameraId);
    bool IsBufferClear(int cameraId);

private:
    struct MaskBuffer {
        QImage overlay;
        std::vector<uchar> pixels; // 4 bytes a pixel; only grows
    };
    MaskImageBuilder() = default;
    // Marks the mask's bright pixels in the buffer (the caller holds the mutex).
    static void Mark(const QImage& mask, std::vector<uchar>& pixels);

    QMutex m_mutex;
    std::map<int, MaskBuffer> m_buffers;
};
