#pragma once
// "Camera Settings": the maintenance desk of the logged-in camera. Page 0
// shows its identity and network data and renames it (user ID); page 1 is
// the IO settings plugin's widget (never owned); page 2 sets its clock by
// hand, from the PC or by NTP; page 3 exports and imports its quick-settings
// archive, reboots it and opens the firmware, password and factory reset
// dialogs. Every device access looks the current camera's control object up
// at the moment of use. A dialog after whose work the camera must log in
// again, and a reboot, ask the main window to log the camera out (bus
// message 36); the logout notice (35) closes everything.
#include <QString>

#include "ITqLoListen.h"
#include "ZEVCustomMainWindow.h"

class QListWidgetItem;
class QScrollArea;
class QTimer;
class ModifyPassword;
class RecoverWidget;
class TQRFirmwareUpdateWidget;
class TqLoAsyncOperateThread;
class TqLoControlInterface;
class TqLoFileAccessThread;
class TqLoProgressWidget;
class ZEVCustomCalendar;
class ZEVCustomCheckBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomListWidget;
class ZEVCustomPushButton;
class ZEVCustomRadioButton;
class ZEVCustomSpinBox;
class ZEVCustomWidget;

class CameraSettings : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
public:
    enum Page { PAGE_CAMERA_INFO = 0, PAGE_IO_SETTING = 1, PAGE_CHECK_TIME = 2, PAGE_MORE_SETTING = 3 };
    // Rows of the Camera Info page, in their order.
    enum InfoRow { ROW_MODEL, ROW_SERIAL, ROW_USER_ID, ROW_FIRMWARE, ROW_MANUFACTURER, ROW_IP_TYPE, ROW_IP, ROW_MAC,
                   ROW_MASK, ROW_GATEWAY, INFO_ROW_COUNT };

    CameraSettings(QWidget* ioSettingsWidget, QWidget* parent = nullptr);
    ~CameraSettings() override;

    // 0 to 3; anything else changes nothing.
    void SetCurrentPage(int page);
    int CurrentPage() const { return m_currentPage; }

    void notify(int msg, void* arg) override;

    // The parts, for tests and pictures.
    QString InfoValue(InfoRow row) const;
    ZEVCustomLineEdit* UserIdEdit() const { return m_userIdEdit; }
    ZEVCustomPushButton* SaveButton() const { return m_save; }
    QWidget* PageWidget(int page) const;
    ZEVCustomRadioButton* ManualRadio() const { return m_manualRadio; }
    ZEVCustomRadioButton* NtpRadio() const { return m_ntpRadio; }
    ZEVCustomLabel* DeviceTimeLabel() const { return m_deviceTimeValue; }
    ZEVCustomCalendar* Calendar() const { return m_calendar; }
    ZEVCustomCheckBox* SyncCheckBox() const { return m_syncCheck; }
    ZEVCustomLineEdit* ServerEdit() const { return m_serverEdit; }
    ZEVCustomSpinBox* PortSpin() const { return m_portSpin; }
    ZEVCustomSpinBox* IntervalSpin() const { return m_intervalSpin; }
    QWidget* ManualContainer() const { return m_manualBox; }
    QWidget* NtpContainer() const { return m_ntpBox; }
    TqLoAsyncOperateThread* AsyncThread() const { return m_asyncThread; }
    TqLoFileAccessThread* FileThread() const { return m_fileThread; }
    TqLoProgressWidget* ProgressDialog() const { return m_progress; }
    ModifyPassword* PasswordDialog() const { return m_passwordDlg; }
    RecoverWidget* ResetDialog() const { return m_recoverDlg; }
    TQRFirmwareUpdateWidget* FirmwareDialog() const { return m_firmwareDlg; }

public slots:
    void cOnOKClicked() override;
    void onBtnFirmwareUpdateClicked();
    void onBtnPasswordSettingClicked();
    void onBtnRecoverSettingClicked();
    void OnTimeCalibrationClicked();
    void OnTimeout();
    void onBtnRebootClicked();
    void OnSigAsyncProgress(qlonglong nProgress);
    void OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult);
    void OnSigLogout();
    void OnSyncToComputer(int nState);
    void OnOutputQuickSetting();
    void OnInputQuickSetting();
    void OnFileAccessThreadEnd(int nThreadType, bool bResult, QString strError);
    void OnListWidgetClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Layout (CameraSettingsLayout.cpp).
    bool InitUi();
    bool InitInfoPage();
    bool InitTimePage();
    bool InitMorePage();
    bool InitLayout();
    bool InitConnect();
    void RetranslateUi();
    void RetranslateTimePage();
    void UpdatePageVisibility();

    // Camera Info and More Setting (CameraSettings.cpp).
    static TqLoControlInterface* CurrentControl();
    void LoadCameraInfo();
    void ApplyUserID();
    void Release();
    template <class Dialog>
    void RunSubDialog(Dialog*& dialog);
    // The quick-settings import ends when both its file job and the
    // camera's operation have ended.
    void EndImportPart(bool fileJob, bool succeeded);

    // Check Time (CameraSettingsTime.cpp).
    bool SelectImageModule(TqLoControlInterface* control) const;
    void LoadTimeSettings();
    void ShowTimeModeControls(bool manual);
    void ApplyTimeSettings();

    ZEVCustomListWidget* m_pageList = nullptr;
    QListWidgetItem* m_pageItems[4] = {};
    ZEVCustomPushButton* m_save = nullptr;

    ZEVCustomWidget* m_infoPage = nullptr;
    ZEVCustomLabel* m_infoTitle = nullptr;
    ZEVCustomLabel* m_infoNames[INFO_ROW_COUNT] = {};
    ZEVCustomLabel* m_infoValues[INFO_ROW_COUNT] = {}; // none for the user ID
    ZEVCustomLineEdit* m_userIdEdit = nullptr;

    QWidget* m_ioWidget = nullptr;

    ZEVCustomWidget* m_timePage = nullptr;
    ZEVCustomLabel* m_timeTitle = nullptr;
    ZEVCustomLabel* m_modeLabel = nullptr;
    ZEVCustomRadioButton* m_manualRadio = nullptr;
    ZEVCustomRadioButton* m_ntpRadio = nullptr;
    ZEVCustomLabel* m_deviceTimeLabel = nullptr;
    ZEVCustomLabel* m_deviceTimeValue = nullptr;
    ZEVCustomLabel* m_correctedTimeLabel = nullptr;
    ZEVCustomCalendar* m_calendar = nullptr;
    ZEVCustomCheckBox* m_syncCheck = nullptr;
    ZEVCustomLabel* m_serverLabel = nullptr;
    ZEVCustomLineEdit* m_serverEdit = nullptr;
    ZEVCustomLabel* m_portLabel = nullptr;
    ZEVCustomSpinBox* m_portSpin = nullptr;
    ZEVCustomLabel* m_intervalLabel = nullptr;
    ZEVCustomSpinBox* m_intervalSpin = nullptr;

    ZEVCustomWidget* m_morePage = nullptr;
    ZEVCustomLabel* m_quickTitle = nullptr;
    ZEVCustomLabel* m_quickDescription = nullptr;
    ZEVCustomPushButton* m_exportButton = nullptr;
    ZEVCustomPushButton* m_importButton = nullptr;
    ZEVCustomLabel* m_otherTitle = nullptr;
    ZEVCustomPushButton* m_firmwareButton = nullptr;
    ZEVCustomPushButton* m_passwordButton = nullptr;
    ZEVCustomPushButton* m_resetButton = nullptr;
    ZEVCustomPushButton* m_rebootButton = nullptr;

    QTimer* m_clockTimer = nullptr;
    QWidget* m_manualBox = nullptr;
    QWidget* m_ntpBox = nullptr;
    QScrollArea* m_scrollArea = nullptr;

    QString m_initialUserId;
    int m_initialMode = 0;
    QString m_initialSettingTime;
    QString m_initialServer;
    int m_initialPort = 0;
    int m_initialInterval = 0;

    TqLoProgressWidget* m_progress = nullptr;
    TqLoAsyncOperateThread* m_asyncThread = nullptr;
    TQRFirmwareUpdateWidget* m_firmwareDlg = nullptr;
    ModifyPassword* m_passwordDlg = nullptr;
    RecoverWidget* m_recoverDlg = nullptr;
    TqLoFileAccessThread* m_fileThread = nullptr;
    QString m_exportPath;
    int m_currentPage = PAGE_CAMERA_INFO;

    // The quick-settings import in flight: which parts ended, and how.
    struct ImportRun {
        bool running = false;
        bool fileEnded = false;
        bool operationEnded = false;
        bool succeeded = true;
    } m_import;
    bool m_released = false;
};
