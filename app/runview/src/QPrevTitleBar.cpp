#include "QPrevTitleBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <new>

#include "AppGlobals.h"
#include "CRunStateWidget.h"
#include "CSaveSettingButton.h"
#include "ListenRegistry.h"
#include "RunViewLook.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSwitchButton.h"

namespace {

const QString kIcons = QStringLiteral(":/Client/TqSmartCamClient/");

// A 34 x 34 picture button with its normal, pressed (1 and 2) and disabled looks.
ZEVCustomPushButton* PictureButton(QWidget* parent, const QString& normal, const QString& click,
                                   const QString& disabled)
{
    auto* button = new ZEVCustomPushButton(parent);
    button->setFixedSize(34, 34);
    button->cSetBackgroundImage(kIcons + normal, 0);
    button->cSetBackgroundImage(kIcons + click, 1);
    button->cSetBackgroundImage(kIcons + click, 2);
    button->cSetBackgroundImage(kIcons + disabled, 3);
    return button;
}

ZEVCustomLabel* BoldLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFont(runview::HouseFont(12, QFont::Bold), 0);
    label->cSetFontColor(QStringLiteral("#FFFFFF"), 0);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

ZEVCustomLineWidget* ShortLine(QWidget* parent)
{
    auto* line = new ZEVCustomLineWidget(parent, ZEVCustomLineWidget::HorizontalLine);
    line->cSetBackgroundColor(QStringLiteral("#ffffff"), 0);
    line->setFixedSize(8, 1);
    return line;
}

} // namespace

QPrevTitleBar::QPrevTitleBar(int mode, QWidget* parent) : ZEVCustomWidget(parent), m_mode(mode)
{
    setAutoFillBackground(true);
    if (!CreateWidgets() || !LayoutWidgets() || !ConnectSignals())
        throw std::bad_alloc();
    RetranslateUi();
    if (m_mode == 0) {
        setFixedHeight(36);
        cSetBackgroundColor(QStringLiteral("#222429"), 0);
        ListenRegistry::GetInstance()->Register(this, 1);
    } else {
        setFixedHeight(40);
        cSetBackgroundColor(QStringLiteral("#151619"), 0);
    }
}

QPrevTitleBar::~QPrevTitleBar()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

bool QPrevTitleBar::CreateWidgets()
{
    m_btnZoomIn = PictureButton(this, QStringLiteral("ic_zoomin_normal.png"), QStringLiteral("ic_zoomin_click.png"),
                                QStringLiteral("ic_zoomin_disable.png"));
    m_btnZoomOut = PictureButton(this, QStringLiteral("ic_zoomout_normal.png"),
                                 QStringLiteral("ic_zoomout_click.png"), QStringLiteral("ic_zoomout_disalbe.png"));
    m_btnFit = new ZEVCustomPushButton(this);
    m_btnFit->setFixedSize(34, 34);
    m_zoomLabel = BoldLabel(this);
    m_zoomLabel->setFixedSize(50, 34);
    ClearZoomRatio(); // until a picture is shown
    if (m_mode != 0) {
        m_btnRunOnce = new ZEVCustomPushButton(this);
        m_btnRunAll = new ZEVCustomPushButton(this);
        m_runState = new CRunStateWidget(this);
    } else {
        m_imageSource = BoldLabel(this);
        m_imageSource->hide();
        m_imageSource->setText(QStringLiteral("Camera Image"));
        m_switch = new ZEVCustomSwitchButton(this);
        m_switch->cSetStyleSelector(QStringLiteral("RenderMode"));
        m_switch->cSetButtonNames({QString(), QString()});
        m_switch->cSetCheckIndex(GetRenderMode() == 1 ? 1 : 0);
        m_switch->setFixedHeight(28);
        m_btnSave = new ZEVCustomPushButton(this);
        m_btnSave->setFixedSize(34, 34);
        // The idle look until the recording tool's state is read.
        m_btnSave->cSetBackgroundImage(QStringLiteral(":/Client/Button/saveImgBtn.png"), 0);
        m_btnSave->cSetBackgroundImage(QStringLiteral(":/Client/Button/saveImgBtn_sel.png"), 1);
        m_btnSave->cSetBackgroundImage(QStringLiteral(":/Client/Button/saveImgBtn_dis.png"), 3);
        m_btnSaveSetting = new CSaveSettingButton(this);
    }
    SetFitState(false);
    return true;
}

bool QPrevTitleBar::LayoutWidgets()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->setSpacing(0);
    if (m_mode == 0) {
        layout->addSpacing(10);
        layout->addWidget(m_switch);
        layout->addSpacing(6);
        layout->addWidget(m_imageSource);
        layout->addStretch();
        layout->addWidget(m_btnSave);
        layout->addWidget(m_btnSaveSetting);
        layout->addSpacing(6);
    } else {
        layout->addWidget(m_runState);
        layout->addSpacing(22);
        layout->addWidget(m_btnRunOnce);
        layout->addSpacing(12);
        layout->addWidget(m_btnRunAll);
        layout->addStretch();
    }
    layout->addWidget(m_btnZoomOut);
    layout->addSpacing(6);
    layout->addWidget(ShortLine(this));
    layout->addWidget(m_zoomLabel);
    layout->addWidget(ShortLine(this));
    layout->addSpacing(6);
    layout->addWidget(m_btnZoomIn);
    layout->addSpacing(6);
    layout->addWidget(m_btnFit);
    return true;
}

bool QPrevTitleBar::ConnectSignals()
{
    const bool common = connect(m_btnZoomIn, &QPushButton::clicked, this, &QPrevTitleBar::SigZoomIn)
                        && connect(m_btnZoomOut, &QPushButton::clicked, this, &QPrevTitleBar::SigZoomOut)
                        && connect(m_btnFit, &QPushButton::clicked, this, &QPrevTitleBar::OnBtnFitToWindow);
    if (m_mode != 0)
        return common;
    return common && connect(m_switch, &ZEVCustomSwitchButton::checkedChanged, this, &QPrevTitleBar::OnRenderModeChanged)
        && connect(m_btnSave, &QPushButton::clicked, this, &QPrevTitleBar::OnSaveBtnClicked);
}

void QPrevTitleBar::SetRunState(int state)
{
    if (m_runState)
        m_runState->SetState(state);
}

void QPrevTitleBar::SetZoomRatio(int percent)
{
    m_zoomLabel->setText(QStringLiteral(" %1%").arg(percent));
}

void QPrevTitleBar::ClearZoomRatio()
{
    m_zoomLabel->setText(QStringLiteral("--%"));
}

void QPrevTitleBar::SetZoomButtonsDisabled(bool zoomInDisabled, bool zoomOutDisabled)
{
    m_btnZoomIn->setEnabled(!zoomInDisabled);
    m_btnZoomOut->setEnabled(!zoomOutDisabled);
}

void QPrevTitleBar::SetFitState(bool fit)
{
    m_fit = fit;
    // The button names the zoom its next click asks for.
    const QString stem = fit ? QStringLiteral("ic_fit_") : QStringLiteral("ic_actualsize_");
    m_btnFit->cSetBackgroundImage(kIcons + stem + (fit ? QStringLiteral("nomal.png") : QStringLiteral("normal.png")), 0);
    m_btnFit->cSetBackgroundImage(kIcons + stem + QStringLiteral("click.png"), 1);
    m_btnFit->cSetBackgroundImage(kIcons + stem + QStringLiteral("click.png"), 2);
    m_btnFit->cSetBackgroundImage(kIcons + stem + QStringLiteral("disable.png"), 3);
    m_btnFit->setToolTip(fit ? tr("FitSize") : tr("ActualSize"));
    m_btnFit->update();
}

void QPrevTitleBar::OnBtnFitToWindow()
{
    SetFitState(!m_fit);
    emit SigFitToWindow(m_fit);
}

void QPrevTitleBar::SetImageSource(bool baseImage)
{
    if (!m_imageSource)
        return;
    m_baseImage = baseImage;
    m_imageSource->setText(baseImage ? tr("Base Image") : tr("Camera Image"));
}

void QPrevTitleBar::OnRenderModeChanged(int nIndex)
{
    SetRenderMode(nIndex, true);
}

void QPrevTitleBar::RetranslateUi()
{
    m_btnZoomIn->setToolTip(tr("ZoomIn"));
    m_btnZoomOut->setToolTip(tr("ZoomOut"));
    m_btnFit->setToolTip(m_fit ? tr("FitSize") : tr("ActualSize"));
    if (m_switch) {
        m_switch->cRenameButtons({tr("Camera Mode"), tr("Image Mode")});
        m_switch->setFixedWidth(qMax(kSwitchMinWidth, m_switch->sizeHint().width() + 16));
    }
    SetImageSource(m_baseImage);
    if (m_mode == 0) {
        m_btnSave->setToolTip(tr("Save Image"));
        m_btnSaveSetting->setToolTip(tr("Save Setting"));
    }
}

void QPrevTitleBar::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void QPrevTitleBar::notify(int msg, void*)
{
    if (m_mode != 0)
        return;
    switch (msg) {
    case NOTIFY_RUN_IDLE:
    case NOTIFY_RUN_STOPPED:
        m_switch->setEnabled(true);
        break;
    case NOTIFY_RUN_STARTED:
        m_switch->setEnabled(false);
        break;
    case NOTIFY_EDIT_PAGE_SHOWN:
        m_switch->hide();
        m_imageSource->show();
        m_btnSave->hide();
        m_btnSaveSetting->hide();
        break;
    case NOTIFY_EDIT_PAGE_LEFT:
        m_switch->show();
        m_imageSource->hide();
        break;
    case NOTIFY_RUN_BASE_IMAGE:
        SetImageSource(true);
        break;
    case NOTIFY_RUN_CONTINUOUS:
    case NOTIFY_RUN_SINGLE_MODULE:
        SetImageSource(false);
        break;
    case NOTIFY_LOGIN_DONE:
    case NOTIFY_STOP_RUN_FOR_EDIT:
        UpdateSaveButton();
        break;
    case NOTIFY_RENDER_MODE_CHANGED:
        m_switch->cSetCheckIndex(GetRenderMode());
        break;
    case NOTIFY_PREVIEW_TOOLS_STATE:
        m_btnSave->setVisible(GetPreviewToolsState() == 0);
        m_btnSaveSetting->setVisible(GetPreviewToolsState() == 0);
        break;
    default:
        break;
    }
}
