// The tag row and the sample thumbnail of the colour-template training dialog.
#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "TqLoTemplateTrainItems.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"

namespace {
const QString kTagItemPictures = QStringLiteral(":/Client/ParameterWidget/ColorRecognitionEditDlg/");
constexpr int kTagNameWidth = 115;
constexpr int kTagIconSize = 24;

void SetTagItemFont(QWidget* widget, ZEVCustomObject* object)
{
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(12);
    widget->setFont(font);
    object->cSetFontColor(QStringLiteral("#131313"));
}

// Normal, then the picture for pressed and hover, then the disabled one.
ZEVCustomPushButton* TagIconButton(QWidget* parent, const QString& name, bool bDisabledPicture)
{
    auto* button = new ZEVCustomPushButton(parent);
    button->setFixedSize(kTagIconSize, kTagIconSize);
    KeepFromKeyboard(button);
    // Only the picture on the light row, not the dark button behind it.
    for (int status : {ZEVCustom::Normal, ZEVCustom::Hover, ZEVCustom::Pressed, ZEVCustom::Disabled}) {
        button->cSetBackgroundColor(QStringLiteral("rgba(0,0,0,0)"), status);
        button->cSetBorderWidth(0, ZEVCustom::EdgeAll, status);
    }
    button->cSetBackgroundImage(kTagItemPictures + name + QStringLiteral(".png"), ZEVCustom::Normal);
    button->cSetBackgroundImage(kTagItemPictures + name + QStringLiteral("_sel.png"), ZEVCustom::Pressed);
    button->cSetBackgroundImage(kTagItemPictures + name + QStringLiteral("_sel.png"), ZEVCustom::Hover);
    if (bDisabledPicture)
        button->cSetBackgroundImage(kTagItemPictures + name + QStringLiteral("_dis.png"), ZEVCustom::Disabled);
    return button;
}
} // namespace

void KeepFromKeyboard(QPushButton* button)
{
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
}

// --- CTagItemWidget ------------------------------------------------------------------------

CTagItemWidget::CTagItemWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    pNameLabel = new ZEVCustomLabel(this);
    pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pNameLabel->setFixedWidth(kTagNameWidth);
    SetTagItemFont(pNameLabel, pNameLabel);
    pNameEdit = new ZEVCustomLineEdit(this);
    pNameEdit->setFixedWidth(kTagNameWidth);
    pNameEdit->hide();
    pNameEdit->installEventFilter(this);
    pCountLabel = new ZEVCustomLabel(this);
    pCountLabel->setFixedWidth(40);
    SetTagItemFont(pCountLabel, pCountLabel);
    pEditButton = TagIconButton(this, QStringLiteral("btn_edit"), true);
    pDeleteButton = TagIconButton(this, QStringLiteral("btn_delete"), true);
    pCompleteButton = new ZEVCustomPushButton(this);
    pCancelButton = new ZEVCustomPushButton(this);
    for (ZEVCustomPushButton* button : {pCompleteButton, pCancelButton}) {
        SetTagItemFont(button, button);
        button->hide();
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 0, 13, 0);
    row->setSpacing(0);
    row->addWidget(pNameLabel);
    row->addWidget(pNameEdit);
    row->addSpacing(20);
    row->addWidget(pCountLabel);
    row->addStretch();
    row->addWidget(pEditButton);
    row->addWidget(pCompleteButton);
    row->addSpacing(8);
    row->addWidget(pDeleteButton);
    row->addWidget(pCancelButton);

    connect(pDeleteButton, &QPushButton::clicked, this, &CTagItemWidget::SigDeleteTagBtnClicked);
    connect(pEditButton, &QPushButton::clicked, this, &CTagItemWidget::OnEditBtnClicked);
    connect(pCompleteButton, &QPushButton::clicked, this, &CTagItemWidget::OnCompleteBtnClicked);
    connect(pCancelButton, &QPushButton::clicked, this, &CTagItemWidget::OnCancelBtnClicked);
    RetranslateUi();
}

void CTagItemWidget::SetTagData(const TagItemData& data)
{
    tagData = data;
    pNameLabel->setText(pNameLabel->fontMetrics().elidedText(data.strName, Qt::ElideRight, pNameLabel->width()));
    pNameLabel->setToolTip(data.strName);
    pCountLabel->setText(QString::number(data.nSampleCount));
}

void CTagItemWidget::ShowEditing(bool bEditing)
{
    // Ending, the keyboard goes to the list of tags rather than on along
    // the dialog to a button.
    if (!bEditing && pNameEdit->hasFocus())
        for (QWidget* above = parentWidget(); above; above = above->parentWidget())
            if (auto* list = qobject_cast<QAbstractItemView*>(above)) {
                list->setFocus(Qt::OtherFocusReason);
                break;
            }
    pNameLabel->setVisible(!bEditing);
    pEditButton->setVisible(!bEditing);
    pDeleteButton->setVisible(!bEditing);
    pNameEdit->setVisible(bEditing);
    pCompleteButton->setVisible(bEditing);
    pCancelButton->setVisible(bEditing);
}

void CTagItemWidget::OnEditBtnClicked()
{
    ShowEditing(true);
    pNameEdit->setText(tagData.strName);
    // It selects its text as it takes the keyboard.
    pNameEdit->setFocus(Qt::OtherFocusReason);
}

void CTagItemWidget::OnCompleteBtnClicked()
{
    ShowEditing(false);
    const QString name = pNameEdit->text();
    pNameEdit->clear();
    // The stored name waits for the camera's answer.
    emit SigEditTagNameComplete(name);
}

void CTagItemWidget::OnCancelBtnClicked()
{
    ShowEditing(false);
    pNameEdit->clear();
}

void CTagItemWidget::RetranslateUi()
{
    pEditButton->setToolTip(tr("Edit"));
    pDeleteButton->setToolTip(tr("Delete"));
    pCompleteButton->setText(tr("Complete"));
    pCancelButton->setText(tr("Cancel"));
}

void CTagItemWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

bool CTagItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pNameEdit && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OnCompleteBtnClicked();
            return true;
        case Qt::Key_Escape:
            OnCancelBtnClicked();
            return true;
        default:
            break;
        }
    }
    return ZEVCustomWidget::eventFilter(watched, event);
}

// --- CThumbnailItemWidget ------------------------------------------------------------------

CThumbnailItemWidget::CThumbnailItemWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    pDeleteButton = new ZEVCustomPushButton(this);
    pDeleteButton->setFixedSize(kTagIconSize, kTagIconSize);
    KeepFromKeyboard(pDeleteButton);
    pDeleteButton->cSetBackgroundImage(kTagItemPictures + QStringLiteral("btn_close_normal.png"), ZEVCustom::Normal);
    pDeleteButton->cSetBackgroundImage(kTagItemPictures + QStringLiteral("btn_close_hover.png"), ZEVCustom::Pressed);
    pDeleteButton->cSetBackgroundImage(kTagItemPictures + QStringLiteral("btn_close_hover.png"), ZEVCustom::Hover);
    pDeleteButton->setToolTip(tr("Delete"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pDeleteButton, 0, Qt::AlignTop | Qt::AlignRight);
    column->addStretch();
    connect(pDeleteButton, &QPushButton::clicked, this, &CThumbnailItemWidget::SigDeleteBtnClicked);
}

void CThumbnailItemWidget::paintEvent(QPaintEvent*)
{
    // No background of its own: the picture, or nothing but the button.
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(rect(), pixmap);
}
