#include "ModifyPassword.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "PasswordStrengthWidget.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVPasswordLineEdit.h"

namespace {

constexpr int kModifyMinLength = 6;
constexpr int kMaxLength = 15;
constexpr int kModifyTitleControls = 4;
constexpr int kModifyWarningButtons = 3;
constexpr int kModifyEditStyle = 2;
constexpr int kModifyRowHeight = 32;
constexpr int kHintTop = 52;
constexpr int kHintHeight = 60;
// The English hint needs the wider box.
constexpr int kHintWidthEnglish = 250;
constexpr int kHintWidthOther = 172;
constexpr int kEnglish = 1;

// A password as the camera takes it, wiped when it goes out of scope.
class Secret {
public:
    explicit Secret(const QString& text) : m_bytes(text.toLocal8Bit()) {}
    ~Secret() { m_bytes.fill('\0'); }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    const char* data() const { return m_bytes.constData(); }

private:
    QByteArray m_bytes;
};

ZEVCustomLabel* PasswordRowLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setFixedHeight(kModifyRowHeight);
    label->cSetFontSize(14);
    label->cSetFontColor(QStringLiteral("#666666"));
    return label;
}

ZEVPasswordLineEdit* PasswordRowEdit(QWidget* parent)
{
    auto* edit = new ZEVPasswordLineEdit(parent, kModifyEditStyle);
    edit->setFixedSize(235, kModifyRowHeight);
    // Room for the eye button only, so that the longer placeholders fit.
    edit->setTextMargins(6, 2, 34, 2);
    edit->setStyleSheet(QStringLiteral("QLineEdit{padding-left:2px; padding-right:0px;}"));
    return edit;
}

QHBoxLayout* Row(QWidget* label, QWidget* edit)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label);
    row->addStretch();
    row->addWidget(edit);
    return row;
}

} // namespace

ModifyPassword::ModifyPassword(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    if (!InitUi() || !InitLayout() || !InitConnections())
        return;
    setFixedSize(429, 306);
    cSetEnableButtonBar(true);
    cTitleBar()->cSetTitleControls(kModifyTitleControls);
}

bool ModifyPassword::InitUi()
{
    m_hint = new ZEVCustomLabel(this);
    m_hint->hide();
    m_hint->cSetFontColor(QStringLiteral("#4C4C4C"));
    m_hint->cSetFontSize(10);
    m_hint->cSetBackgroundColor(QStringLiteral("#FFF3D4"));
    m_hint->cSetBorderWidth(1, ZEVCustom::EdgeAll);
    m_hint->cSetBorderColor(QStringLiteral("#E5A050"), ZEVCustom::EdgeAll);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hint->setMargin(4);

    m_strength = new PasswordStrengthWidget(this);
    m_strength->setFixedSize(235, 22);

    m_oldLabel = PasswordRowLabel(this);
    m_newLabel = PasswordRowLabel(this);
    m_confirmLabel = PasswordRowLabel(this);
    m_oldEdit = PasswordRowEdit(this);
    m_newEdit = PasswordRowEdit(this);
    m_confirmEdit = PasswordRowEdit(this);
    RetranslateUi();
    setTabOrder(m_oldEdit, m_newEdit);
    setTabOrder(m_newEdit, m_confirmEdit);
    return true;
}

bool ModifyPassword::InitLayout()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 36, 24, 54);
    column->setSpacing(0);
    column->addLayout(Row(m_oldLabel, m_oldEdit));
    column->addSpacing(17);
    column->addLayout(Row(m_newLabel, m_newEdit));
    column->addSpacing(12);
    column->addWidget(m_strength, 0, Qt::AlignRight);
    column->addSpacing(17);
    column->addLayout(Row(m_confirmLabel, m_confirmEdit));
    cSetCentralWidget(body);
    // Over the rows, outside every layout.
    m_hint->raise();
    return true;
}

bool ModifyPassword::InitConnections()
{
    return connect(m_newEdit, &QLineEdit::textChanged, m_strength, &PasswordStrengthWidget::onPwdChanged)
        && connect(m_newEdit, &ZEVPasswordLineEdit::sigFocusIn, this, &ModifyPassword::ShowPasswordHint)
        && connect(m_newEdit, &ZEVPasswordLineEdit::sigFocusOut, m_hint, &QWidget::hide);
}

void ModifyPassword::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Password Settings"));
    m_oldLabel->setText(tr("Old Password"));
    m_newLabel->setText(tr("New Password"));
    m_confirmLabel->setText(tr("Confirm Password"));
    m_newEdit->setPlaceholderText(tr("Please enter new password"));
    m_confirmEdit->setPlaceholderText(tr("Please enter password again"));
    m_oldEdit->setPlaceholderText(tr("Please enter old password"));
}

void ModifyPassword::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_oldEdit)
        RetranslateUi();
}

void ModifyPassword::ShowPasswordHint()
{
    m_hint->setText(tr("6-15 characters\nChoose 2 out of 4 for upper and lower case letters, numbers and special "
                       "characters (Special characters do not include '(',')','^')"));
    const int x = m_newEdit->mapTo(this, QPoint(0, 0)).x();
    const int width = ZEVCustom::language() == kEnglish ? kHintWidthEnglish : kHintWidthOther;
    m_hint->setGeometry(x + 2, kHintTop, width, kHintHeight);
    m_hint->raise();
    m_hint->show();
}

int ModifyPassword::GetPasswordStrength(const QString& password)
{
    return PasswordStrengthWidget::GetPasswordStrength(password);
}

void ModifyPassword::Warn(const QString& text)
{
    ZEVCustomMessageBox::warning(this, text, tr("Alarm"), kModifyWarningButtons, QString());
}

bool ModifyPassword::CheckNewPassword(const QString& password)
{
    if (password.size() < kModifyMinLength || password.size() > kMaxLength) {
        Warn(tr("Password should be constituted by 6-15 numbers and characters"));
        return false;
    }
    if (m_strength->Strength() != 0)
        return true;
    Warn(tr("Please choose 2 out of 4 for upper and lower case letters, numbers and special characters"));
    return false;
}

void ModifyPassword::ClearEdits()
{
    m_oldEdit->clear();
    m_newEdit->clear();
    m_confirmEdit->clear();
}

void ModifyPassword::cOnOKClicked()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(GetCurrentCameraId()) : nullptr;
    if (!control || !m_oldEdit)
        return;
    // Nothing reaches the camera before the new password passes the rules.
    if (!CheckNewPassword(m_newEdit->text()))
        return;
    const Secret oldPassword(m_oldEdit->text());
    if (!control->CheckLoginPassword(oldPassword.data())) {
        ClearEdits();
        Warn(tr("Incorrect old password."));
        return;
    }
    if (m_newEdit->text() != m_confirmEdit->text()) {
        ClearEdits();
        Warn(tr("Confirm password is not the same as the new password."));
        return;
    }
    const Secret newPassword(m_newEdit->text());
    const bool changed = control->ChangePassword(oldPassword.data(), newPassword.data());
    ClearEdits();
    if (!changed) {
        Warn(tr("Resetting password failed."));
        return;
    }
    // The owner logs the camera out first; then the login panel forgets the
    // remembered password; then the user is told.
    emit sigLogout();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_PASSWORD_CHANGED, nullptr);
    Warn(tr("Change password success! Please login again"));
    ZEVCustomMainWindow::cOnOKClicked();
}
