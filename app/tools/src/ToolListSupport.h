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

// What comes before a tool's dialog opens on the run page: `question` before
// a continuous run is stopped, the current camera's image saving stopped
// (announced with NOTIFY_STOP_RUN_FOR_EDIT) and the render mode saved and
// set to 0. False when the operator declines or without the control plugin.
bool PrepareRunPageEdit(QWidget* parent, const QString& question);

class QMenu;

// The two names of a branch's condition sentence: the display name of its
// condition source (found in `menu`, the branch's subscription menu) and
// the entry name of the result it runs on. False, when the current camera,
// the branch's status entry or either name is missing.
bool BranchConditionNames(int branchId, const QMenu* menu, QString* source, QString* value);
// Fills `menu` with the integer outputs a branch may take as its condition,
// from the current camera; false without the camera, its sources or its
// feature translations.
bool FillBranchConditionMenu(int branchId, const QString& styleSelector, QMenu* menu);

#include <QFont>
#include <QList>

#include "ElidedText.h"
#include "TqLoToolBoxInfo.h"

// Shown, but outside the viewport of the scroll area (the list) it lies in:
// a card there keeps its results and shows them once seen.
bool CardOutOfView(const QWidget* card);

// The house font at a pixel size and weight.
QFont ToolCardFont(int pixelSize, int weight);
// A card's title: the custom name, else the display name in the widget
// library's language, then the module id.
QString ToolTitleText(const TqLoToolBox::BaseToolInfo& tool);
// The tool's custom name as the tool box's list has it (also inside its
// branch), or `current` when the list does not name the tool.
QString ListedCustomName(const QList<TqLoToolBox::BaseToolInfo>& tools, const TqLoToolBox::BaseToolInfo& tool,
                         const QString& current);
