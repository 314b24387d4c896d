#include "TopLevelWindowLook.h"

#include <QAction>
#include <QActionGroup>
#include <QLinearGradient>
#include <QMenu>

#include "ZEVCustom.h"
#include "ZEVCustomMainWindow.h"

namespace lotqr::look {

void ApplyTopLevelLook(ZEVCustomMainWindow* window, Qt::Orientation gradient)
{
    window->cSetBorderWidth(0);
    window->cSetBackgroundColor(QStringLiteral("#31343B"));
    window->cSetStrechEdges(203);
    ZEVCustomTitleBar* bar = window->cTitleBar();
    bar->cSetTitleControls(ZEVCustomTitleBar::MinButton | ZEVCustomTitleBar::MaxButton | ZEVCustomTitleBar::CloseButton
                           | ZEVCustomTitleBar::MenuArea);
    bar->cSetTitleHeight(56);
    bar->cSetButtonAttribute(QStringLiteral("BackgroundColor"), QStringLiteral("rgba(0,0,0,0)"), 0);
    bar->cSetButtonAttribute(QStringLiteral("BackgroundColor"), QStringLiteral("#464950"), 1);
    bar->cSetButtonAttribute(QStringLiteral("BackgroundColor"), QStringLiteral("#464950"), 2);
    QLinearGradient band(0, 0, gradient == Qt::Horizontal ? 1 : 0, gradient == Qt::Vertical ? 1 : 0);
    band.setCoordinateMode(QGradient::ObjectBoundingMode);
    band.setColorAt(0, QColor(QStringLiteral("#2C2F38")));
    band.setColorAt(1, QColor(QStringLiteral("#282B33")));
    bar->cSetBackgroundColor(ZEVCustom::gradient2String(band));
    window->cSetButtons(0);
}

QAction* AddMoreMenuAction(QMenu* menu, QActionGroup* group, const QString& text, int data, const char* name,
                           bool checkable)
{
    QAction* action = menu->addAction(text);
    action->setData(data);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    group->addAction(action);
    return action;
}

} // namespace lotqr::look
