#include "XmlParser/TransportLayer.h"
#include "SdkResult.h"

#include "FileAccessModule/FileAccessModule.h"
#include "GVCPModule/GVCPModule.h"

namespace tqvs {
namespace {

void ThrowOnFailure(int ret)
{
    if (ret != 0)
        throw ret;
}

} // namespace

// Addresses and lengths are used as their low 32 bits.

void CTransportLayer::Read(void* buffer, int64_t address, int64_t length)
{
    if (!m_module)
        throw Code(TQ_VS_E_SDK_HANDLE);
    const auto count = static_cast<uint32_t>(length);
    uint32_t read = 0;
    ThrowOnFailure(m_module->ReadMemory(static_cast<uint32_t>(address), count, buffer, count, &read));
}

void CTransportLayer::Write(const void* buffer, int64_t address, int64_t length)
{
    if (!m_module)
        throw Code(TQ_VS_E_SDK_HANDLE);
    uint32_t written = 0;
    ThrowOnFailure(m_module->WriteMemory(static_cast<uint32_t>(address), buffer, static_cast<uint32_t>(length),
                                         &written));
}

void CTransportLayer_Tcp::Read(void* buffer, int64_t address, int64_t length)
{
    if (!m_module)
        throw Code(TQ_VS_E_SDK_HANDLE);
    const auto count = static_cast<uint32_t>(length);
    uint32_t read = 0;
    ThrowOnFailure(m_module->GVCP_ReadMem(static_cast<uint32_t>(address), count, buffer, count, &read));
}

void CTransportLayer_Tcp::Write(const void* buffer, int64_t address, int64_t length)
{
    if (!m_module)
        throw Code(TQ_VS_E_SDK_HANDLE);
    uint32_t written = 0;
    ThrowOnFailure(m_module->GVCP_WriteMem(static_cast<uint32_t>(address), buffer, static_cast<uint32_t>(length),
                                           &written));
}

} // namespace tqvs
