#include "TqLoMultiClient.h"

#include <QtConcurrent>

TqLoMultiClient::TqLoMultiClient(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cTitleBar()->cSetTitleText(tr("Camera Monitoring"));
    cSetButtons(CancelButton);
}

void TqLoMultiClient::InitMonitor()
{
    m_editCameraId = -1;
}

void TqLoMultiClient::RestoreLayout() {}

QFuture<void> TqLoMultiClient::StartCameraRunStateProc(const QList<int>& cameraIds)
{
    m_runStateProc.waitForFinished();
    m_runStateProc = QtConcurrent::run([cameraIds] { Q_UNUSED(cameraIds); });
    return m_runStateProc;
}

void TqLoMultiClient::GetCameraCellState(int, RunStateInfo*) const {}

void TqLoMultiClient::done(int result)
{
    ZEVCustomMainWindow::done(result);
    emit SigCloseMultiClient();
}
