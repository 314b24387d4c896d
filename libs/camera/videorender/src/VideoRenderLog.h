#pragma once
// Log lines of the video render library: module "VIDEORENDER".
#include "OxaLog.h"

namespace videorender {
inline constexpr const char* kLogModule = "VIDEORENDER";
}

#define VIDEORENDER_LOG(level, fmt, ...) LOTQR_LOG_MODULE(videorender::kLogModule, level, fmt, ##__VA_ARGS__)
