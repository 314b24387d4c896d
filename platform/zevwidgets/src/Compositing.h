#pragma once

namespace zev {

// Whether the display shows translucent windows as such. Without a
// compositing manager an X server paints their clear pixels black, so the
// drop shadow is left out there.
bool compositingActive();

} // namespace zev
