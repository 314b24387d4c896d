#pragma once
// "Camera Management" of the multi-camera view: the camera list (multi-camera
// mode) on the left logs cameras in and out; on the right the division
// buttons, the frame layout on which cameras dragged from the list are
// planned, and the view's default settings. OK stores the division and the
// settings; the multi-camera window then reads the layout. The dialog also
// passes the window's requests on to its camera list, which keeps working
// while the dialog is hidden.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "ZEVCustomMainWindow.h"
#include "ZEVCustomMultiSquare.h"

class QButtonGroup;
class TqLoDeviceOptWidget;
class TqLoMultiFrameLayout;
class ZEVCustomCheckBox;
class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomSliderSpinBox;

class TqLoMultiCameraManger : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    using CellLayout = QMap<ZEVCustomMultiSquare::CeilIndex, int>;

    explicit TqLoMultiCameraManger(QWidget* parent = nullptr);

    // Shows the layout's cameras (those with a control object) and runs the
    // dialog; 1 when accepted, 0 when cancelled or without the registry.
    int ExecWithLayout(const CellLayout& layout);
    void GetLayout(CellLayout& layout) const;

    void SetAutoRefresh(bool enable);
    void ScheduleLogin(const QStringList& serials, int delayMs);
    void AddReconnectCamera(const QString& serial);
    void LogoutOfflineCamera(int cameraId);
    void LogoutCameras(const QList<int>& cameraIds, const QString& loadingText);

    // Tool tips of the division buttons by cell count, translated.
    static QMap<int, QString> GetDivisionTexts();

    // The parts, for the multi-camera window's tests and this dialog's.
    TqLoDeviceOptWidget* DevicePanel() const { return m_devicePanel; }
    TqLoMultiFrameLayout* FrameLayout() const { return m_frameLayout; }
    ZEVCustomPushButton* DivisionButton(int count) const { return m_divisionButtons.value(count); }
    ZEVCustomCheckBox* RunMonitorBox() const { return m_runMonitor; }
    ZEVCustomCheckBox* MaxWindowBox() const { return m_maxWindow; }
    ZEVCustomCheckBox* ReconnectBox() const { return m_reconnect; }
    ZEVCustomSliderSpinBox* ConnectDelaySlider() const { return m_connectDelay; }

signals:
    void SigLogin(int nCameraID);
    void SigLogout(int nCameraID);

public slots:
    void OnDevOptLogin(int nCameraID);
    void OnDevOptLogout(int nCameraID);
    void OnFrameLayoutClicked(int nIndex);
    void cOnOKClicked() override;

private:
    void InitWidgets();
    void InitConnections();
    void InitLayout();
    void InitWindow();
    void AddDivisionButton(int count);
    void LoadSettings();
    // 0 counts as 1.
    void SelectDivision(int count);

    TqLoDeviceOptWidget* m_devicePanel = nullptr;
    TqLoMultiFrameLayout* m_frameLayout = nullptr;
    QMap<int, ZEVCustomPushButton*> m_divisionButtons;
    QButtonGroup* m_divisionGroup = nullptr;
    ZEVCustomLabel* m_heading = nullptr;
    ZEVCustomLabel* m_runMonitorLabel = nullptr;
    ZEVCustomLabel* m_maxWindowLabel = nullptr;
    ZEVCustomLabel* m_reconnectLabel = nullptr;
    ZEVCustomLabel* m_connectDelayLabel = nullptr;
    ZEVCustomCheckBox* m_runMonitor = nullptr;
    ZEVCustomCheckBox* m_maxWindow = nullptr;
    ZEVCustomCheckBox* m_reconnect = nullptr;
    ZEVCustomSliderSpinBox* m_connectDelay = nullptr;
};
