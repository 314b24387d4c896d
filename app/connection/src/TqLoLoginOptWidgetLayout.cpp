// Building, laying out, connecting and retranslating the login panel's
// parts; what the panel does is in TqLoLoginOptWidget.cpp.
#include "TqLoLoginOptWidget.h"

#include <QHBoxLayout>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoginButton.h"
#include "ZEVCustomPushButton.h"
#include "ZEVPasswordLineEdit.h"
#include "ZevTools.h"

namespace {

const QString kFieldSheet = QStringLiteral(
    "QLineEdit:enabled{border-radius:24px;background:#FFFFFF;color:#000000;border:2px solid #A5ADD4;}"
    "QLineEdit:disabled{border-radius:24px;background:#C6C6C6;border:2px solid #A5ADD4;}"
    "QLineEdit:read-only{border-radius:24px;background:#FFFFFF;border:2px solid #A5ADD4;}");
const QString kErrorFieldSheet = QStringLiteral(
    "QLineEdit:enabled{border-radius:24px;background:#FFFFFF;color:#000000;border:2px solid #FF0000;}"
    "QLineEdit:disabled{border-radius:24px;background:#C6C6C6;border:2px solid #A5ADD4;}");

// Eye button images by item status: text shown, text hidden.
const char* const kEyeOpen[] = {":/Client/TqSmartCamClient/ic_see_normal.png",
                                ":/Client/TqSmartCamClient/ic_see_hover.png",
                                ":/Client/TqSmartCamClient/ic_see_hover.png",
                                ":/Client/TqSmartCamClient/ic_see_disable.png"};
const char* const kEyeClosed[] = {":/Client/TqSmartCamClient/ic_see_close_normal.png",
                                  ":/Client/TqSmartCamClient/ic_see_close_hover.png",
                                  ":/Client/TqSmartCamClient/ic_see_close_hover.png",
                                  ":/Client/TqSmartCamClient/ic_see_close_disable.png"};

QFont GlobalFont(int pixelSize, bool bold = false)
{
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(pixelSize);
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}

QHBoxLayout* Centred(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget, 0, Qt::AlignCenter);
    return row;
}

} // namespace

bool TqLoLoginOptWidget::InitUi()
{
    m_name = new ZEVCustomLineEditWithIcon(this);
    m_name->setFixedSize(380, 48);
    m_name->SetLeftIcon(QStringLiteral(":/Client/TqSmartCamClient/ic_user_normal.png"));
    m_name->setFont(GlobalFont(14));

    m_password = new ZEVCustomLineEditWithIcon(this);
    m_password->setFixedSize(380, 48);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setFont(GlobalFont(14));
    m_password->SetLeftIcon(QStringLiteral(":/Client/TqSmartCamClient/ic_mode_normal.png"));
    m_password->SetRightButtonVisible(true);
    SetEyeImages(false);
    m_password->setValidator(
        new QRegExpValidator(QRegExp(ZEVPasswordLineEdit::PasswordPattern(), Qt::CaseSensitive), m_password));
    m_name->setStyleSheet(kFieldSheet);
    m_password->setStyleSheet(kFieldSheet);

    m_message = new ZEVCustomLabel(this);
    m_message->setFixedHeight(24);
    m_message->cSetFontFamily(ZEVCustom::globalFontFamily());
    m_message->cSetFontSize(12);
    m_message->cSetFontColor(QStringLiteral("#FF0000"));

    m_rememberBox = new ZEVCustomCheckBox(tr("Remember Password"), this, 1);
    m_rememberBox->setFixedHeight(24);
    m_rememberBox->cSetFontFamily(ZEVCustom::globalFontFamily());
    m_rememberBox->cSetFontSize(14);
    m_rememberBox->cSetFontColor(QStringLiteral("#A3A3A3"), ZEVCustom::Disabled);
    m_rememberBox->cSetFontColor(QStringLiteral("#FFFFFF"), ZEVCustom::Normal);

    m_loginButton = new ZEVCustomLoginButton(this);
    m_loginButton->setFixedSize(66, 66);
    m_loginButton->cSetBorderRadius(33);
    m_loginButton->cSetBackgroundColor(QStringLiteral("#68696E"), ZEVCustom::Disabled);
    m_loginButton->cSetBackgroundColor(QStringLiteral("#F76900"), ZEVCustom::Normal);
    m_loginButton->cSetFont(GlobalFont(16, true));
    m_loginButton->cSetFontColor(QStringLiteral("#FFFFFF"));

    m_forgot = new ZEVCustomPushButton(tr("Forgot password"), this, 0);
    for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
        m_forgot->cSetBackgroundColor(QStringLiteral("transparent"), status);
    m_forgot->cSetBorderWidth(0);
    ApplyForgotSize();
    m_forgot->cSetFontFamily(ZEVCustom::globalFontFamily());
    m_forgot->cSetFontSize(14);
    m_forgot->cSetFontColor(QStringLiteral("#A3A3A3"), ZEVCustom::Disabled);
    m_forgot->cSetFontColor(QStringLiteral("#FFFFFF"), ZEVCustom::Normal);

    m_title = new ZEVCustomLabel(QStringLiteral("LO TQR"), this);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont titleFont(QStringLiteral("Microsoft YaHei"));
    titleFont.setPixelSize(42);
    titleFont.setWeight(QFont::Bold);
    // A substituted font may need more room than the house font.
    m_title->setFixedSize(qMax(165, QFontMetrics(titleFont).horizontalAdvance(m_title->text()) + 4), 58);
    m_title->cSetFont(titleFont);
    m_title->cSetFontColor(QStringLiteral("#FFFFFF"));

    m_logo = new ZEVCustomLabel(this);
    m_logo->setFixedSize(58, 58);
    m_logo->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/logo_login.png"));

    m_thread = new TqLoLoginThread(this);
    return true;
}

bool TqLoLoginOptWidget::InitLayout()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 85, 0, 36);
    column->setSpacing(0);
    auto* brand = new QHBoxLayout;
    brand->setContentsMargins(0, 0, 0, 0);
    brand->addStretch();
    brand->addWidget(m_logo);
    brand->addSpacing(10);
    brand->addWidget(m_title);
    brand->addStretch();
    column->addLayout(brand);
    column->addSpacing(30);
    column->addLayout(Centred(m_name));
    column->addSpacing(32);
    column->addLayout(Centred(m_password));
    column->addSpacing(12);
    auto* options = new QHBoxLayout;
    options->setContentsMargins(72, 0, 64, 0);
    options->setSpacing(0);
    options->addWidget(m_rememberBox);
    options->addStretch();
    options->addWidget(m_message);
    column->addLayout(options);
    column->addSpacing(56);
    column->addLayout(Centred(m_loginButton));
    column->addSpacing(76);
    column->addLayout(Centred(m_forgot));
    return true;
}

bool TqLoLoginOptWidget::InitConnections()
{
    return connect(m_loginButton, &QPushButton::clicked, this, &TqLoLoginOptWidget::OnLoginBtnClicked) &&
           connect(m_forgot, &QPushButton::clicked, this, &TqLoLoginOptWidget::OnForgetPasswordBtnClicked) &&
           connect(m_rememberBox, &QCheckBox::stateChanged, this,
                   &TqLoLoginOptWidget::OnRemberPwdCheckBoxStateChanged) &&
           connect(m_password, &ZEVCustomLineEditWithIcon::cSigRightBtnClicked, this,
                   &TqLoLoginOptWidget::OnSigLineEditPwdRightBtnClicked) &&
           connect(m_password, &QLineEdit::textChanged, this, &TqLoLoginOptWidget::OnSigLineEditPwdTextChanged) &&
           connect(m_thread, &TqLoLoginThread::SigOneCameraLogout, this, &TqLoLoginOptWidget::SigLogout) &&
           connect(m_thread, &TqLoLoginThread::SigOneCameraLogin, this, &TqLoLoginOptWidget::OnSigOneCameraLogin) &&
           connect(m_thread, &TqLoLoginThread::SigThreadEnd, this, &TqLoLoginOptWidget::OnSigThreadEnd);
}

void TqLoLoginOptWidget::ConnectEditHandlers(bool connected)
{
    if (connected) {
        connect(m_rememberBox, &QCheckBox::stateChanged, this, &TqLoLoginOptWidget::OnRemberPwdCheckBoxStateChanged);
        connect(m_password, &QLineEdit::textChanged, this, &TqLoLoginOptWidget::OnSigLineEditPwdTextChanged);
    } else {
        disconnect(m_rememberBox, &QCheckBox::stateChanged, this,
                   &TqLoLoginOptWidget::OnRemberPwdCheckBoxStateChanged);
        disconnect(m_password, &QLineEdit::textChanged, this, &TqLoLoginOptWidget::OnSigLineEditPwdTextChanged);
    }
}

void TqLoLoginOptWidget::SetPasswordBorder(bool error)
{
    m_password->setStyleSheet(error ? kErrorFieldSheet : kFieldSheet);
}

void TqLoLoginOptWidget::SetEyeImages(bool textShown)
{
    const char* const* images = textShown ? kEyeOpen : kEyeClosed;
    for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
        m_password->SetRightIcon(QLatin1String(images[status]), status);
}

void TqLoLoginOptWidget::ApplyForgotSize()
{
    const bool english = TQRInterface::language() == QLatin1String("ENG");
    // Never narrower than the text in the font in use.
    m_forgot->setFixedSize(qMax(english ? 115 : 76, m_forgot->sizeHint().width()), english ? 20 : 19);
}

void TqLoLoginOptWidget::RetranslateUi()
{
    m_forgot->setText(tr("Forgot password"));
    ApplyForgotSize();
    m_rememberBox->setText(tr("Remember me"));
    m_loginButton->update();
}
