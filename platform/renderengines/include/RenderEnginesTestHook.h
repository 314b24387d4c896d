#pragma once
// Test hook of the engine stand-in: a result forced on every entry, a
// failed create, and a count of calls per entry name ("TQRD_Display", ...).
namespace renderengines::testhook {

// 0 lets every entry work again.
void ForceResult(int code);
void FailNextCreate();
int Calls(const char* entry);
void Reset();

} // namespace renderengines::testhook
