#pragma once
// A shown viewport with an image view inside it, and synthetic mouse input.
// Offscreen, QTest's widget mouse moves produce no move events, so events
// are sent directly.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace rendertest {

inline QImage FilledImage(int w, int h, QColor colour = Qt::black)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

inline void Press(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, pos, button, button);
}

inline void Move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}

inline void Release(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

inline void Wheel(QWidget* w, QPoint pos, int delta)
{
    QWheelEvent event(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
}

// A top-level viewport of the given size holding one view of type View.
template <class View>
struct ShownView {
    explicit ShownView(QSize viewportSize = QSize(400, 300))
    {
        viewport = std::make_unique<QWidget>();
        viewport->resize(viewportSize);
        view = new View(viewport.get());
        viewport->show();
        exposed = QTest::qWaitForWindowExposed(viewport.get());
    }
    std::unique_ptr<QWidget> viewport;
    View* view = nullptr;  // owned by the viewport
    bool exposed = false;
};

} // namespace rendertest
