#pragma once
// A CHUNK_LIST together with the buffers its entries point to. The list is
// handed to the decoder, which fills entries up to their capacity and reports
// the lengths it needed; the owner then grows the entries that were short.
#include <array>
#include <memory>

#include "TqLoResultRecords.h"

class OwnedChunkList {
public:
    OwnedChunkList();
    OwnedChunkList(const OwnedChunkList&) = delete;
    OwnedChunkList& operator=(const OwnedChunkList&) = delete;

    CHUNK_LIST* List() { return m_list.get(); }
    const CHUNK_LIST* List() const { return m_list.get(); }

    // Gives every one of the first `count` entries whose capacity is below its
    // length a new zeroed buffer of exactly that length. An entry whose buffer
    // cannot be had stays as it was (the next decode reports it short again).
    void GrowShortEntries(uint32_t count);
    // Count 0; the entries keep their buffers.
    void Empty() { m_list->nCount = 0; }
    // Frees every buffer and resets every entry to empty.
    void FreeAll();

private:
    static void ResetEntry(CHUNK_ENTRY* entry);

    std::unique_ptr<CHUNK_LIST> m_list;
    std::array<std::unique_ptr<unsigned char[]>, kChunkListCapacity> m_buffers;
};
