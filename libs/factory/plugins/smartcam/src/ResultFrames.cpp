#include "ResultFrames.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace smartcam {
namespace {

constexpr uint32_t kImageInfoSize = sizeof(OXA_STRUCT_IMAGE_INFO);
constexpr uint32_t kInitialItemBuffer = 64 * 1024;
constexpr unsigned int kInitialDescriptionBuffer = 1024 * 1024;
// A description larger than this is not believed: a bad length from the
// device must not make the plugin allocate without bound.
constexpr unsigned int kMaxDescriptionBuffer = 64 * 1024 * 1024;
constexpr int kItemsWithoutLayout = 2;
constexpr int kItemsWithLayout = 3;

} // namespace

// Items with their buffers. pData of each item points into its buffer.
class ResultFrames::ItemArray {
public:
    // Null when memory runs out.
    static std::unique_ptr<ItemArray> Make(int count)
    {
        try {
            std::unique_ptr<ItemArray> array(new ItemArray);
            array->m_items.resize(static_cast<size_t>(count));
            array->m_buffers.resize(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                OXA_STRUCT_RESULT_ITEM& item = array->m_items[static_cast<size_t>(i)];
                std::memset(&item, 0, sizeof(item));
                item.nType = i == 0 ? OXA_RESULT_ITEM_IMAGE_INFO
                                    : (i == 1 ? OXA_RESULT_ITEM_CHUNK_DATA : OXA_RESULT_ITEM_DATA_FORMAT);
                // The chunk item points into the held frame instead.
                if (item.nType == OXA_RESULT_ITEM_CHUNK_DATA)
                    continue;
                std::vector<unsigned char>& buffer = array->m_buffers[static_cast<size_t>(i)];
                buffer.resize(i == 0 ? kImageInfoSize : kInitialItemBuffer);
                item.pData = buffer.data();
                item.nCapacity = static_cast<uint32_t>(buffer.size());
                item.nLength = i == 0 ? static_cast<int32_t>(kImageInfoSize) : 0;
            }
            // The first item's capacity field holds the number of items.
            array->m_items[0].nCapacity = static_cast<uint32_t>(count);
            return array;
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    OXA_STRUCT_RESULT_ITEM* Items() { return m_items.data(); }
    int Count() const { return static_cast<int>(m_items.size()); }

    // Item i shows bytes held elsewhere, as they stand, for as long as the
    // list is held.
    void Show(size_t i, unsigned char* bytes, size_t size)
    {
        OXA_STRUCT_RESULT_ITEM& item = m_items[i];
        item.pData = bytes;
        item.nLength = static_cast<int32_t>(size);
        item.nCapacity = static_cast<uint32_t>(size);
    }

    // Whether item i holds the layout text already: it is learned once, so
    // an array copies it with its first frame only.
    bool layoutStored = false;

    // Copies bytes into item i, growing its buffer when needed. When it
    // cannot grow, the item keeps no buffer.
    void Store(size_t i, const unsigned char* bytes, size_t size)
    {
        OXA_STRUCT_RESULT_ITEM& item = m_items[i];
        std::vector<unsigned char>& buffer = m_buffers[i];
        item.nLength = 0;
        if (buffer.size() < size) {
            try {
                buffer.resize(size);
            } catch (const std::bad_alloc&) {
                std::vector<unsigned char>().swap(buffer);
                item.pData = nullptr;
                item.nCapacity = 0;
                return;
            }
            item.pData = buffer.data();
            item.nCapacity = static_cast<uint32_t>(buffer.size());
        }
        if (size > 0)
            std::memcpy(buffer.data(), bytes, size);
        item.nLength = static_cast<int32_t>(size);
    }

private:
    ItemArray() = default;
    std::vector<OXA_STRUCT_RESULT_ITEM> m_items;
    std::vector<std::vector<unsigned char>> m_buffers;
};

struct ResultFrames::Slot {
    TQ_VS_RESULT_DATA record{};
    std::unique_ptr<ItemArray> items; // null until the slot's first frame
};

ResultFrames::ResultFrames(Translate translate) : m_translate(std::move(translate)) {}
ResultFrames::~ResultFrames() = default;

std::unique_ptr<ResultFrames::Slot> ResultFrames::TakeSlot()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_pool.empty()) {
            // The first pooled, as records and arrays have always been taken.
            std::unique_ptr<Slot> slot = std::move(m_pool.front());
            m_pool.erase(m_pool.begin());
            return slot;
        }
    }
    return std::unique_ptr<Slot>(new (std::nothrow) Slot());
}

void ResultFrames::PoolSlot(std::unique_ptr<Slot> slot)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pool.push_back(std::move(slot));
}

int ResultFrames::Get(void* handle, OXA_STRUCT_RESULT_LIST* list, unsigned int timeoutMs)
{
    if (list == nullptr)
        return OXA_E_CAM_PARAMETER;
    std::unique_ptr<Slot> slot = TakeSlot();
    if (!slot)
        return OXA_E_CAM_RESOURCE;
    if (handle == nullptr) {
        PoolSlot(std::move(slot));
        return OXA_E_CAM_CALLORDER;
    }
    TQ_VS_RESULT_DATA& record = slot->record;
    std::memset(&record, 0, sizeof(record));
    // Waits for the frame outside the lock.
    const int code = m_translate(TQ_VS_GetResultData(handle, &record, timeoutMs));
    if (code != 0) {
        PoolSlot(std::move(slot));
        return code;
    }
    auto giveBack = [&](int result) {
        TQ_VS_ReleaseResultData(handle, &record);
        PoolSlot(std::move(slot));
        return result;
    };
    if (m_itemCount == 0) {
        const int learned = LearnChunkLayout(handle);
        m_itemCount = learned == 0 ? kItemsWithLayout : kItemsWithoutLayout;
        if (learned != 0)
            return giveBack(learned);
    }
    if (!slot->items || slot->items->Count() < m_itemCount) {
        slot->items.reset(); // too small for this object's frames
        slot->items = ItemArray::Make(m_itemCount);
        if (!slot->items)
            return giveBack(OXA_E_CAM_RESOURCE);
    }
    Fill(*slot->items, record);

    list->nCount = m_itemCount;
    list->pItems = slot->items->Items();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.push_back(std::move(slot));
    return 0;
}

void ResultFrames::Fill(ItemArray& array, const TQ_VS_RESULT_DATA& frame) const
{
    OXA_STRUCT_RESULT_ITEM* items = array.Items();
    for (int i = 0; i < m_itemCount; ++i) {
        OXA_STRUCT_RESULT_ITEM& item = items[i];
        if (item.nType == OXA_RESULT_ITEM_IMAGE_INFO) {
            if (item.nLength != static_cast<int32_t>(kImageInfoSize) || item.pData == nullptr)
                continue;
            OXA_STRUCT_IMAGE_INFO info;
            std::memcpy(&info, item.pData, sizeof(info)); // keeps the fields not written
            info.nWidth = static_cast<uint16_t>(frame.nWidth);
            info.nHeight = static_cast<uint16_t>(frame.nHeight);
            info.nPixelType = frame.nPixelType;
            info.nBlockIdLow = frame.nBlockIdLow;
            info.nTimestampHigh = frame.nDevTimeStampHigh;
            info.nTimestampLow = frame.nDevTimeStampLow;
            info.nHostTimeMs = (static_cast<uint64_t>(frame.nHostTimeStampHigh) << 32) | frame.nHostTimeStampLow;
            info.nImageSize = frame.nImageLen;
            info.nImageAddress = reinterpret_cast<uintptr_t>(frame.pData);
            std::memcpy(item.pData, &info, sizeof(info));
        } else if (item.nType == OXA_RESULT_ITEM_CHUNK_DATA) {
            // The chunk data lies behind the image in the frame's buffer,
            // which the SDK keeps until the frame is released, as the list's
            // contract asks: shown there rather than copied.
            // A length without bytes behind it is no chunk data.
            const size_t length = frame.pChunkData != nullptr ? frame.nChunkDataLen : 0;
            array.Show(static_cast<size_t>(i), frame.pChunkData, length);
        } else if (item.nType == OXA_RESULT_ITEM_DATA_FORMAT && !array.layoutStored) {
            const std::string& text = m_layout.DataFormat();
            array.Store(static_cast<size_t>(i), reinterpret_cast<const unsigned char*>(text.data()), text.size());
            array.layoutStored = item.pData != nullptr || text.empty();
        }
    }
}

int ResultFrames::Release(void* handle, OXA_STRUCT_RESULT_LIST* list)
{
    if (list == nullptr || list->pItems == nullptr)
        return OXA_E_CAM_PARAMETER;
    if (handle == nullptr)
        return OXA_E_CAM_CALLORDER;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto held = std::find_if(m_held.begin(), m_held.end(), [list](const std::unique_ptr<Slot>& slot) {
        return slot->items->Items() == list->pItems;
    });
    if (held == m_held.end())
        return 0;
    const int code = TQ_VS_ReleaseResultData(handle, &(*held)->record);
    m_pool.push_back(std::move(*held));
    m_held.erase(held);
    return m_translate(code);
}

void ResultFrames::DropHeldFrames()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.clear();
}

int ResultFrames::LearnChunkLayout(void* handle)
{
    std::vector<char> description;
    unsigned int size = kInitialDescriptionBuffer;
    unsigned int length = 0;
    int code = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            std::vector<char>(size).swap(description);
        } catch (const std::bad_alloc&) {
            return OXA_E_CAM_RESOURCE;
        }
        length = 0;
        code = TQ_VS_GetGenICamXML(handle, description.data(), size, &length);
        if (static_cast<unsigned int>(code) != TQ_VS_E_SDK_INPUT_BUFFER)
            break;
        if (length <= size || length > kMaxDescriptionBuffer)
            return OXA_E_CAM_RESOURCE;
        size = length;
    }
    if (code != 0)
        return m_translate(code);
    const size_t textLength = strnlen(description.data(), length < size ? length : size);
    return m_layout.Learn(description.data(), static_cast<int>(textLength));
}

} // namespace smartcam
