#pragma once
// "Firmware Upgrade": the operator picks a "*.dav" or "*.bin" file and starts
// the upgrade of the current camera; the dialog hides behind a modal
// progress dialog while the upgrade thread runs, shows its one message, and
// asks its owner to log the camera out after every run (sigLogout).
#include <memory>

#include "ZEVCustomMainWindow.h"

class QHBoxLayout;
class QProgressBar;
class QVBoxLayout;
class TQRFirmwareUpdateThread;
class ZEVCustomFolderSelectWidget;
class ZEVCustomLabel;

class TQRFirmwareUpdateProgressDialog : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit TQRFirmwareUpdateProgressDialog(QWidget* parent = nullptr);

    QProgressBar* ProgressBar() const { return m_bar; }

public slots:
    void OnUpdateProgress(int nProgress);

private:
    bool InitUi();

    QProgressBar* m_bar = nullptr;
    ZEVCustomLabel* m_note = nullptr;
};

class TQRFirmwareUpdateWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit TQRFirmwareUpdateWidget(QWidget* parent = nullptr);
    ~TQRFirmwareUpdateWidget() override;

    // The parts, for tests and pictures.
    ZEVCustomFolderSelectWidget* PathField() const { return m_path; }
    TQRFirmwareUpdateThread* UpdateThread() const { return m_thread.get(); }
    TQRFirmwareUpdateProgressDialog* ProgressDialog() const { return m_progress; }

signals:
    void sigLogout();

public slots:
    void OnFileSelectBtn();
    void OnEndThread();
    void OnShowMsg(QString strContent, QString strDetail, bool bFailed);
    void OnBtnUpdate();
    void cOnOKClicked() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool InitUi();
    bool InitLayout();
    bool InitConnect();
    void RetranslateUi();

    ZEVCustomLabel* m_fileLabel = nullptr;
    ZEVCustomFolderSelectWidget* m_path = nullptr;
    ZEVCustomLabel* m_note = nullptr;
    QHBoxLayout* m_rowLayout = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    std::unique_ptr<TQRFirmwareUpdateThread> m_thread;
    TQRFirmwareUpdateProgressDialog* m_progress = nullptr;
};
