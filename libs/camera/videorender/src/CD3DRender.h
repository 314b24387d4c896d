#pragma once
// The Direct3D engine over BlitRender.
#include "CEngineRender.h"

namespace videorender {

class CD3DRender : public CEngineRender {
public:
    CD3DRender();
    EngineKind Kind() const override { return EngineKind::Direct3D; }
    int AddSubPort(uint32_t port) override;
    int AddSubPortEx(uint32_t port, uint32_t portType) override;
    int SetVerticalSyncPeriod(uint32_t port, uint8_t period) override;
    int Rotate(uint32_t port, float degrees) override;

protected:
    int SendAngle(uint32_t port, float angle) override;
};

} // namespace videorender
