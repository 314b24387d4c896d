#pragma once
// XML from the camera (its description, the error-text table) before tinyxml2
// reads it. That reader compares each attribute with every earlier one of
// its element, so an element of n attributes costs n*n/2 comparisons: 9,000
// attributes in 80 KB take seconds, the 16 MiB a description may have take
// hours. No camera document has more than a few attributes on an element.
#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr int kMaxCameraXmlAttributes = 64;

// A description of a few thousand features has some tens of thousands of
// elements; each costs tinyxml2 about a hundred bytes, so 16 MiB of empty
// elements would cost half a gigabyte. Beyond this many a document is refused
// before it is read: ten times the largest description seen, some 50 MiB of tree.
inline constexpr size_t kMaxCameraXmlElements = 400000;

struct CameraXmlShape {
    int crowdedLine = 0;        // the first tag with too many attributes, from 1; 0 for none
    bool tooManyElements = false;
};

// One pass over the text that counts the elements and, in each tag, the '='
// outside quoted values, passing over comments, CDATA sections, processing
// instructions and declarations; it stops at the first fault.
inline CameraXmlShape ScanCameraXml(const char* text, size_t length, size_t maxElements = kMaxCameraXmlElements)
{
    CameraXmlShape shape;
    size_t elements = 0;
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
            if (i + 1 < length && text[i + 1] != '/' && ++elements > maxElements) {
                shape.tooManyElements = true;
                return shape;
            }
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
                    shape.crowdedLine = tagLine;
                    return shape;
                } else if (c == '>') {
                    ++i;
                    break;
                }
            }
        }
    }
    return shape;
}

// The line (from 1) of the first tag with more than kMaxCameraXmlAttributes
// attributes, 0 when there is none.
inline int CrowdedCameraXmlLine(const char* text, size_t length)
{
    return ScanCameraXml(text, length, SIZE_MAX).crowdedLine;
}
