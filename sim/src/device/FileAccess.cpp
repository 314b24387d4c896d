#include "device/FileAccess.h"

#include <algorithm>
#include <cstring>

#include <OxaLog.h>

#include "protocol/Bootstrap.h"
#include "protocol/Bytes.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr uint32_t kOperationRead = 0;
constexpr uint32_t kOperationWrite = 1;
// Work shorter than this is answered without a pending acknowledge.
constexpr uint32_t kAnsweredAtOnceMs = 100;

bool inside(uint32_t address, uint32_t base, uint32_t size) { return address >= base && address - base < size; }

// Whether storing a file of `size` bytes takes longer than an answer may
// wait: the store then takes it whole and writes it after the answer.
bool storedAfterAnswer(uint64_t size) { return size / FileAccess::kBytesPerMs > kAnsweredAtOnceMs; }
} // namespace

FileAccess::FileAccess(FileStore& store, AccessNameSource accessName, StoredHook stored,
                       const std::vector<std::unique_ptr<DeviceFunction>>* functions, bool keepInMemory)
    : m_store(store), m_accessName(std::move(accessName)), m_stored(std::move(stored)), m_functions(functions),
      m_keepInMemory(keepInMemory)
{
}

FileAccess::~FileAccess() { logStoredLocked(); }

void FileAccess::map(DeviceMemory& memory)
{
    memory.addHooked(
        reg::FileOperationBlock, reg::FileOperationBlockSize,
        [this](const Requester&, uint32_t o, uint8_t* out, uint32_t l) { return readOpenBlock(o, out, l); },
        [this](const Requester&, uint32_t o, const uint8_t* in, uint32_t l) { return writeOpenBlock(o, in, l); });
    memory.addHooked(
        reg::FileSeekBlock, reg::FileSeekBlockSize,
        [this](const Requester&, uint32_t o, uint8_t* out, uint32_t l) { return readSeekBlock(o, out, l); },
        [this](const Requester&, uint32_t o, const uint8_t* in, uint32_t l) { return writeSeekBlock(o, in, l); });
    memory.addHooked(
        reg::FileAccessBuffer, reg::FileAccessBufferSize,
        [this](const Requester&, uint32_t o, uint8_t* out, uint32_t l) { return readWindow(o, out, l); },
        [this](const Requester&, uint32_t o, const uint8_t* in, uint32_t l) { return writeWindow(o, in, l); });
    memory.addDirect(
        reg::FileAccessBuffer, [this](uint32_t o, uint32_t l) { return windowSource(o, l); },
        [this](uint32_t o, uint32_t l) { return windowTarget(o, l); });
}

uint16_t FileAccess::readOpenBlock(uint32_t offset, uint8_t* out, uint32_t len)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    uint8_t block[12];
    std::memcpy(block, m_openBlock, sizeof block);
    // The size register tells the open file's size.
    if (m_mode != Mode::None)
        wire::putU32(block + 8, uint32_t(m_data->size()));
    std::memcpy(out, block + offset, len);
    return gvcp::Success;
}

uint16_t FileAccess::writeOpenBlock(uint32_t offset, const uint8_t* in, uint32_t len)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::memcpy(m_openBlock + offset, in, len);
    // Each write of the block (re)opens with what it now holds.
    return open();
}

uint32_t FileAccess::expectedWriteTime(uint32_t address, const uint8_t* in, uint32_t len)
{
    if (m_keepInMemory)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    uint64_t bytes = 0;
    if (inside(address, reg::FileOperationBlock, sizeof m_openBlock)) {
        uint8_t block[sizeof m_openBlock];
        std::memcpy(block, m_openBlock, sizeof block);
        const uint32_t offset = address - reg::FileOperationBlock;
        std::memcpy(block + offset, in, std::min<uint32_t>(len, uint32_t(sizeof block) - offset));
        bytes = bytesToOpen(block);
    } else if (inside(address, reg::FileAccessBuffer, reg::FileAccessBufferSize) && m_mode == Mode::Write) {
        const uint64_t end = uint64_t(wire::getU32(m_seekBlock)) + (address - reg::FileAccessBuffer) + len;
        if (end >= m_data->size())
            bytes = m_data->size(); // the last piece: the whole file is stored
    }
    const uint64_t ms = bytes / kBytesPerMs;
    return ms > kAnsweredAtOnceMs ? uint32_t(std::min<uint64_t>(ms, 0xFFFF)) : 0;
}

bool FileAccess::owns(uint32_t address)
{
    return inside(address, reg::FileOperationBlock, reg::FileOperationBlockSize)
        || inside(address, reg::FileSeekBlock, reg::FileSeekBlockSize)
        || inside(address, reg::FileAccessBuffer, reg::FileAccessBufferSize);
}

uint64_t FileAccess::bytesToOpen(const uint8_t* block) const
{
    const uint32_t selector = wire::getU32(block);
    const uint32_t operation = wire::getU32(block + 4);
    const auto& kinds = deviceFileKinds();
    if (selector >= kinds.size())
        return 0;
    if (operation == kOperationWrite) {
        const uint32_t size = wire::getU32(block + 8);
        return size <= kMaxFileSize ? size : 0; // a larger one is refused at once
    }
    if (operation != kOperationRead)
        return 0;
    const DeviceFileKind& kind = kinds[selector];
    return m_store.size(kind, kind.named ? m_accessName() : std::string()).value_or(0);
}

std::shared_ptr<std::vector<uint8_t>> FileAccess::bufferFor(uint32_t size)
{
    std::shared_ptr<std::vector<uint8_t>> spare = std::move(m_spare);
    // A spare still held elsewhere is being read or moved by a channel.
    if (spare && spare.use_count() == 1 && spare->capacity() >= size) {
        spare->resize(size);
        return spare;
    }
    spare.reset();
    return std::make_shared<std::vector<uint8_t>>(size);
}

uint16_t FileAccess::open()
{
    if (m_mode == Mode::Write)
        m_spare = std::move(m_data); // a write given up
    m_mode = Mode::None;
    m_data.reset();
    m_filled = 0;
    uint32_t selector = wire::getU32(m_openBlock);
    uint32_t operation = wire::getU32(m_openBlock + 4);
    uint32_t size = wire::getU32(m_openBlock + 8);
    const auto& kinds = deviceFileKinds();
    if (selector >= kinds.size())
        return gvcp::DeviceFileNotFound;
    m_kind = &kinds[selector];
    m_name = m_kind->named ? m_accessName() : std::string();
    if (operation == kOperationRead) {
        std::optional<std::vector<uint8_t>> bytes;
        if (m_functions)
            for (const auto& f : *m_functions)
                if ((bytes = f->produceFile(*m_kind, m_name)))
                    break;
        const auto kept = bytes ? m_kept.end() : m_kept.find({m_kind->name, m_name});
        if (kept != m_kept.end())
            m_data = kept->second;
        else if (bytes)
            m_data = std::make_shared<std::vector<uint8_t>>(std::move(*bytes));
        else
            m_data = m_store.readShared(*m_kind, m_name); // held by the store: not copied
        // A file the camera does not have reads as empty.
        if (!m_data)
            m_data = std::make_shared<std::vector<uint8_t>>();
        m_mode = Mode::Read;
        return gvcp::Success;
    }
    if (operation != kOperationWrite)
        return gvcp::InvalidParameter;
    if (!m_kind->writable)
        return gvcp::WriteProtect;
    if (size > kMaxFileSize)
        return gvcp::DeviceFileTooLarge;
    m_data = bufferFor(size);
    m_mode = Mode::Write;
    return gvcp::Success;
}

uint16_t FileAccess::readSeekBlock(uint32_t offset, uint8_t* out, uint32_t len)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::memcpy(out, m_seekBlock + offset, len);
    return gvcp::Success;
}

uint16_t FileAccess::writeSeekBlock(uint32_t offset, const uint8_t* in, uint32_t len)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::memcpy(m_seekBlock + offset, in, len);
    return gvcp::Success;
}

uint16_t FileAccess::readWindow(uint32_t offset, uint8_t* out, uint32_t len)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mode != Mode::Read)
        return gvcp::AccessDenied;
    // Reads come in multiples of 4 bytes: what lies past the end reads as 0.
    uint64_t start = uint64_t(wire::getU32(m_seekBlock)) + offset;
    uint64_t available = start < m_data->size() ? std::min<uint64_t>(len, m_data->size() - start) : 0;
    if (available)
        std::memcpy(out, m_data->data() + start, size_t(available));
    std::memset(out + available, 0, size_t(len - available));
    return gvcp::Success;
}

std::shared_ptr<const uint8_t> FileAccess::windowSource(uint32_t offset, uint32_t len)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint64_t start = uint64_t(wire::getU32(m_seekBlock)) + offset;
    if (m_mode != Mode::Read || start + len > m_data->size())
        return nullptr;
    return std::shared_ptr<const uint8_t>(m_data, m_data->data() + start);
}

std::shared_ptr<uint8_t> FileAccess::windowTarget(uint32_t offset, uint32_t len)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint64_t start = uint64_t(wire::getU32(m_seekBlock)) + offset;
    if (m_mode != Mode::Write || start + len > m_data->size())
        return nullptr;
    return std::shared_ptr<uint8_t>(m_data, m_data->data() + start);
}

uint16_t FileAccess::writeWindow(uint32_t offset, const uint8_t* in, uint32_t len)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_mode != Mode::Write)
        return gvcp::AccessDenied;
    std::vector<uint8_t>& data = *m_data;
    uint64_t start = uint64_t(wire::getU32(m_seekBlock)) + offset;
    if (start + len > data.size())
        return gvcp::InvalidParameter;
    // Bytes never written read as zero, also in memory that held a file before.
    if (start > m_filled)
        std::memset(data.data() + m_filled, 0, size_t(start - m_filled));
    // A piece the channel received in place is there already.
    if (in != data.data() + start)
        std::memcpy(data.data() + start, in, len);
    m_filled = std::max<uint64_t>(m_filled, start + len);
    if (start + len < data.size())
        return gvcp::Success;
    // The last byte arrived: the file is complete.
    const DeviceFileKind* kind = m_kind;
    std::string name = m_name;
    std::shared_ptr<std::vector<uint8_t>> bytes = std::move(m_data);
    m_mode = Mode::None;
    if (uint16_t status = finish(*kind, name, bytes))
        return status;
    lock.unlock();
    if (m_stored)
        m_stored(kind->name, name, *bytes);
    return gvcp::Success;
}

uint16_t FileAccess::finish(const DeviceFileKind& kind, const std::string& name,
                            const std::shared_ptr<std::vector<uint8_t>>& bytes)
{
    if (m_functions)
        for (const auto& f : *m_functions)
            if (uint16_t status = f->takeFile(kind, name, *bytes)) {
                m_spare = bytes;
                return status;
            }
    if (m_keepInMemory) {
        std::shared_ptr<std::vector<uint8_t>>& slot = m_kept[{kind.name, name}];
        m_spare = std::move(slot);
        slot = bytes;
    } else if (storedAfterAnswer(bytes->size())) {
        // The memory of the file it replaces serves the next one written.
        HeldFiles::Bytes before;
        if (!m_store.writeLater(kind, name, bytes, &before))
            return gvcp::GenericError;
        m_spare = std::move(before);
    } else {
        if (!m_store.write(kind, name, *bytes))
            return gvcp::GenericError;
        m_spare = bytes;
    }
    logStoredLocked(); // one kept back by a write nobody answered
    if (!oxalog::Enabled(storedLevel()))
        return gvcp::Success;
    std::string shown = name.empty() ? std::string(kind.name) : std::string(kind.name) + "/" + FileStore::safeName(name);
    m_storedNote = "device file " + shown + (m_keepInMemory ? " kept in memory, " : " stored, ")
        + std::to_string(bytes->size()) + " bytes";
    m_noteKept.store(true, std::memory_order_release);
    return gvcp::Success;
}

int FileAccess::storedLevel() const
{
    // A file kept in memory serves a benchmark of the host: a line per file
    // would put its writing, on the host's own cores, into what is measured.
    return m_keepInMemory ? oxalog::Debug : oxalog::Info;
}

void FileAccess::logStored()
{
    // Asked after every command answered: most have nothing kept back.
    if (!m_noteKept.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    logStoredLocked();
}

void FileAccess::logStoredLocked()
{
    if (m_storedNote.empty())
        return;
    OXA_LOG_Format(storedLevel(), "camsim", "%s", m_storedNote.c_str());
    m_storedNote.clear();
    m_noteKept.store(false, std::memory_order_release);
}

} // namespace camsim
