// The camera list panel's address work: adding a camera by address and
// changing a camera's IP configuration.
#include "TqLoDeviceOptWidget.h"

#include <QTimer>
#include <QTreeWidgetItem>

#include "OxaLog.h"
#include "TqLoAddRemoteDevWidget.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceTree.h"
#include "TqLoForceIPWidget.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMessageBox.h"
#include "ZevTools.h"

namespace {

// Releases, when it goes, a control object that the IP change made for the
// camera; an object that already existed carries a login the pages use.
class IpChangeControl {
public:
    IpChangeControl(TqLoControlManager* registry, int id, TqLoControlInterface* control, bool created)
        : m_registry(registry), m_id(id), m_control(control), m_created(created)
    {
    }
    ~IpChangeControl()
    {
        if (m_created)
            m_registry->ReleaseControlByID(m_id);
    }
    IpChangeControl(const IpChangeControl&) = delete;
    IpChangeControl& operator=(const IpChangeControl&) = delete;
    TqLoControlInterface* operator->() const { return m_control; }

private:
    TqLoControlManager* m_registry;
    int m_id;
    TqLoControlInterface* m_control;
    bool m_created;
};

} // namespace

void TqLoDeviceOptWidget::OnAddRemoteDevBtnClicked()
{
    TqLoAddRemoteDevWidget dialog(this);
    if (!dialog.InitUi()) {
        dialog.ReleaseUi();
        return;
    }
    if (dialog.exec() != 1)
        return;
    const QString address = dialog.GetIP();
    if (address.isEmpty())
        return;
    OXA_STRUCT_DEVICE_INFO record{};
    record.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    record.stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp = TQRInterface::strIP2IntIP(address);
    record.nDeviceState = OXA_DEV_STATE_VS_FREE;
    // An address that does not answer is waited for: the wait shows.
    ZEVCustomLoadingDialog::showLoading(tr("Adding camera..."), 0);
    const int id = m_tree->addRemoteDevice(record);
    ZEVCustomLoadingDialog::hideLoading(0);
    if (id < 0) {
        ZEVCustomMessageBox::error(
            this, tr("Adding camera failed. Make sure the camera is connected to the network properly."),
            tr("Prompt"), 1, QString());
        return;
    }
    if (QTreeWidgetItem* item = m_tree->findCameraItem(id))
        m_tree->setCurrentItem(item);
}

void TqLoDeviceOptWidget::OnIPAddrBtnClicked()
{
    EditCurrentCameraIP();
}

void TqLoDeviceOptWidget::OnSubMaskBtnClicked()
{
    EditCurrentCameraIP();
}

void TqLoDeviceOptWidget::OnGateWayBtnClicked()
{
    EditCurrentCameraIP();
}

void TqLoDeviceOptWidget::EditCurrentCameraIP()
{
    if (QTreeWidgetItem* item = m_tree ? m_tree->currentItem() : nullptr)
        ForceDeviceIP(item->data(0, DEVICE_TREE_ROLE_ID).toInt());
}

void TqLoDeviceOptWidget::ShowMessage(const QString& text, const QString& secondText, const QString& title,
                                      int iconStyle)
{
    const QString shownTitle = title.isEmpty() ? tr("Prompt") : title;
    if (secondText.isEmpty())
        ZEVCustomMessageBox::simple(this, text, QString(), shownTitle, iconStyle, false);
    else
        ZEVCustomMessageBox::simple(this, secondText, text, shownTitle, iconStyle, false);
}

void TqLoDeviceOptWidget::ForceDeviceIP(int id)
{
    OXA_STRUCT_DEVICE_INFO record{};
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (!GetCameraLoginRequest(id, &record) || !registry)
        return;
    TqLoControlInterface* existing = registry->FindControl(id);
    TqLoControlInterface* made = existing ? existing : registry->GetOrCreateControl(&record);
    if (!made)
        return;
    IpChangeControl control(registry, id, made, existing == nullptr);

    TqLoForceIPWidget dialog(this);
    if (!dialog.InitUi()) {
        dialog.ReleaseUi();
        return;
    }
    const OXA_STRUCT_VS_INFO& vs = record.stCameraInfo.SpecialInfo.stVsInfo;
    IP_CONFIG_INFO info;
    info.nIpCfg = vs.nIpCfgCurrent;
    info.nIp = vs.nCurrentIp;
    info.nSubnetMask = vs.nCurrentSubNetMask;
    info.nGateway = vs.nDefaultGateWay;
    info.nHostIp = vs.nNetExport;
    info.nHostSubnetMask = record.stDeviceNetwork.nMask;
    dialog.SetIpConfigInfo(info);
    if (dialog.exec() != 1)
        return;
    dialog.GetIpConfigInfo(info);

    const auto changeType = [&] {
        if (!info.bTypeChanged || control->ForceIPType(info.nIpCfg))
            return true;
        const unsigned code = control->GetLastErrorCode();
        LOTQR_LOG(oxalog::Error, "ForceIPType Failed [IPType %d] [ErrorCode %0x]", int(info.nIpCfg), code);
        ShowMessage(tr("Editing IP configuration type failed."), control->GetLastErrorString(), QString(), 3);
        return false;
    };
    const auto changeAddress = [&] {
        if (!info.bAddressChanged || control->ForceIP(info.nIp, info.nSubnetMask, info.nGateway))
            return true;
        const unsigned code = control->GetLastErrorCode();
        LOTQR_LOG(oxalog::Error, "ForceIP Failed [IP %d] [SubMask %d] [Gateway %d] [ErrorCode %0x]", int(info.nIp),
                  int(info.nSubnetMask), int(info.nGateway), code);
        ShowMessage(tr("Editing IP address failed. The camera may be in use."), control->GetLastErrorString(),
                    QString(), 3);
        return false;
    };
    // A free camera takes its new kind of configuration first; any other
    // camera its new address first.
    const bool applied = record.nDeviceState == OXA_DEV_STATE_VS_FREE ? changeType() && changeAddress()
                                                                       : changeAddress() && changeType();
    if (!applied)
        return;
    if (info.bTypeChanged) {
        LOTQR_LOG(oxalog::Trace, "IPTypeChanged");
        ZEVCustomMessageBox::information(
            this, tr("It is recommended that you reboot the camera to make sure the IP configuration type takes "
                     "effect."),
            tr("Prompt"), 1, QString(), false);
    }
    StartBurst(kIpBurstPeriodMs, kIpBurstTicks);
}
