#pragma once
// The device files this camera knows: the entries of the file-access
// selector, the kind number the client writes to "FileSelector" first, and
// whether "FileAccessName" picks one of several files of that kind.
#include <cstdint>
#include <string>
#include <vector>

namespace camsim {

struct DeviceFileKind {
    const char* name;     // entry of LoFileSelector and the file's name
    int32_t selector;     // value of "FileSelector" for this kind, -1 when none
    bool named;           // "FileAccessName" selects the file within the kind
    bool writable;        // the client may write it
};

const std::vector<DeviceFileKind>& deviceFileKinds();
const DeviceFileKind* findDeviceFileKind(const std::string& name);
// LoFileSelector value of a kind: its index in the table.
int32_t fileSelectorIndex(const std::string& name);

inline constexpr const char* kErrorCodeFile = "LoErrorCodeFile";
inline constexpr const char* kUpgradeFile = "Upgrade";
inline constexpr const char* kModuleListFile = "ModuleList";
inline constexpr const char* kDisplayJsonFile = "DisplayJson";
// "FileSelector" value that announces file-based upgrade and the second channel.
inline constexpr int32_t kUpgradeFileSelector = 25;

} // namespace camsim
