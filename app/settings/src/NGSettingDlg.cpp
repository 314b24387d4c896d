#include "NGSettingDlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QRegExpValidator>

#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"

namespace {
// What the camera accepts as a failure prompt.
const QString kFailurePromptPattern = QStringLiteral("[A-Za-z0-9_.!@#^\\-_=+,]{1,15}$");
constexpr int kSettingRowHeight = 28;

TqLoControlInterface* CurrentCamera()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}
} // namespace

NGSettingDlg::NGSettingDlg(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    InitUi();
}

void NGSettingDlg::InitUi()
{
    auto* body = new QWidget(this);
    m_enableLabel = new ZEVCustomLabel(body);
    m_enableCheck = new ZEVCustomCheckBox(body, 3);
    m_textLabel = new ZEVCustomLabel(body);
    m_textEdit = new ZEVCustomLineEdit(body, 2);
    m_textEdit->setValidator(new QRegExpValidator(QRegExp(kFailurePromptPattern, Qt::CaseSensitive), m_textEdit));
    for (QWidget* control : std::initializer_list<QWidget*>{m_enableLabel, m_enableCheck, m_textLabel, m_textEdit})
        control->setFixedHeight(kSettingRowHeight);
    // Light on the dialog's dark body.
    m_enableLabel->cSetFontColor(QStringLiteral("#E0E0E0"));
    m_textLabel->cSetFontColor(QStringLiteral("#E0E0E0"));
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(40, 45, 40, 45);
    grid->setSpacing(20);
    grid->addWidget(m_enableLabel, 0, 0);
    grid->addWidget(m_enableCheck, 0, 1);
    grid->addWidget(m_textLabel, 1, 0);
    grid->addWidget(m_textEdit, 1, 1);
    cSetCentralWidget(body);
    cSetEnableButtonBar(true);
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cTitleBar()->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    RetranslateUi();

    TqLoControlInterface* camera = CurrentCamera();
    bool enable = false;
    QString text;
    if (!camera || !camera->GetFormatAbnormal(&enable, &text))
        return;
    m_enableCheck->setChecked(enable);
    m_textEdit->setText(text);
    setFixedSize(425, 260);
}

void NGSettingDlg::cOnOKClicked()
{
    const bool checked = m_enableCheck->checkState() == Qt::Checked;
    const QString text = m_textEdit->text();
    if (checked && text.isEmpty()) {
        ZEVCustomMessageBox::warning(this, tr("Failure prompt cann't be empty."), tr("Alarm"), 3, QString());
        return;
    }
    TqLoControlInterface* camera = CurrentCamera();
    if (!camera)
        return;
    if (!camera->SetFormatAbnormal(checked, text)) {
        ZEVCustomMessageBox::warning(this, tr("Setting Failed."), tr("Alarm"), 3, QString());
        return;
    }
    accept();
}

void NGSettingDlg::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void NGSettingDlg::RetranslateUi()
{
    m_enableLabel->setText(tr("Failure Prompt"));
    m_textLabel->setText(tr("Enter Failure Prompt"));
    setWindowTitle(tr("Settings"));
    cTitleBar()->cSetTitleText(tr("Settings"));
}
