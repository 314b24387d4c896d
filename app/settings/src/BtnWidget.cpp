#include "BtnWidget.h"

#include <QEvent>
#include <QHBoxLayout>

#include "ZEVCustomPushButton.h"

namespace {
constexpr int kRowButtonSize = 24;

// Normal, pressed and disabled pictures of a row button.
void SetRowButtonPictures(ZEVCustomPushButton* button, const QString& stem)
{
    button->cSetBackgroundImage(stem + QStringLiteral("_normal.png"), ZEVCustom::Normal);
    button->cSetBackgroundImage(stem + QStringLiteral("_click.png"), ZEVCustom::Pressed);
    button->cSetBackgroundImage(stem + QStringLiteral("_disable.png"), ZEVCustom::Disabled);
}
} // namespace

BtnWidget::BtnWidget(int row, bool showEdit, QWidget* parent)
    : QWidget(parent), m_row(row), m_showEdit(showEdit), m_editButton(new ZEVCustomPushButton(this, 0)),
      m_deleteButton(new ZEVCustomPushButton(this, 0))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 3, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_deleteButton);
    layout->addWidget(m_editButton);
    layout->addStretch();
    m_editButton->setFixedSize(kRowButtonSize, kRowButtonSize);
    m_deleteButton->setFixedSize(kRowButtonSize, kRowButtonSize);
    SetRowButtonPictures(m_editButton, QStringLiteral(":/Client/TqSmartCamClient/icon_popup_edit_black"));
    SetRowButtonPictures(m_deleteButton, QStringLiteral(":/Client/TqSmartCamClient/ic_popup_delete_black"));
    m_editButton->cSetUserData(row);
    m_deleteButton->cSetUserData(row);
    m_editButton->setVisible(showEdit);
    connect(m_editButton, &QPushButton::clicked, this, &BtnWidget::onEditClick);
    connect(m_deleteButton, &QPushButton::clicked, this, &BtnWidget::onDeleteClick);
    RetranslateUi();
}

void BtnWidget::onEditClick()
{
    emit clickEdit(m_row);
}

void BtnWidget::onDeleteClick()
{
    emit clickDelete(m_row);
}

void BtnWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void BtnWidget::RetranslateUi()
{
    m_editButton->setToolTip(tr("edit"));
    m_deleteButton->setToolTip(tr("delete"));
}
