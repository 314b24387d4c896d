// The camera's "ProjectList" and "DISwitchSrc" documents: any bytes must
// give a clear outcome, never a crash.
#include <cstddef>
#include <cstdint>

#include "SchemeListDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    SchemeListDocument::ParseProjectList(bytes);
    QStringList lines;
    SchemeListDocument::ParseSwitchLines(bytes, &lines);
    return 0;
}
