// The exports over a registry of processors: a handle is a processor's
// address, refused unless the registry holds it.
#include "OxaDataProcess.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <turbojpeg.h>

#include <memory>
#include <mutex>
#include <new>
#include <map>
#include <cstring>
#include <vector>

#include "AviRecorder.h"
#include "CameraPicture.h"
#include "PixelConverter.h"
#include "PixelTypes.h"

namespace oxadataprocess {
namespace {

// The most pixels a raw frame to convert may have; larger sizes are refused
// before anything is allocated.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

// The smallest of the decoder's 1/8, 1/4 and 1/2 scales that still covers
// fitWidth x fitHeight, applied to *width x *height; whole when none does or
// no size is given. Decoding at the size shown saves most of the decoder's work.
void ScaleToFit(uint32_t fitWidth, uint32_t fitHeight, int* width, int* height)
{
    if (fitWidth == 0 || fitHeight == 0)
        return;
    for (const int denominator : {8, 4, 2}) {
        const tjscalingfactor factor{1, denominator};
        const int w = TJSCALED(*width, factor), h = TJSCALED(*height, factor);
        if (uint32_t(w) >= fitWidth && uint32_t(h) >= fitHeight) {
            *width = w;
            *height = h;
            return;
        }
    }
}

class Processor {
public:
    ~Processor()
    {
        if (m_jpeg)
            tjDestroy(m_jpeg);
    }
    int Decode(OXA_DATAPROCESS_DECODE_PARAM& p);
    int Convert(OXA_DATAPROCESS_CONVERT_PARAM& p);
    int Encode(const OXA_DATAPROCESS_ENCODE_PARAM& p);
    int RecordStart(const OXA_DATAPROCESS_RECORD_PARAM& p)
    {
        std::lock_guard<std::mutex> lock(m_recordLock);
        return m_recording.Open(p);
    }
    int RecordDataIn(const void* data, uint32_t length)
    {
        std::lock_guard<std::mutex> lock(m_recordLock);
        return m_recording.Add(data, length);
    }

private:
    std::mutex m_recordLock;
    AviRecorder m_recording;
    std::mutex m_lock;
    tjhandle m_jpeg = nullptr;
    PixelConverter m_converter;
};

int Processor::Decode(OXA_DATAPROCESS_DECODE_PARAM& p)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (p.pSrcData == nullptr || p.nSrcDataLen == 0)
        return OXA_E_DATAPROC_PARAMETER;
    if (p.nDecodeType != OXA_DATAPROC_DECODE_JPEG || p.enDstPixelType != pixel::kMono8)
        return OXA_E_DATAPROC_NOT_SUPPORT;
    if (!m_jpeg && !(m_jpeg = tjInitDecompress()))
        return OXA_E_DATAPROC_RESOURCE;
    auto* src = static_cast<unsigned char*>(const_cast<void*>(p.pSrcData));
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(m_jpeg, src, p.nSrcDataLen, &width, &height, &subsampling, &colourspace) != 0 ||
        width <= 0 || height <= 0)
        return OXA_E_DATAPROC_DATA;
    // The header's size and the scans are checked before anything is decoded.
    if (!camerapicture::JpegWithinLimits(src, p.nSrcDataLen, QSize(width, height), QSize()))
        return camerapicture::SizeWithin(QSize(width, height), QSize()) ? OXA_E_DATAPROC_DATA
                                                                       : OXA_E_DATAPROC_TOO_LARGE;
    ScaleToFit(p.nFitWidth, p.nFitHeight, &width, &height);
    const uint64_t needed = uint64_t(width) * uint64_t(height);
    p.nNeededSize = uint32_t(needed);
    p.nPictureWidth = uint32_t(width);
    p.nPictureHeight = uint32_t(height);
    if (p.pDstBuf == nullptr || p.nDstBufSize < needed)
        return OXA_E_DATAPROC_BUFFER_SMALL;
    // Accurate DCT: the picture is the one any other decoder gives.
    if (tjDecompress2(m_jpeg, src, p.nSrcDataLen, static_cast<unsigned char*>(p.pDstBuf), width, width, height,
                      TJPF_GRAY, 0) != 0)
        return OXA_E_DATAPROC_DATA;
    p.nDstDataLen = uint32_t(needed);
    return 0;
}

int Processor::Convert(OXA_DATAPROCESS_CONVERT_PARAM& p)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (p.pSrcData == nullptr || p.pDstBuf == nullptr || p.nWidth == 0 || p.nHeight == 0)
        return OXA_E_DATAPROC_PARAMETER;
    const uint64_t pixels = uint64_t(p.nWidth) * p.nHeight;
    if (pixels > kMaxPixels)
        return OXA_E_DATAPROC_TOO_LARGE;
    const uint32_t to = ConvertedType(p.enSrcPixelType);
    if (to == 0 || to != p.enDstPixelType)
        return OXA_E_DATAPROC_NOT_SUPPORT;
    if (p.nSrcDataLen < SourceBytes(p.enSrcPixelType, pixels))
        return OXA_E_DATAPROC_DATA;
    const uint64_t out = ConvertedBytes(p.enSrcPixelType, pixels);
    if (p.nDstBufSize < out)
        return OXA_E_DATAPROC_BUFFER_SMALL;
    if (!m_converter.Convert(p.enSrcPixelType, static_cast<const uint8_t*>(p.pSrcData), p.nWidth, p.nHeight,
                             static_cast<uint8_t*>(p.pDstBuf)))
        return OXA_E_DATAPROC_NOT_SUPPORT;
    p.nDstDataLen = uint32_t(out);
    return 0;
}

// Qt's writer name and quality for an image type, or false for none.
bool WriterFor(uint32_t imageType, uint32_t quality, const char** format, int* qtQuality)
{
    switch (imageType) {
    case OXA_DATAPROC_IMAGE_BMP: *format = "bmp"; *qtQuality = -1; return true;
    case OXA_DATAPROC_IMAGE_JPG:
        if (quality < 50 || quality > 99)
            return false;
        *format = "jpeg";
        *qtQuality = int(quality);
        return true;
    case OXA_DATAPROC_IMAGE_PNG:
        if (quality > 3)
            return false;
        // Qt's PNG quality q gives zlib level (100 - q) * 9 / 91: 0, 2, 5, 8.
        *format = "png";
        *qtQuality = 100 - int(quality) * 30;
        return true;
    case OXA_DATAPROC_IMAGE_TIF: *format = "tiff"; *qtQuality = -1; return true;
    default: return false;
    }
}

int WriteRaw(const char* name, const void* data, uint32_t length)
{
    QSaveFile file(QFile::decodeName(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(static_cast<const char*>(data), length) != qint64(length)
        || !file.flush() || !file.commit())
        return OXA_E_DATAPROC_FILE;
    return 0;
}

int Processor::Encode(const OXA_DATAPROCESS_ENCODE_PARAM& p)
{
    if (p.pData == nullptr || p.nDataLen == 0 || p.chFileName[0] == '\0' ||
        memchr(p.chFileName, '\0', sizeof p.chFileName) == nullptr)
        return OXA_E_DATAPROC_PARAMETER;
    if (p.nImageType == OXA_DATAPROC_IMAGE_RAW)
        return WriteRaw(p.chFileName, p.pData, p.nDataLen);
    const char* format = nullptr;
    int qtQuality = -1;
    if (!WriterFor(p.nImageType, p.nQuality, &format, &qtQuality))
        return OXA_E_DATAPROC_NOT_SUPPORT;
    if (p.nWidth == 0 || p.nHeight == 0)
        return OXA_E_DATAPROC_PARAMETER;
    const uint64_t pixels = uint64_t(p.nWidth) * p.nHeight;
    uint32_t type = p.enPixelType;
    const uint8_t* src = static_cast<const uint8_t*>(p.pData);
    std::vector<uint8_t> converted;
    if (type != pixel::kMono8 && type != pixel::kRgb8) {
        const uint32_t to = ConvertedType(type);
        if (to == 0)
            return OXA_E_DATAPROC_NOT_SUPPORT;
        if (p.nDataLen < SourceBytes(type, pixels))
            return OXA_E_DATAPROC_DATA;
        std::lock_guard<std::mutex> lock(m_lock);
        converted.resize(ConvertedBytes(type, pixels));
        if (!m_converter.Convert(type, src, p.nWidth, p.nHeight, converted.data()))
            return OXA_E_DATAPROC_NOT_SUPPORT;
        type = to;
        src = converted.data();
    } else if (p.nDataLen < pixels * (type == pixel::kMono8 ? 1 : 3)) {
        return OXA_E_DATAPROC_DATA;
    }
    const bool mono = type == pixel::kMono8;
    const QImage view(src, p.nWidth, p.nHeight, int(p.nWidth) * (mono ? 1 : 3),
                      mono ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    // An image that cannot be written whole leaves an earlier file of that name as it was.
    QSaveFile file(QFile::decodeName(p.chFileName));
    if (!file.open(QIODevice::WriteOnly))
        return OXA_E_DATAPROC_FILE;
    QImageWriter writer(&file, format);
    if (qtQuality >= 0)
        writer.setQuality(qtQuality);
    if (!writer.canWrite())
        return writer.error() == QImageWriter::UnsupportedFormatError ? OXA_E_DATAPROC_NOT_SUPPORT
                                                                      : OXA_E_DATAPROC_FILE;
    return writer.write(view) && file.flush() && file.commit() ? 0 : OXA_E_DATAPROC_FILE;
}

class Registry {
public:
    // Never destroyed: libraries tearing their handles down at exit destroy
    // processors after this library's statics would be gone.
    static Registry& Instance()
    {
        static Registry* const registry = new Registry();
        return *registry;
    }
    int Create(void** handle)
    {
        std::shared_ptr<Processor> processor(new (std::nothrow) Processor);
        if (!processor)
            return OXA_E_DATAPROC_RESOURCE;
        std::lock_guard<std::mutex> lock(m_lock);
        *handle = processor.get();
        m_live[processor.get()] = processor;
        return 0;
    }
    int Destroy(void* handle)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_live.erase(handle) == 1 ? 0 : OXA_E_DATAPROC_HANDLE;
    }
    // A live processor, or null; a call under way keeps it alive.
    std::shared_ptr<Processor> Find(void* handle)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_live.find(handle);
        return it == m_live.end() ? nullptr : it->second;
    }

private:
    std::mutex m_lock;
    std::map<void*, std::shared_ptr<Processor>> m_live;
};

} // namespace
} // namespace oxadataprocess

using oxadataprocess::Registry;

int OXA_DATAPROCESS_Create(void** phHandle)
{
    if (phHandle == nullptr)
        return OXA_E_DATAPROC_HANDLE;
    *phHandle = nullptr;
    return Registry::Instance().Create(phHandle);
}

int OXA_DATAPROCESS_Destroy(void* hHandle) { return Registry::Instance().Destroy(hHandle); }

int OXA_DATAPROCESS_DecodeData(void* hHandle, OXA_DATAPROCESS_DECODE_PARAM* pParam)
{
    auto processor = Registry::Instance().Find(hHandle);
    if (processor == nullptr)
        return OXA_E_DATAPROC_HANDLE;
    return pParam ? processor->Decode(*pParam) : OXA_E_DATAPROC_PARAMETER;
}

int OXA_DATAPROCESS_CovertPixelType(void* hHandle, OXA_DATAPROCESS_CONVERT_PARAM* pParam)
{
    auto processor = Registry::Instance().Find(hHandle);
    if (processor == nullptr)
        return OXA_E_DATAPROC_HANDLE;
    return pParam ? processor->Convert(*pParam) : OXA_E_DATAPROC_PARAMETER;
}

int OXA_DATAPROCESS_Encode2File(void* hHandle, OXA_DATAPROCESS_ENCODE_PARAM* pParam)
{
    auto processor = Registry::Instance().Find(hHandle);
    if (processor == nullptr)
        return OXA_E_DATAPROC_HANDLE;
    return pParam ? processor->Encode(*pParam) : OXA_E_DATAPROC_PARAMETER;
}

int OXA_DATAPROCESS_RecordStart(void* hHandle, const OXA_DATAPROCESS_RECORD_PARAM* pParam)
{
    auto processor = Registry::Instance().Find(hHandle);
    if (processor == nullptr)
        return OXA_E_DATAPROC_HANDLE;
    return pParam ? processor->RecordStart(*pParam) : OXA_E_DATAPROC_PARAMETER;
}

int OXA_DATAPROCESS_RecordDataIn(void* hHandle, const void* pData, uint32_t nDataLen)
{
    auto processor = Registry::Instance().Find(hHandle);
    if (processor == nullptr)
        return OXA_E_DATAPROC_HANDLE;
    return processor->RecordDataIn(pData, nDataLen);
}
