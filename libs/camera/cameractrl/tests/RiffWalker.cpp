#include "RiffWalker.h"

#include <cstring>

namespace recordtest {
namespace {

uint32_t U32(const std::vector<uint8_t>& f, uint64_t at)
{
    return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24;
}
std::string Tag(const std::vector<uint8_t>& f, uint64_t at) { return std::string(f.begin() + at, f.begin() + at + 4); }

// Walks the chunks in [from, to); calls visit(id, dataAt, length).
template <class Visit>
bool Walk(const std::vector<uint8_t>& f, uint64_t from, uint64_t to, std::string* error, Visit&& visit)
{
    uint64_t at = from;
    while (at + 8 <= to) {
        const std::string id = Tag(f, at);
        const uint32_t length = U32(f, at + 4);
        if (at + 8 + length > to) {
            *error = id + " chunk at " + std::to_string(at) + " runs past its list";
            return false;
        }
        if (!visit(id, at + 8, length))
            return false;
        at += 8 + length + (length & 1);
    }
    return true;
}

} // namespace

AviFile WalkAvi(const std::vector<uint8_t>& f)
{
    AviFile avi;
    if (f.size() < 12 || Tag(f, 0) != "RIFF" || Tag(f, 8) != "AVI ") {
        avi.error = "no RIFF AVI head";
        return avi;
    }
    const uint64_t riffEnd = 8 + uint64_t(U32(f, 4));
    if (riffEnd > f.size()) {
        avi.error = "RIFF size past the file's end";
        return avi;
    }
    Walk(f, 12, riffEnd, &avi.error, [&](const std::string& id, uint64_t at, uint32_t length) {
        if (id == "LIST" && length >= 4 && Tag(f, at) == "hdrl") {
            return Walk(f, at + 4, at + length, &avi.error, [&](const std::string& id2, uint64_t at2, uint32_t len2) {
                if (id2 == "avih" && len2 >= 40) {
                    avi.usPerFrame = U32(f, at2);
                    avi.flags = U32(f, at2 + 12);
                    avi.totalFrames = U32(f, at2 + 16);
                    avi.width = U32(f, at2 + 32);
                    avi.height = U32(f, at2 + 36);
                } else if (id2 == "LIST" && len2 >= 4 && Tag(f, at2) == "strl") {
                    return Walk(f, at2 + 4, at2 + len2, &avi.error,
                                [&](const std::string& id3, uint64_t at3, uint32_t len3) {
                                    if (id3 == "strh" && len3 >= 36) {
                                        avi.handler = Tag(f, at3 + 4);
                                        avi.scale = U32(f, at3 + 20);
                                        avi.rate = U32(f, at3 + 24);
                                        avi.length = U32(f, at3 + 32);
                                    }
                                    return true;
                                });
                }
                return true;
            });
        }
        if (id == "LIST" && length >= 4 && Tag(f, at) == "movi") {
            avi.moviTypeAt = uint32_t(at);
            return Walk(f, at + 4, at + length, &avi.error, [&](const std::string& id2, uint64_t at2, uint32_t len2) {
                if (id2 == "00dc")
                    avi.frames.push_back({at2, len2});
                return true;
            });
        }
        if (id == "idx1") {
            avi.indexed = true;
            for (uint64_t e = at; e + 16 <= at + length; e += 16)
                avi.index.push_back({U32(f, e + 8), U32(f, e + 12)});
        }
        return true;
    });
    return avi;
}

} // namespace recordtest
