#pragma once
// The process-wide table of camera state icons (states 25 to 29), filled by
// the first tree from the program's resources, and the states a client
// writes while it is logged in to a camera.
#include <QIcon>

#include "OxaDeviceInfo.h"

// Logged in (28) or running (29): only such a camera can be dragged, and a
// pass neither removes nor downgrades it.
inline bool IsDragState(int state)
{
    return state == OXA_DEV_STATE_VS_CONNECTED || state == OXA_DEV_STATE_VS_GRABBING;
}

void FillStateIcons();
// The state's icon, or null for a state without one.
const QIcon* StateIcon(int state);
