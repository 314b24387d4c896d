#include "CRenderInterface.h"

#include <algorithm>
#include <new>

namespace videorender {

int CRenderInterface::GetRotate(uint32_t port, float* degrees)
{
    if (degrees == nullptr)
        return OXA_E_RENDER_PARAMETER;
    auto it = m_angles.find(int(port));
    *degrees = it == m_angles.end() ? 0.0f : it->second;
    return 0;
}

bool CRenderInterface::CopyPoints(const OXA_VIDEORENDER_POINT* points, uint32_t count)
{
    if (count > m_pointCapacity) {
        std::unique_ptr<OXA_VIDEORENDER_POINT[]> grown(new (std::nothrow) OXA_VIDEORENDER_POINT[count]);
        if (!grown)
            return false;
        m_points = std::move(grown);
        m_pointCapacity = count;
    }
    std::copy(points, points + count, m_points.get());
    return true;
}

int CRenderInterface::GetWindowSize(void*, uint32_t*, uint32_t*) const { return OXA_E_RENDER_NOT_SUPPORT; }

} // namespace videorender
