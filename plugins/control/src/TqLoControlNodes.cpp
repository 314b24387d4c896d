#include "TqLoControl.h"

#include <cinttypes>
#include <cstring>

#include "OxaLog.h"
#include "ZevTools.h"

namespace {
constexpr unsigned kStringValueSize = 1024;
constexpr int kStringWriteSize = 256;

// Password and key nodes never have their value written to a log.
const char* Loggable(const char* node, const char* value)
{
    return std::strstr(node, "Password") || std::strstr(node, "Key") ? "***" : value;
}
} // namespace

bool TqLoControl::GetPushInfo(int* type, int* state, qint64* rate)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    OXA_STRUCT_ENUMVALUE e{};
    int code = m_camera->GetEnumNodeValue("LoPushType", &e, 1);
    if (code != 0)
        return SetLastError(code);
    if (type)
        *type = int(e.nCurValue);
    code = m_camera->GetEnumNodeValue("LoPushState", &e, 1);
    if (code != 0)
        return SetLastError(code);
    if (state)
        *state = int(e.nCurValue);
    OXA_STRUCT_INTVALUE i{};
    code = m_camera->GetIntegerNodeValue("LoPushRate", &i, 1);
    if (code != 0)
        return SetLastError(code);
    if (rate)
        *rate = i.nCurValue;
    return true;
}

bool TqLoControl::InvalidateNodes()
{
    return m_camera && SetLastError(m_camera->ClearGenIcamBuffers());
}

bool TqLoControl::GetIntegerNodeValue(const char* name, _OXA_STRUCT_INTVALUE_* out, bool)
{
    return SetLastError(m_camera ? unsigned(m_camera->GetIntegerNodeValue(name, out, 1)) : kCameraMissing);
}

bool TqLoControl::SetIntegerNodeValue(const char* name, qint64 value)
{
    if (SetLastError(m_camera ? unsigned(m_camera->SetIntegerNodeValue(name, value)) : kCameraMissing))
        return true;
    LOTQR_LOG(5, "SetIntegerNodeValue %s Failed; value : %" PRId64 "; error code : %x", name, int64_t(value),
              GetLastErrorCode());
    return false;
}

bool TqLoControl::GetFloatNodeValue(const char* name, _OXA_STRUCT_FLOATVALUE_* out, int flag)
{
    return SetLastError(m_camera ? unsigned(m_camera->GetFloatNodeValue(name, out, flag)) : kCameraMissing);
}

bool TqLoControl::SetFloatNodeValue(const char* name, float value)
{
    if (SetLastError(m_camera ? unsigned(m_camera->SetFloatNodeValue(name, value)) : kCameraMissing))
        return true;
    LOTQR_LOG(5, "SetFloatNodeValue %s Failed; value : %f; error code : %x", name, double(value), GetLastErrorCode());
    return false;
}

bool TqLoControl::GetEnumNodeValue(const char* name, _OXA_STRUCT_ENUMVALUE_* out, int flag)
{
    return SetLastError(m_camera ? unsigned(m_camera->GetEnumNodeValue(name, out, flag)) : kCameraMissing);
}

bool TqLoControl::SetEnumNodeValue(const char* name, unsigned value)
{
    if (SetLastError(m_camera ? unsigned(m_camera->SetEnumNodeValue(name, value)) : kCameraMissing))
        return true;
    LOTQR_LOG(5, "SetEnumNodeValue %s Failed; value : %d; error code : %x", name, int(value), GetLastErrorCode());
    return false;
}

bool TqLoControl::GetBoolNodeValue(const char* name, bool* out, int flag)
{
    return SetLastError(m_camera ? unsigned(m_camera->GetBoolNodeValue(name, out, flag)) : kCameraMissing);
}

bool TqLoControl::SetBoolNodeValue(const char* name, bool value)
{
    if (SetLastError(m_camera ? unsigned(m_camera->SetBoolNodeValue(name, value)) : kCameraMissing))
        return true;
    LOTQR_LOG(5, "SetBoolNodeValue %s Failed; value : %d; error code : %x", name, int(value), GetLastErrorCode());
    return false;
}

bool TqLoControl::GetStringNodeValue(const char* name, QString* out, int* maxLength, bool flag)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    char buffer[kStringValueSize] = {};
    if (!SetLastError(m_camera->GetStringNodeValue(name, buffer, sizeof buffer - 1, maxLength, flag)))
        return false;
    if (out)
        *out = QString::fromUtf8(buffer);
    return true;
}

bool TqLoControl::SetQStringNodeValue(const char* name, const QString& value)
{
    char buffer[kStringWriteSize];
    std::memset(buffer, 0, sizeof buffer);
    const QByteArray utf8 = value.toUtf8();
    std::memcpy(buffer, utf8.constData(), std::min<size_t>(size_t(utf8.size()), sizeof buffer - 1));
    return SetStringNodeValue(name, buffer);
}

bool TqLoControl::SetStringNodeValue(const char* name, const char* value)
{
    if (SetLastError(m_camera ? unsigned(m_camera->SetStringNodeValue(name, value)) : kCameraMissing))
        return true;
    LOTQR_LOG(5, "SetStringNodeValue %s Failed; value : %s; error code : %x", name,
              Loggable(name, value ? value : ""), GetLastErrorCode());
    return false;
}

bool TqLoControl::SetCommandNodeValue(const char* name)
{
    if (SetLastError(m_camera ? unsigned(m_camera->SetCommandNodeValue(name)) : kCameraMissing))
        return true;
    LOTQR_LOG(5, "SetCommandNodeValue %s Failed; error code : %x", name, GetLastErrorCode());
    return false;
}

bool TqLoControl::SetNodeValue(const char* name, unsigned type, void* value)
{
    return SetLastError(m_camera ? unsigned(m_camera->SetNodeValue(name, type, value)) : kCameraMissing);
}

bool TqLoControl::GetNodeValue(const char* name, void* value, unsigned size)
{
    return SetLastError(m_camera ? unsigned(m_camera->GetNodeValue(name, value, size)) : kCameraMissing);
}

bool TqLoControl::GetValueFromReg(qint64 address, void* buffer, qint64 length)
{
    return SetLastError(m_camera ? unsigned(m_camera->GetValueFromReg(address, buffer, length)) : kCameraMissing);
}

bool TqLoControl::SetValueFromReg(qint64 address, const void* buffer, qint64 length)
{
    return SetLastError(m_camera ? unsigned(m_camera->SetValueFromReg(address, buffer, length)) : kCameraMissing);
}

bool TqLoControl::GetNodeAccessMode(const char* name, int* mode)
{
    return SetLastError(m_camera ? unsigned(m_camera->GetNodeAccessMode(name, mode, 0)) : kCameraMissing);
}

bool TqLoControl::GetNodeFeature(const char* name, NODE_FEATURE* out)
{
    return SetLastError(m_converter ? unsigned(OXA_JSON2UIXML_GetNodeFeature(m_converter, name, out)) : kCameraMissing);
}

bool TqLoControl::GetNodeEnumNameValue(const char* name, ENUM_NAME_VALUE_LIST* out)
{
    return SetLastError(m_converter ? unsigned(OXA_JSON2UIXML_GetNodeEnumNameValue(m_converter, name, out))
                                    : kCameraMissing);
}

bool TqLoControl::GetTestImageEnable(bool* out)
{
    bool enabled = false;
    if (!GetBoolNodeValue("TestImageEnable", &enabled, 1))
        return false;
    m_testImageEnabled = enabled;
    if (out)
        *out = enabled;
    return true;
}
