#pragma once
// The camera's run statistics as the run view passes them around: the
// control object's record, queued across threads as "DEVICE_RUNTIME_INFO".
#include <QMetaType>
#include <cstring>

#include "TqLoControlInterface.h"

using DEVICE_RUNTIME_INFO = TqLoControlInterface::RuntimeInfo;
Q_DECLARE_METATYPE(DEVICE_RUNTIME_INFO)

// A zeroed record, as every read into one starts.
inline DEVICE_RUNTIME_INFO ZeroedRuntimeInfo()
{
    DEVICE_RUNTIME_INFO info;
    std::memset(&info, 0, sizeof info);
    return info;
}
