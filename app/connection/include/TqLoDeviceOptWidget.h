#pragma once
// The "Camera List" panel: the cameras found on the network (the device
// tree) above the selected camera's network and identity rows. It adds
// cameras by address, changes a camera's IP configuration, keeps chosen
// cameras on top, refreshes on a timer (10 s, or bursts after an IP change
// and during a scheduled login window), keeps each item's icon and stored
// state in step with the control-object registry, and logs cameras in
// automatically with their remembered passwords when asked to.
// Mode 0 is the login window's panel, mode 1 the multi-camera view's, whose
// context menu also logs cameras in and out.
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include "OxaDeviceInfo.h"
#include "ZEVCustomWidget.h"

class QAction;
class QTimer;
class QTreeWidgetItem;
class TqLoDeviceInfoTree;
class TqLoDeviceTree;
class ZEVCustomLabel;
class ZEVCustomLineWidget;
class ZEVCustomMenu;
class ZEVCustomPushButton;

class TqLoDeviceOptWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // Rows of the information tree, top to bottom.
    enum InfoRow { RowNic, RowName, RowMac, RowIp, RowMask, RowGateway, RowManufacturer, RowModel, RowSerial,
                   RowVersion, InfoRowCount };
    // Data of the context menu's actions.
    enum MenuAction { ActionLogin = 5, ActionEditIp = 6, ActionStayTop = 7 };
    static constexpr int kRefreshPeriodMs = 10000;
    static constexpr int kIpBurstPeriodMs = 100;
    static constexpr int kIpBurstTicks = 20;
    static constexpr int kSchedulePeriodMs = 500;

    TqLoDeviceOptWidget(int mode, QWidget* parent = nullptr);
    ~TqLoDeviceOptWidget() override;

    // The device record of the camera's item; false without tree or item.
    bool GetCameraLoginRequest(int id, OXA_STRUCT_DEVICE_INFO* out) const;
    QString GetCameraItemText(int id) const;
    int GetSelectedCameraId() const { return m_selectedId; }
    // Writes the state into the item (icon and record); 25 removes the item
    // of a camera that is gone from the network.
    void SetCameraItemState(int id, unsigned state);
    // Brings every item's state in step with the registry, then asks for a pass.
    void UpdateCameraItemIcons();
    void LogoutOfflineCamera(int id);
    void LogoutCamerasWithDialog(const QList<int>& ids, const QString& text);
    void AddReconnectCamera(const QString& serial);
    void ClearReconnectCameras();
    // The serials logged in again as soon as they appear.
    QStringList ReconnectCameras() const { return m_reconnect; }
    // Logs the listed cameras in as they appear within the window (ms;
    // negative: without limit and without a burst).
    void ScheduleLogin(const QStringList& serials, int windowMs);
    void StartAutoRefresh();
    void StopAutoRefresh();
    void RetranslateUi();
    // Changes the camera's IP configuration through the IP dialog.
    void ForceDeviceIP(int id);

    // The parts, for the hosts and for tests.
    TqLoDeviceTree* DeviceTree() const { return m_tree; }
    TqLoDeviceInfoTree* InfoTree() const { return m_infoTree; }
    QTreeWidgetItem* InfoRowItem(int row) const { return m_rows[row]; }
    ZEVCustomPushButton* IpButton(int index) const { return m_ipButtons[index]; }
    ZEVCustomMenu* ContextMenu() const { return m_menu; }
    QAction* MenuActionFor(int data) const;
    QTimer* RefreshTimer() const { return m_timer; }
    int RefreshTicks() const { return m_refreshTicks; }
    ZEVCustomPushButton* AddButton() const { return m_addButton; }
    ZEVCustomPushButton* RefreshButton() const { return m_refreshButton; }
    // Prepares the context menu of the item at `pos` without running it;
    // false when there is no menu for it.
    bool PrepareContextMenu(const QPoint& pos);

signals:
    void SigChangedItem(int lCamID);
    void SigLogin(int nCameraID);
    void SigLogout(long lCamID);
    void SigUpdateCamera(long lCamID);

public slots:
    void OnTreeItemDoubleClicked(QTreeWidgetItem* item, int column);
    void OnTreeSelectesChanged();
    void OnNewCamera(QTreeWidgetItem* pDevItem);
    void OnUpdateCamera(QTreeWidgetItem* pDevItem);
    void OnDeleteCamera(QTreeWidgetItem* pDevItem);
    void OnSigCurSelectedDeviceDelete();
    void OnDevListCunstomContextMenuRequested(QPoint pos);
    void OnRBtnClicked(QAction* pAction);
    void OnRefreshBtnClicked();
    void OnAddRemoteDevBtnClicked();
    void OnRefreshDeviceTimeOut();
    void OnLoginBtnClicked(QTreeWidgetItem* pItem);
    void OnIPAddrBtnClicked();
    void OnSubMaskBtnClicked();
    void OnGateWayBtnClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool InitUi();
    bool InitInfoTree();
    bool InitLayout();
    bool InitConnections();
    void UpdateDeviceInfo(int id);
    void SetInfoRowsHidden(bool hidden);
    void SetIpButtonsEnabled(unsigned state);
    void StoreItemState(QTreeWidgetItem* item, unsigned state);
    void EditCurrentCameraIP();
    void ToggleStayTop(QTreeWidgetItem* item);
    void StartBurst(int periodMs, int ticks);
    // Box of an IP change failure: the device's reason first, the panel's
    // own sentence below it.
    void ShowMessage(const QString& text, const QString& secondText, const QString& title, int iconStyle);
    // Whether a new camera is due for an automatic login, and its text.
    bool TakeAutomaticLogin(const QString& serial, QString* text, bool* scheduled);

    int m_selectedId = -1;
    bool m_autoRefresh = false;
    int m_refreshTicks = 0;
    const int m_mode;
    TqLoDeviceTree* m_tree = nullptr;
    TqLoDeviceInfoTree* m_infoTree = nullptr;
    ZEVCustomLineWidget* m_separator = nullptr;
    ZEVCustomPushButton* m_ipButtons[3] = {};
    QTreeWidgetItem* m_rows[InfoRowCount] = {};
    ZEVCustomMenu* m_menu = nullptr;
    QAction* m_loginAction = nullptr;
    QAction* m_editIpAction = nullptr;
    QAction* m_stayTopAction = nullptr;
    ZEVCustomLabel* m_title = nullptr;
    ZEVCustomPushButton* m_refreshButton = nullptr;
    ZEVCustomPushButton* m_addButton = nullptr;
    QTimer* m_timer = nullptr;
    QStringList m_reconnect;
    QStringList m_scheduled;
    int m_scheduleBudgetMs = -1;
    QElapsedTimer m_scheduleClock;
};
