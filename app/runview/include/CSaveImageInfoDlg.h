#pragma once
// The progress of an image recording until every received frame is
// converted ("Save Image Status"). Both main windows also show it for
// camera -1 when they are closed while images are still being saved.
#include <QTimer>

#include "ZEVCustomMainWindow.h"

class ZEVCustomLabel;

class CSaveImageInfoDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    enum Button { CancelSavingButton = 0, CloseButton = 1 };
    static constexpr int kPollMs = 200;
    static constexpr int kCloseDelayMs = 2000;

    // cameraId -1: all cameras.
    CSaveImageInfoDlg(int cameraId, QWidget* parent = nullptr);

    QString ProgressText() const;

public slots:
    void UpdateProgress();
    void OnButtonClicked(int index);
    // The buttons act through OnButtonClicked alone.
    void cOnOKClicked() override {}
    void cOnCancelClicked() override {}

private:
    const int m_cameraId;
    QTimer m_pollTimer;
    QTimer m_closeTimer;
    ZEVCustomLabel* m_loading;
    ZEVCustomLabel* m_caption;
    ZEVCustomLabel* m_progress;
};
