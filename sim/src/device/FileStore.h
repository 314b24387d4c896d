#pragma once
// Where the camera keeps its device files: one file per kind below the state
// folder, or one folder per kind whose files "FileAccessName" picks. Names
// from the wire are reduced to safe file names inside that folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceFileCatalogue.h"
#include "device/HeldFiles.h"

namespace camsim {

class FileStore {
public:
    // Called on the store's thread before each file it stores after the
    // answer (the simulated camera holds its stores there on request).
    using BeforeLaterStore = std::function<void()>;

    explicit FileStore(std::string root, BeforeLaterStore beforeLaterStore = {});
    ~FileStore(); // stores the files still held

    // Writes the built-in files that are missing (error texts, module list,
    // display description).
    void seedDefaults();

    std::optional<std::vector<uint8_t>> read(const DeviceFileKind& kind, const std::string& accessName) const;
    // The same bytes, shared rather than copied when the store holds them.
    HeldFiles::Bytes readShared(const DeviceFileKind& kind, const std::string& accessName) const;
    // Size of the file read() would give; none when there is no such file.
    std::optional<uint64_t> size(const DeviceFileKind& kind, const std::string& accessName) const;
    // Stores the file now, or, while the store still has a file for the same
    // place to store, after that one (the caller does not wait for its
    // commit); false when it could not be stored now.
    bool write(const DeviceFileKind& kind, const std::string& accessName, const std::vector<uint8_t>& bytes);
    // Takes `bytes` (nobody changes them after) as the file at once and
    // stores them after the caller answers, on the store's own thread; false,
    // with nothing taken, when the folder's file system has no room for
    // them. Gives back the bytes the store held for that file before, if any.
    bool writeLater(const DeviceFileKind& kind, const std::string& accessName, HeldFiles::Bytes bytes,
                    HeldFiles::Bytes* before);
    // Files taken by writeLater and not stored yet.
    size_t filesBeingStored() const { return m_held->waiting(); }
    // Waits until every file taken by writeLater is stored.
    void settle() const { m_held->settle(); }
    bool remove(const DeviceFileKind& kind, const std::string& accessName);
    // The names stored for a kind that holds several, oldest first.
    std::vector<std::string> names(const DeviceFileKind& kind) const;
    // The order the host set for a kind's files, kept beside its folder so
    // that it survives a restart; empty when none was kept.
    bool writeOrder(const DeviceFileKind& kind, const std::vector<std::string>& names);
    std::vector<std::string> readOrder(const DeviceFileKind& kind) const;

    // Where the file lies, once a file taken by writeLater for it is stored.
    std::string pathOf(const DeviceFileKind& kind, const std::string& accessName) const;
    static std::string safeName(const std::string& name);

private:
    std::string placeOf(const DeviceFileKind& kind, const std::string& accessName) const;
    // Where read() finds the file of a kind.
    std::string existingPath(const DeviceFileKind& kind, const std::string& accessName) const;
    static bool storeNow(const std::string& path, const std::vector<uint8_t>& bytes);

    std::string m_root;
    std::unique_ptr<HeldFiles> m_held;
};

} // namespace camsim
