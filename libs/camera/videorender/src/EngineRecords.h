#pragma once
// The library's rects, points and colours in the engines' records.
#include "OxaVideoRender.h"
#include "RenderEngines.h"

namespace videorender {

inline RENDER_RECT_F ToEngine(const OXA_VIDEORENDER_RECT& r) { return {r.fLeft, r.fRight, r.fTop, r.fBottom}; }
inline RENDER_POINT_F ToEngine(const OXA_VIDEORENDER_POINT& p) { return {p.fX, p.fY}; }
inline RENDER_COLOR ToEngine(const OXA_VIDEORENDER_COLOR& c) { return {c.nRed, c.nGreen, c.nBlue, c.nAlpha}; }
static_assert(sizeof(RENDER_POINT_F) == sizeof(OXA_VIDEORENDER_POINT), "point buffer is handed on as is");

} // namespace videorender
