#include "AddArrayWidget.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "SubscribeMenu.h"
#include "ZEVCustom.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {
constexpr int kRowWidth = 302;
constexpr int kRowHeight = 44;
constexpr int kItemEditWidth = 262;
constexpr int kItemEditHeight = 36;
const QString kArrayMenuStyle = QStringLiteral("LO_Menu_GrayWhite");
// Set on the separator list's frame, which holds the list.
const char* const kLightListSheet =
    "QFrame{background:#FFFFFF;border:1px solid #D4D4D4;}"
    "QAbstractItemView{background:#FFFFFF;color:#4C4C4C;border:none;"
    "selection-background-color:#FDEBDC;selection-color:#4C4C4C;outline:none;}";

void StyleArrayLabel(ZEVCustomLabel* label)
{
    label->setFixedHeight(32);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->cSetFontFamily(ZEVCustom::globalFontFamily());
    label->cSetFontSize(14);
    label->cSetFontColor(QStringLiteral("#666666"));
}
} // namespace

AddArrayWidget::AddArrayWidget(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    if (!CreateWidgets() || !CreateLayout() || !ConnectSignals())
        return;
    setFixedSize(500, 463);
    RetranslateUi();
    cSetBackgroundColor(QStringLiteral("#FFFFFF"), ZEVCustom::Normal);
    cSetEnableButtonBar(true);
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cTitleBar()->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
}

bool AddArrayWidget::CreateWidgets()
{
    m_separatorLabel = new ZEVCustomLabel(this);
    StyleArrayLabel(m_separatorLabel);
    m_separatorCombo = new ZEVCustomComboBox(this, 2);
    m_separatorCombo->setEditable(false);
    m_separatorCombo->cSetFontFamily(ZEVCustom::globalFontFamily());
    // A light box and list on the light dialog: the list style's own are dark.
    m_separatorCombo->cSetFontColor(QStringLiteral("#4C4C4C"));
    m_separatorCombo->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    m_separatorCombo->cSetBorderWidth(1);
    m_separatorCombo->cSetBorderColor(QStringLiteral("#D4D4D4"));
    m_separatorCombo->view()->parentWidget()->setStyleSheet(QLatin1String(kLightListSheet));
    m_separatorCombo->cSetFontSize(14);
    m_separatorCombo->addItem(QStringLiteral(";"));
    m_separatorCombo->addItem(QStringLiteral(","));
    m_separatorCombo->setFixedSize(100, 32);
    m_dataListLabel = new ZEVCustomLabel(this);
    StyleArrayLabel(m_dataListLabel);
    m_addButton = new ZEVCustomPushButton(this, 0);
    m_addButton->setFixedSize(32, 32);
    // The picture alone: the library's dark button face would hide it.
    for (int status : {ZEVCustom::Normal, ZEVCustom::Hover, ZEVCustom::Pressed})
        m_addButton->cSetBackgroundColor(QStringLiteral("transparent"), status);
    m_addButton->cSetBorderWidth(0);
    m_addButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_Imageadd_disable.png"),
                                     ZEVCustom::Normal);
    for (int status : {ZEVCustom::Hover, ZEVCustom::Pressed})
        m_addButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_Imageadd_click.png"), status);
    m_dataMenu = new ZEVCustomMenu(this);
    m_dataMenu->cSetStyleSelector(kArrayMenuStyle);
    m_itemList = new QListWidget(this);
    m_itemList->setFrameShape(QFrame::NoFrame);
    m_itemList->setSelectionMode(QAbstractItemView::NoSelection);
    m_itemList->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss")));
    m_itemList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_itemList->setTextElideMode(Qt::ElideRight);
    m_menuStyle = kArrayMenuStyle;
    return true;
}

bool AddArrayWidget::CreateLayout()
{
    m_separatorRow = new QHBoxLayout;
    m_separatorRow->setContentsMargins(0, 0, 0, 0);
    m_separatorRow->setSpacing(0);
    m_separatorRow->addWidget(m_separatorLabel);
    m_separatorRow->addSpacing(32);
    m_separatorRow->addWidget(m_separatorCombo);
    m_separatorRow->addStretch();

    m_dataListRow = new QHBoxLayout;
    m_dataListRow->setContentsMargins(0, 0, 0, 0);
    m_dataListRow->setSpacing(0);
    m_dataListRow->addWidget(m_dataListLabel);
    m_dataListRow->addSpacing(32);
    m_dataListRow->addWidget(m_addButton);
    m_dataListRow->addStretch();

    m_listRow = new QHBoxLayout;
    m_listRow->setContentsMargins(88, 0, 0, 0);
    m_listRow->setSpacing(0);
    m_listRow->addWidget(m_itemList);

    auto* body = new QWidget(this);
    m_mainLayout = new QVBoxLayout(body);
    m_mainLayout->setContentsMargins(56, 24, 44, 24);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addLayout(m_separatorRow);
    m_mainLayout->addSpacing(16);
    m_mainLayout->addLayout(m_dataListRow);
    m_mainLayout->addSpacing(8);
    m_mainLayout->addLayout(m_listRow);
    m_mainLayout->addStretch();
    cSetCentralWidget(body);
    return true;
}

bool AddArrayWidget::ConnectSignals()
{
    return connect(m_addButton, &QPushButton::clicked, this, &AddArrayWidget::onBtnDataListClicked)
           && connect(m_dataMenu, &QMenu::triggered, this, &AddArrayWidget::onMenuDataBtnClicked);
}

bool AddArrayWidget::InitDataMenu(const QJsonObject& source, const QMap<QString, QStringList>& translate)
{
    if (!m_dataMenu || m_menuStyle.isEmpty())
        return false;
    FillModuleSubscribeMenu(m_menuStyle, source, m_dataMenu, translate,
                            TQRInterface::language() == QLatin1String("ENG"), true, true);
    return true;
}

void AddArrayWidget::SetArrayParam(const FormatArrayParam& array)
{
    if (m_separatorCombo) {
        // The first item's separator stands for the array's; without a first
        // item the combo box keeps its choice and OK writes it into all.
        const QString separator = array.items.value(0).separator;
        if (!separator.isEmpty())
            m_separatorCombo->setCurrentText(separator);
        m_arrayParam.separator = separator;
    }
    for (const FormatParam& item : array.items)
        AddDataItem(item);
}

QMap<int, AddArrayWidget::FormatParam> AddArrayWidget::GetArrayItems()
{
    const QString chosen = m_separatorCombo ? m_separatorCombo->currentText() : m_arrayParam.separator;
    if (chosen != m_arrayParam.separator) {
        m_arrayParam.separator = chosen;
        for (FormatParam& item : m_arrayParam.items)
            item.separator = chosen;
    }
    return m_arrayParam.items;
}

void AddArrayWidget::AddDataItem(const FormatParam& item)
{
    const int key = m_arrayParam.items.isEmpty() ? 0 : m_arrayParam.items.lastKey() + 1;
    auto* row = new QListWidgetItem(m_itemList);
    row->setSizeHint(QSize(kRowWidth, kRowHeight));
    auto* rowWidget = new QWidget(m_itemList);
    const QString shown =
        TQRInterface::language() == QLatin1String("ENG") ? item.showValueEn : item.showValueCn;

    auto* edit = new ZEVCustomLineEdit(rowWidget, 2);
    edit->cSetStyleSelector(QStringLiteral("WhiteArray"));
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setFixedSize(kItemEditWidth, kItemEditHeight);
    edit->setEnabled(false);
    edit->setCursorPosition(0);
    edit->setToolTip(shown);
    edit->setText(QFontMetrics(edit->font()).elidedText(shown, Qt::ElideRight, kItemEditWidth));

    auto* remove = new ZEVCustomPushButton(rowWidget, 3);
    remove->cSetUserData(QString::number(key));
    remove->setFixedSize(32, 32);
    remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_disable.png"), ZEVCustom::Normal);
    for (int status : {ZEVCustom::Hover, ZEVCustom::Pressed})
        remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), status);
    remove->setToolTip(tr("delete"));
    if (!connect(remove, &QPushButton::clicked, this, &AddArrayWidget::onDeleteClicked))
        return;
    auto* layout = new QHBoxLayout(rowWidget);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(edit);
    layout->addWidget(remove);
    m_itemList->setItemWidget(row, rowWidget);
    m_arrayParam.items.insert(key, item);
}

void AddArrayWidget::onBtnDataListClicked()
{
    if (!m_dataMenu)
        return;
    if (m_dataMenu->actions().isEmpty()) {
        ZEVCustomMessageBox::warning(this, tr("No output item."), tr("Prompt"), 3, QString());
        return;
    }
    m_dataMenu->exec(QCursor::pos());
}

void AddArrayWidget::onMenuDataBtnClicked(QAction* action)
{
    if (!action)
        return;
    const ACTION_DATA data = action->data().value<ACTION_DATA>();
    FormatParam item;
    item.paramValue = data.refName;
    item.showValueCn = data.refSecondName;
    item.showValueEn = data.refFirstName;
    item.separator = m_separatorCombo ? m_separatorCombo->currentText() : QString();
    AddDataItem(item);
}

void AddArrayWidget::onDeleteClicked()
{
    auto* button = qobject_cast<ZEVCustomPushButton*>(sender());
    if (!button)
        return;
    const int key = button->cUserData().toInt();
    const int row = m_arrayParam.items.keys().indexOf(key);
    m_arrayParam.items.remove(key);
    if (row < 0)
        return;
    QWidget* rowWidget = m_itemList->itemWidget(m_itemList->item(row));
    delete m_itemList->takeItem(row);
    if (rowWidget)
        rowWidget->deleteLater();
}

void AddArrayWidget::cOnOKClicked()
{
    if (m_arrayParam.items.isEmpty()) {
        ZEVCustomMessageBox::warning(this, tr("Data list can not be empty."), tr("Prompt"), 1, QString());
        return;
    }
    ZEVCustomMainWindow::cOnOKClicked();
}

void AddArrayWidget::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void AddArrayWidget::RetranslateUi()
{
    if (!m_separatorLabel)
        return;
    m_separatorLabel->setText(tr("Separator"));
    m_dataListLabel->setText(tr("Data List"));
    m_addButton->setToolTip(tr("Add"));
    cTitleBar()->cSetTitleText(tr("Add Array"));
}
