#pragma once
// The histogram's four value labels (display minimum and maximum, top and
// bottom of the scale) kept shaped between paints, and the maximum label's
// advance in the widget's font that places it.
#include "ShapedText.h"

struct HistogramLabels {
    ShapedText displayMin;
    ShapedText displayMax;
    ShapedText scaleTop;
    ShapedText scaleBottom;
    TextAdvance displayMaxAdvance;
};
