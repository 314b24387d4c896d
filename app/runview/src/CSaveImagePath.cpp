#include "CSaveImagePath.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "QLocalCfg.h"
#include "SaveImageTool.h"
#include "ZEVCustomFolderSelectWidget.h"

// The saving dialogs share the title bar's translation context "RenderTitleBar".

CSaveImagePath::CSaveImagePath(QWidget* parent)
    : ZEVCustomMainWindow(parent), m_folder(new ZEVCustomFolderSelectWidget(this))
{
    cTitleBar()->cSetTitleText(QCoreApplication::translate("RenderTitleBar", "Save Image Path"));
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cSetButtons(OkButton | CancelButton);
    cSetEnableButtonBar(true);
    auto* central = new ZEVCustomWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(80, 50, 80, 50);
    layout->setSpacing(0);
    m_folder->setFixedSize(300, 32);
    if (QLocalCfg* settings = QLocalCfg::GetInstance())
        m_folder->cSetFolder(settings->GetSaveImgPath());
    layout->addWidget(m_folder);
    cSetCentralWidget(central);
}

void CSaveImagePath::cOnOKClicked()
{
    TqLoControlPluginInterface* tool = SaveImageTool();
    if (!tool)
        return;
    const QString folder = m_folder->cFolder();
    tool->SetSaveImagePath(folder);
    if (QLocalCfg* settings = QLocalCfg::GetInstance())
        settings->SetSaveImgPath(folder);
    ZEVCustomMainWindow::cOnOKClicked();
}
