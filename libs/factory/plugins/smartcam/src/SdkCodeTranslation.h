#pragma once
// Translation of the SDK's result codes (0x8003GGNN) into the camera
// interface's block (0x9000HHNN).
#include <functional>

namespace smartcam {

// Tells whether the device describes a code (its error-text file knows it).
using DescribedByDevice = std::function<bool(unsigned int code)>;

// 0 stays 0; codes of the table are translated; any other code passes
// through when the device describes it, else becomes 0x900061FF.
int TranslateSdkCode(int sdkCode, const DescribedByDevice& described);

} // namespace smartcam
