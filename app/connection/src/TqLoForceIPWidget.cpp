#include "TqLoForceIPWidget.h"

#include "ConfirmKey.h"
#include "OxaLog.h"
#include "QPingThread.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZevTools.h"

namespace {

constexpr const char* kWarningImage = ":/Client/TqSmartCamClient/ResultMedium.png";
constexpr const char* kErrorImage = ":/Client/TqSmartCamClient/ResultSerious.png";

} // namespace

ZEVCustomPushButton* TqLoForceIPWidget::Marker(int field) const
{
    switch (field) {
    case AddressField: return m_addressMarker;
    case MaskField: return m_maskMarker;
    case GatewayField: return m_gatewayMarker;
    default: return nullptr;
    }
}

QString TqLoForceIPWidget::HintText() const
{
    return m_hint ? m_hint->text() : QString();
}

void TqLoForceIPWidget::SetIndicator(int field, int level, const QString& tip)
{
    ZEVCustomPushButton* marker = Marker(field);
    if (!marker)
        return;
    marker->setToolTip(tip);
    if (level == LevelHidden) {
        marker->hide();
    } else {
        marker->cSetBackgroundImage(QLatin1String(level == LevelWarning ? kWarningImage : kErrorImage));
        marker->show();
    }
    marker->update();
}

void TqLoForceIPWidget::SetRowsEnabled(bool enabled)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_addressLabel), static_cast<QWidget*>(m_addressEdit),
                            static_cast<QWidget*>(m_maskLabel), static_cast<QWidget*>(m_maskEdit),
                            static_cast<QWidget*>(m_gatewayLabel), static_cast<QWidget*>(m_gatewayEdit)})
        if (widget)
            widget->setEnabled(enabled);
}

void TqLoForceIPWidget::SetOkEnabled(bool enabled)
{
    if (ZEVCustomPushButton* ok = cButton(OkIndex))
        ok->setEnabled(enabled);
}

void TqLoForceIPWidget::UpdateOkForValidFields()
{
    SetOkEnabled(m_addressValid && m_maskValid && m_gatewayValid);
}

bool TqLoForceIPWidget::IsReachableFromPc(quint32 value, quint32 mask) const
{
    return ipconfig::IsReachable(value, mask, m_current.nHostIp, m_current.nHostSubnetMask);
}

void TqLoForceIPWidget::OnIpAddrChanged(QString text, bool bSelf)
{
    if (!m_maskEdit || !m_gatewayEdit || !m_staticRadio || !m_staticRadio->isChecked())
        return;
    if (!TQRInterface::CheckIpAble(text)) {
        SetOkEnabled(false);
        m_addressValid = false;
        SetIndicator(AddressField, LevelError, tr("Make sure the IP address is valid."));
        return;
    }
    if (bSelf) {
        OnSubnetMaskChanged(m_maskEdit->text(), false);
        OnGatewayChanged(m_gatewayEdit->text(), false);
    }
    const quint32 address = TQRInterface::strIP2IntIP(text);
    const quint32 mask = TQRInterface::strIP2IntIP(m_maskEdit->text());
    const quint32 gateway = TQRInterface::strIP2IntIP(m_gatewayEdit->text());
    if ((address & mask) != (gateway & mask)) {
        SetOkEnabled(false);
        m_addressValid = false;
        SetIndicator(AddressField, LevelError, tr("Camera IP address mismatches with camera gateway."));
        return;
    }
    m_addressValid = true;
    UpdateOkForValidFields();
    SetIndicator(AddressField, IsReachableFromPc(address, mask) ? LevelHidden : LevelWarning,
                 tr("This IP address is not accessible. Continue?"));
}

void TqLoForceIPWidget::OnSubnetMaskChanged(QString text, bool bSelf)
{
    if (!m_addressEdit || !m_gatewayEdit)
        return;
    if (!TQRInterface::CheckSubnetMask(text)) {
        SetOkEnabled(false);
        m_maskValid = false;
        SetIndicator(MaskField, LevelError, tr("Check subnet mask."));
        return;
    }
    if (bSelf) {
        OnIpAddrChanged(m_addressEdit->text(), false);
        OnGatewayChanged(m_gatewayEdit->text(), false);
    }
    // 0.0.0.0 and 255.255.255.255 are well-formed masks no camera can use.
    const quint32 mask = TQRInterface::strIP2IntIP(text);
    if (mask == 0 || mask == 0xFFFFFFFFu) {
        SetOkEnabled(false);
        m_maskValid = false;
        SetIndicator(MaskField, LevelError, tr("Check subnet mask."));
        return;
    }
    m_maskValid = true;
    UpdateOkForValidFields();
    SetIndicator(MaskField, mask != m_current.nHostSubnetMask ? LevelWarning : LevelHidden,
                 tr("The subnet mask of camera is not the same as the subnet mask of NIC."));
}

void TqLoForceIPWidget::OnGatewayChanged(QString text, bool bSelf)
{
    if (!m_addressEdit || !m_maskEdit)
        return;
    if (!TQRInterface::CheckIpAble(text)) {
        m_gatewayValid = false;
        SetOkEnabled(false);
        SetIndicator(GatewayField, LevelError, tr("Check default gateway."));
        return;
    }
    if (bSelf) {
        OnSubnetMaskChanged(m_maskEdit->text(), false);
        OnIpAddrChanged(m_addressEdit->text(), false);
    }
    const quint32 address = TQRInterface::strIP2IntIP(m_addressEdit->text());
    const quint32 mask = TQRInterface::strIP2IntIP(m_maskEdit->text());
    const quint32 gateway = TQRInterface::strIP2IntIP(text);
    if ((gateway & mask) != (address & mask)) {
        SetOkEnabled(false);
        m_gatewayValid = false;
        SetIndicator(GatewayField, LevelError, tr("Camera gateway mismatches with camera IP address."));
        return;
    }
    m_gatewayValid = true;
    UpdateOkForValidFields();
    SetIndicator(GatewayField, IsReachableFromPc(gateway, mask) ? LevelHidden : LevelWarning,
                 tr("The camera gateway is not accessible. Continue?"));
}

void TqLoForceIPWidget::onFinishedEdit() {}

void TqLoForceIPWidget::OnSelectStaticIp()
{
    SetRowsEnabled(true);
    if (!m_addressEdit || !m_maskEdit || !m_gatewayEdit)
        return;
    OnIpAddrChanged(m_addressEdit->text(), true);
    OnSubnetMaskChanged(m_maskEdit->text(), true);
    OnGatewayChanged(m_gatewayEdit->text(), true);
}

void TqLoForceIPWidget::OnSelectDHCP()
{
    OnSelectAutomatic();
}

void TqLoForceIPWidget::OnSelectLLA()
{
    OnSelectAutomatic();
}

void TqLoForceIPWidget::OnSelectAutomatic()
{
    SetRowsEnabled(false);
    SetOkEnabled(true);
    const QString tip = tr("Make sure the IP address is valid.");
    for (int field : {AddressField, GatewayField, MaskField})
        SetIndicator(field, LevelHidden, tip);
}

void TqLoForceIPWidget::SetIpConfigInfo(const IP_CONFIG_INFO& info)
{
    if (!m_addressEdit || !m_maskEdit || !m_gatewayEdit || !m_staticRadio || !m_dhcpRadio || !m_llaRadio)
        return;
    const ipconfig::Proposal defaults = ipconfig::DefaultProposal(info.nHostIp);
    m_addressEdit->setText(defaults.address);
    m_maskEdit->setText(defaults.mask);
    m_gatewayEdit->setText(defaults.gateway);
    m_current = info;
    switch (ipconfig::CurrentMethod(info.nIpCfg)) {
    case ipconfig::Method::Static: {
        const ipconfig::Proposal own = ipconfig::StaticProposal(info);
        m_maskEdit->setText(own.mask);
        m_addressEdit->setText(own.address);
        m_gatewayEdit->setText(own.gateway);
        m_staticRadio->setChecked(true);
        SetRowsEnabled(true);
        OnSelectStaticIp();
        break;
    }
    case ipconfig::Method::Dhcp:
        m_dhcpRadio->setChecked(true);
        SetRowsEnabled(false);
        OnSelectDHCP();
        break;
    case ipconfig::Method::LinkLocal:
        m_llaRadio->setChecked(true);
        SetRowsEnabled(false);
        OnSelectLLA();
        break;
    }
    if (m_hint)
        m_hint->setText(tr("Edit the IP address to connect to the camera.\n%1").arg(ipconfig::HostRange(info.nHostIp)));
}

void TqLoForceIPWidget::GetIpConfigInfo(IP_CONFIG_INFO& info)
{
    if (!m_staticRadio || !m_dhcpRadio || !m_llaRadio || !m_addressEdit || !m_maskEdit || !m_gatewayEdit)
        return;
    if (m_staticRadio->isChecked()) {
        ipconfig::ApplyChoice(info, m_current, ipconfig::Method::Static,
                              TQRInterface::strIP2IntIP(m_addressEdit->text()),
                              TQRInterface::strIP2IntIP(m_maskEdit->text()),
                              TQRInterface::strIP2IntIP(m_gatewayEdit->text()));
    } else {
        ipconfig::ApplyChoice(info, m_current,
                              m_dhcpRadio->isChecked() ? ipconfig::Method::Dhcp : ipconfig::Method::LinkLocal);
    }
}

void TqLoForceIPWidget::cOnOKClicked()
{
    if (!m_addressEdit || !m_staticRadio)
        return;
    if (!m_staticRadio->isChecked()) {
        ZEVCustomMainWindow::cOnOKClicked();
        return;
    }
    const QString address = m_addressEdit->text();
    const QString mask = m_maskEdit ? m_maskEdit->text() : QString();
    if (!TQRInterface::CheckIpAble(address) || !TQRInterface::CheckSubnetMask(mask) ||
        !TQRInterface::CheckIpAble(m_gatewayEdit ? m_gatewayEdit->text() : QString())) {
        LOTQR_LOG(oxalog::Error, "The IP address is not valid.");
        ZEVCustomMessageBox::error(this, tr("Make sure the IP address is valid."), tr("Prompt"), 1);
        return;
    }
    if (!IsReachableFromPc(TQRInterface::strIP2IntIP(address), TQRInterface::strIP2IntIP(mask))) {
        LOTQR_LOG(oxalog::Warn, "The IP address is not reachable.");
        if (ZEVCustomMessageBox::ask(this, tr("This IP address is not accessible. Continue?"), tr("Prompt"), 3) != 1)
            return;
    }
    m_ping->SetIP(address);
    SetOkEnabled(false);
    m_ping->start(QThread::InheritPriority);
}

void TqLoForceIPWidget::OnPingThreadEnd()
{
    const quint32 address = m_addressEdit ? TQRInterface::strIP2IntIP(m_addressEdit->text()) : 0;
    SetOkEnabled(true);
    // The camera's own address answers too; only another device's answer refuses it.
    if (address != m_current.nIp && m_ping->GetResult()) {
        LOTQR_LOG(oxalog::Error, "The IP address is already used by other device.");
        ZEVCustomMessageBox::error(this, tr("The IP address is already used by other device."), tr("Prompt"), 1);
        return;
    }
    ZEVCustomMainWindow::cOnOKClicked();
}

void TqLoForceIPWidget::keyPressEvent(QKeyEvent* event)
{
    if (IsConfirmKey(event)) {
        cOnOKClicked();
        event->accept();
        return;
    }
    ZEVCustomMainWindow::keyPressEvent(event);
}
