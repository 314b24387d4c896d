#pragma once
// XML from the camera (its description, the error-text table) before tinyxml2
// reads it. That reader compares each attribute with every earlier one of
// its element, so an element of n attributes costs n*n/2 comparisons: 9,000
// attributes in 80 KB take seconds, the 16 MiB a description may have take
// hours. No camera document has more than a few attributes on an element.
#include <cstddef>
#include <cstring>

inline constexpr int kMaxCameraXmlAttributes = 64;

// The line (from 1) of the first tag with more than kMaxCameraXmlAttributes
// attributes, 0 when there is none: one pass over the text that counts '='
// outside quoted values in each tag, passing over comments, CDATA sections,
// processing instructions and declarations.
inline int CrowdedCameraXmlLine(const char* text, size_t length)
{
    int line = 1;
    size_t i = 0;
    const auto at = [&](const char* token) {
        const size_t n = std::strlen(token);
        return i + n <= length && std::memcmp(text + i, token, n) == 0;
    };
    const auto skipPast = [&](const char* end) {
        for (; i < length; ++i) {
            if (at(end)) {
                i += std::strlen(end);
                return;
            }
            line += text[i] == '\n';
        }
    };
    while (i < length) {
        if (text[i] != '<') {
            line += text[i++] == '\n';
        } else if (at("<!--")) {
            i += 4, skipPast("-->");
        } else if (at("<![CDATA[")) {
            i += 9, skipPast("]]>");
        } else if (at("<?")) {
            i += 2, skipPast("?>");
        } else if (at("<!")) {
            i += 2, skipPast(">");
        } else {
            const int tagLine = line;
            int attributes = 0;
            char quote = 0;
            for (++i; i < length; ++i) {
                const char c = text[i];
                line += c == '\n';
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=' && ++attributes > kMaxCameraXmlAttributes) {
                    return tagLine;
                } else if (c == '>') {
                    ++i;
                    break;
                }
            }
        }
    }
    return 0;
}
