#pragma once
// Log lines of the enumeration library: module "DEVICESENUM", house prefix.
#include "OxaLog.h"

namespace devicesenum {
inline constexpr const char* kLogModule = "DEVICESENUM";
}

#define DEVENUM_LOG(level, fmt, ...)                                                   \
    OXA_LOG_Format((level), devicesenum::kLogModule, "<%d>\t<%s>," fmt, __LINE__,      \
                   oxalog::CallerName(__PRETTY_FUNCTION__).c_str(), ##__VA_ARGS__)
