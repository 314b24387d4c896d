#pragma once
// The multi-camera window, in its least form until the multi-camera view
// lands: it lets the user pick the camera to edit and hands back.
#include <QFuture>
#include <QList>

#include "RunStateInfo.h"
#include "ZEVCustomMainWindow.h"

class TqLoMultiClient : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit TqLoMultiClient(QWidget* parent = nullptr);

    void InitMonitor();
    void RestoreLayout();
    // Stops a previous run, then brings the cameras' run states in line
    // with their cells in a concurrent task.
    QFuture<void> StartCameraRunStateProc(const QList<int>& cameraIds);
    // The camera chosen for editing before the window closed, -1 when none.
    int GetEditCameraId() const { return m_editCameraId; }
    void SetEditCameraId(int cameraId) { m_editCameraId = cameraId; }
    // Leaves the record as passed for a camera without a cell.
    void GetCameraCellState(int cameraId, RunStateInfo* info) const;

    // Cancel, Esc, × and the window manager all end here. Leaving the view
    // never ends the program: the main window decides what follows.
    void done(int result) override;

signals:
    void SigCloseMultiClient();

private:
    int m_editCameraId = -1;
    QFuture<void> m_runStateProc;
};
