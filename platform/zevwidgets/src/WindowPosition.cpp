// Where the window system has a top-level window. Under X11 the question
// goes over a connection of the library's own: window ids are the server's,
// so any client may ask about Qt's windows, and Qt's connection is not
// reachable without its private headers.
#include <QDebug>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>

#include "ZEVCustom.h"

#ifdef ZEV_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

#ifdef ZEV_HAVE_XCB
// One connection to the display Qt uses, opened when first needed.
class X11Link
{
public:
    X11Link()
    {
        int screen = 0;
        m_connection = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; it.rem > 0 && i < screen; ++i)
            xcb_screen_next(&it);
        if (it.rem > 0)
            m_root = it.data->root;
    }
    ~X11Link() { xcb_disconnect(m_connection); }
    X11Link(const X11Link&) = delete;
    X11Link& operator=(const X11Link&) = delete;

    // The window's top-left in the root window's pixels.
    std::optional<QPoint> RootPosition(xcb_window_t window) const
    {
        if (m_root == XCB_WINDOW_NONE)
            return std::nullopt;
        xcb_generic_error_t* error = nullptr;
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), &error);
        std::free(error);
        if (!reply)
            return std::nullopt; // a window already gone
        const std::optional<QPoint> at =
            reply->same_screen ? std::optional<QPoint>(QPoint(reply->dst_x, reply->dst_y)) : std::nullopt;
        std::free(reply);
        return at;
    }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};
#endif

std::optional<QPoint> AskWindowSystem(const QWidget* window)
{
#ifdef ZEV_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->windowHandle())
        return std::nullopt;
    static const std::unique_ptr<X11Link> link = std::make_unique<X11Link>();
    const std::optional<QPoint> native = link->RootPosition(static_cast<xcb_window_t>(window->winId()));
    if (!native)
        return std::nullopt;
    // Qt's window positions are in device-independent pixels.
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    return QPoint(qRound(native->x() / ratio), qRound(native->y() / ratio));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

ZEVCustom::WindowPositionQuery& Query()
{
    static ZEVCustom::WindowPositionQuery query;
    return query;
}

} // namespace

namespace ZEVCustom {

std::optional<QPoint> windowSystemPosition(const QWidget* window)
{
    if (!window || !window->isWindow())
        return std::nullopt;
    return Query() ? Query()(window) : AskWindowSystem(window);
}

void setWindowPositionQuery(WindowPositionQuery query)
{
    Query() = std::move(query);
}

bool keepWindowPositionInStep(QWidget* window)
{
    // A maximised or full-screen window is placed by its state.
    if (!window || !window->isWindow() || !window->isVisible()
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    const std::optional<QPoint> actual = windowSystemPosition(window);
    const QPoint believed = window->geometry().topLeft();
    if (!actual || *actual == believed)
        return false;
    // Rare, and the mark of a window manager that moved the window unsaid.
    qInfo("Window \"%s\" was at %d,%d for Qt and at %d,%d on the screen: moved there",
          qUtf8Printable(window->windowTitle()), believed.x(), believed.y(), actual->x(), actual->y());
    window->setGeometry(QRect(*actual, window->size()));
    return true;
}

} // namespace ZEVCustom
