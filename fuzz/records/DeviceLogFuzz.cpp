// The camera's log reply: every row it yields is read, and its error text is
// built.
#include <cstddef>
#include <cstdint>

#include "LogReplyDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(INT32_MAX))
        return 0;
    const LogReplyDocument reply = LogReplyDocument::ParseDevice(reinterpret_cast<const char*>(data), int(size));
    qsizetype characters = reply.errorText(LogReplyDocument::Device).size();
    for (const LogReplyRow& row : reply.rows)
        characters += row.index.size() + row.type.size() + row.time.size() + row.content.size();
    return characters < 0 ? 1 : 0;
}
