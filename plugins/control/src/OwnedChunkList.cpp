#include "OwnedChunkList.h"

#include <cstring>
#include <new>

OwnedChunkList::OwnedChunkList() : m_list(std::make_unique<CHUNK_LIST>())
{
    m_list->nCount = 0;
    for (CHUNK_ENTRY& entry : m_list->entries)
        ResetEntry(&entry);
}

void OwnedChunkList::ResetEntry(CHUNK_ENTRY* entry)
{
    std::memset(entry, 0, sizeof *entry);
    entry->nChunkId = -1;
}

void OwnedChunkList::GrowShortEntries(uint32_t count)
{
    if (count > uint32_t(kChunkListCapacity))
        count = kChunkListCapacity;
    for (uint32_t i = 0; i < count; ++i) {
        CHUNK_ENTRY& entry = m_list->entries[i];
        if (entry.nCapacity >= entry.nLength)
            continue;
        const uint32_t length = entry.nLength;
        std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[length]());
        if (!buffer)
            continue;
        ResetEntry(&entry);
        m_buffers[i] = std::move(buffer);
        entry.pData = m_buffers[i].get();
        entry.nCapacity = length;
    }
}

void OwnedChunkList::FreeAll()
{
    m_list->nCount = 0;
    for (int i = 0; i < kChunkListCapacity; ++i) {
        ResetEntry(&m_list->entries[i]);
        m_buffers[i].reset();
    }
}
