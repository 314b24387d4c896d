// A frame's chunk list as the control object hands it to the run view. The
// first byte gives the number of entries (up to 7); each entry takes six
// bytes: kind (0 the layout, 1 a mask, 2 an empty entry, else that value),
// module id, declared length and block size (16 bits each). The blocks
// follow, cut from the rest of the input in entry order. The frame is of a
// common camera's size.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "MaskImageBuilder.h"

namespace {

int64_t KindOf(uint8_t selector)
{
    switch (selector) {
    case 0: return MaskImageBuilder::kFormatEntryKind;
    case 1: return 1002;
    case 2: return -1;
    default: return selector;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t count = data[0] % 8;
    if (size < 1 + 6 * count)
        return 0;
    auto list = std::make_unique<CHUNK_LIST>();
    std::memset(list.get(), 0, sizeof(CHUNK_LIST));
    std::vector<std::vector<uint8_t>> blocks(count);
    size_t next = 1 + 6 * count;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* field = data + 1 + 6 * i;
        const size_t wanted = size_t(field[4] << 8 | field[5]);
        const size_t taken = std::min(wanted, size - next);
        blocks[i].assign(data + next, data + next + taken);
        next += taken;
        CHUNK_ENTRY& entry = list->entries[i];
        entry.nChunkId = KindOf(field[0]);
        entry.nWords[0] = field[1];
        entry.nLength = uint32_t(field[2] << 8 | field[3]);
        entry.nCapacity = uint32_t(taken);
        entry.pData = blocks[i].empty() ? nullptr : blocks[i].data();
    }
    list->nCount = uint32_t(count);
    std::vector<QImage> masks;
    if (MaskImageBuilder::DecodeMasks(*list, QSize(1280, 1024), [](int) { return true; }, &masks)) {
        QImage overlay;
        MaskImageBuilder::GetInstance()->ComposeOverlay(1, masks, overlay);
    }
    return 0;
}
