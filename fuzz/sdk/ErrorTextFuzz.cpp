// The device's error-text file: the table is read, then asked in both
// languages (and an unknown one) for every code the text names and a few it
// does not.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GVCPModule/ErrorTextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tqvs::ErrorTextTable table;
    if (table.Load(reinterpret_cast<const char*>(data), size) != 0)
        return 0;
    std::vector<uint32_t> codes = {0, 1, 0x8001, 0xFFFFFFFF};
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = text.find("Num=\""); at != std::string::npos && codes.size() < 64;
         at = text.find("Num=\"", at + 1)) {
        unsigned int code = 0;
        if (std::sscanf(text.c_str() + at + 5, "0x%x", &code) == 1)
            codes.push_back(code);
    }
    for (uint32_t code : codes)
        for (int language : {0, 1, 2})
            if (const char* description = table.Description(code, language))
                (void)std::strlen(description);
    return 0;
}
