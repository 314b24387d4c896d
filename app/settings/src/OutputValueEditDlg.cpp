#include "OutputValueEditDlg.h"

#include <QFormLayout>
#include <utility>

#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"
#include "ZevTools.h"

namespace {
void StyleValueLabel(ZEVCustomLabel* label)
{
    label->cSetFontSize(14);
    // Light on the dialog's dark body.
    label->cSetFontColor(QStringLiteral("#E0E0E0"));
    label->setFixedHeight(32);
}
} // namespace

OutputValueEditDlg::OutputValueEditDlg(QString okValue, QString ngValue, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_okValue(std::move(okValue)), m_ngValue(std::move(ngValue))
{
    if (!InitUi())
        return;
    cSetEnableButtonBar(true);
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cTitleBar()->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    cTitleBar()->cSetTitleText(tr("Edit"));
}

bool OutputValueEditDlg::InitUi()
{
    auto* body = new QWidget(this);
    m_okLabel = new ZEVCustomLabel(body);
    m_ngLabel = new ZEVCustomLabel(body);
    m_okEdit = new ZEVCustomLineEdit(body, 2);
    m_ngEdit = new ZEVCustomLineEdit(body, 2);
    m_okEdit->setText(m_okValue);
    m_ngEdit->setText(m_ngValue);
    setFixedSize(418, 268);
    StyleValueLabel(m_okLabel);
    StyleValueLabel(m_ngLabel);
    m_okEdit->setFixedHeight(32);
    m_ngEdit->setFixedHeight(32);
    m_okLabel->setText(tr("Output Value of OK"));
    m_ngLabel->setText(tr("Output Value of NG"));
    auto* form = new QFormLayout(body);
    form->setContentsMargins(50, 50, 50, 50);
    form->setSpacing(22);
    form->setVerticalSpacing(18);
    form->addRow(m_okLabel, m_okEdit);
    form->addRow(m_ngLabel, m_ngEdit);
    cSetCentralWidget(body);
    return true;
}

void OutputValueEditDlg::GetValues(QString& okValue, QString& ngValue) const
{
    okValue = m_okValue;
    ngValue = m_ngValue;
}

void OutputValueEditDlg::cOnOKClicked()
{
    // Blanks pass this test and are stored as an empty value.
    if (m_okEdit->text().isEmpty() || m_ngEdit->text().isEmpty()) {
        ZEVCustomMessageBox::warning(this, tr("Output value is required."), tr("Prompt"), 3, QString());
        return;
    }
    m_okValue = TQRInterface::cutString(m_okEdit->text().trimmed(), kOutputValueBytes, "UTF-8");
    m_ngValue = TQRInterface::cutString(m_ngEdit->text().trimmed(), kOutputValueBytes, "UTF-8");
    ZEVCustomMainWindow::cOnOKClicked();
}
