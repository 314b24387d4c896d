#pragma once
// Each module kind's display description (device file "DisplayJson", picked
// by the module name): which results are drawn, as what shape and in which
// colours, and the text lines made from result templates.
#include <optional>
#include <string>

namespace camsim {

// The description of `kindName`, or nothing for a kind the camera lacks.
std::optional<std::string> displayDescription(const std::string& kindName);

} // namespace camsim
