#pragma once
// A shown render widget facade with its inner parts at hand, and mouse
// input through its window, so that Qt routes each event to the view under
// the pointer as it does for a user.
#include <QTest>
#include <QWindow>

#include <memory>

#include "BXRRenderWidget.h"
#include "DisplayImageWithPosWidget.h"
#include "DisplayProfileWidget.h"
#include "DrawImageShapeModel.h"
#include "RenderWidget.h"

namespace rendertest {

struct ShownFacade {
    explicit ShownFacade(QSize size = QSize(640, 480))
    {
        facade = std::make_unique<BXRRenderWidget>();
        facade->resize(size);
        render = facade->findChild<RenderWidget*>();
        facade->show();
        exposed = QTest::qWaitForWindowExposed(facade.get());
    }
    DisplayImageWithPosWidget* ImageView() const { return render->ImageView(); }
    DrawImageShapeModel* Model() const { return render->ShapeModel(); }
    DisplayProfileWidget* Plot() const { return render->ProfilePlot(); }
    QWindow* Window() const { return facade->window()->windowHandle(); }
    // Facade coordinates to the window's.
    QPoint InWindow(QPoint p) const { return facade->mapTo(facade->window(), p); }
    void Press(QPoint p) { QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(p)); }
    void Release(QPoint p) { QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(p)); }
    void Move(QPoint p) { QTest::mouseMove(Window(), InWindow(p)); }
    void Click(QPoint p)
    {
        Move(p);
        Press(p);
        Release(p);
    }
    void Drag(QPoint from, QPoint to)
    {
        Move(from);
        Press(from);
        Move((from + to) / 2);
        Move(to);
        Release(to);
    }

    std::unique_ptr<BXRRenderWidget> facade;
    RenderWidget* render = nullptr;
    bool exposed = false;
};

} // namespace rendertest
