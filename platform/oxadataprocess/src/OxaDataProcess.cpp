// The exports over a registry of processors: a handle is a processor's
// address, refused unless the registry holds it.
#include "OxaDataProcess.h"

#include <turbojpeg.h>

#include <memory>
#include <mutex>
#include <new>
#include <map>

#include "PixelConverter.h"
#include "PixelTypes.h"

namespace oxadataprocess {
namespace {

// The most pixels a camera picture may have; larger sizes are refused
// before anything is allocated.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

class Processor {
public:
    ~Processor()
    {
        if (m_jpeg)
            tjDestroy(m_jpeg);
    }
    int Decode(OXA_DATAPROCESS_DECODE_PARAM& p);
    int Convert(OXA_DATAPROCESS_CONVERT_PARAM& p);

private:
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
    const uint64_t needed = uint64_t(width) * uint64_t(height);
    if (needed > kMaxPixels)
        return OXA_E_DATAPROC_TOO_LARGE;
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

class Registry {
public:
    static Registry& Instance()
    {
        static Registry registry;
        return registry;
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
