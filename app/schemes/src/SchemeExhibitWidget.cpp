#include "SchemeExhibitWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <new>

#include "OxaLog.h"
#include "SchemeLook.h"
#include "SchemeNames.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevToolsImages.h"

namespace {
const QString kIconFolder = QStringLiteral(":/Client/TqSmartCamClient/");
const QString kNoPicture = QStringLiteral(":/Client/TqSmartCamClient/no-video-Big.png");
const QString kCardBackground = QStringLiteral("#F0F2F5");
constexpr int kThumbnailWidth = 152;
constexpr int kThumbnailHeight = 106;
constexpr int kTextButtonWidth = 152;
// Room the switching-settings button keeps beside its text.
constexpr int kSwitchTextMargin = 30;

// Texts from the camera are shown as they are, never as markup.
QString PlainToolTip(const QString& text)
{
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

SchemeExhibitWidget::SchemeExhibitWidget(int cameraId, SCHEME_INFO info, int multiCamera, QWidget* parent)
    : ZEVCustomWidget(parent), m_cameraId(cameraId), m_info(std::move(info)), m_multiCamera(multiCamera)
{
    if (!InitUi())
        throw std::bad_alloc();
    if (m_multiCamera == 1) {
        for (ZEVCustomPushButton* button : IconButtons())
            button->hide();
        m_btnTrigger->hide();
    }
    RetranslateUi();
}

QList<ZEVCustomPushButton*> SchemeExhibitWidget::IconButtons() const
{
    return {m_btnEdit, m_btnCopy, m_btnExport, m_btnDelete};
}

ZEVCustomPushButton* SchemeExhibitWidget::MakeIconButton(const QString& baseName)
{
    auto* button = new ZEVCustomPushButton(this);
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(24, 24));
    button->cSetIcon(kIconFolder + baseName + QStringLiteral("_normal.png"), 0);
    button->cSetIcon(kIconFolder + baseName + QStringLiteral("_click.png"), 1);
    button->cSetIcon(kIconFolder + baseName + QStringLiteral("_click.png"), 2);
    button->cSetIcon(kIconFolder + baseName + QStringLiteral("_disable.png"), 3);
    button->cSetBackgroundColor(QStringLiteral("transparent"));
    button->cSetBorderWidth(0);
    button->cSetControlClickEvent(true);
    return button;
}

ZEVCustomPushButton* SchemeExhibitWidget::MakeTextButton()
{
    auto* button = new ZEVCustomPushButton(this);
    button->setFixedSize(kTextButtonWidth, 32);
    SchemeLook::StyleOutlined(button);
    return button;
}

bool SchemeExhibitWidget::InitUi()
{
    setFixedSize(346, 179);
    cSetBackgroundColor(kCardBackground);
    cSetBorderWidth(1);
    cSetBorderRadius(2);
    cSetBorderColor(QStringLiteral("#D4DDE9"));

    m_thumbnail = new ZEVCustomLabel(this);
    m_thumbnail->setFixedSize(kThumbnailWidth, kThumbnailHeight);
    m_thumbnail->setStyleSheet(QStringLiteral("background:#262A2E;"));
    m_thumbnail->cSetBackgroundColor(QStringLiteral("#262A2E"));
    m_thumbnail->setAlignment(Qt::AlignCenter);

    const QString family = QStringLiteral("Microsoft YaHei");
    m_name = new ZEVCustomLabel(this);
    m_name->setFixedHeight(21);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setTextFormat(Qt::PlainText);
    m_name->cSetFontFamily(family);
    m_name->cSetFontSize(16);
    m_name->cSetFontColor(QStringLiteral("#464B57"));
    m_time = new ZEVCustomLabel(this);
    m_time->setFixedHeight(16);
    m_time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_time->setTextFormat(Qt::PlainText);
    m_time->cSetFontFamily(family);
    m_time->cSetFontSize(12);
    m_time->cSetFontColor(QStringLiteral("#666666"));

    m_btnEdit = MakeIconButton(QStringLiteral("icon_popup_edit"));
    m_btnCopy = MakeIconButton(QStringLiteral("icon_popup_copy"));
    m_btnExport = MakeIconButton(QStringLiteral("icon_popup_export"));
    m_btnDelete = MakeIconButton(QStringLiteral("ic_popup_delete"));
    m_btnTrigger = MakeTextButton();
    m_btnSwitch = MakeTextButton();

    auto* icons = new QHBoxLayout;
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(6);
    for (ZEVCustomPushButton* button : IconButtons())
        icons->addWidget(button);
    icons->addStretch();
    auto* info = new QVBoxLayout;
    info->setContentsMargins(12, 12, 12, 12);
    info->setSpacing(0);
    info->addWidget(m_name);
    info->addSpacing(8);
    info->addWidget(m_time);
    info->addSpacing(20);
    info->addLayout(icons);
    info->addStretch();
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_thumbnail);
    top->addSpacing(10);
    top->addLayout(info);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(12);
    bottom->addWidget(m_btnTrigger);
    bottom->addWidget(m_btnSwitch);
    bottom->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 13, 16, 21);
    outer->setSpacing(0);
    outer->addLayout(top);
    outer->addSpacing(13);
    outer->addLayout(bottom);

    ShowThumbnail(m_info);
    return connect(m_btnEdit, &QPushButton::clicked, this, &SchemeExhibitWidget::OnBtnEditClicked)
        && connect(m_btnCopy, &QPushButton::clicked, this, &SchemeExhibitWidget::OnBtnCopyClicked)
        && connect(m_btnExport, &QPushButton::clicked, this, &SchemeExhibitWidget::OnBtnExportClicked)
        && connect(m_btnDelete, &QPushButton::clicked, this, &SchemeExhibitWidget::OnBtnDeleteClicked)
        && connect(m_btnSwitch, &QPushButton::clicked, this, &SchemeExhibitWidget::OnBtnSwitchSchemeClicked)
        && connect(m_btnTrigger, &QPushButton::clicked, this, &SchemeExhibitWidget::OnBtnTriggerSettingClicked);
}

void SchemeExhibitWidget::ShowThumbnail(const SCHEME_INFO& info)
{
    if (!info.bHasBaseImage) {
        m_thumbnail->setPixmap(TQRInterface::loadedPixmap(kNoPicture));
        return;
    }
    // A thumbnail reported but not read or decoded leaves the area empty.
    if (info.imgBaseThumbnail.isNull()) {
        m_thumbnail->setPixmap(QPixmap());
        return;
    }
    m_thumbnail->setPixmap(TQRInterface::pixmapFromImage(info.imgBaseThumbnail)
                               .scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation));
}

void SchemeExhibitWidget::UpdateSchemeInfo(const SCHEME_INFO& info)
{
    // Name and base image name stay the card's own.
    ShowThumbnail(info);
    m_info.strCreateDateTime = info.strCreateDateTime;
    m_info.stSwitchParams = info.stSwitchParams;
    RetranslateUi();
}

void SchemeExhibitWidget::SetSwitchParams(const SCHEME_SWITCH_PARAMS& params)
{
    m_info.stSwitchParams = params;
    UpdateSwitchText();
}

void SchemeExhibitWidget::SetCurrent(bool current)
{
    if (current) {
        m_btnSwitch->setText(tr("Current Project"));
        m_btnSwitch->setEnabled(false);
        const qreal w = width();
        const qreal h = height();
        const qreal f = w < h ? 0 : 1 - h / w;
        const qreal g = w < h ? w / h : 1;
        QLinearGradient band(1, 0, f, g);
        band.setCoordinateMode(QGradient::ObjectBoundingMode);
        band.setColorAt(0, QColor(SchemeLook::kAccent));
        band.setColorAt(0.1, QColor(SchemeLook::kAccent));
        band.setColorAt(0.101, QColor(kCardBackground));
        band.setColorAt(1, QColor(kCardBackground));
        cSetBorderColor(SchemeLook::kAccent);
        cSetBackgroundColor(ZEVCustom::gradient2String(band));
    } else {
        m_btnSwitch->setText(tr("Switch"));
        m_btnSwitch->setEnabled(true);
        cSetBorderColor(QStringLiteral("#D4DDE9"));
        cSetBackgroundColor(kCardBackground);
    }
    update();
}

void SchemeExhibitWidget::OnBtnEditClicked()
{
    // The switch button is enabled on every card but the current scheme's.
    emit SigEditScheme(m_info.strName, m_btnSwitch->isEnabled());
}

void SchemeExhibitWidget::OnBtnCopyClicked()
{
    emit SigCopyScheme(m_info.strName);
}

void SchemeExhibitWidget::OnBtnExportClicked()
{
    emit SigExportScheme(m_info.strName);
}

void SchemeExhibitWidget::OnBtnDeleteClicked()
{
    const QString title = tr("Prompt");
    if (ZEVCustomMessageBox::ask(this, tr("Delete the project?"), title, 3) != ZEVCustomMessageBox::Ok)
        return;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(m_cameraId) : nullptr;
    // Without a camera nothing was deleted: the card stays.
    if (!control || !control->DeleteProject(SchemeNameBuffer(m_info.strName).bytes)) {
        LOTQR_LOG(oxalog::Error, "Delete Solution Fail %s",
                  control ? control->GetLastErrorString().toLocal8Bit().constData() : "no camera");
        ZEVCustomMessageBox::error(this, tr("Deleting project failed."), title);
        return;
    }
    emit SigDeleteScheme(m_info.strName);
}

void SchemeExhibitWidget::OnBtnSwitchSchemeClicked()
{
    emit SigSwitchScheme(m_info.strName);
}

void SchemeExhibitWidget::OnBtnTriggerSettingClicked()
{
    emit SigSetSchemeSwitchParams(m_info.strName, m_info.stSwitchParams);
}

void SchemeExhibitWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        RetranslateUi();
}

void SchemeExhibitWidget::RetranslateUi()
{
    m_name->cDisplayElidedText(m_info.strName);
    m_name->setToolTip(PlainToolTip(m_info.strName));
    m_time->setText(m_info.strCreateDateTime);
    m_btnEdit->setToolTip(tr("Edit"));
    m_btnCopy->setToolTip(tr("Copy"));
    m_btnExport->setToolTip(tr("Export"));
    m_btnDelete->setToolTip(tr("Delete"));
    m_btnTrigger->setToolTip(tr("Project Auto-Switch Settings"));
    if (!m_btnSwitch->text().isEmpty())
        m_btnSwitch->setText(m_btnSwitch->isEnabled() ? tr("Switch") : tr("Current Project"));
    UpdateSwitchText();
}

void SchemeExhibitWidget::UpdateSwitchText()
{
    const SCHEME_SWITCH_PARAMS& s = m_info.stSwitchParams;
    QString text;
    if (s.bSwitchDiFlag)
        text = tr("I/O Trigger: %1").arg(s.strSwitchLineCfg);
    else if (s.bSwitchCommFlag)
        text = tr("Communication Trigger: %1").arg(s.strSwitchString);
    else
        text = tr("Auto-Switch: Off");
    m_btnTrigger->setText(QFontMetrics(m_btnTrigger->cFont())
                              .elidedText(text, Qt::ElideRight, m_btnTrigger->width() - kSwitchTextMargin));
    m_btnTrigger->setToolTip(PlainToolTip(text));
}
