#include "TqLoDeviceImgImportWidget.h"

#include <QEvent>
#include <QVBoxLayout>

#include "TqLoDeviceImgWidget.h"

namespace {
constexpr int kTitleCloseOnly = ZEVCustomTitleBar::CloseButton;
} // namespace

TqLoDeviceImgImportWidget::TqLoDeviceImgImportWidget(QWidget* parent, int mode) : ZEVCustomMainWindow(parent)
{
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    cEnableDefualtShadow(true);
    cTitleBar()->cSetTitleText(tr("Import Acquired Image"));
    cTitleBar()->cSetTitleControls(kTitleCloseOnly);
    cSetEnableButtonBar(true);
    cSetButtons(OkButton | CancelButton);
    auto* body = new QWidget(this);
    m_page = new TqLoDeviceImgWidget(body, mode);
    m_page->HideOperateControls();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_page);
    cSetCentralWidget(body);
    setFixedSize(kWidth, kHeight);
}

QStringList TqLoDeviceImgImportWidget::GetSelectedImages() const
{
    return m_page ? m_page->GetSelectedImageNames() : QStringList();
}

void TqLoDeviceImgImportWidget::cOnOKClicked()
{
    if (GetSelectedImages().isEmpty())
        return; // nothing chosen: the dialog stays open
    ZEVCustomMainWindow::cOnOKClicked();
}

void TqLoDeviceImgImportWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        cTitleBar()->cSetTitleText(tr("Import Acquired Image"));
    ZEVCustomMainWindow::changeEvent(event);
}
