// A frame's chunk data with the chunk layout text in front of it (two bytes,
// big-endian, give the layout's length), decoded as the recording tool does:
// into a result buffer and a chunk list that grow once to the sizes the
// decoder asks for, then the masks painted onto a small frame picture.
#include <QImage>
#include <QMap>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "MaskPoints.h"
#include "OwnedChunkList.h"
#include "TqLoControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t layoutLength = std::min<size_t>(size_t(data[0]) << 8 | data[1], size - 2);
    const auto* layout = reinterpret_cast<const char*>(data + 2);
    const std::vector<unsigned char> chunks(data + 2 + layoutLength, data + size);

    std::vector<unsigned char> resultBytes(64);
    RESULT_BUFFER result{resultBytes.data(), uint32_t(resultBytes.size()), 0};
    OwnedChunkList list;
    auto decode = [&] {
        return TqLoControl::DecodeChunks(chunks.data(), int(chunks.size()), layout, int(layoutLength), &result,
                                         list.List());
    };
    uint32_t code = decode();
    if (code == uint32_t(OXA_E_CAM_BUFFER_OVER)) {
        if (result.nLength > chunks.size())
            std::abort(); // a result can only come from the data
        resultBytes.resize(result.nLength);
        result = {resultBytes.data(), uint32_t(resultBytes.size()), 0};
        list.GrowShortEntries(list.List()->nCount);
        list.Empty();
        code = decode();
    }
    if (code != 0)
        return 0;
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    QMap<int, bool> drawFlags;
    for (uint32_t i = 0; i < list.List()->nCount; ++i)
        drawFlags.insert(list.List()->entries[i].nWords[0], true);
    DrawMaskPoints(drawFlags, list.List(), &painter);
    return 0;
}
