#include "PixelConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PixelTypes.h"

namespace oxadataprocess {

namespace {

bool IsYuv(uint32_t type) { return type == pixel::kYuv422Uyvy || type == pixel::kYuv422Yuyv; }

// Source samples to 8 bits: the top 8 of each sample's significant bits.
void ToEightBits(const SourceFormat& f, const uint8_t* src, uint64_t n, uint8_t* out)
{
    switch (f.storage) {
    case Storage::Bytes:
        std::memcpy(out, src, n);
        return;
    case Storage::Words:
        for (uint64_t i = 0; i < n; ++i) {
            const unsigned word = src[2 * i] | (unsigned(src[2 * i + 1]) << 8);
            out[i] = uint8_t(std::min(255u, word >> f.shift));
        }
        return;
    case Storage::Packed12in3:
        // Two pixels in three bytes: the first and last byte hold each
        // pixel's high bits, the middle one the low bits of both.
        for (uint64_t i = 0; i < n; ++i)
            out[i] = src[3 * (i / 2) + 2 * (i % 2)];
        return;
    }
}

// Each pixel takes the colours of its 2x2 cell (green: the mean of the
// cell's two). A last odd row or column uses the cell before it, so the
// pattern's phase holds.
void Demosaic(BayerPattern pattern, const uint8_t* g, uint32_t w, uint32_t h, uint8_t* rgb)
{
    for (uint32_t y = 0; y < h; ++y) {
        uint32_t y0 = y & ~1u;
        if (y0 + 1 >= h)
            y0 -= 2;
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t x0 = x & ~1u;
            if (x0 + 1 >= w)
                x0 -= 2;
            const uint8_t a = g[uint64_t(y0) * w + x0], b = g[uint64_t(y0) * w + x0 + 1];
            const uint8_t c = g[uint64_t(y0 + 1) * w + x0], d = g[uint64_t(y0 + 1) * w + x0 + 1];
            uint8_t r = 0, gr = 0, bl = 0;
            switch (pattern) {
            case BayerPattern::GR: r = b; bl = c; gr = uint8_t((a + d) / 2); break;
            case BayerPattern::RG: r = a; bl = d; gr = uint8_t((b + c) / 2); break;
            case BayerPattern::GB: r = c; bl = b; gr = uint8_t((a + d) / 2); break;
            case BayerPattern::BG: r = d; bl = a; gr = uint8_t((b + c) / 2); break;
            }
            uint8_t* out = rgb + 3 * (uint64_t(y) * w + x);
            out[0] = r;
            out[1] = gr;
            out[2] = bl;
        }
    }
}

uint8_t Clamp(double v) { return uint8_t(std::lround(std::min(255.0, std::max(0.0, v)))); }

// BT.601 full range. A lone last pixel has no V byte: neutral chroma.
void Yuv422ToRgb(bool uyvy, const uint8_t* src, uint64_t n, uint8_t* rgb)
{
    const uint64_t bytes = 2 * n;
    for (uint64_t i = 0; i < n; ++i) {
        const uint64_t base = 4 * (i / 2);
        const uint64_t yAt = uyvy ? base + 1 + 2 * (i % 2) : base + 2 * (i % 2);
        const uint64_t uAt = uyvy ? base : base + 1;
        const uint64_t vAt = uyvy ? base + 2 : base + 3;
        const double Y = src[yAt];
        const double U = (uAt < bytes ? src[uAt] : 128) - 128.0;
        const double V = (vAt < bytes ? src[vAt] : 128) - 128.0;
        rgb[3 * i] = Clamp(Y + 1.402 * V);
        rgb[3 * i + 1] = Clamp(Y - 0.344136 * U - 0.714136 * V);
        rgb[3 * i + 2] = Clamp(Y + 1.772 * U);
    }
}

} // namespace

uint64_t SourceBytes(uint32_t type, uint64_t pixels)
{
    if (IsYuv(type))
        return 2 * pixels;
    if (type == pixel::kBgr8)
        return 3 * pixels;
    SourceFormat f;
    if (!DescribeMonoOrBayer(type, &f))
        return 0;
    switch (f.storage) {
    case Storage::Bytes: return pixels;
    case Storage::Words: return 2 * pixels;
    case Storage::Packed12in3: return (3 * pixels + 1) / 2;
    }
    return 0;
}

uint32_t ConvertedType(uint32_t type)
{
    if (IsYuv(type) || type == pixel::kBgr8)
        return pixel::kRgb8;
    SourceFormat f;
    if (!DescribeMonoOrBayer(type, &f))
        return 0;
    return f.bayer ? pixel::kRgb8 : pixel::kMono8;
}

uint64_t ConvertedBytes(uint32_t type, uint64_t pixels)
{
    const uint32_t to = ConvertedType(type);
    return to == pixel::kRgb8 ? 3 * pixels : to == pixel::kMono8 ? pixels : 0;
}

bool PixelConverter::Convert(uint32_t type, const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst)
{
    const uint64_t n = uint64_t(width) * height;
    if (IsYuv(type)) {
        Yuv422ToRgb(type == pixel::kYuv422Uyvy, src, n, dst);
        return true;
    }
    if (type == pixel::kBgr8) {
        for (uint64_t i = 0; i < n; ++i) {
            dst[3 * i] = src[3 * i + 2];
            dst[3 * i + 1] = src[3 * i + 1];
            dst[3 * i + 2] = src[3 * i];
        }
        return true;
    }
    SourceFormat f;
    if (!DescribeMonoOrBayer(type, &f))
        return false;
    if (!f.bayer) {
        ToEightBits(f, src, n, dst);
        return true;
    }
    if (width < 2 || height < 2)
        return false;
    m_grey.resize(n);
    ToEightBits(f, src, n, m_grey.data());
    Demosaic(f.pattern, m_grey.data(), width, height, dst);
    return true;
}

} // namespace oxadataprocess
