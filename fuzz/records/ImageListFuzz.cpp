// The camera's image-list document: every entry it yields is read, and its
// error text is built.
#include <cstddef>
#include <cstdint>

#include "ImageListDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(INT32_MAX))
        return 0;
    qsizetype characters = 0;
    // The paged lists stop at a total of 0; the test-image strip reads on.
    for (bool readEmptyTotal : {false, true}) {
        const ImageListDocument list =
            ImageListDocument::Parse(reinterpret_cast<const char*>(data), int(size), readEmptyTotal);
        characters += list.errorText().size();
        for (const ImageListEntry& entry : list.entries)
            characters += entry.index.size() + entry.name.size() + entry.date.size() + entry.type.size()
                          + entry.runStatus.size();
    }
    return characters < 0 ? 1 : 0;
}
