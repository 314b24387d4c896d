#pragma once
// Raw camera frames for the three displays: an encoded picture QImage can
// load (range frames mapped to 8-bit grey first), the point data of a
// Coord3D_ABC32f frame, and the x and z of one line of points. Frames come
// from the camera: sizes are 64-bit, and a frame whose length does not
// cover its pixels, or whose size the encoder's 16-bit fields cannot hold,
// is refused. No lock of its own: its owner keeps SetFrame and the readers apart.
#include <QVector>

#include <atomic>
#include <cstddef>
#include <memory>

#include "BXRRenderWidgetDefine.h"
#include "BXRRenderWidgetExport.h"

class RuntimeLibraryBinding;

// Pixel types of raw frames (GenICam pixel format numbers and vendor values).
namespace FramePixelType {
constexpr unsigned kMono8 = 0x01080001;
constexpr unsigned kMono12 = 0x01100005;
constexpr unsigned kMono16 = 0x01100007;
constexpr unsigned kCoord3D_C16 = 0x011000B8;
constexpr unsigned kRange32 = 0x81203006;  // one signed 32-bit sample per pixel
constexpr unsigned kRGB8 = 0x02180014;
constexpr unsigned kRGB8_Planar = 0x02180021;
constexpr unsigned kCoord3D_ABC16 = 0x023000B9;
constexpr unsigned kCoord3D_ABC32f = 0x026000C0;
constexpr unsigned kCoord3D_ABC32f_Planar = 0x026000C1;  // read as interleaved big-endian Q16.16 words
constexpr unsigned kPointInt32 = 0x82603001;             // three signed 32-bit integers per point
}  // namespace FramePixelType

class BXR_RENDERWIDGET_EXPORT FrameImageConverter {
public:
    // Invalid samples: pixels without a measurement.
    static constexpr int kInvalid16 = -32768;
    static constexpr int kInvalid32 = -2147483647 - 1;

    FrameImageConverter();
    ~FrameImageConverter();
    FrameImageConverter(const FrameImageConverter&) = delete;
    FrameImageConverter& operator=(const FrameImageConverter&) = delete;

    // Copies the frame; RGB8_Planar is interleaved into RGB8 on the way.
    // A refused frame leaves no frame, so nothing is drawn from it.
    void SetFrame(const void* data, int length, int pixelType, int width, int height);
    bool HasFrame() const { return m_frameLength > 0; }
    int PixelType() const { return m_pixelType; }
    bool EnsureWorkBuffer();
    // Encodes the frame through the camera SDK into out; false when the
    // SDK is missing or refuses, or there is no frame.
    bool EncodeFrame(unsigned char* out, int outCapacity, int* outLength);
    // The frame's points, for Coord3D_ABC32f frames only; null otherwise.
    const void* GetPointCloud(int* length);
    // x and z of the frame's first width points; false for other types.
    bool GetProfile(QVector<double>& xs, QVector<double>& zs);
    void SetRangeMode(int low, int high, int mode);
    void SetRange(int low, int high);
    void Release();

    static bool ConvertRange16ToMono8(int invalid, int mode, const short* samples, unsigned width, unsigned height,
                                      unsigned char* out, int low, int high);
    static bool ConvertRange32ToMono8(int invalid, int mode, const int* samples, unsigned width, unsigned height,
                                      unsigned char* out, int low, int high);

private:
    void ClearFrame();

    std::unique_ptr<unsigned char[]> m_frame;
    size_t m_frameCapacity = 0;
    size_t m_frameLength = 0;
    int m_pixelType = 0;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<unsigned char[]> m_work;
    size_t m_workCapacity = 0;
    size_t m_pointLength = 0;
    std::unique_ptr<RuntimeLibraryBinding> m_sdk;
    // Set on the GUI thread, read by the render thread's encode.
    std::atomic<int> m_rangeLow{0};
    std::atomic<int> m_rangeHigh{0};
    std::atomic<int> m_rangeMode{RANGE_IMAGE_MODE_MIN_MAX};
};
