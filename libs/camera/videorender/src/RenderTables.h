#pragma once
// The engines' tables: format codes, render types, converted sizes and
// result codes.
#include <cstdint>

namespace videorender {

enum class EngineKind { Gdi, Direct3D };

// The engine's init code for a render type, or -1.
int64_t FormatCode(EngineKind kind, uint32_t renderType);
// 0 or OXA_E_RENDER_NOT_SUPPORT.
int RenderPixelType(EngineKind kind, uint32_t sourceType, uint32_t* renderType);
// Bytes of a converted frame, in 64 bits: 0 or OXA_E_RENDER_NOT_SUPPORT.
int RenderBufferSize(EngineKind kind, uint32_t sourceType, uint64_t width, uint64_t height, uint64_t* bytes);
// Engine codes to the library's; 0 stays 0, an unlisted code is the catch-all.
int MapTqRenderCode(int code);
int MapBlitRenderCode(int code);

} // namespace videorender
