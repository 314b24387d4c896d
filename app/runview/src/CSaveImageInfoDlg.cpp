#include "CSaveImageInfoDlg.h"

CSaveImageInfoDlg::CSaveImageInfoDlg(int, QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cTitleBar()->cSetTitleText(tr("Saving Status"));
    cSetButtons(OkButton);
}
