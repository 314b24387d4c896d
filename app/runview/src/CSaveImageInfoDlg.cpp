#include "CSaveImageInfoDlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "SaveImageTool.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

// The saving dialogs share the title bar's translation context "RenderTitleBar".

CSaveImageInfoDlg::CSaveImageInfoDlg(int cameraId, QWidget* parent)
    : ZEVCustomMainWindow(parent),
      m_cameraId(cameraId),
      m_loading(new ZEVCustomLabel(this)),
      m_caption(new ZEVCustomLabel(this)),
      m_progress(new ZEVCustomLabel(this))
{
    cTitleBar()->cSetTitleText(QCoreApplication::translate("RenderTitleBar", "Save Image Status"));
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cSetButtons(OkButton | CancelButton);
    cButton(CancelSavingButton)->setText(QCoreApplication::translate("RenderTitleBar", "Cancel Saving"));
    cButton(CloseButton)->setText(QCoreApplication::translate("RenderTitleBar", "Close"));
    cSetEnableButtonBar(true);

    m_loading->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_loading.png"), 0);
    m_loading->setFixedSize(24, 24);
    m_caption->setText(QCoreApplication::translate("RenderTitleBar", "Saving Images"));
    for (ZEVCustomLabel* label : {m_caption, m_progress}) {
        label->cSetFontSize(16, 0);
        label->cSetFontColor(QStringLiteral("#666666"), 0);
    }
    m_progress->setFixedWidth(120);
    auto* central = new ZEVCustomWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 40, 0, 40);
    layout->setSpacing(0);
    layout->addSpacing(71);
    layout->addWidget(m_loading);
    layout->addSpacing(12);
    layout->addWidget(m_caption);
    layout->addSpacing(12);
    layout->addWidget(m_progress);
    layout->addSpacing(12);
    cSetCentralWidget(central);

    m_closeTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &CSaveImageInfoDlg::UpdateProgress);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    connect(this, &ZEVCustomMainWindow::cSigButtonClick, this, &CSaveImageInfoDlg::OnButtonClicked);
    m_pollTimer.start(kPollMs);
}

QString CSaveImageInfoDlg::ProgressText() const
{
    return m_progress->text();
}

void CSaveImageInfoDlg::UpdateProgress()
{
    TqLoControlPluginInterface* tool = SaveImageTool();
    if (!tool)
        return;
    int converted = 0;
    int received = 0;
    tool->GetSaveImageProgress(m_cameraId, &converted, &received);
    m_progress->setText(QStringLiteral("%1/%2").arg(converted).arg(received));
    if (tool->GetSaveImageDeviceID() != m_cameraId && converted == received) {
        cButton(CancelSavingButton)->setEnabled(false);
        m_pollTimer.stop();
        m_closeTimer.start(kCloseDelayMs);
    }
}

void CSaveImageInfoDlg::OnButtonClicked(int index)
{
    if (index == CancelSavingButton) {
        TqLoControlPluginInterface* tool = SaveImageTool();
        if (!tool)
            return;
        tool->StopSaveImage(m_cameraId, false);
    }
    close();
}
