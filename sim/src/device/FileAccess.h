#pragma once
// The device-file mechanism behind the Lo* features: the open block picks a
// file and an operation, the seek block the next piece, and the transfer
// window moves the piece. A file being written is kept whole in memory and
// stored when its last byte arrives, a large one by the store after the
// answer (announced as before, under a pending acknowledge that the answer
// then ends at once); the memory of the file it replaces serves the next
// file written.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "device/DeviceFunction.h"
#include "device/DeviceMemory.h"
#include "device/FileStore.h"

namespace camsim {

class FileAccess {
public:
    // Called with a file just stored (name, access name, bytes).
    using StoredHook = std::function<void(const std::string&, const std::string&, const std::vector<uint8_t>&)>;
    // Gives the current text of "FileAccessName".
    using AccessNameSource = std::function<std::string()>;

    // `functions` may make a file on reading and refuse or take one written.
    // With `keepInMemory` the files written stay in memory, never reach the
    // store and are answered at once (see CameraOptions::deviceFilesInMemory).
    FileAccess(FileStore& store, AccessNameSource accessName, StoredHook stored,
               const std::vector<std::unique_ptr<DeviceFunction>>* functions = nullptr,
               bool keepInMemory = false);
    ~FileAccess();

    // Maps the open block, the seek block and the transfer window, which
    // offers the open file's memory to the file channel.
    void map(DeviceMemory& memory);

    // Milliseconds the write of `len` bytes at `address` may take: opening a
    // large file (loading it, or setting storage aside) and storing one when
    // its last piece arrives take a while. 0 for anything answered at once.
    uint32_t expectedWriteTime(uint32_t address, const uint8_t* in, uint32_t len);
    // Whether `address` lies in the open block, the seek block or the window.
    static bool owns(uint32_t address);

    // Logs the file stored by the last write, kept back so that the line
    // does not delay that write's acknowledge.
    void logStored();

    // Largest file the camera takes.
    static constexpr uint32_t kMaxFileSize = 64u << 20;
    // How fast the camera loads or stores a file.
    static constexpr uint32_t kBytesPerMs = 8u << 10;

private:
    uint16_t readOpenBlock(uint32_t offset, uint8_t* out, uint32_t len);
    uint16_t writeOpenBlock(uint32_t offset, const uint8_t* in, uint32_t len);
    uint16_t readSeekBlock(uint32_t offset, uint8_t* out, uint32_t len);
    uint16_t writeSeekBlock(uint32_t offset, const uint8_t* in, uint32_t len);
    uint16_t readWindow(uint32_t offset, uint8_t* out, uint32_t len);
    uint16_t writeWindow(uint32_t offset, const uint8_t* in, uint32_t len);
    // The open file's bytes behind a window access that lies wholly inside it.
    std::shared_ptr<const uint8_t> windowSource(uint32_t offset, uint32_t len);
    std::shared_ptr<uint8_t> windowTarget(uint32_t offset, uint32_t len);
    uint16_t open();
    // Memory for a file of `size` bytes being written: the spare when nobody
    // else holds it and it is large enough.
    std::shared_ptr<std::vector<uint8_t>> bufferFor(uint32_t size);
    // Hands the complete file written to the functions and the store (or
    // the memory); a status other than Success refuses it.
    uint16_t finish(const DeviceFileKind& kind, const std::string& name,
                    const std::shared_ptr<std::vector<uint8_t>>& bytes);
    void logStoredLocked();
    // The level of the line about a stored file: debug for files kept in memory.
    int storedLevel() const;
    // Bytes that opening with `block` as the open block loads or sets aside.
    uint64_t bytesToOpen(const uint8_t* block) const;

    FileStore& m_store;
    AccessNameSource m_accessName;
    StoredHook m_stored;
    const std::vector<std::unique_ptr<DeviceFunction>>* m_functions;
    const bool m_keepInMemory;

    std::mutex m_mutex;
    uint8_t m_openBlock[12] = {};
    uint8_t m_seekBlock[8] = {};
    enum class Mode { None, Read, Write } m_mode = Mode::None;
    const DeviceFileKind* m_kind = nullptr;
    std::string m_name;
    // The open file; a channel moving a piece in place holds it too.
    std::shared_ptr<std::vector<uint8_t>> m_data;
    // End of the bytes written so far; a gap before a later piece is zeroed.
    uint64_t m_filled = 0;
    // Memory of a file stored or replaced, for the next file written.
    std::shared_ptr<std::vector<uint8_t>> m_spare;
    // The line about the file stored last, not logged yet.
    std::string m_storedNote;
    std::atomic<bool> m_noteKept{false}; // !m_storedNote.empty(), changed under m_mutex
    // Files written while kept in memory, by kind and access name.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<std::vector<uint8_t>>> m_kept;
};

} // namespace camsim
