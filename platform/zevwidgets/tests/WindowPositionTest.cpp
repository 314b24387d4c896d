// A dialog keeps knowing where it is on the screen, so that what Qt places
// by it (a combo box's list, a message centred over it) opens over it.
//
// The fault seen under a window manager: the manager takes a new window into
// a frame that still stands at the screen's corner, the window's configure
// notice is read while it stands there, and the frame is then moved to its
// place without a word to the window. Qt keeps the corner as the window's
// place. The first test plays that manager on a virtual display of its own
// (Xvfb, skipped where it is missing) against a probe program showing a
// library dialog; the second shows, without a display, what a dialog does
// when the window system's place differs from Qt's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <cstring>

#include "ZEVCustom.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomMainWindow.h"

#ifdef ZEV_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

constexpr int kWaitMs = 20000;

#ifdef ZEV_HAVE_XCB
// Xvfb on a display number of its own choosing, stopped with the object.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // The server writes its display number to the descriptor once it listens.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        QElapsedTimer waited;
        waited.start();
        while (!m_server.canReadLine() && m_server.state() != QProcess::NotRunning && waited.elapsed() < kWaitMs)
            m_server.waitForReadyRead(100);
        bool number = false;
        const int display = m_server.readLine().trimmed().toInt(&number);
        if (number)
            m_name = QStringLiteral(":%1").arg(display);
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QString Name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

// A window manager that frames a new top-level window in a frame standing
// at the screen's corner, tells the window of its new place there (a real
// configure notice), and only a while later moves the frame where the
// window asked to be and shows it, sending the window no notice of that
// move. A later request of the window moves its frame and is answered with a
// synthetic notice, as the conventions ask.
class CornerFramingManager
{
public:
    static constexpr int kFrameMoveDelayMs = 400;

    explicit CornerFramingManager(const QString& display)
    {
        m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* error =
            xcb_request_check(m_connection, xcb_change_window_attributes_checked(m_connection, m_root,
                                                                                 XCB_CW_EVENT_MASK, &mask));
        m_ready = !error;
        std::free(error);
    }
    ~CornerFramingManager() { xcb_disconnect(m_connection); }

    bool Ready() const { return m_ready; }
    bool Framed() const { return m_frame != XCB_WINDOW_NONE; }
    bool FrameMoved() const { return m_frameMoved; }

    void Serve()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            Handle(event);
            std::free(event);
        }
        if (Framed() && !m_frameMoved && m_framedAt.elapsed() >= kFrameMoveDelayMs) {
            const uint32_t place[] = {uint32_t(m_wanted.x()), uint32_t(m_wanted.y())};
            xcb_configure_window(m_connection, m_frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
            xcb_map_window(m_connection, m_client);
            xcb_map_window(m_connection, m_frame);
            m_frameMoved = true;
        }
        xcb_flush(m_connection);
    }

private:
    void Handle(const xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            FrameAtTheCorner(reinterpret_cast<const xcb_map_request_event_t*>(event)->window);
            break;
        case XCB_CONFIGURE_REQUEST:
            Configure(*reinterpret_cast<const xcb_configure_request_event_t*>(event));
            break;
        default:
            break;
        }
    }

    void FrameAtTheCorner(xcb_window_t client)
    {
        if (Framed())
            return;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, client), nullptr);
        if (!geometry)
            return;
        m_wanted = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        std::free(geometry);
        m_client = client;
        m_frame = xcb_generate_id(m_connection);
        const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_frame, m_root, 0, 0, uint16_t(m_wanted.width()),
                          uint16_t(m_wanted.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &redirect);
        xcb_reparent_window(m_connection, client, m_frame, 3, 3);
        const uint32_t corner[] = {0, 0};
        xcb_configure_window(m_connection, client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
        m_framedAt.start();
    }

    void Configure(const xcb_configure_request_event_t& request)
    {
        uint16_t mask = 0;
        QVector<uint32_t> values;
        const auto take = [&](uint16_t bit, int value) {
            if (request.value_mask & bit) {
                mask |= bit;
                values << uint32_t(value);
            }
        };
        if (request.window != m_client || !Framed()) {
            // Not framed yet: done as asked.
            take(XCB_CONFIG_WINDOW_X, request.x);
            take(XCB_CONFIG_WINDOW_Y, request.y);
            take(XCB_CONFIG_WINDOW_WIDTH, request.width);
            take(XCB_CONFIG_WINDOW_HEIGHT, request.height);
            if (mask)
                xcb_configure_window(m_connection, request.window, mask, values.constData());
            return;
        }
        if (request.value_mask & XCB_CONFIG_WINDOW_X)
            m_wanted.moveLeft(request.x);
        if (request.value_mask & XCB_CONFIG_WINDOW_Y)
            m_wanted.moveTop(request.y);
        if (m_frameMoved) {
            const uint32_t place[] = {uint32_t(m_wanted.x()), uint32_t(m_wanted.y())};
            xcb_configure_window(m_connection, m_frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        }
        xcb_configure_notify_event_t notice{};
        notice.response_type = XCB_CONFIGURE_NOTIFY;
        notice.event = m_client;
        notice.window = m_client;
        notice.x = int16_t(m_wanted.x());
        notice.y = int16_t(m_wanted.y());
        notice.width = uint16_t(m_wanted.width());
        notice.height = uint16_t(m_wanted.height());
        char wire[32] = {}; // every event goes as 32 bytes
        std::memcpy(wire, &notice, sizeof notice);
        xcb_send_event(m_connection, 0, m_client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, wire);
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_client = XCB_WINDOW_NONE;
    xcb_window_t m_frame = XCB_WINDOW_NONE;
    QRect m_wanted;
    QElapsedTimer m_framedAt;
    bool m_frameMoved = false;
    bool m_ready = false;
};

TEST(WindowPosition, ADialogFramedAtTheScreensCornerKnowsWhereTheFrameWent)
{
    VirtualDisplay display;
    if (display.Name().isEmpty())
        GTEST_SKIP() << "no Xvfb to make a display with";
    CornerFramingManager manager(display.Name());
    ASSERT_TRUE(manager.Ready()) << "another window manager on the new display";
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ZEV_PLACE_PROBE), {QStringLiteral("400"), QStringLiteral("300")});
    QElapsedTimer waited;
    waited.start();
    while (probe.state() != QProcess::NotRunning && waited.elapsed() < kWaitMs) {
        manager.Serve();
        probe.waitForFinished(10);
    }
    ASSERT_EQ(probe.state(), QProcess::NotRunning) << "the probe hangs";
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_TRUE(manager.Framed() && manager.FrameMoved()) << "the manager framed the dialog and moved the frame";
    EXPECT_EQ(QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed(), "400 300")
        << "where Qt has the dialog's top-left";
}
#endif

// Without a display: where Qt's place of a dialog differs from the window
// system's, the dialog takes the window system's when it is activated, when
// a combo box of it opens its list and when a window is centred over it, so
// the list opens at its box and the message over the dialog.
TEST(WindowPosition, ADialogTakesTheWindowSystemsPlaceBeforeAnythingIsPlacedByIt)
{
    const QPoint actual(300, 200);
    const struct {
        const char* when;
        std::function<void(ZEVCustomMainWindow&, ZEVCustomComboBox&)> act;
    } cases[] = {
        {"activated",
         [](ZEVCustomMainWindow& dialog, ZEVCustomComboBox&) {
             QApplication::setActiveWindow(nullptr);
             QApplication::setActiveWindow(&dialog);
         }},
        {"its list opens", [](ZEVCustomMainWindow&, ZEVCustomComboBox& box) { box.showPopup(); }},
        {"a message is centred over it",
         [](ZEVCustomMainWindow&, ZEVCustomComboBox& box) {
             QWidget message(nullptr, Qt::Dialog);
             message.resize(100, 60);
             ZEVCustom::centerOver(&message, &box);
             const QPoint off = message.geometry().center() - QRect(QPoint(300, 200), QSize(320, 200)).center();
             EXPECT_LE(off.manhattanLength(), 2) << "centred over the dialog where it stands";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        ZEVCustomMainWindow dialog;
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        auto* box = new ZEVCustomComboBox(body);
        box->addItems({QStringLiteral("one"), QStringLiteral("two")});
        layout->addWidget(box);
        dialog.cSetCentralWidget(body);
        // Qt has the dialog at the corner, the window system elsewhere.
        dialog.setGeometry(0, 0, 320, 200);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_EQ(dialog.geometry().topLeft(), QPoint(0, 0));
        ZEVCustom::setWindowPositionQuery([&](const QWidget* window) {
            return window == &dialog ? std::optional<QPoint>(actual) : std::nullopt;
        });
        c.act(dialog, *box);
        QApplication::processEvents();
        EXPECT_EQ(dialog.geometry().topLeft(), actual);
        // The list opens at the box where it stands on the screen.
        const QRect boxOnScreen(actual + box->mapTo(&dialog, QPoint()), box->size());
        box->showPopup();
        QWidget* list = box->view()->window();
        ASSERT_TRUE(list->isVisible());
        EXPECT_TRUE(list->geometry().intersects(boxOnScreen));
        box->hidePopup();
        ZEVCustom::setWindowPositionQuery({});
    }

    // A maximised window is placed by its state.
    ZEVCustomMainWindow dialog;
    dialog.showMaximized();
    QApplication::processEvents();
    const QRect maximised = dialog.geometry();
    ZEVCustom::setWindowPositionQuery([](const QWidget*) { return std::optional<QPoint>(QPoint(300, 200)); });
    EXPECT_FALSE(ZEVCustom::keepWindowPositionInStep(&dialog));
    EXPECT_EQ(dialog.geometry(), maximised);
    ZEVCustom::setWindowPositionQuery({});
}

} // namespace
