#include "DeviceStateIcons.h"

#include <QMap>

namespace {

QMap<int, QIcon>& Icons()
{
    // Kept to the end of the process: it outlives every tree.
    static auto* const icons = new QMap<int, QIcon>();
    return *icons;
}

} // namespace

void FillStateIcons()
{
    QMap<int, QIcon>& icons = Icons();
    if (!icons.isEmpty())
        return;
    icons.insert(OXA_DEV_STATE_VS_FREE, QIcon(QStringLiteral(":/Client/tree/CameraFree.png")));
    icons.insert(OXA_DEV_STATE_VS_INUSE, QIcon(QStringLiteral(":/Client/tree/CameraInUse.png")));
    icons.insert(OXA_DEV_STATE_VS_NOREACHABLE, QIcon(QStringLiteral(":/Client/tree/CameraNoReachable.png")));
    icons.insert(OXA_DEV_STATE_VS_CONNECTED, QIcon(QStringLiteral(":/Client/tree/CameraConnected.png")));
    icons.insert(OXA_DEV_STATE_VS_GRABBING, QIcon(QStringLiteral(":/Client/tree/CameraGrabbing.png")));
}

const QIcon* StateIcon(int state)
{
    const auto found = Icons().constFind(state);
    return found == Icons().constEnd() ? nullptr : &*found;
}
