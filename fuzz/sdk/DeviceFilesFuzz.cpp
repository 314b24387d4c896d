// A camera's GenICam description (a zip archive when it starts with "PK")
// loaded as the SDK loads it at login, then the feature accesses and the
// device-file transfers that walk the description's register blocks: the
// file protocol's features, the event selector, and a read and a write of
// the files the camera offers.
#include <cstdint>
#include <cstring>
#include <vector>

#include "MemoryPort.h"
#include "XmlParser/XmlParse.h"

namespace {

constexpr const char* kFiles[] = {"LoErrorCodeFile", "DisplayJson", "ModuleList"};
constexpr const char* kFeatures[] = {"LoFileSize", "LoFileSelector", "LoFileOperationSelector",
                                     "LoFileAccessOffset", "LoFileAccessLength", "LoFileAccessBuffer",
                                     "LoFileOperation", "LoFileSeek", "EventSelector"};

void Features(tqvs::XmlParse& map)
{
    for (const char* name : kFeatures) {
        uint32_t mode = 0;
        map.GetNodeAccessMode(name, &mode);
        TQ_VS_INTVALUE integer;
        map.GetIntValue(name, &integer);
        TQ_VS_ENUMVALUE enumeration;
        map.GetEnumValue(name, &enumeration);
        TQ_VS_STRINGVALUE text;
        map.GetStringValue(name, &text);
        uint32_t length = 0;
        map.GetRegisterValue(name, nullptr, 0, &length);
        uint8_t bytes[256];
        map.GetRegisterValue(name, bytes, sizeof bytes, &length);
    }
    tqvs::EventSelectorList events;
    map.GetEventSelectorList(&events);
}

void Files(tqvs::XmlParse& map)
{
    std::vector<uint8_t> buffer(4096, 0x5A);
    for (const char* file : kFiles) {
        TQ_VS_FILE_ACCESS access {};
        access.pFileName = file;
        map.FileAccessRead(&access); // the size alone
        access.pBuffer = buffer.data();
        access.nBufferSize = uint32_t(buffer.size());
        access.nOffset = 3;
        map.FileAccessRead(&access);
        TQ_VS_FILE_ACCESS write {};
        write.pFileName = file;
        write.pBuffer = buffer.data();
        write.nBufferSize = uint32_t(buffer.size());
        write.nFileSize = uint32_t(buffer.size());
        map.FileAccessWrite(&write);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::MemoryPort device;
    fuzzsupport::MemoryPort files;
    tqvs::XmlParse map("fuzz");
    const bool zipped = size >= 2 && std::memcmp(data, "PK", 2) == 0;
    const int loaded = zipped ? map.LoadZipXml(&device, &files, data, size) : map.LoadXml(&device, &files, data, size);
    if (loaded != 0)
        return 0;
    Features(map);
    Files(map);
    return 0;
}
