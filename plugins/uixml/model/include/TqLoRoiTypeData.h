#pragma once
// Region shapes drawn on an image. Hosts share these records with the
// plugin, so they live outside the model's namespace. A shape kind is a
// single bit; a set of allowed kinds is a mask.

enum RoiType {
    ROI_TYPE_POINT = 1,
    ROI_TYPE_BOX = 2,
    ROI_TYPE_RECT = 4,
    ROI_TYPE_CIRCLE = 8,
    ROI_TYPE_ANNULAR = 16,
    ROI_TYPE_POLYGON = 32,
    ROI_TYPE_VECTOR = 64,
    ROI_TYPE_LINE_SEARCH = 128,
    ROI_TYPE_POINT_SEARCH = 256,
    ROI_TYPE_FULL = 512,
};
