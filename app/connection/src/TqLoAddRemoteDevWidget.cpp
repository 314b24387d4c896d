#include "TqLoAddRemoteDevWidget.h"

#include <QEvent>
#include <QHBoxLayout>

#include "ConfirmKey.h"
#include "QLocalCfg.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"
#include "ZevTools.h"

TqLoAddRemoteDevWidget::TqLoAddRemoteDevWidget(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cEnableDefualtShadow(true);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("TqLoAddRemoteDevWidget"));
    // The label's grey is made for a light body.
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));
}

TqLoAddRemoteDevWidget::~TqLoAddRemoteDevWidget()
{
    QLocalCfg* settings = QLocalCfg::GetInstance();
    if (settings && m_ipEdit)
        settings->SetAddCameraIP(m_ipEdit->text());
}

bool TqLoAddRemoteDevWidget::InitUi()
{
    m_ipLabel = new ZEVCustomLabel(this);
    m_ipEdit = new ZEVCustomLineEdit(this, 2);
    m_row = new QHBoxLayout;

    m_ipLabel->setText(tr("IP Address"));
    m_ipLabel->cSetFontSize(14);
    m_ipLabel->cSetFontColor(QStringLiteral("#666666"));
    m_ipLabel->cSetFontFamily(ZEVCustom::globalFontFamily());
    m_ipLabel->setFixedHeight(32);
    m_ipEdit->setFixedSize(234, 32);

    m_row->setContentsMargins(40, 0, 40, 0);
    m_row->setSpacing(0);
    m_row->addWidget(m_ipLabel);
    m_row->addSpacing(32);
    m_row->addWidget(m_ipEdit);
    m_row->addStretch();
    auto* body = new QWidget(this);
    body->setFixedSize(418, 180);
    body->setLayout(m_row);
    cSetCentralWidget(body);

    if (QLocalCfg* settings = QLocalCfg::GetInstance())
        m_ipEdit->setText(settings->GetAddCameraIP());

    ZEVCustomTitleBar* title = cTitleBar();
    title->cSetTitleText(tr("Add Camera Remotely"));
    title->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    title->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    title->cSetFontFamily(QStringLiteral("MicrosoftYaHei"));
    title->cSetTitleFontSize(14);
    title->cSetFontColor(QStringLiteral("#FFFFFF"));
    cSetButtons(OkButton | CancelButton);
    setSizeGripEnabled(false);
    cSetEnableButtonBar(true);
    return true;
}

void TqLoAddRemoteDevWidget::ReleaseUi()
{
    delete m_ipEdit;
    m_ipEdit = nullptr;
    delete m_ipLabel;
    m_ipLabel = nullptr;
}

QString TqLoAddRemoteDevWidget::GetIP() const
{
    return m_ipEdit ? m_ipEdit->text() : QString();
}

void TqLoAddRemoteDevWidget::RetranslateUi()
{
    if (m_ipLabel)
        m_ipLabel->setText(tr("IP Address"));
    cTitleBar()->cSetTitleText(tr("Add Camera Remotely"));
}

void TqLoAddRemoteDevWidget::cOnOKClicked()
{
    if (!m_ipEdit)
        return;
    if (TQRInterface::CheckIpAble(m_ipEdit->text())) {
        ZEVCustomMainWindow::cOnOKClicked();
        return;
    }
    ZEVCustomMessageBox::error(this, tr("Make sure the IP address is valid."), tr("Prompt"), 1, QString());
}

void TqLoAddRemoteDevWidget::keyPressEvent(QKeyEvent* event)
{
    if (IsConfirmKey(event)) {
        cOnOKClicked();
        event->accept();
        return;
    }
    ZEVCustomMainWindow::keyPressEvent(event);
}

void TqLoAddRemoteDevWidget::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
