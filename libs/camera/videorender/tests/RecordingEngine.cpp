// The thread tests' engine factory: recording doubles in place of the
// engines over the render engine library.
#include "RecordingEngine.h"

#include "EngineFactory.h"

namespace videorender {

test::EngineCounts& test::Counts()
{
    static EngineCounts counts;
    return counts;
}

std::unique_ptr<CRenderInterface> MakeRenderEngine(int engineNumber)
{
    return std::make_unique<test::RecordingEngine>(IsGdiEngineNumber(engineNumber) ? EngineKind::Gdi
                                                                                    : EngineKind::Direct3D);
}

} // namespace videorender
