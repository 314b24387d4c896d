#pragma once
// The node map's two ports: "Device" moves register bytes with the control
// channel's memory commands, "FilePort" over the device-file TCP channel.
// A failure is thrown as the SDK result code (an int), which the node access
// passes through to its caller.
#include "genapi/Interfaces.h"

namespace tqvs {

class GVCPModule;
class FileAccessModule;

class CTransportLayer : public lotqr::genapi::IPort {
public:
    void SetModule(GVCPModule* module) { m_module = module; }
    lotqr::genapi::AccessMode GetAccessMode() const override { return lotqr::genapi::AccessMode::RW; }
    void Read(void* buffer, int64_t address, int64_t length) override;
    void Write(const void* buffer, int64_t address, int64_t length) override;

private:
    GVCPModule* m_module = nullptr;
};

class CTransportLayer_Tcp : public lotqr::genapi::IPort {
public:
    void SetModule(FileAccessModule* module) { m_module = module; }
    lotqr::genapi::AccessMode GetAccessMode() const override { return lotqr::genapi::AccessMode::RW; }
    void Read(void* buffer, int64_t address, int64_t length) override;
    void Write(const void* buffer, int64_t address, int64_t length) override;

private:
    FileAccessModule* m_module = nullptr;
};

} // namespace tqvs
