#pragma once
// Enumerations of the render widget library's exported interface.

// Unit shown after a range image's value in the position tip.
enum _DEPTH_UNIT_TIP_ {
    DEPTH_UNIT_TIP_NONE = 0,
    DEPTH_UNIT_TIP_UM = 1,
    DEPTH_UNIT_TIP_MM = 2,
};
