#include "EngineFactory.h"

#include <new>

#include "CD3DRender.h"
#include "CGDIRender.h"

namespace videorender {

std::unique_ptr<CRenderInterface> MakeRenderEngine(int engineNumber)
{
    if (IsGdiEngineNumber(engineNumber))
        return std::unique_ptr<CRenderInterface>(new (std::nothrow) CGDIRender);
    return std::unique_ptr<CRenderInterface>(new (std::nothrow) CD3DRender);
}

} // namespace videorender
