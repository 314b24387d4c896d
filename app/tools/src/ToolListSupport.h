#pragma once
// What the tool list and a branch's tree share: the current camera's control
// object, the drag of one card, and sending a tool's move to the camera.
#include <QAbstractItemView>

class QDragMoveEvent;
class QMimeData;
class TqLoControlInterface;

TqLoControlInterface* CurrentToolControl();

// The drag payload: the dragged row's address under `format`.
QMimeData* ToolDragData(const char* format, const void* row);
// Drags `card` out of `view` at 0.3 opacity, held where the cursor took it.
void RunToolDrag(QAbstractItemView* view, QWidget* card, QMimeData* data, const QRect& rowRect);
// Enter and move events: a move of our own format is accepted, others ignored.
void AcceptToolDrag(QDragMoveEvent* event, const char* format);

// Moves the module `by` places among its siblings on the camera; a failure
// is logged with the step that failed.
bool SendModuleMove(TqLoControlInterface* control, int moduleId, int by);

class ITqLoToolBoxInterface;

// Deletes a module through the tool box with a refresh of its tool list;
// false (and logged) when the camera kept it.
bool DeleteToolModule(ITqLoToolBoxInterface* toolBox, int moduleId);
// The page that parents a tool's dialogs: the wizard or the run page
// nearest above the widget, or none.
QWidget* ToolDialogHost(QWidget* widget);
