#pragma once
// Log lines of the camera control library: module "CAMERACTRL".
#include "OxaLog.h"

namespace cameractrl {
inline constexpr const char* kLogModule = "CAMERACTRL";
}

#define CAMERACTRL_LOG(level, fmt, ...) LOTQR_LOG_MODULE(cameractrl::kLogModule, level, fmt, ##__VA_ARGS__)
