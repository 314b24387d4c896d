// The module name every log line of the simulated camera carries.
#pragma once

namespace camsim {
inline constexpr const char* kLogModule = "camsim";
} // namespace camsim
