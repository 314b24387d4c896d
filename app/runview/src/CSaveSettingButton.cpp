#include "CSaveSettingButton.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "AppGlobals.h"
#include "CSaveImageInfoDlg.h"
#include "CSaveImagePath.h"
#include "ListenRegistry.h"
#include "SaveImageTool.h"
#include "ZEVCustomMenu.h"

CSaveSettingButton::CSaveSettingButton(QWidget* parent)
    : ZEVCustomPushButton(parent),
      m_menu(new ZEVCustomMenu(this)),
      m_pathAction(new QAction(this)),
      m_statusAction(new QAction(this))
{
    setFixedSize(8, 34);
    cSetBackgroundImage(QStringLiteral(":/Client/Button/saveImgSetting.png"), 0);
    cSetBackgroundImage(QStringLiteral(":/Client/Button/saveImgSetting_sel.png"), 1);
    m_menu->addAction(m_pathAction);
    m_menu->addAction(m_statusAction);
    setMenu(m_menu);
    connect(m_pathAction, &QAction::triggered, this, &CSaveSettingButton::OnSavePathClicked);
    connect(m_statusAction, &QAction::triggered, this, &CSaveSettingButton::OnSavingStateClicked);
    RetranslateUi();
}

void CSaveSettingButton::RetranslateUi()
{
    m_pathAction->setText(tr("Path Setting"));
    m_statusAction->setText(tr("Saving Status"));
}

void CSaveSettingButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    ZEVCustomPushButton::changeEvent(event);
}

bool CSaveSettingButton::UpdateMenu()
{
    TqLoControlPluginInterface* tool = SaveImageTool();
    if (!tool)
        return false;
    m_statusAction->setVisible(tool->IsSaveImageBusy(GetCurrentCameraId()));
    return true;
}

void CSaveSettingButton::mousePressEvent(QMouseEvent* event)
{
    if (!UpdateMenu())
        return; // swallowed: no menu without the recording tool
    ZEVCustomPushButton::mousePressEvent(event);
}

void CSaveSettingButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A menu that closed with the cursor elsewhere leaves no pressed look behind.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        option.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
    cDrawWidget(TypeButton, QRect(0, 20, 7, 7), &option);
}

void CSaveSettingButton::OnSavePathClicked()
{
    CSaveImagePath dialog(this);
    dialog.exec();
}

void CSaveSettingButton::OnSavingStateClicked()
{
    CSaveImageInfoDlg dialog(GetCurrentCameraId(), this);
    dialog.exec();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_RUN_FOR_EDIT, nullptr);
}
