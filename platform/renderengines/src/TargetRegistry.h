#pragma once
// The render targets alive in the process, by address.
#include <functional>

namespace renderengines {

class RenderTarget;

namespace targets {
void Add(RenderTarget* target);
void Remove(RenderTarget* target);
// Runs use(target) while the target cannot go away; false when `window` is
// no registered target.
bool With(void* window, const std::function<void(RenderTarget&)>& use);
} // namespace targets

} // namespace renderengines
