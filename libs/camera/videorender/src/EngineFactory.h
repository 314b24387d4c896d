#pragma once
// The engine a render handle gets for its engine number: 0 or 1 the GDI
// engine, any other the Direct3D one. Linked in separately, so that a test
// program can put a double in its place.
#include <memory>

#include "CRenderInterface.h"

namespace videorender {

inline bool IsGdiEngineNumber(int engineNumber) { return engineNumber == 0 || engineNumber == 1; }
std::unique_ptr<CRenderInterface> MakeRenderEngine(int engineNumber);

} // namespace videorender
