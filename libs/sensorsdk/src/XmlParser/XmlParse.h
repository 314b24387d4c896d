#pragma once
// The device's node map: loaded once per login from its description, reached
// through the two transport ports, and every typed feature access of the
// exports with GenICam failures turned into SDK result codes. It also carries
// the device-file transfers (XmlParseFiles.cpp). Calls are serialised.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "TqVisionSensorControl.h"
#include "genapi/NodeMap.h"

namespace tqvs {

struct NodeFailure;
class FileAdapter;

// The entries of the device's "EventSelector" enumeration.
struct EventSelectorList {
    static constexpr size_t kMaxEntries = 64;
    struct Entry {
        char name[128];
        uint16_t eventId;
    } entries[kMaxEntries];
    uint32_t count;
};

class XmlParse {
public:
    static constexpr const char* kDevicePortName = "Device";
    static constexpr const char* kFilePortName = "FilePort";

    explicit XmlParse(const char* devTag);
    ~XmlParse();
    XmlParse(const XmlParse&) = delete;
    XmlParse& operator=(const XmlParse&) = delete;

    int LoadXml(lotqr::genapi::IPort* gvcpPort, lotqr::genapi::IPort* filePort, const void* buffer, size_t length);
    int LoadZipXml(lotqr::genapi::IPort* gvcpPort, lotqr::genapi::IPort* filePort, const void* buffer,
                   size_t length);

    int GetNodeAccessMode(const char* name, uint32_t* mode);
    int GetIntValue(const char* name, TQ_VS_INTVALUE* value);
    int SetIntValue(const char* name, int64_t value);
    int GetEnumValue(const char* name, TQ_VS_ENUMVALUE* value);
    int SetEnumValue(const char* name, uint32_t value);
    int SetEnumValueByString(const char* name, const char* symbolic);
    int GetFloatValue(const char* name, TQ_VS_FLOATVALUE* value);
    int SetFloatValue(const char* name, float value);
    int GetBoolValue(const char* name, bool* value);
    int SetBoolValue(const char* name, bool value);
    int GetStringValue(const char* name, TQ_VS_STRINGVALUE* value);
    // Written as its MD5 text when the node's "Extension" asks for it.
    int SetStringValue(const char* name, const char* value);
    int SetCommandValue(const char* name);
    // Reports the register length first, so a null buffer asks for it.
    int GetRegisterValue(const char* name, void* buffer, uint32_t bufferSize, uint32_t* length);
    int SetRegisterValue(const char* name, const void* data, int32_t length);
    int InvalidateNodes();
    int GetEventSelectorList(EventSelectorList* list);

    // Device files; see XmlParseFiles.cpp.
    int FileAccessRead(TQ_VS_FILE_ACCESS* access);
    int FileAccessWrite(TQ_VS_FILE_ACCESS* access);
    // Readable from another thread while a transfer runs.
    int FileAccessProgress(int64_t& done, int64_t& total) const;
    // Zero progress, so that a transfer about to start on another thread
    // never shows the last one's figure before it runs; waits for a running one.
    void ResetProgress();

private:
    enum class Direction { Get, Set };
    int Load(bool zipped, lotqr::genapi::IPort* gvcpPort, lotqr::genapi::IPort* filePort, const void* buffer,
             size_t length);
    // Looks the node up as `Interface`, runs `body` on it, translates failures.
    template <typename Interface, typename Body>
    int Access(Direction direction, const char* name, Body&& body);
    int NodeMissing(const char* name);
    int Failed(Direction direction, const char* name, const NodeFailure& failure);
    int FileFailed(bool reading, const char* fileName, const NodeFailure& failure);
    // Selects the file on the camera through the map's file features;
    // `opened` is false when the name is not one of its files.
    FileAdapter& OpenFile(const TQ_VS_FILE_ACCESS& access, bool writing, bool& opened);

    char m_devTag[128] = {};
    // The upgrade thread writes firmware while callers use the map.
    std::recursive_mutex m_lock;
    std::unique_ptr<lotqr::genapi::NodeMap> m_map;
    // The file features of m_map, found at the first file operation.
    std::unique_ptr<FileAdapter> m_files;
    std::atomic<int64_t> m_done{0};
    std::atomic<int64_t> m_total{0};
    std::atomic<int> m_result{0};
};

} // namespace tqvs
