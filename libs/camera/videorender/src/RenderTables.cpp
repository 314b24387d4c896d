#include "RenderTables.h"

#include "OxaVideoRender.h"
#include "PixelFormats.h"

namespace videorender {

using namespace pixel;

int64_t FormatCode(EngineKind kind, uint32_t t)
{
    if (kind == EngineKind::Gdi) {
        switch (t) {
        case kMono8: return 3;
        case kRgb8Packed: return 1;
        case kRgba8Packed: return 2;
        default: return -1;
        }
    }
    switch (t) {
    case kMono8: return 0x40000;
    case kMono10Packed: return 0x40006;
    case kMono12Packed: return 0x40008;
    case kMono10: return 0x40002;
    case kMono12: return 0x40004;
    case kYuv422Packed: return 0x8;
    case kYuv422YuyvPacked: return 0x22000;
    case kRgb8Packed: return 0x2000;
    case kBgr8Packed: return 0x2002;
    default: return -1;
    }
}

int RenderPixelType(EngineKind kind, uint32_t t, uint32_t* out)
{
    if (out == nullptr)
        return OXA_E_RENDER_PARAMETER;
    const bool colour = IsTableBayer(t) || t == kYuv422Packed || t == kYuv422YuyvPacked || t == kRgb8Packed ||
                        t == kBgr8Packed;
    if (kind == EngineKind::Gdi) {
        if (IsMono(t) || t == kJpeg)
            *out = kMono8;
        else if (colour)
            *out = kRgb8Packed;
        else
            return OXA_E_RENDER_NOT_SUPPORT;
        return 0;
    }
    if (IsTableBayer(t))
        *out = kRgb8Packed;
    else if (t == kJpeg)
        *out = kMono8;
    else if (IsMono(t) || colour)
        *out = t;
    else
        return OXA_E_RENDER_NOT_SUPPORT;
    return 0;
}

int RenderBufferSize(EngineKind kind, uint32_t t, uint64_t width, uint64_t height, uint64_t* bytes)
{
    uint32_t renderType = 0;
    if (bytes == nullptr)
        return OXA_E_RENDER_PARAMETER;
    if (const int code = RenderPixelType(kind, t, &renderType))
        return code;
    const uint64_t n = width * height;
    if (kind == EngineKind::Gdi) {
        *bytes = renderType == kMono8 ? n : 3 * n;
        return 0;
    }
    if (t == kMono8 || t == kJpeg)
        *bytes = n;
    else if (t == kMono10Packed || t == kMono12Packed)
        *bytes = n * 3 / 2;
    else if (t == kMono10 || t == kMono12 || t == kYuv422Packed || t == kYuv422YuyvPacked)
        *bytes = 2 * n;
    else
        *bytes = 3 * n;
    return 0;
}

namespace {
constexpr int kCatchAll = static_cast<int>(0x90004013u);
}

int MapTqRenderCode(int code)
{
    static const struct { uint32_t engine, library; } table[] = {
        {0x80000001u, 0x90004001u}, {0x80000002u, 0x90004002u}, {0x80000003u, 0x90004006u},
        {0x80000004u, 0x90004005u}, {0x80000005u, 0x90004007u}, {0x80000006u, 0x90004008u},
        {0x80000007u, 0x90004009u}, {0x80000008u, 0x9000400Au}, {0x80000009u, 0x90004000u},
        {0x8000000Au, 0x9000400Bu}};
    if (code == 0)
        return 0;
    for (const auto& row : table) {
        if (uint32_t(code) == row.engine)
            return int(row.library);
    }
    return kCatchAll;
}

int MapBlitRenderCode(int code)
{
    const uint32_t c = uint32_t(code);
    if (c == 0)
        return 0;
    if (c >= 0x80050005u && c <= 0x80050008u)
        return int(0x90004001u);
    static const struct { uint32_t engine, library; } table[] = {
        {0x80050000u, 0x90004000u}, {0x80050001u, 0x90004004u}, {0x80050002u, 0x9000400Cu},
        {0x80050003u, 0x90004003u}, {0x80050004u, 0x9000400Du}, {0x80050009u, 0x90004002u},
        {0x8005000Au, 0x9000400Eu}, {0x8005000Bu, 0x9000400Fu}, {0x8005000Cu, 0x90004010u},
        {0x80050011u, 0x90004011u}, {0x80050012u, 0x90004012u}, {0x800500FFu, 0x90004013u}};
    for (const auto& row : table) {
        if (c == row.engine)
            return int(row.library);
    }
    return kCatchAll;
}

} // namespace videorender
