#pragma once
// What the program's two top-level windows, the single-camera main window
// and "Run Monitoring", share of their frame: the dark frame with its title
// bar, and the way their "More" menus hold their entries.
#include <Qt>

class QAction;
class QActionGroup;
class QMenu;
class QString;
class ZEVCustomMainWindow;

namespace lotqr::look {

// No border, the dark background, resizable edges, the title bar's
// minimise, maximise and close buttons beside a menu area, 56 pixels high,
// its buttons' colours and its gradient from "#2C2F38" to "#282B33" along
// `gradient`; no OK and Cancel buttons.
void ApplyTopLevelLook(ZEVCustomMainWindow* window, Qt::Orientation gradient);

// An entry of a "More" menu with its data and object name, whose triggers
// reach the window through `group`.
QAction* AddMoreMenuAction(QMenu* menu, QActionGroup* group, const QString& text, int data, const char* name,
                           bool checkable);

} // namespace lotqr::look
