#include "FrameImageConverter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "RuntimeLibraryBinding.h"
#include "TqCameraControl.h"

namespace {

using namespace FramePixelType;

constexpr uint64_t kMaxSide = 65535;  // the encoder's request holds 16-bit sizes

bool IsRange16(unsigned type)
{
    return type == kMono12 || type == kMono16 || type == kCoord3D_C16;
}

bool IsPointType(unsigned type)
{
    return type == kCoord3D_ABC16 || type == kCoord3D_ABC32f || type == kCoord3D_ABC32f_Planar || type == kPointInt32;
}

// Bytes a frame of this type needs for its pixels; 0 when the type is not
// one the converter reads pixel by pixel (points are checked where read).
uint64_t PixelBytes(unsigned type, uint64_t pixels)
{
    if (type == kMono8)
        return pixels;
    if (IsRange16(type))
        return 2 * pixels;
    if (type == kRange32)
        return 4 * pixels;
    if (type == kRGB8 || type == kRGB8_Planar)
        return 3 * pixels;
    return 0;
}

unsigned char Ramp(double numerator, double span)
{
    const float q = std::max(0.0f, std::min(1.0f, static_cast<float>(numerator / span)));
    return static_cast<unsigned char>(static_cast<int>(255.0f * q));
}

// trunc toward zero, kept where a 64-bit integer can hold it.
int64_t TruncTo64(float v)
{
    if (!(v > -4.0e18f))
        return v != v ? 0 : INT64_C(-4000000000000000000);
    if (v > 4.0e18f)
        return INT64_C(4000000000000000000);
    return static_cast<int64_t>(v);
}

// The difference as a 32-bit two's complement integer.
int32_t Wrap32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

template <class Sample>
bool ConvertRange(int64_t invalid, int mode, const Sample* samples, unsigned width, unsigned height,
                  unsigned char* out, int low, int high)
{
    if (samples == nullptr || out == nullptr)
        return false;
    const size_t n = size_t(width) * height;
    bool any = false;
    int64_t min = 0, max = 0;
    for (size_t i = 0; i < n; ++i) {
        const int64_t s = samples[i];
        if (s == invalid)
            continue;
        if (!any) {
            min = max = s;
            any = true;
        } else {
            min = std::min(min, s);
            max = std::max(max, s);
        }
    }
    int64_t lo = 0, span = 0;
    if (mode == RANGE_IMAGE_MODE_MIN_MAX) {
        lo = min;
        span = max - min;
    } else if (mode == RANGE_IMAGE_MODE_FIXED) {
        lo = low;
        span = Wrap32(int64_t(high) - low);
    } else if (mode == RANGE_IMAGE_MODE_PERCENT) {
        const int64_t d = max - min;
        lo = TruncTo64(static_cast<float>(double(low) * double(d)) / 100 + static_cast<float>(min));
        const float cut = static_cast<float>(double(100 - int64_t(high)) * double(d));
        const int64_t hi = TruncTo64(static_cast<float>(max) - cut / 100);
        span = hi - lo;
    }
    if (!any || span == 0) {
        std::memset(out, 0, n);
        return true;
    }
    for (size_t i = 0; i < n; ++i) {
        const int64_t s = samples[i];
        if (s == invalid)
            out[i] = 0;
        else if (mode == RANGE_IMAGE_MODE_MIN_MAX)
            out[i] = Ramp(double(s - lo), double(span));
        else
            out[i] = Ramp(double(Wrap32(s - lo)), double(span));
    }
    return true;
}

} // namespace

FrameImageConverter::FrameImageConverter()
    : m_sdk(new (std::nothrow) RuntimeLibraryBinding(RuntimeLibraryBinding::RoleSdk))
{
}

FrameImageConverter::~FrameImageConverter() = default;

bool FrameImageConverter::ConvertRange16ToMono8(int invalid, int mode, const short* samples, unsigned width,
                                                unsigned height, unsigned char* out, int low, int high)
{
    return ConvertRange(invalid, mode, samples, width, height, out, low, high);
}

bool FrameImageConverter::ConvertRange32ToMono8(int invalid, int mode, const int* samples, unsigned width,
                                                unsigned height, unsigned char* out, int low, int high)
{
    return ConvertRange(invalid, mode, samples, width, height, out, low, high);
}

void FrameImageConverter::ClearFrame()
{
    m_frameLength = 0;
    m_pixelType = 0;
    m_width = m_height = 0;
}

void FrameImageConverter::SetFrame(const void* data, int length, int pixelType, int width, int height)
{
    const unsigned type = static_cast<unsigned>(pixelType);
    const uint64_t pixels = uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0));
    if (data == nullptr || length <= 0 || width <= 0 || height <= 0 || uint64_t(width) > kMaxSide
        || uint64_t(height) > kMaxSide || pixels * 12 + 1024 > uint64_t(INT_MAX)
        || uint64_t(length) < PixelBytes(type, pixels)) {
        ClearFrame();
        return;
    }
    const size_t bytes = size_t(length);
    if (m_frameCapacity < bytes) {
        m_frame.reset();
        m_frameCapacity = 0;
        m_frame.reset(new (std::nothrow) unsigned char[bytes]);
        if (!m_frame) {
            ClearFrame();
            return;
        }
        m_frameCapacity = bytes;
    }
    std::memset(m_frame.get(), 0, m_frameCapacity);
    std::memcpy(m_frame.get(), data, bytes);
    m_frameLength = bytes;
    m_pixelType = pixelType;
    m_width = width;
    m_height = height;
    if (type == kRGB8_Planar) {
        const auto* planes = static_cast<const unsigned char*>(data);
        for (uint64_t i = 0; i < pixels; ++i) {
            m_frame[3 * i] = planes[i];
            m_frame[3 * i + 1] = planes[pixels + i];
            m_frame[3 * i + 2] = planes[2 * pixels + i];
        }
        m_pixelType = static_cast<int>(kRGB8);
    }
}

bool FrameImageConverter::EnsureWorkBuffer()
{
    const size_t needed = size_t(m_height) * size_t(m_width) * 12 + 1024;
    if (m_workCapacity < needed) {
        m_work.reset();
        m_workCapacity = 0;
        m_work.reset(new (std::nothrow) unsigned char[needed]);
        if (!m_work)
            return false;
        m_workCapacity = needed;
    }
    std::memset(m_work.get(), 0, m_workCapacity);
    return true;
}

bool FrameImageConverter::EncodeFrame(unsigned char* out, int outCapacity, int* outLength)
{
    if (out == nullptr || outLength == nullptr || outCapacity < 0 || !m_sdk || !HasFrame() || !EnsureWorkBuffer())
        return false;
    const unsigned type = static_cast<unsigned>(m_pixelType);
    TQ_CC_SAVE_IMAGE_PARAM request{};
    const int mode = m_rangeMode, low = m_rangeLow, high = m_rangeHigh;
    if (IsRange16(type) || type == kRange32) {
        const bool converted = IsRange16(type)
            ? ConvertRange16ToMono8(kInvalid16, mode, reinterpret_cast<const short*>(m_frame.get()), m_width,
                                    m_height, m_work.get(), low, high)
            : ConvertRange32ToMono8(kInvalid32, mode, reinterpret_cast<const int*>(m_frame.get()), m_width,
                                    m_height, m_work.get(), low, high);
        if (!converted)
            return false;
        request.pSrcData = m_work.get();
        request.nSrcDataLen = uint32_t(m_width) * uint32_t(m_height);
        request.enPixelType = kMono8;
    } else {
        request.pSrcData = m_frame.get();
        request.nSrcDataLen = uint32_t(m_frameLength);
        request.enPixelType = type;
    }
    request.nWidth = uint16_t(m_width);
    request.nHeight = uint16_t(m_height);
    request.pImageBuffer = out;
    request.nBufferSize = uint32_t(outCapacity);
    request.enImageType = TQ_CC_IMAGE_TYPE_PNM;
    if (RuntimeLibraryBinding::SaveImageThroughSdk(&request) != 0 || request.nImageLen > uint32_t(outCapacity))
        return false;
    *outLength = int(request.nImageLen);
    return true;
}

const void* FrameImageConverter::GetPointCloud(int* length)
{
    if (length == nullptr || !IsPointType(static_cast<unsigned>(m_pixelType)) || !EnsureWorkBuffer())
        return nullptr;
    if (static_cast<unsigned>(m_pixelType) != kCoord3D_ABC32f || m_frameLength > m_workCapacity)
        return nullptr;
    std::memcpy(m_work.get(), m_frame.get(), m_frameLength);
    m_pointLength = m_frameLength;
    *length = int(m_frameLength);
    return m_work.get();
}

bool FrameImageConverter::GetProfile(QVector<double>& xs, QVector<double>& zs)
{
    const unsigned type = static_cast<unsigned>(m_pixelType);
    if (!IsPointType(type) || !EnsureWorkBuffer())
        return false;
    const size_t pointSize = type == kCoord3D_ABC16 ? 6 : 12;
    const size_t points = size_t(m_width);
    if (m_frameLength < points * pointSize)
        return false;
    const unsigned char* frame = m_frame.get();
    for (size_t i = 0; i < points; ++i) {
        const unsigned char* p = frame + i * pointSize;
        float v[3];
        bool dropped = false;
        if (type == kPointInt32) {
            int32_t q[3];
            std::memcpy(q, p, sizeof(q));
            dropped = q[0] == 0 && q[1] == 0 && q[2] == 0;
            for (int k = 0; k < 3; ++k)
                v[k] = static_cast<float>(q[k]);
        } else if (type == kCoord3D_ABC16) {
            int16_t q[3];
            std::memcpy(q, p, sizeof(q));
            for (int k = 0; k < 3; ++k) {
                dropped = dropped || q[k] == -32768;
                v[k] = q[k];
            }
        } else if (type == kCoord3D_ABC32f_Planar) {
            for (int k = 0; k < 3; ++k) {
                const unsigned char* b = p + 4 * k;
                dropped = dropped || (b[0] == 0xFF && b[1] == 0xFF && b[2] == 0xFF && b[3] == 0xFF);
                const int16_t whole = static_cast<int16_t>(uint16_t(b[0] << 8 | b[1]));
                v[k] = static_cast<float>(whole + (b[2] * 256 + b[3]) / 65536.0);
            }
        } else {
            std::memcpy(v, p, sizeof(v));
        }
        if (dropped || (v[0] == 0 && v[2] == 0))
            continue;  // a NaN compares unequal to 0, so it is kept
        xs.append(v[0]);
        zs.append(v[2]);
    }
    return true;
}

void FrameImageConverter::SetRangeMode(int low, int high, int mode)
{
    m_rangeLow = low;
    m_rangeHigh = high;
    m_rangeMode = mode;
}

void FrameImageConverter::SetRange(int low, int high)
{
    m_rangeLow = low;
    m_rangeHigh = high;
}

void FrameImageConverter::Release()
{
    m_sdk.reset();
    m_frame.reset();
    m_work.reset();
    m_frameCapacity = m_frameLength = m_workCapacity = m_pointLength = 0;
}
