#include "TqLoControl.h"

#include <cstring>

#include "OxaLog.h"
#include "TqLoDeviceDocuments.h"

namespace {
// A device file larger than this is refused rather than buffered.
constexpr uint32_t kMaxDeviceFileSize = 64u << 20;
constexpr uint32_t kTranslateBufferSize = 0x300000;
constexpr unsigned kTranslateSelector = 15;
constexpr unsigned kDisplayJsonSelector = 9;

OXA_STRUCT_FILE_ACCESS FileAccess(const char* fileName, void* buffer, uint32_t size)
{
    OXA_STRUCT_FILE_ACCESS access;
    std::memset(&access, 0, sizeof access);
    access.pFileName = fileName;
    access.pBuffer = static_cast<unsigned char*>(buffer);
    access.nBufferSize = size;
    return access;
}
} // namespace

int TqLoControl::ReadDeviceFileData(const char* fileName, unsigned selector, void* buffer, int size, unsigned* length)
{
    if (!m_camera)
        return int(kCameraMissing);
    const auto selection = HoldFileSelection();
    int code = m_camera->SetEnumNodeValue("FileSelector", selector);
    if (code != 0)
        return code;
    OXA_STRUCT_FILE_ACCESS access = FileAccess(fileName, buffer, uint32_t(std::max(size, 0)));
    code = m_camera->FileAccessRead(&access);
    if (length)
        *length = access.nFileSize;
    return code;
}

bool TqLoControl::ReadModuleDisplayJson(const char* moduleName, char* buffer, uint32_t size, uint32_t* length)
{
    if (!buffer || size == 0 || !length || !moduleName)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    const int code = m_camera->SetStringNodeValue("FileAccessName", moduleName);
    if (code != 0)
        return SetLastError(code);
    return SetLastError(ReadDeviceFileData("DisplayJson", kDisplayJsonSelector, buffer,
                                           int(std::min<uint32_t>(size, INT32_MAX)), length));
}

unsigned TqLoControl::ReadDeviceFile(unsigned selector, const char* accessName, const char* fileName)
{
    if (!m_camera)
        return 0;
    const auto selection = HoldFileSelection();
    if (accessName && *accessName && !SetLastError(m_camera->SetStringNodeValue("FileAccessName", accessName)))
        return 0;
    if (m_camera->SetEnumNodeValue("FileSelector", selector) != 0)
        return 0;
    char probe[1] = {};
    OXA_STRUCT_FILE_ACCESS query = FileAccess(fileName, probe, 1);
    m_camera->FileAccessRead(&query);
    const uint32_t size = query.nFileSize;
    if (size == 0)
        return 0;
    if (size > kMaxDeviceFileSize) {
        SetLastError(kBufferOverflow);
        return 0;
    }
    if (!m_work.Ensure(size)) {
        SetLastError(kMallocError);
        return 0;
    }
    m_work.Clear();
    unsigned length = 0;
    // The buffer stays one zero longer than the file in the common case; a
    // device that now reports more than it holds cannot overrun it.
    if (!SetLastError(ReadDeviceFileData(fileName, selector, m_work.Data(), int(m_work.Capacity()), &length)))
        return 0;
    return std::min(length, m_work.Capacity());
}

int TqLoControl::WriteDeviceFile(const char* fileName, unsigned selector, const void* data, int size)
{
    if (!m_camera)
        return int(kCameraMissing);
    const auto selection = HoldFileSelection();
    int code = m_camera->SetEnumNodeValue("FileSelector", selector);
    if (code != 0)
        return code;
    OXA_STRUCT_FILE_ACCESS access = FileAccess(fileName, const_cast<void*>(data), uint32_t(std::max(size, 0)));
    access.nTransferredLen = access.nBufferSize;
    access.nFileSize = access.nBufferSize;
    return m_camera->FileAccessWrite(&access);
}

bool TqLoControl::SetCommandAndFileAccessRead(const char* command, const char* fileName, unsigned selector,
                                              DeviceFileBuffer* cache, int* length)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (std::strcmp(command, "LogGetAllLog") != 0) {
        const int code = m_camera->SetCommandNodeValue(command);
        if (code != 0)
            return SetLastError(code);
    }
    return ReadSizedDeviceFile(fileName, selector, cache, length);
}

bool TqLoControl::ReadSizedDeviceFile(const char* fileName, unsigned selector, DeviceFileBuffer* cache, int* length)
{
    const auto selection = HoldFileSelection();
    uint32_t size = 0;
    if (m_camera && m_camera->SetEnumNodeValue("FileSelector", selector) == 0) {
        OXA_STRUCT_FILE_ACCESS query = FileAccess(fileName, nullptr, 0);
        m_camera->FileAccessRead(&query);
        size = query.nFileSize;
    }
    if (size == 0 || size > kMaxDeviceFileSize) {
        LOTQR_LOG(4, "[FileName %s] QuerySizeError %d", fileName, int(size));
        return false;
    }
    if (!cache || !cache->Ensure(size))
        return SetLastError(kMallocError);
    unsigned real = 0;
    const int code = ReadDeviceFileData(fileName, selector, cache->Data(), int(cache->Capacity()), &real);
    if (code != 0)
        return SetLastError(code);
    real = std::min(real, cache->Capacity());
    if (real != size)
        LOTQR_LOG(4, "[FileName %s] Read Warning RealSize %d QuerySize %d", fileName, int(real), int(size));
    if (length)
        *length = int(real);
    return SetLastError(0);
}

bool TqLoControl::GetFileAccessProgress(qint64* total, qint64* current)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    int64_t t = 0, c = 0;
    const bool ok = SetLastError(m_camera->FileAccessProgress(&t, &c));
    if (total)
        *total = t;
    if (current)
        *current = c;
    return ok;
}

bool TqLoControl::GetFeatureTranslate(QMap<QString, QStringList>* out)
{
    if (!out)
        return false;
    if (!m_translations.isEmpty()) {
        *out = m_translations;
        return true;
    }
    DeviceFileBuffer buffer;
    if (!buffer.Ensure(kTranslateBufferSize) || !m_camera)
        return false;
    const auto selection = HoldFileSelection();
    if (m_camera->SetEnumNodeValue("FileSelector", kTranslateSelector) != 0)
        return false;
    OXA_STRUCT_FILE_ACCESS access = FileAccess("Translate", buffer.Data(), buffer.Capacity());
    if (m_camera->FileAccessRead(&access) != 0)
        return false;
    const int size = int(std::min(access.nFileSize, buffer.Capacity()));
    if (!TqLoDeviceDocuments::ReadFeatureTranslate(QByteArray(buffer.Data(), size), out))
        return false;
    m_translations = *out;
    return true;
}
