#include "TqLoResetWidget.h"

#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"

namespace {

constexpr const char* kResetTextColor = "#464B57";
constexpr const char* kCloseNormal = ":Client/TqSmartCamClient/icon_popup_close_black_normal.png";
constexpr const char* kCloseClick = ":Client/TqSmartCamClient/icon_popup_close_black_click.png";

ZEVCustomLabel* TextLabel(QWidget* parent, int height, bool bold)
{
    auto* label = new ZEVCustomLabel(parent);
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(14);
    if (bold)
        font.setWeight(QFont::Bold);
    label->cSetFont(font);
    label->cSetFontColor(QString::fromLatin1(kResetTextColor));
    label->setFixedHeight(height);
    return label;
}

// The control object the reset talks through: the camera's registered one,
// kept as it is, or one made for the reset alone and released after it.
class ResetControl {
public:
    explicit ResetControl(const OXA_STRUCT_DEVICE_INFO& device) : m_registry(TqLoControlManager::Instance())
    {
        if (!m_registry)
            return;
        // A negative id would name the current camera, not this one.
        m_control = device.nDeviceID >= 0 ? m_registry->FindControl(device.nDeviceID) : nullptr;
        if (!m_control) {
            m_control = m_registry->GetOrCreateControl(&device);
            m_ownsControl = m_control != nullptr;
        }
    }
    ~ResetControl()
    {
        if (m_ownsControl)
            m_registry->ReleaseControl(m_control);
    }
    ResetControl(const ResetControl&) = delete;
    ResetControl& operator=(const ResetControl&) = delete;

    TqLoControlInterface* get() const { return m_control; }

private:
    TqLoControlManager* m_registry;
    TqLoControlInterface* m_control = nullptr;
    bool m_ownsControl = false;
};

} // namespace

TqLoResetWidget::TqLoResetWidget(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    InitUi();
}

bool TqLoResetWidget::InitUi()
{
    m_close = new ZEVCustomPushButton(this);
    m_close->setFixedSize(32, 32);
    for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
        m_close->cSetBackgroundColor(QStringLiteral("transparent"), status);
    m_close->cSetBorderWidth(0);
    m_close->cSetBackgroundImage(QLatin1String(kCloseNormal), ZEVCustom::Normal);
    m_close->cSetBackgroundImage(QLatin1String(kCloseClick), ZEVCustom::Hover);
    m_close->cSetBackgroundImage(QLatin1String(kCloseClick), ZEVCustom::Pressed);
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 4, 4, 0);
    closeRow->addStretch();
    closeRow->addWidget(m_close);

    auto* frame = new QWidget(this);
    frame->setFixedSize(418, 268);
    m_mainLayout = new QVBoxLayout(frame);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addLayout(closeRow);
    m_mainLayout->addSpacing(12);
    m_mainLayout->addWidget(BuildBody());
    m_mainLayout->addStretch();

    if (!connect(m_import, &QPushButton::clicked, this, &TqLoResetWidget::OnImportResetFileBtnClicked) ||
        !connect(m_close, &QPushButton::clicked, this, &TqLoResetWidget::OnCloseBtnClicked))
        return false;

    cSetCentralWidget(frame);
    cSetTitleVisible(false);
    setSizeGripEnabled(false);
    cSetEnableButtonBar(false);
    cEnableDefualtShadow(true);
    setWindowModality(Qt::WindowModal);
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    cSetBorderRadius(4);
    setObjectName(QStringLiteral("TqLoResetWidget"));
    ApplyBranding();
    return true;
}

QWidget* TqLoResetWidget::BuildBody()
{
    auto* body = new QWidget(this);
    m_info = TextLabel(body, 21, false);
    m_info->setText(tr("Contact our technical support to get the resetting file."));
    // Two lines where a language's sentence is longer than the dialog.
    m_info->setWordWrap(true);
    m_info->setMinimumHeight(21);
    m_info->setMaximumHeight(QWIDGETSIZE_MAX);
    auto* infoRow = new QHBoxLayout;
    infoRow->setContentsMargins(28, 0, 20, 0);
    infoRow->addWidget(m_info);

    m_serialCaption = TextLabel(body, 19, false);
    m_serialCaption->setText(tr("Camera Serial No."));
    m_contactCaption = TextLabel(body, 19, false);
    m_contactCaption->setText(tr("Contact"));
    auto* captions = new QVBoxLayout;
    captions->setSpacing(0);
    captions->addWidget(m_serialCaption);
    captions->addSpacing(16);
    captions->addWidget(m_contactCaption);
    captions->addStretch();

    m_serialValue = TextLabel(body, 19, true);
    m_phone = TextLabel(body, 19, true);
    m_phone->setText(tr("+1 555 0100"));
    m_mail = TextLabel(body, 19, true);
    m_mail->setText(tr("support@example.com"));
    auto* values = new QVBoxLayout;
    values->setSpacing(0);
    values->addWidget(m_serialValue, 0, Qt::AlignLeft);
    values->addSpacing(16);
    values->addWidget(m_phone, 0, Qt::AlignLeft);
    m_phoneGap = new QSpacerItem(0, 9, QSizePolicy::Minimum, QSizePolicy::Fixed);
    values->addItem(m_phoneGap);
    values->addWidget(m_mail, 0, Qt::AlignLeft);
    values->addStretch();

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(28, 0, 0, 0);
    columns->setSpacing(12);
    columns->addLayout(captions);
    columns->addLayout(values);
    columns->addStretch();

    m_import = new ZEVCustomPushButton(body);
    m_import->cSetStyleSelector(QStringLiteral("LO_Btn_Orangle_Main"));
    m_import->setText(tr("Import Resetting File"));
    m_import->setFixedSize(m_import->sizeHint().width() + 10, 32);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(infoRow);
    column->addSpacing(32);
    column->addLayout(columns);
    column->addSpacing(29);
    column->addWidget(m_import, 0, Qt::AlignCenter);
    return body;
}

void TqLoResetWidget::ApplyBranding()
{
    const bool neutral = TQRInterface::isNeutralVision();
    m_contactCaption->setHidden(neutral);
    m_mail->setHidden(neutral);
    const bool phoneHidden = neutral || TQRInterface::language(false) == QLatin1String("ENG");
    m_phone->setHidden(phoneHidden);
    // The e-mail address then stands beside its caption.
    m_phoneGap->changeSize(0, phoneHidden ? 0 : 9, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void TqLoResetWidget::SetDeviceInfo(const OXA_STRUCT_DEVICE_INFO& info)
{
    m_device = info;
    if (m_serialValue)
        m_serialValue->setText(tr("%1").arg(TQRInterface::char2QString(m_device.stCameraInfo.chSerialNumber,
                                                                           sizeof m_device.stCameraInfo.chSerialNumber,
                                                                           "UTF-8")));
}

void TqLoResetWidget::OnImportResetFileBtnClicked()
{
    const QString path =
        TQRInterface::getOpenFileName(this, tr("Select Resetting File"), QString(), tr("Key (*.key)"), nullptr, {});
    if (path.isEmpty())
        return;
    ResetControl control(m_device);
    if (!control.get())
        return;
    if (control.get()->ResetPassword(QFile::encodeName(path).constData()))
        ZEVCustomMessageBox::information(this, tr("The password is reset."), tr("Prompt"), 1, QString());
    else
        ZEVCustomMessageBox::error(this, tr("Resetting password failed."), tr("Prompt"), 1, QString());
}

void TqLoResetWidget::OnCloseBtnClicked()
{
    close();
}

void TqLoResetWidget::mousePressEvent(QMouseEvent* event)
{
    ZEVCustomMainWindow::mousePressEvent(event);
    m_dragging = true;
    m_pressPos = event->globalPos();
    m_windowPos = pos();
}

void TqLoResetWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ZEVCustomMainWindow::mouseReleaseEvent(event);
    m_dragging = false;
}

void TqLoResetWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(m_windowPos + event->globalPos() - m_pressPos);
}
