#pragma once
#include <string>

// A code point appended as one UTF-16 unit or a surrogate pair.
inline void AppendUtf16(char32_t point, std::u16string& out)
{
    if (point > 0xFFFF) {
        point -= 0x10000;
        out += char16_t(0xD800 + (point >> 10));
        out += char16_t(0xDC00 + (point & 0x3FF));
    } else {
        out += char16_t(point);
    }
}
