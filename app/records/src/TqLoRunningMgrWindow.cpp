#include "TqLoRunningMgrWindow.h"

TqLoRunningMgrWindow::TqLoRunningMgrWindow(int, QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cTitleBar()->cSetTitleText(tr("Operation Management"));
    cSetButtons(CancelButton);
}
