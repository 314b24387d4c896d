#include "XmlParser/FileAdapter.h"

#include <algorithm>
#include <vector>

namespace tqvs {
namespace ga = lotqr::genapi;

namespace {

constexpr const char* kFileOperation = "LoFileOperation";
constexpr const char* kFileSeek = "LoFileSeek";
constexpr const char* kFileSelector = "LoFileSelector";
constexpr const char* kOperationSelector = "LoFileOperationSelector";
constexpr const char* kFileSize = "LoFileSize";
constexpr const char* kAccessOffset = "LoFileAccessOffset";
constexpr const char* kAccessLength = "LoFileAccessLength";
constexpr const char* kAccessBuffer = "LoFileAccessBuffer";
constexpr const char* kOperationNames[] = {"Read", "Write"};
constexpr int64_t kMaxFieldLength = 4;
// The operation and seek blocks hold a few registers each; a description
// that makes one larger is not believed (the block is allocated whole).
constexpr int64_t kMaxBlockLength = 0x10000;

} // namespace

void FileAdapter::FindField(ga::NodeMap& map, const char* name, Field& field)
{
    field = Field();
    field.node = map.GetNode(name);
    if (!field.node)
        return;
    for (ga::INode* child : field.node->GetChildren(ga::LinkType::WritingChildren))
        if ((field.target = dynamic_cast<ga::IRegister*>(child)))
            break;
    if (!field.target)
        field.target = dynamic_cast<ga::IRegister*>(field.node);
}

void FileAdapter::Locate(Block& block)
{
    block.address = block.node->GetAddress();
    block.length = block.node->GetLength();
}

void FileAdapter::Locate(Field& field, const Block& block)
{
    field.offset = 0;
    field.length = 0;
    field.placed = false;
    // Addresses from the description may lie anywhere: an offset that does
    // not fit leaves the field unplaced rather than wrapping around.
    if (field.target && !__builtin_sub_overflow(field.target->GetAddress(), block.address, &field.offset)) {
        field.length = field.target->GetLength();
        field.placed = true;
    }
}

bool FileAdapter::Found() const
{
    return m_operation.node && m_seek.node && m_selectorEntries && m_operationEntries && m_sizeValue
        && m_offsetValue && dynamic_cast<ga::IInteger*>(m_length.node) && m_window;
}

bool FileAdapter::attach(ga::NodeMap* map)
{
    if (!map)
        throw ga::RuntimeException("Called FileAdapter::attach with m_ptr == NULL");
    if (map != m_map) {
        m_map = nullptr;
        m_operation.node = map->Get<ga::IRegister>(kFileOperation);
        m_seek.node = map->Get<ga::IRegister>(kFileSeek);
        FindField(*map, kFileSelector, m_selector);
        FindField(*map, kOperationSelector, m_operationSelector);
        FindField(*map, kFileSize, m_size);
        FindField(*map, kAccessOffset, m_offset);
        FindField(*map, kAccessLength, m_length);
        m_window = map->Get<ga::IRegister>(kAccessBuffer);
        m_selectorEntries = dynamic_cast<ga::IEnumeration*>(m_selector.node);
        m_operationEntries = dynamic_cast<ga::IEnumeration*>(m_operationSelector.node);
        m_sizeValue = dynamic_cast<ga::IInteger*>(m_size.node);
        m_offsetValue = dynamic_cast<ga::IInteger*>(m_offset.node);
        if (!Found())
            return false;
        m_map = map;
    }
    Locate(m_operation);
    Locate(m_seek);
    // The blocks are allocated whole: one larger than a few registers is not believed.
    for (Block* block : {&m_operation, &m_seek})
        if (block->length < 0 || block->length > kMaxBlockLength)
            return false;
    Locate(m_selector, m_operation);
    Locate(m_operationSelector, m_operation);
    Locate(m_size, m_operation);
    Locate(m_offset, m_seek);
    Locate(m_length, m_seek);
    return true;
}

bool FileAdapter::Place(uint8_t* block, int64_t blockLength, const Field& field, uint32_t value)
{
    // A register outside its block would write past the block buffer.
    if (!field.placed || field.length < 1 || field.length > kMaxFieldLength || field.offset < 0
        || field.offset > blockLength - field.length)
        return false;
    for (int64_t i = field.length - 1; i >= 0; --i, value >>= 8)
        block[field.offset + i] = static_cast<uint8_t>(value);
    return true;
}

bool FileAdapter::Open(const char* fileName, Mode mode, uint32_t size)
{
    ga::IEnumeration* selector = m_selectorEntries;
    ga::IEnumeration* operation = m_operationEntries;
    if (m_operation.length <= 0 || !selector || !operation || !fileName)
        return false;
    if (m_selector.length > kMaxFieldLength || m_operationSelector.length > kMaxFieldLength
        || m_size.length > kMaxFieldLength)
        return false;
    try {
        std::vector<uint8_t> block(static_cast<size_t>(m_operation.length), 0);
        ga::IEnumEntry* file = selector->GetEntryByName(fileName);
        ga::IEnumEntry* op = operation->GetEntryByName(kOperationNames[static_cast<int>(mode)]);
        if (!file || !op)
            return false;
        if (!Place(block.data(), m_operation.length, m_selector, static_cast<uint32_t>(file->GetValue()))
            || !Place(block.data(), m_operation.length, m_operationSelector, static_cast<uint32_t>(op->GetValue()))
            || !Place(block.data(), m_operation.length, m_size, size))
            return false;
        m_operation.node->Set(block.data(), m_operation.length, true);
        m_size.node->InvalidateNode();
    } catch (const ga::GenericException&) {
        throw;
    } catch (int) {
        throw;
    } catch (...) {
        throw ga::GenericException("General Error");
    }
    return true;
}

uint32_t FileAdapter::FileSize()
{
    if (!m_sizeValue)
        throw ga::RuntimeException("No file size feature");
    return static_cast<uint32_t>(m_sizeValue->GetValue(false, false));
}

void FileAdapter::Seek(int64_t offset, int64_t length)
{
    m_seekBlock.assign(static_cast<size_t>(std::max<int64_t>(m_seek.length, 0)), 0);
    if (!Place(m_seekBlock.data(), m_seek.length, m_offset, static_cast<uint32_t>(offset))
        || !Place(m_seekBlock.data(), m_seek.length, m_length, static_cast<uint32_t>(length)))
        throw ga::PropertyException("Seek registers do not lie inside the seek block");
    m_seek.node->Set(m_seekBlock.data(), m_seek.length, true);
}

template <typename MovePiece>
int64_t FileAdapter::Pieces(const char* errorText, int64_t offset, int64_t length, MovePiece&& movePiece)
{
    if (m_offset.length > kMaxFieldLength || m_length.length > kMaxFieldLength)
        throw ga::GenericException(errorText);
    const int64_t window = m_window->GetLength();
    if (length <= 0 || window <= 0)
        return 0;
    const int64_t maxOffset = m_offsetValue->GetMax();
    int64_t moved = 0;
    while (moved < length) {
        const int64_t piece = std::min(length - moved, window);
        if (offset + moved > maxOffset)
            break;
        Seek(offset + moved, piece);
        movePiece(moved, piece);
        moved += piece;
    }
    return moved;
}

int64_t FileAdapter::Read(uint8_t* buffer, int64_t offset, int64_t length)
{
    return Pieces("Read Operation Error, Seek Register is bigger than 8", offset, length,
                  [&](int64_t moved, int64_t piece) {
                      m_window->InvalidateNode();
                      m_window->Get(buffer + moved, piece, false, false);
                  });
}

int64_t FileAdapter::Write(const uint8_t* buffer, int64_t offset, int64_t length)
{
    return Pieces("Write Operation Error, Seek Register is bigger than 8", offset, length,
                  [&](int64_t moved, int64_t piece) { m_window->Set(buffer + moved, piece, true); });
}

} // namespace tqvs
