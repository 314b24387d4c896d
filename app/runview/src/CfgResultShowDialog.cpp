#include "CfgResultShowDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZevToolsImages.h"

namespace {

const QSize kRowSize(362, 56);

const char* const kListStyle =
    "QListWidget{ background: transparent; border: none; }"
    "QScrollBar:vertical{ width: 15px; background: transparent; border: none; margin: 0px; padding-left: 5px;"
    " border-radius: 2px; }"
    "QScrollBar::handle:vertical{ width: 10px; min-height: 77px; max-height: 77px; border-radius: 2px;"
    " border: none; background: #D1CFCF; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{ height: 0px; background: none; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{ background: none; width: 0px; height: 0px; }";

} // namespace

CfgSelectItemWidget::CfgSelectItemWidget(QWidget* parent)
    : ZEVCustomWidget(parent),
      m_checkBox(new ZEVCustomCheckBox(this, 1)),
      m_iconLabel(new ZEVCustomLabel(this)),
      m_textLabel(new ZEVCustomLabel(this))
{
    cSetBackgroundColor(QStringLiteral("#FFFFFF"), 0);
    m_checkBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_checkBox->setFixedHeight(24);
    m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_iconLabel->setFixedSize(40, 40);
    m_iconLabel->setScaledContents(true);
    m_textLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_textLabel->cSetFontColor(QStringLiteral("#4C4C4C"), 0);
    m_textLabel->cSetFontSize(14, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_checkBox);
    layout->addSpacing(19);
    layout->addWidget(m_iconLabel);
    layout->addSpacing(5);
    layout->addWidget(m_textLabel);
    layout->addStretch();
    connect(m_checkBox, &ZEVCustomCheckBox::sigStateChanged, this, &CfgSelectItemWidget::OnItemSelected);
}

void CfgSelectItemWidget::SetItemInfo(const CfgSelectItemInfo& info)
{
    m_info = info;
    m_checkBox->setChecked(info.bSelected);
    m_iconLabel->setPixmap(TQRInterface::loadedPixmap(info.strIconPath));
    m_textLabel->setText(info.strText);
}

void CfgSelectItemWidget::OnItemSelected(int nState)
{
    m_info.bSelected = nState != 0;
    emit SigSelected(nState);
}

void CfgSelectItemWidget::SetSelected(bool selected)
{
    disconnect(m_checkBox, &ZEVCustomCheckBox::sigStateChanged, this, &CfgSelectItemWidget::OnItemSelected);
    m_checkBox->setChecked(selected);
    m_info.bSelected = selected;
    connect(m_checkBox, &ZEVCustomCheckBox::sigStateChanged, this, &CfgSelectItemWidget::OnItemSelected);
}

CfgResultShowDialog::CfgResultShowDialog(QWidget* parent)
    : ZEVCustomMainWindow(parent), m_selectAll(new ZEVCustomCheckBox(this, 1)), m_list(new ZEVCustomListWidget(this))
{
    setFixedSize(418, 486);
    ZEVCustomTitleBar* title = cTitleBar();
    title->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    title->cSetAttributeValue(QStringLiteral("LeftIconMargin"), QString::number(20), 0);
    title->cSetAttributeValue(QStringLiteral("RightIconMargin"), QString::number(20), 0);
    title->cSetTitleHeight(40);
    title->cSetTitleFontSize(14);
    cSetButtons(OkButton | CancelButton);

    m_selectAll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_selectAll->setFixedHeight(24);
    m_selectAll->cSetFontSize(14, 0);
    m_selectAll->cSetFontColor(QStringLiteral("#4C4C4C"), 0);

    m_list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSpacing(4);
    m_list->setFixedSize(362, 304);
    m_list->setStyleSheet(QString::fromLatin1(kListStyle));

    auto* selectRow = new QHBoxLayout();
    selectRow->setContentsMargins(19, 0, 0, 0);
    selectRow->setSpacing(0);
    selectRow->addWidget(m_selectAll);
    selectRow->addStretch();
    auto* central = new ZEVCustomWidget(this);
    central->cSetBackgroundColor(QStringLiteral("#F0F0F0"), 0);
    auto* body = new QVBoxLayout(central);
    body->setContentsMargins(29, 27, 28, 0);
    body->setSpacing(6);
    body->addLayout(selectRow);
    body->addWidget(m_list);
    body->addStretch();
    cSetCentralWidget(central);

    connect(m_selectAll, &ZEVCustomCheckBox::sigStateChanged, this, &CfgResultShowDialog::OnSelectAll);
    RetranslateUi();
    ListenRegistry::GetInstance()->Register(this, 1);
}

CfgResultShowDialog::~CfgResultShowDialog()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

void CfgResultShowDialog::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Result Display"));
    m_selectAll->setText(tr("Select All"));
}

void CfgResultShowDialog::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void CfgResultShowDialog::SetItems(const QList<CfgSelectItemInfo>& items)
{
    if (!m_list || !m_selectAll)
        return;
    int added = 0;
    int selected = 0;
    for (const CfgSelectItemInfo& info : items) {
        auto* row = new CfgSelectItemWidget(this);
        if (!connect(row, &CfgSelectItemWidget::SigSelected, this, &CfgResultShowDialog::OnItemSelected)) {
            row->deleteLater();
            continue;
        }
        row->SetItemInfo(info);
        row->cSetUserData(info.bSelected); // the initial choice, for GetChangedItems
        auto* item = new QListWidgetItem(m_list);
        item->setSizeHint(kRowSize);
        m_list->setItemWidget(item, row);
        ++added;
        if (info.bSelected)
            ++selected;
    }
    m_selectAll->setChecked(added > 0 && selected == added);
}

QList<CfgSelectItemWidget*> CfgResultShowDialog::Rows() const
{
    QList<CfgSelectItemWidget*> rows;
    for (int i = 0; i < m_list->count(); ++i)
        if (auto* row = qobject_cast<CfgSelectItemWidget*>(m_list->itemWidget(m_list->item(i))))
            rows << row;
    return rows;
}

QMap<int, bool> CfgResultShowDialog::GetChangedItems() const
{
    QMap<int, bool> changes;
    for (CfgSelectItemWidget* row : Rows()) {
        const CfgSelectItemInfo info = row->GetItemInfo();
        if (row->cUserData().toBool() != info.bSelected)
            changes.insert(info.nModuleID, info.bSelected);
    }
    return changes;
}

void CfgResultShowDialog::OnSelectAll(int nState)
{
    for (CfgSelectItemWidget* row : Rows())
        row->SetSelected(nState != 0);
}

void CfgResultShowDialog::OnItemSelected(int)
{
    bool all = true;
    for (CfgSelectItemWidget* row : Rows())
        all = all && row->GetItemInfo().bSelected;
    disconnect(m_selectAll, &ZEVCustomCheckBox::sigStateChanged, this, &CfgResultShowDialog::OnSelectAll);
    m_selectAll->setChecked(all);
    connect(m_selectAll, &ZEVCustomCheckBox::sigStateChanged, this, &CfgResultShowDialog::OnSelectAll);
}

void CfgResultShowDialog::cOnOKClicked()
{
    const QMap<int, bool> changes = GetChangedItems();
    ITqLoToolBoxInterface* toolBox = changes.isEmpty() ? nullptr : GetToolBoxPlugin();
    if (toolBox && !toolBox->SetModuleResultDrawEnable(changes)) {
        ZEVCustomMessageBox::error(this, tr("Configuring result display failed."), tr("Prompt"), 1);
        return;
    }
    ZEVCustomMainWindow::cOnOKClicked();
}

void CfgResultShowDialog::notify(int msg, void*)
{
    if (msg == NOTIFY_CAMERA_LOGGED_OUT)
        close();
}
