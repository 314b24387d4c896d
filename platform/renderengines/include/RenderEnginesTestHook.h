#pragma once
// Test hook of the engine stand-in: a result forced on every entry, a
// failed create, a count of calls per entry name ("TQRD_Display", ...) and
// the size of the last frame handed to an engine.
#include <stdint.h>

namespace renderengines::testhook {

// 0 lets every entry work again.
void ForceResult(int code);
void FailNextCreate();
int Calls(const char* entry);
void LastFrameSize(uint32_t* width, uint32_t* height);
void Reset();

} // namespace renderengines::testhook
