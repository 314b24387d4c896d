// Building and releasing the IP dialog's parts; the checks and the OK road
// are in TqLoForceIPWidget.cpp.
#include "TqLoForceIPWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "QPingThread.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"

namespace {

constexpr const char* kTextColor = "#464B57";
constexpr const char* kLabelColor = "#666666";
constexpr const QSize kDialogSize(418, 486);
constexpr int kMarkerSide = 26;

ZEVCustomLabel* RowLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->setFixedSize(120, 32);
    label->cSetFontSize(14);
    label->cSetFontFamily(ZEVCustom::globalFontFamily());
    label->cSetFontColor(QString::fromLatin1(kLabelColor));
    return label;
}

ZEVCustomLineEdit* RowEdit(QWidget* parent)
{
    auto* edit = new ZEVCustomLineEdit(parent, 2);
    edit->setFixedSize(135, 32);
    edit->cSetEnableIntoSelected(false);
    return edit;
}

ZEVCustomRadioButton* MethodRadio(const QFont& font, QWidget* parent)
{
    auto* radio = new ZEVCustomRadioButton(parent);
    radio->cSetFont(font);
    radio->cSetFontColor(QString::fromLatin1(kTextColor));
    radio->setFixedHeight(24);
    return radio;
}

ZEVCustomPushButton* MakeMarker(QWidget* parent)
{
    auto* marker = new ZEVCustomPushButton(parent, 0);
    marker->setFixedSize(kMarkerSide, kMarkerSide);
    marker->setFocusPolicy(Qt::NoFocus);
    for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
        marker->cSetBackgroundColor(QStringLiteral("transparent"), status);
    marker->cSetBorderWidth(0);
    marker->hide();
    return marker;
}

// A child the dialog gives up before its own end.
template <typename T>
void DeleteChild(T*& widget)
{
    delete widget;
    widget = nullptr;
}

QHBoxLayout* Row(QWidget* label, QWidget* edit, QWidget* marker)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label);
    row->addSpacing(5);
    row->addWidget(edit);
    row->addSpacing(5);
    row->addWidget(marker);
    row->addStretch();
    return row;
}

} // namespace

TqLoForceIPWidget::TqLoForceIPWidget(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    m_current.nIpCfg = quint32(-1);
    cEnableDefualtShadow(true);
    setObjectName(QStringLiteral("TqLoForceIPWidget"));
    // The texts' greys are made for a light body.
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    if (ZEVCustomTitleBar* title = cTitleBar()) {
        title->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
        title->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    }
    setFixedSize(kDialogSize.grownBy(layout()->contentsMargins()));
}

TqLoForceIPWidget::~TqLoForceIPWidget()
{
    // No end notice may reach a dialog that is going away; the thread's
    // destructor waits for a ping in flight.
    if (m_ping)
        disconnect(m_ping.get(), nullptr, this, nullptr);
    m_ping.reset();
}

bool TqLoForceIPWidget::InitUi()
{
    if (!BuildWidgets() || !ConnectWidgets())
        return false;
    BuildLayout();
    return true;
}

bool TqLoForceIPWidget::BuildWidgets()
{
    cTitleBar()->cSetTitleText(tr("Edit IP Address"));
    cTitleBar()->cSetAttributeValue(QStringLiteral("LeftIconMargin"), QStringLiteral("16"));
    cTitleBar()->cSetAttributeValue(QStringLiteral("RightIconMargin"), QStringLiteral("0"));

    m_hint = new ZEVCustomLabel(this);
    m_hint->cSetFontSize(16);
    m_hint->cSetFontFamily(ZEVCustom::globalFontFamily());
    m_hint->cSetFontColor(QString::fromLatin1(kTextColor));
    m_hint->setWordWrap(true);

    QFont radioFont(ZEVCustom::globalFontFamily());
    radioFont.setPixelSize(16);
    radioFont.setWeight(QFont::Bold);
    m_staticRadio = MethodRadio(radioFont, this);
    m_staticRadio->setText(tr("Static IP"));
    m_dhcpRadio = MethodRadio(radioFont, this);
    m_dhcpRadio->setText(tr("DHCP"));
    m_llaRadio = MethodRadio(radioFont, this);
    m_llaRadio->setText(tr("LLA"));

    m_addressLabel = RowLabel(this);
    m_addressLabel->setText(tr("IP Address"));
    m_addressEdit = RowEdit(this);
    m_maskLabel = RowLabel(this);
    m_maskLabel->setText(tr("Subnet Mask"));
    m_maskEdit = RowEdit(this);
    m_gatewayLabel = RowLabel(this);
    m_gatewayLabel->setText(tr("Default Gateway"));
    m_gatewayEdit = RowEdit(this);

    m_addressMarker = MakeMarker(this);
    m_maskMarker = MakeMarker(this);
    m_gatewayMarker = MakeMarker(this);

    m_ping = std::make_unique<QPingThread>();
    setSizeGripEnabled(false);
    cSetEnableButtonBar(true);
    cSetButtons(OkButton | CancelButton);
    return true;
}

bool TqLoForceIPWidget::ConnectWidgets()
{
    return connect(m_ping.get(), &QPingThread::SigEndThread, this, &TqLoForceIPWidget::OnPingThreadEnd) &&
           connect(m_staticRadio, &QAbstractButton::clicked, this, &TqLoForceIPWidget::OnSelectStaticIp) &&
           connect(m_dhcpRadio, &QAbstractButton::clicked, this, &TqLoForceIPWidget::OnSelectDHCP) &&
           connect(m_llaRadio, &QAbstractButton::clicked, this, &TqLoForceIPWidget::OnSelectLLA) &&
           connect(m_addressEdit, &QLineEdit::textChanged, this, [this](const QString& t) { OnIpAddrChanged(t); }) &&
           connect(m_maskEdit, &QLineEdit::textChanged, this, [this](const QString& t) { OnSubnetMaskChanged(t); }) &&
           connect(m_gatewayEdit, &QLineEdit::textChanged, this, [this](const QString& t) { OnGatewayChanged(t); });
}

void TqLoForceIPWidget::BuildLayout()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(32, 28, 32, 32);
    column->setSpacing(0);
    column->addWidget(m_hint);
    column->addSpacing(36);
    auto addRadio = [column](QWidget* radio) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addSpacing(10);
        row->addWidget(radio);
        row->addStretch();
        column->addLayout(row);
    };
    addRadio(m_staticRadio);
    column->addSpacing(16);
    auto* block = new QVBoxLayout;
    block->setContentsMargins(48, 0, 0, 0);
    block->setSpacing(16);
    block->addLayout(Row(m_addressLabel, m_addressEdit, m_addressMarker));
    block->addLayout(Row(m_maskLabel, m_maskEdit, m_maskMarker));
    block->addLayout(Row(m_gatewayLabel, m_gatewayEdit, m_gatewayMarker));
    column->addLayout(block);
    column->addSpacing(32);
    addRadio(m_dhcpRadio);
    column->addSpacing(32);
    addRadio(m_llaRadio);
    column->addStretch();
    cSetCentralWidget(body);
}

void TqLoForceIPWidget::ReleaseUi()
{
    DeleteChild(m_hint);
    DeleteChild(m_addressLabel);
    DeleteChild(m_addressEdit);
    DeleteChild(m_maskLabel);
    DeleteChild(m_maskEdit);
    DeleteChild(m_gatewayLabel);
    DeleteChild(m_gatewayEdit);
}
