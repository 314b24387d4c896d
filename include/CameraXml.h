#pragma once
// XML from the camera (its description, the error-text table) before tinyxml2
// reads it. That reader compares each attribute with every earlier one of
// its element, so an element of n attributes costs n*n/2 comparisons: 9,000
// attributes in 80 KB take seconds, the 16 MiB a description may have take
// hours. No camera document has more than a few attributes on an element.
#include <algorithm>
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
    size_t elements = 0; // elements counted, all of them when there was no fault
};

// The characters that matter inside a tag: quotes, '=' and its end.
inline constexpr struct CameraXmlTagMarks {
    bool marks[256] = {};
    constexpr CameraXmlTagMarks()
    {
        marks[static_cast<unsigned char>('"')] = marks[static_cast<unsigned char>('\'')] = true;
        marks[static_cast<unsigned char>('=')] = marks[static_cast<unsigned char>('>')] = true;
    }
    constexpr bool operator[](unsigned char c) const { return marks[c]; }
} kCameraXmlTagMarks;

// One pass over the text that counts the elements and, in each tag, the '='
// outside quoted values, passing over comments, CDATA sections, processing
// instructions and declarations; it stops at the first fault. The text
// between tags is skipped at memchr's speed: the scan runs before every load
// of a description, whose own parse takes only a few times as long.
inline CameraXmlShape ScanCameraXml(const char* text, size_t length, size_t maxElements = kMaxCameraXmlElements)
{
    CameraXmlShape shape;
    const char* const end = text + length;
    const auto startsWith = [end](const char* at, const char* token, size_t n) {
        return size_t(end - at) >= n && std::memcmp(at, token, n) == 0;
    };
    // Just past the first `token` from `at` on; the end when there is none.
    const auto past = [end, &startsWith](const char* at, const char* token, size_t n) {
        while ((at = static_cast<const char*>(std::memchr(at, token[0], size_t(end - at))))) {
            if (startsWith(at, token, n))
                return at + n;
            ++at;
        }
        return end;
    };
    const char* at = text;
    while ((at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at))))) {
        if (startsWith(at, "<!--", 4)) {
            at = past(at + 4, "-->", 3);
        } else if (startsWith(at, "<![CDATA[", 9)) {
            at = past(at + 9, "]]>", 3);
        } else if (startsWith(at, "<?", 2)) {
            at = past(at + 2, "?>", 2);
        } else if (startsWith(at, "<!", 2)) {
            at = past(at + 2, ">", 1);
        } else {
            const char* const tag = at;
            if (end - at > 1 && at[1] != '/' && ++shape.elements > maxElements) {
                shape.tooManyElements = true;
                return shape;
            }
            int attributes = 0;
            for (++at; at < end; ++at) {
                const char c = *at;
                if (!kCameraXmlTagMarks[static_cast<unsigned char>(c)])
                    continue;
                if (c == '"' || c == '\'') {
                    const void* close = std::memchr(at + 1, c, size_t(end - at - 1));
                    at = close ? static_cast<const char*>(close) : end - 1;
                } else if (c == '=') {
                    if (++attributes > kMaxCameraXmlAttributes) {
                        shape.crowdedLine = 1 + int(std::count(text, tag, '\n'));
                        return shape;
                    }
                } else {
                    ++at; // past the '>'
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
