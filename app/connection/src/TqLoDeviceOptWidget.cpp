#include "TqLoDeviceOptWidget.h"

#include <QAction>
#include <QCursor>
#include <QTimer>
#include <QTreeWidgetItem>
#include <cstring>

#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "OxaCrypto.h"
#include "OxaDeviceInfoMetaType.h"
#include "OxaLog.h"
#include "QLocalCfg.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceTree.h"
#include "TqLoMultiLoginDlg.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {

// A fixed text field of the record, read no further than its size.
template <size_t N>
QString Text(const char (&field)[N])
{
    return TQRInterface::uchar2QString(reinterpret_cast<const unsigned char*>(field), int(qstrnlen(field, N)),
                                       "UTF-8");
}

OXA_STRUCT_DEVICE_INFO RecordOf(const QTreeWidgetItem* item)
{
    OXA_STRUCT_DEVICE_INFO record{};
    const QVariant payload = item->data(0, DEVICE_TREE_ROLE_PAYLOAD);
    if (payload.canConvert<OXA_STRUCT_DEVICE_INFO>())
        record = payload.value<OXA_STRUCT_DEVICE_INFO>();
    return record;
}

int IdOf(const QTreeWidgetItem* item)
{
    return item->data(0, DEVICE_TREE_ROLE_ID).toInt();
}

bool LoggedInState(int state)
{
    return state == OXA_DEV_STATE_VS_CONNECTED || state == OXA_DEV_STATE_VS_GRABBING;
}

// The remembered password of a camera, overwritten when it goes.
class RememberedPassword {
public:
    explicit RememberedPassword(const OXA_STRUCT_CAMERA_INFO& camera)
    {
        std::memset(m_bytes, 0, sizeof m_bytes);
        LocalLoginInfo* store = LocalLoginInfo::GetInstance();
        m_found = store && store->GetLoginPassword(LoginStoreKey(camera).constData(), m_bytes);
    }
    ~RememberedPassword() { OXA_Crypto_Cleanse(m_bytes, sizeof m_bytes); }
    RememberedPassword(const RememberedPassword&) = delete;
    RememberedPassword& operator=(const RememberedPassword&) = delete;
    bool found() const { return m_found; }
    QString text() const { return QString::fromUtf8(m_bytes); }

private:
    char m_bytes[LocalLoginInfo::kPasswordBufferSize];
    bool m_found = false;
};

} // namespace

TqLoDeviceOptWidget::TqLoDeviceOptWidget(int mode, QWidget* parent) : ZEVCustomWidget(parent), m_mode(mode)
{
    RegisterDeviceInfoMetaTypes();
    if (InitUi() && InitLayout() && InitConnections()) {
        RetranslateUi();
        if (isWindow())
            setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    }
}

TqLoDeviceOptWidget::~TqLoDeviceOptWidget() = default;

bool TqLoDeviceOptWidget::GetCameraLoginRequest(int id, OXA_STRUCT_DEVICE_INFO* out) const
{
    QTreeWidgetItem* item = m_tree && out ? m_tree->findCameraItem(id) : nullptr;
    if (!item)
        return false;
    *out = RecordOf(item);
    return true;
}

QString TqLoDeviceOptWidget::GetCameraItemText(int id) const
{
    QTreeWidgetItem* item = m_tree ? m_tree->findCameraItem(id) : nullptr;
    return item ? item->text(0) : QString();
}

QAction* TqLoDeviceOptWidget::MenuActionFor(int data) const
{
    for (QAction* action : {m_loginAction, m_editIpAction, m_stayTopAction}) {
        if (action && action->data().toInt() == data)
            return action;
    }
    return nullptr;
}

void TqLoDeviceOptWidget::OnTreeItemDoubleClicked(QTreeWidgetItem*, int) {}

void TqLoDeviceOptWidget::OnTreeSelectesChanged()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item) {
        m_selectedId = -1;
    } else if (m_tree->isCameraItem(item)) {
        m_selectedId = IdOf(item);
        UpdateDeviceInfo(m_selectedId);
    } else {
        m_selectedId = -1;
        if (item->data(0, DEVICE_TREE_ROLE_ITEM_TYPE).toInt() != TqLoDeviceTree::ITEM_TYPE_NETWORK)
            SetInfoRowsHidden(true);
    }
    emit SigChangedItem(m_selectedId);
}

void TqLoDeviceOptWidget::UpdateDeviceInfo(int id)
{
    OXA_STRUCT_DEVICE_INFO record{};
    if (!GetCameraLoginRequest(id, &record) || record.stCameraInfo.nTLayerType != OXA_TLAYER_VS)
        return;
    const OXA_STRUCT_VS_INFO& vs = record.stCameraInfo.SpecialInfo.stVsInfo;
    const QString name = Text(vs.chUserDefinedName);
    const QString values[InfoRowCount] = {
        QString::fromLocal8Bit(record.stDeviceNetwork.chModel,
                               int(qstrnlen(record.stDeviceNetwork.chModel, sizeof record.stDeviceNetwork.chModel))),
        name.isEmpty() ? QStringLiteral("--") : name,
        TQRInterface::int2StringMacAddress(vs.nMacAddrHigh, vs.nMacAddrLow),
        TQRInterface::numIP2StrIP(vs.nCurrentIp),
        TQRInterface::numIP2StrIP(vs.nCurrentSubNetMask),
        TQRInterface::numIP2StrIP(vs.nDefaultGateWay),
        Text(vs.chManufacturerName),
        Text(record.stCameraInfo.chModelName),
        Text(record.stCameraInfo.chSerialNumber),
        Text(record.stCameraInfo.chDeviceVersion)};
    SetInfoRowsHidden(false);
    for (int row = 0; row < InfoRowCount; ++row) {
        m_rows[row]->setText(1, values[row]);
        m_rows[row]->setToolTip(1, values[row]);
    }
    SetIpButtonsEnabled(unsigned(record.nDeviceState));
}

void TqLoDeviceOptWidget::SetIpButtonsEnabled(unsigned state)
{
    const bool enabled = state != OXA_DEV_STATE_VS_INUSE && state != OXA_DEV_STATE_VS_CONNECTED;
    for (ZEVCustomPushButton* button : m_ipButtons)
        button->setEnabled(enabled);
}

void TqLoDeviceOptWidget::OnUpdateCamera(QTreeWidgetItem* pDevItem)
{
    if (!pDevItem)
        return;
    const int id = IdOf(pDevItem);
    if (id == m_selectedId)
        UpdateDeviceInfo(id);
    emit SigUpdateCamera(id);
}

void TqLoDeviceOptWidget::OnDeleteCamera(QTreeWidgetItem* pDevItem)
{
    if (pDevItem && IdOf(pDevItem) == m_selectedId)
        emit SigChangedItem(-1);
}

void TqLoDeviceOptWidget::OnSigCurSelectedDeviceDelete()
{
    SetInfoRowsHidden(true);
}

void TqLoDeviceOptWidget::StoreItemState(QTreeWidgetItem* item, unsigned state)
{
    m_tree->setCameraItemIcon(item, _OXA_DEV_STATE_(state));
    OXA_STRUCT_DEVICE_INFO record = RecordOf(item);
    record.nDeviceState = int32_t(state);
    item->setData(0, DEVICE_TREE_ROLE_PAYLOAD, QVariant::fromValue(record));
}

void TqLoDeviceOptWidget::SetCameraItemState(int id, unsigned state)
{
    if (!m_tree)
        return;
    if (state == OXA_DEV_STATE_VS_FREE && m_tree->removeNotExistDevice(id))
        return;
    QTreeWidgetItem* item = m_tree->findCameraItem(id);
    if (!item)
        return;
    StoreItemState(item, state);
    SetIpButtonsEnabled(state);
}

void TqLoDeviceOptWidget::UpdateCameraItemIcons()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (!registry || !m_tree)
        return;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_tree->topLevelItem(i);
        if (!m_tree->isCameraItem(item))
            continue;
        const int stored = RecordOf(item).nDeviceState;
        unsigned state = unsigned(stored);
        if (registry->FindControl(IdOf(item)))
            state = OXA_DEV_STATE_VS_CONNECTED;
        else if (LoggedInState(stored))
            state = OXA_DEV_STATE_VS_FREE;
        StoreItemState(item, state);
    }
    m_tree->updateDeviceTypes(OXA_TLAYER_VS, false);
}

void TqLoDeviceOptWidget::showEvent(QShowEvent* event)
{
    ZEVCustomWidget::showEvent(event);
    if (!m_timer->isActive())
        m_timer->start(kRefreshPeriodMs);
}

void TqLoDeviceOptWidget::hideEvent(QHideEvent* event)
{
    ZEVCustomWidget::hideEvent(event);
    m_refreshTicks = 0;
    if (!m_autoRefresh)
        m_timer->stop();
}

void TqLoDeviceOptWidget::StartAutoRefresh()
{
    m_autoRefresh = true;
    UpdateCameraItemIcons();
    if (!m_timer->isActive())
        m_timer->start(kRefreshPeriodMs);
}

void TqLoDeviceOptWidget::StopAutoRefresh()
{
    m_autoRefresh = false;
    m_timer->stop();
}

void TqLoDeviceOptWidget::StartBurst(int periodMs, int ticks)
{
    m_refreshTicks = ticks;
    m_timer->start(periodMs);
}

void TqLoDeviceOptWidget::OnRefreshDeviceTimeOut()
{
    m_tree->updateDeviceTypes(OXA_TLAYER_VS, false);
    if (m_refreshTicks <= 0)
        return;
    if (--m_refreshTicks == 0) {
        m_timer->stop();
        if (m_autoRefresh)
            m_timer->start(kRefreshPeriodMs);
    }
}

void TqLoDeviceOptWidget::OnRefreshBtnClicked()
{
    UpdateCameraItemIcons();
}

void TqLoDeviceOptWidget::AddReconnectCamera(const QString& serial)
{
    m_reconnect.append(serial);
}

void TqLoDeviceOptWidget::ClearReconnectCameras()
{
    m_reconnect.clear();
}

void TqLoDeviceOptWidget::ScheduleLogin(const QStringList& serials, int windowMs)
{
    m_scheduled = serials;
    m_scheduleBudgetMs = windowMs;
    if (windowMs < 0)
        return;
    m_scheduleClock.restart();
    StartBurst(kSchedulePeriodMs, windowMs / kSchedulePeriodMs + 1);
}

bool TqLoDeviceOptWidget::TakeAutomaticLogin(const QString& serial, QString* text, bool* scheduled)
{
    *scheduled = false;
    if (m_reconnect.removeOne(serial)) {
        *text = tr("Reconnecting...");
        return true;
    }
    if (!m_scheduled.removeOne(serial))
        return false;
    if (m_scheduleBudgetMs >= 0) {
        const qint64 elapsed = m_scheduleClock.isValid() ? m_scheduleClock.elapsed() : 0;
        if (elapsed > m_scheduleBudgetMs)
            return false; // came too late
        m_scheduleBudgetMs -= int(elapsed);
    }
    *scheduled = true;
    *text = tr("Auto Logging In...");
    return true;
}

void TqLoDeviceOptWidget::OnNewCamera(QTreeWidgetItem* pDevItem)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (!pDevItem || !registry)
        return;
    const OXA_STRUCT_DEVICE_INFO record = RecordOf(pDevItem);
    const int id = IdOf(pDevItem);
    if (registry->FindControl(id)) {
        SetCameraItemState(id, OXA_DEV_STATE_VS_CONNECTED);
        return;
    }
    QString text;
    bool scheduled = false;
    if (!TakeAutomaticLogin(Text(record.stCameraInfo.chSerialNumber), &text, &scheduled))
        return;
    QMap<int, LOGIN_REQUEST> requests;
    {
        // Keyed by serial number and MAC address, as the login panel keeps it.
        RememberedPassword password(record.stCameraInfo);
        if (!password.found())
            return;
        requests.insert(id, LOGIN_REQUEST{record, password.text()});
    }
    TqLoMultiLoginDlg dialog(this);
    dialog.RunLogins(requests, text);
    if (dialog.IsLoginDone()) {
        SetCameraItemState(id, OXA_DEV_STATE_VS_CONNECTED);
        emit SigLogin(id);
    }
    if (scheduled)
        m_scheduleClock.restart(); // the time spent logging in is not the camera's
}

bool TqLoDeviceOptWidget::PrepareContextMenu(const QPoint& pos)
{
    if (!m_tree || !m_menu || !m_loginAction || !m_editIpAction || !m_stayTopAction)
        return false;
    m_editIpAction->setText(tr("Edit IP Address"));
    QTreeWidgetItem* item = m_tree->itemAt(pos);
    if (!item)
        return false;
    const int type = item->data(0, DEVICE_TREE_ROLE_ITEM_TYPE).toInt();
    const int id = IdOf(item);
    OXA_STRUCT_DEVICE_INFO record{};
    if (!GetCameraLoginRequest(id, &record)) {
        LOTQR_LOG(oxalog::Error, "GetDeviceInfo Failed DevID %d", id);
        return false;
    }
    m_loginAction->setVisible(false);
    m_editIpAction->setVisible(false);
    m_stayTopAction->setVisible(false);
    QLocalCfg* settings = QLocalCfg::GetInstance();
    if (!settings)
        return false;
    const bool onTop = settings->GetStayTopCameras().contains(m_tree->getCameraSerial(item), Qt::CaseSensitive);
    m_stayTopAction->setText(onTop ? tr("Cancel Sticking on Top") : tr("Stick on Top"));
    if (type != TqLoDeviceTree::ITEM_TYPE_CAMERA)
        return false;
    const int state = record.nDeviceState;
    m_editIpAction->setVisible(true);
    m_editIpAction->setEnabled(state == OXA_DEV_STATE_VS_FREE || state == OXA_DEV_STATE_VS_NOREACHABLE);
    m_stayTopAction->setVisible(true);
    if (m_mode == 1) {
        m_loginAction->setVisible(true);
        m_loginAction->setEnabled(state == OXA_DEV_STATE_VS_FREE || LoggedInState(state));
        m_loginAction->setText(LoggedInState(state) ? tr("Log Out") : tr("Log In"));
    }
    return true;
}

void TqLoDeviceOptWidget::OnDevListCunstomContextMenuRequested(QPoint pos)
{
    if (PrepareContextMenu(pos))
        m_menu->exec(QCursor::pos());
}

void TqLoDeviceOptWidget::OnRBtnClicked(QAction* pAction)
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !pAction)
        return;
    switch (pAction->data().toInt()) {
    case ActionLogin:
        OnLoginBtnClicked(item);
        break;
    case ActionEditIp:
        EditCurrentCameraIP();
        break;
    case ActionStayTop:
        ToggleStayTop(item);
        break;
    default:
        break;
    }
}

void TqLoDeviceOptWidget::ToggleStayTop(QTreeWidgetItem* item)
{
    QLocalCfg* settings = QLocalCfg::GetInstance();
    if (!settings || !m_tree || !item)
        return;
    const QString serial = m_tree->getCameraSerial(item);
    settings->SetStayTop(serial, !settings->GetStayTopCameras().contains(serial, Qt::CaseSensitive));
    m_tree->setStayTopList(settings->GetStayTopCameras());
}

void TqLoDeviceOptWidget::OnLoginBtnClicked(QTreeWidgetItem* pItem)
{
    if (!pItem)
        return;
    const int id = IdOf(pItem);
    OXA_STRUCT_DEVICE_INFO record{};
    if (!GetCameraLoginRequest(id, &record))
        return;
    if (LoggedInState(record.nDeviceState)) {
        LogoutCamerasWithDialog({id}, tr("Logging out..."));
        return;
    }
    TqLoMultiLoginDlg dialog(this);
    dialog.StartLogin(&record);
    dialog.exec();
    if (dialog.IsLoginDone()) {
        SetCameraItemState(id, OXA_DEV_STATE_VS_CONNECTED);
        emit SigLogin(id);
    }
}

void TqLoDeviceOptWidget::LogoutCamerasWithDialog(const QList<int>& ids, const QString& text)
{
    TqLoMultiLoginDlg dialog(this);
    dialog.ExecLogout(ids, text);
    if (!dialog.IsLoginDone())
        return;
    for (int id : ids) {
        emit SigLogout(id);
        SetCameraItemState(id, OXA_DEV_STATE_VS_FREE);
    }
}

void TqLoDeviceOptWidget::LogoutOfflineCamera(int id)
{
    const QString text = tr("%1 : the device is offline").arg(GetCameraItemText(id));
    TqLoMultiLoginDlg dialog(this);
    dialog.ExecLogout({id}, text);
    if (!dialog.IsLoginDone())
        return;
    emit SigLogout(id);
    if (QTreeWidgetItem* item = m_tree->findCameraItem(id))
        m_tree->deleteCameraItem(item);
}
