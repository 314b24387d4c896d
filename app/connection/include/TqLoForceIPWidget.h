#pragma once
// "Edit IP Address": the user picks a static address (with mask and gateway),
// DHCP or a link-local address for a camera. The dialog proposes values that
// fit the PC adapter the camera was found on, checks every field as it is
// typed, asks before an address the PC cannot reach, and pings a new static
// address so that one already in use is refused. It changes nothing on the
// camera: the caller reads the choice back with GetIpConfigInfo.
#include <memory>

#include "IpConfigRules.h"
#include "ZEVCustomMainWindow.h"

class QPingThread;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomPushButton;
class ZEVCustomRadioButton;

class TqLoForceIPWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    // Fields a marker belongs to, and how loudly it speaks.
    enum Field { AddressField = 0, MaskField = 1, GatewayField = 2 };
    enum Level { LevelHidden = 0, LevelWarning = 1, LevelError = 2 };

    explicit TqLoForceIPWidget(QWidget* parent = nullptr);
    // Returns only after a ping in flight has ended.
    ~TqLoForceIPWidget() override;

    // False when a part could not be made; call ReleaseUi then, and do not show it.
    bool InitUi();
    void ReleaseUi();

    // Proposes values and selects the camera's current method.
    void SetIpConfigInfo(const IP_CONFIG_INFO& info);
    // Writes the accepted choice into `info`; sets, never clears, its flags.
    void GetIpConfigInfo(IP_CONFIG_INFO& info);

    // The parts, for the caller's tests.
    ZEVCustomLineEdit* AddressEdit() const { return m_addressEdit; }
    ZEVCustomLineEdit* MaskEdit() const { return m_maskEdit; }
    ZEVCustomLineEdit* GatewayEdit() const { return m_gatewayEdit; }
    ZEVCustomRadioButton* StaticRadio() const { return m_staticRadio; }
    ZEVCustomRadioButton* DhcpRadio() const { return m_dhcpRadio; }
    ZEVCustomRadioButton* LlaRadio() const { return m_llaRadio; }
    ZEVCustomPushButton* Marker(int field) const;
    QString HintText() const;

public slots:
    void cOnOKClicked() override;
    void OnPingThreadEnd();
    void OnSelectStaticIp();
    void OnSelectDHCP();
    void OnSelectLLA();
    void OnIpAddrChanged(QString text, bool bSelf = true);
    void OnSubnetMaskChanged(QString text, bool bSelf = true);
    void OnGatewayChanged(QString text, bool bSelf = true);
    void onFinishedEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool BuildWidgets();
    bool ConnectWidgets();
    void BuildLayout();
    void SetIndicator(int field, int level, const QString& tip);
    void SetRowsEnabled(bool enabled);
    void SetOkEnabled(bool enabled);
    void UpdateOkForValidFields();
    bool IsReachableFromPc(quint32 value, quint32 mask) const;
    void OnSelectAutomatic();

    bool m_addressValid = false;
    bool m_maskValid = true;
    bool m_gatewayValid = true;
    ZEVCustomLabel* m_hint = nullptr;
    ZEVCustomRadioButton* m_staticRadio = nullptr;
    ZEVCustomLabel* m_addressLabel = nullptr;
    ZEVCustomLineEdit* m_addressEdit = nullptr;
    ZEVCustomLabel* m_maskLabel = nullptr;
    ZEVCustomLineEdit* m_maskEdit = nullptr;
    ZEVCustomLabel* m_gatewayLabel = nullptr;
    ZEVCustomLineEdit* m_gatewayEdit = nullptr;
    ZEVCustomRadioButton* m_dhcpRadio = nullptr;
    ZEVCustomRadioButton* m_llaRadio = nullptr;
    IP_CONFIG_INFO m_current;
    ZEVCustomPushButton* m_addressMarker = nullptr;
    ZEVCustomPushButton* m_maskMarker = nullptr;
    ZEVCustomPushButton* m_gatewayMarker = nullptr;
    std::unique_ptr<QPingThread> m_ping;
};
