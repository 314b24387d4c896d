#pragma once
// What the result parser needs from its control object: the module display
// descriptions on the device, and why the last read failed.
#include <QString>

#include <cstdint>
#include <mutex>

class TqLoDisplaySource {
public:
    virtual ~TqLoDisplaySource() = default;
    // Held across a file's selection and its read, so that no other call of
    // the owner moves the selection in between; taken before the parser's
    // own lock.
    virtual std::unique_lock<std::recursive_mutex> HoldFileSelection() = 0;
    // Reads the module's display description into buffer; true on success.
    virtual bool ReadModuleDisplayJson(const char* moduleName, char* buffer, uint32_t size, uint32_t* length) = 0;
    virtual QString GetLastErrorString() = 0;
    virtual unsigned GetLastErrorCode() = 0;
};
