#include "Compositing.h"

#include <QByteArray>
#include <QGuiApplication>

#ifdef ZEV_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace zev {

namespace {

#ifdef ZEV_HAVE_XCB
// A compositing manager owns the selection _NET_WM_CM_S<screen>.
bool x11CompositorRunning()
{
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    bool running = false;
    if (!xcb_connection_has_error(c)) {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            running = owner && owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return running;
}
#endif

} // namespace

bool compositingActive()
{
    static const bool active = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform.startsWith(QLatin1String("wayland")))
            return true;
#ifdef ZEV_HAVE_XCB
        if (platform == QLatin1String("xcb"))
            return x11CompositorRunning();
#endif
        return false;
    }();
    return active;
}

} // namespace zev
