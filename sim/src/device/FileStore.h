#pragma once
// Where the camera keeps its device files: one file per kind below the state
// folder, or one folder per kind whose files "FileAccessName" picks. Names
// from the wire are reduced to safe file names inside that folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceFileCatalogue.h"

namespace camsim {

class FileStore {
public:
    explicit FileStore(std::string root);

    // Writes the built-in files that are missing (error texts, module list,
    // display description).
    void seedDefaults();

    std::optional<std::vector<uint8_t>> read(const DeviceFileKind& kind, const std::string& accessName) const;
    // Size of the file read() would give; none when there is no such file.
    std::optional<uint64_t> size(const DeviceFileKind& kind, const std::string& accessName) const;
    bool write(const DeviceFileKind& kind, const std::string& accessName, const std::vector<uint8_t>& bytes);
    bool remove(const DeviceFileKind& kind, const std::string& accessName);
    // The names stored for a kind that holds several, oldest first.
    std::vector<std::string> names(const DeviceFileKind& kind) const;
    // The order the host set for a kind's files, kept beside its folder so
    // that it survives a restart; empty when none was kept.
    bool writeOrder(const DeviceFileKind& kind, const std::vector<std::string>& names);
    std::vector<std::string> readOrder(const DeviceFileKind& kind) const;

    std::string pathOf(const DeviceFileKind& kind, const std::string& accessName) const;
    static std::string safeName(const std::string& name);

private:
    // Where read() finds the file of a kind.
    std::string existingPath(const DeviceFileKind& kind, const std::string& accessName) const;

    std::string m_root;
};

} // namespace camsim
