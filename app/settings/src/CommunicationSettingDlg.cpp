#include "CommunicationSettingDlg.h"

CommunicationSettingDlg::CommunicationSettingDlg(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cTitleBar()->cSetTitleText(tr("Communication"));
    cSetButtons(CancelButton);
}
