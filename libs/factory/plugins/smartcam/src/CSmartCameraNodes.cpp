// Node, device memory and device-file operations of the smart camera.
#include "CSmartCamera.h"

#include <cstring>

namespace {

constexpr unsigned int kMinAccessMode = 1;
constexpr unsigned int kMaxAccessMode = 6;

} // namespace

template <class Record, class Read, class Copy>
int CSmartCamera::ReadNode(const char* name, const void* output, Read read, Copy copy)
{
    if (output == nullptr)
        return OXA_E_CAM_PARAMETER;
    Record record;
    std::memset(&record, 0, sizeof(record));
    const int code = WithNode(name, [&](void* h, const char* node) { return read(h, node, &record); });
    if (code == 0)
        copy(record);
    return code;
}

int CSmartCamera::GetIntegerNodeValue(const char* pNodeName, OXA_STRUCT_INTVALUE* pstValue, int)
{
    return ReadNode<TQ_VS_INTVALUE>(pNodeName, pstValue, &TQ_VS_GetIntValue, [&](const TQ_VS_INTVALUE& value) {
        pstValue->nCurValue = value.nCurValue;
        pstValue->nMax = value.nMax;
        pstValue->nMin = value.nMin;
        pstValue->nInc = value.nInc;
    });
}

int CSmartCamera::SetIntegerNodeValue(const char* pNodeName, int64_t nValue)
{
    return WithNode(pNodeName, [&](void* h, const char* name) { return TQ_VS_SetIntValue(h, name, nValue); });
}

int CSmartCamera::GetFloatNodeValue(const char* pNodeName, OXA_STRUCT_FLOATVALUE* pstValue, int)
{
    return ReadNode<TQ_VS_FLOATVALUE>(pNodeName, pstValue, &TQ_VS_GetFloatValue, [&](const TQ_VS_FLOATVALUE& value) {
        pstValue->fCurValue = value.fCurValue;
        pstValue->fMax = value.fMax;
        pstValue->fMin = value.fMin;
    });
}

int CSmartCamera::SetFloatNodeValue(const char* pNodeName, float fValue)
{
    return WithNode(pNodeName, [&](void* h, const char* name) { return TQ_VS_SetFloatValue(h, name, fValue); });
}

int CSmartCamera::GetEnumNodeValue(const char* pNodeName, OXA_STRUCT_ENUMVALUE* pstValue, int)
{
    return ReadNode<TQ_VS_ENUMVALUE>(pNodeName, pstValue, &TQ_VS_GetEnumValue, [&](const TQ_VS_ENUMVALUE& value) {
        pstValue->nCurValue = value.nCurValue;
        uint32_t copied = 0;
        while (copied < value.nSupportedNum && copied < OXA_MAX_ENUM_ENTRIES && copied < TQ_VS_MAX_ENUM_ENTRIES) {
            pstValue->nSupportValue[copied] = value.nSupportValue[copied];
            ++copied;
        }
        pstValue->nSupportedNum = copied;
    });
}

int CSmartCamera::SetEnumNodeValue(const char* pNodeName, unsigned int nValue)
{
    return WithNode(pNodeName, [&](void* h, const char* name) { return TQ_VS_SetEnumValue(h, name, nValue); });
}

int CSmartCamera::GetBoolNodeValue(const char* pNodeName, bool* pbValue, int)
{
    if (pbValue == nullptr)
        return OXA_E_CAM_PARAMETER;
    return WithNode(pNodeName, [&](void* h, const char* name) { return TQ_VS_GetBoolValue(h, name, pbValue); });
}

int CSmartCamera::SetBoolNodeValue(const char* pNodeName, bool bValue)
{
    return WithNode(pNodeName, [&](void* h, const char* name) { return TQ_VS_SetBoolValue(h, name, bValue); });
}

int CSmartCamera::GetStringNodeValue(const char* pNodeName, char* pBuffer, unsigned int nBufferSize,
                                     int* pnMaxLength, int)
{
    return ReadNode<TQ_VS_STRINGVALUE>(pNodeName, pBuffer, &TQ_VS_GetStringValue, [&](const TQ_VS_STRINGVALUE& value) {
        // A value longer than the caller's buffer is cut to fit, terminated.
        if (nBufferSize > 0) {
            const size_t length = strnlen(value.chCurValue, sizeof(value.chCurValue));
            const size_t copied = length < nBufferSize - 1 ? length : nBufferSize - 1;
            std::memcpy(pBuffer, value.chCurValue, copied);
            pBuffer[copied] = '\0';
        }
        if (pnMaxLength != nullptr)
            *pnMaxLength = value.nMaxLength;
    });
}

int CSmartCamera::SetStringNodeValue(const char* pNodeName, const char* pValue)
{
    return WithNode(pNodeName, [&](void* h, const char* name) { return TQ_VS_SetStringValue(h, name, pValue); });
}

int CSmartCamera::SetCommandNodeValue(const char* pNodeName)
{
    return WithNode(pNodeName, [&](void* h, const char* name) { return TQ_VS_SetCommandValue(h, name); });
}

int CSmartCamera::GetNodeAccessMode(const char* pNodeName, int* pnAccessMode, int)
{
    if (pNodeName == nullptr || pnAccessMode == nullptr)
        return OXA_E_CAM_PARAMETER;
    void* handle = m_handle.load();
    if (handle == nullptr)
        return Translate(static_cast<int>(TQ_VS_E_SDK_CALLORDER));
    unsigned int mode = 0;
    const int code = TQ_VS_GetNodeAccessMode(handle, pNodeName, &mode);
    const bool known = code == 0 && mode >= kMinAccessMode && mode <= kMaxAccessMode;
    *pnAccessMode = known ? static_cast<int>(mode) : 0;
    return Translate(code);
}

int CSmartCamera::GetValueFromReg(int64_t nAddress, void* pBuffer, int64_t nLength)
{
    if (pBuffer == nullptr)
        return OXA_E_CAM_PARAMETER;
    return WithHandle([&](void* h) { return TQ_VS_ReadMemory(h, pBuffer, nAddress, nLength); });
}

int CSmartCamera::SetValueFromReg(int64_t nAddress, const void* pBuffer, int64_t nLength)
{
    if (pBuffer == nullptr)
        return OXA_E_CAM_PARAMETER;
    return WithHandle([&](void* h) { return TQ_VS_WriteMemory(h, pBuffer, nAddress, nLength); });
}

int CSmartCamera::FileAccessRead(OXA_STRUCT_FILE_ACCESS* pstFileAccess)
{
    if (pstFileAccess == nullptr)
        return OXA_E_CAM_PARAMETER;
    if (m_handle.load() == nullptr)
        return OXA_E_CAM_CALLORDER;
    TQ_VS_FILE_ACCESS access;
    std::memset(&access, 0, sizeof(access));
    access.pFileName = pstFileAccess->pFileName;
    access.pBuffer = pstFileAccess->pBuffer;
    access.nBufferSize = pstFileAccess->nBufferSize;
    access.nOffset = pstFileAccess->nOffset;
    const int code = WithHandle([&](void* h) { return TQ_VS_FileAccessRead(h, &access); });
    // Also on failure: a read with no buffer reports the file size this way.
    pstFileAccess->nTransferredLen = access.nTransferredLen;
    pstFileAccess->nFileSize = access.nFileSize;
    return code;
}

int CSmartCamera::FileAccessWrite(OXA_STRUCT_FILE_ACCESS* pstFileAccess)
{
    if (pstFileAccess == nullptr)
        return OXA_E_CAM_PARAMETER;
    TQ_VS_FILE_ACCESS access;
    std::memset(&access, 0, sizeof(access));
    access.pFileName = pstFileAccess->pFileName;
    access.pBuffer = pstFileAccess->pBuffer;
    access.nBufferSize = pstFileAccess->nBufferSize;
    access.nOffset = pstFileAccess->nOffset;
    access.nTransferredLen = pstFileAccess->nTransferredLen;
    access.nFileSize = pstFileAccess->nFileSize;
    const int code = WithHandle([&](void* h) { return TQ_VS_FileAccessWrite(h, &access); });
    if (code == 0) {
        pstFileAccess->nTransferredLen = access.nTransferredLen;
        pstFileAccess->nFileSize = access.nFileSize;
    }
    return code;
}

int CSmartCamera::FileAccessProgress(int64_t* pnTotal, int64_t* pnCompleted)
{
    if (pnTotal == nullptr || pnCompleted == nullptr)
        return OXA_E_CAM_PARAMETER;
    if (m_handle.load() == nullptr)
        return OXA_E_CAM_CALLORDER;
    *pnTotal = 0;
    *pnCompleted = 0;
    TQ_VS_FILE_ACCESS_PROGRESS progress;
    std::memset(&progress, 0, sizeof(progress));
    const int code = WithHandle([&](void* h) { return TQ_VS_GetFileAccessProgress(h, &progress); });
    if (code == 0) {
        *pnCompleted = progress.nCompleted;
        *pnTotal = progress.nTotal;
    }
    return code;
}
