#pragma once
// The GDI engine over TqRender.
#include "CEngineRender.h"

namespace videorender {

class CGDIRender : public CEngineRender {
public:
    CGDIRender();
    EngineKind Kind() const override { return EngineKind::Gdi; }
    int AddSubPort(uint32_t port) override;
    int AddSubPortEx(uint32_t port, uint32_t portType) override;
    int SetVerticalSyncPeriod(uint32_t port, uint8_t period) override;
    int Rotate(uint32_t port, float degrees) override;

protected:
    int SendAngle(uint32_t port, float angle) override;
};

} // namespace videorender
