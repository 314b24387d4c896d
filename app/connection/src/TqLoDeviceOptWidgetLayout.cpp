// Building, laying out, connecting and retranslating the camera list panel;
// what the panel does is in TqLoDeviceOptWidget.cpp.
#include "TqLoDeviceOptWidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "QLocalCfg.h"
#include "TqLoDeviceInfoTree.h"
#include "TqLoDeviceTree.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"

namespace {

const char kImages[] = ":/Client/TqSmartCamClient/";

// A 32 x 32 picture button: normal, hover and pressed, disabled.
void SetPictures(ZEVCustomPushButton* button, const QString& normal, const QString& click, const QString& disable)
{
    button->setFixedSize(32, 32);
    button->cSetBorderWidth(0);
    for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
        button->cSetBackgroundColor(QStringLiteral("transparent"), status);
    button->cSetBackgroundImage(kImages + normal, ZEVCustom::Normal);
    button->cSetBackgroundImage(kImages + click, ZEVCustom::Hover);
    button->cSetBackgroundImage(kImages + click, ZEVCustom::Pressed);
    button->cSetBackgroundImage(kImages + disable, ZEVCustom::Disabled);
}

} // namespace

bool TqLoDeviceOptWidget::InitUi()
{
    const bool multi = m_mode == 1;
    m_tree = new TqLoDeviceTree(this);
    m_menu = new ZEVCustomMenu(this);
    m_loginAction = m_menu->addAction(QString());
    m_loginAction->setData(ActionLogin);
    m_editIpAction = m_menu->addAction(QString());
    m_editIpAction->setData(ActionEditIp);
    m_menu->addSeparator();
    m_stayTopAction = m_menu->addAction(QString());
    m_stayTopAction->setData(ActionStayTop);
    m_title = new ZEVCustomLabel(this);
    m_refreshButton = new ZEVCustomPushButton(this);
    m_addButton = new ZEVCustomPushButton(this);
    m_separator = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::HorizontalLine);

    m_tree->setDragEnabled(true);
    m_tree->setVisibleItemTypes({TqLoDeviceTree::ITEM_TYPE_DEVICE_GROUP, TqLoDeviceTree::ITEM_TYPE_CAMERA});
    m_tree->setIndentation(72);
    if (QLocalCfg* settings = QLocalCfg::GetInstance())
        m_tree->setStayTopList(settings->GetStayTopCameras());

    m_separator->setFixedHeight(multi ? 1 : 2);
    m_separator->cSetBackgroundColor(QString::fromLatin1(multi ? "#E6E3E3" : "#21222A"));
    if (multi) {
        m_tree->setFixedWidth(287);
        m_tree->setProperty("MultiCam", QStringLiteral("True"));
        m_menu->cSetStyleSelector(QStringLiteral("LO_Menu_GrayWhite"));
        cSetBorderWidth(1, ZEVCustom::EdgeTop);
        cSetBorderColor(QStringLiteral("#E6E3E3"), ZEVCustom::EdgeTop);
        SetPictures(m_refreshButton, QStringLiteral("icon_shuaxin_black_normal.png"),
                    QStringLiteral("icon_shuaxin_black_click.png"), QStringLiteral("icon_shuaxin_black_disable.png"));
        SetPictures(m_addButton, QStringLiteral("icon_addcamera_black_normal.png"),
                    QStringLiteral("icon_addcamera_black_click.png"),
                    QStringLiteral("icon_addcamera_black_disable.png"));
    } else {
        // The login window's panel is 392 wide and the tree column starts 32
        // in: the tree ends where the information rows end, 8 from the edge.
        m_tree->setFixedSize(392 - 32 - 8, 268);
        SetPictures(m_refreshButton, QStringLiteral("icon_shuaxin_normal.png"), QStringLiteral("icon_shuaxin_click.png"),
                    QStringLiteral("icon_shuaxin_disable.png"));
        SetPictures(m_addButton, QStringLiteral("ic_addcamera_normal.png"), QStringLiteral("ic_addcamera_click.png"),
                    QStringLiteral("ic_addcamera_disable.png"));
    }

    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont titleFont(QStringLiteral("Microsoft YaHei UI"));
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::Bold);
    m_title->cSetFont(titleFont);
    m_title->cSetFontColor(QString::fromLatin1(multi ? "#4A4A4A" : "#E6E6E6"));

    m_timer = new QTimer(this);
    return InitInfoTree();
}

bool TqLoDeviceOptWidget::InitInfoTree()
{
    m_infoTree = new TqLoDeviceInfoTree(this);
    m_infoTree->verticalScrollBar()->setStyleSheet(
        ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")));
    for (ZEVCustomPushButton*& button : m_ipButtons) {
        button = new ZEVCustomPushButton(m_infoTree);
        button->setFixedSize(20, 20);
        button->cSetBorderWidth(0);
        for (int status = ZEVCustom::Normal; status <= ZEVCustom::Disabled; ++status)
            button->cSetBackgroundColor(QStringLiteral("transparent"), status);
        button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_login_ipconfig_normal.png"),
                                    ZEVCustom::Normal);
        button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_login_ipconfig_click.png"),
                                    ZEVCustom::Hover);
        button->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_login_ipconfig_disable.png"),
                                    ZEVCustom::Disabled);
    }
    m_infoTree->setFrameShape(QFrame::NoFrame);
    m_infoTree->setHeaderHidden(true);
    m_infoTree->setSelectionMode(QAbstractItemView::NoSelection);
    m_infoTree->setColumnCount(3);
    m_infoTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_infoTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_infoTree->header()->setStretchLastSection(true);
    m_infoTree->setEnableCopy(true);
    m_infoTree->setIndentation(2);
    for (QTreeWidgetItem*& row : m_rows) {
        row = new QTreeWidgetItem;
        m_infoTree->addTopLevelItem(row);
    }
    for (int i = 0; i < 3; ++i)
        m_infoTree->setItemWidget(m_rows[RowIp + i], 2, m_ipButtons[i]);
    if (m_mode == 1) {
        m_infoTree->setColumnHidden(2, true);
        m_infoTree->setColumnWidth(0, 105);
        m_infoTree->setColumnWidth(1, 185);
        m_infoTree->setProperty("MultiCam", QStringLiteral("True"));
    } else {
        m_infoTree->setColumnWidth(0, 120);
        m_infoTree->setColumnWidth(1, 185);
        m_infoTree->setColumnWidth(2, 32);
    }
    SetInfoRowsHidden(true);
    return true;
}

bool TqLoDeviceOptWidget::InitLayout()
{
    const bool multi = m_mode == 1;
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(multi ? 16 : 36, 0, multi ? 12 : 36, 0);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_refreshButton);
    titleRow->addSpacing(12);
    titleRow->addWidget(m_addButton, 0, Qt::AlignRight);

    auto* treeColumn = new QVBoxLayout;
    treeColumn->setSpacing(0);
    if (multi)
        treeColumn->setContentsMargins(11, 10, 20, 0);
    else
        treeColumn->setContentsMargins(32, 10, 0, 0);
    treeColumn->addWidget(m_tree);

    auto* infoColumn = new QVBoxLayout;
    infoColumn->setSpacing(0);
    if (multi)
        infoColumn->setContentsMargins(8, 10, 8, 0);
    else
        infoColumn->setContentsMargins(36, 10, 8, 0);
    infoColumn->addWidget(m_infoTree);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(multi ? 15 : 35);
    column->addLayout(titleRow);
    if (!multi)
        column->addSpacing(12);
    column->addLayout(treeColumn);
    column->addWidget(m_separator);
    column->addSpacing(multi ? 8 : 18);
    column->addLayout(infoColumn);
    if (!multi)
        column->addSpacing(8);
    return true;
}

bool TqLoDeviceOptWidget::InitConnections()
{
    return connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &TqLoDeviceOptWidget::OnTreeItemDoubleClicked) &&
           connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TqLoDeviceOptWidget::OnTreeSelectesChanged) &&
           connect(m_tree, &TqLoDeviceTree::sigNewDeviceItem, this, &TqLoDeviceOptWidget::OnNewCamera) &&
           connect(m_tree, &TqLoDeviceTree::sigUpdateDeviceItem, this, &TqLoDeviceOptWidget::OnUpdateCamera) &&
           connect(m_tree, &TqLoDeviceTree::sigDeleteDeviceItem, this, &TqLoDeviceOptWidget::OnDeleteCamera) &&
           connect(m_tree, &TqLoDeviceTree::sigCurSelectedDeviceDelete, this,
                   &TqLoDeviceOptWidget::OnSigCurSelectedDeviceDelete) &&
           connect(m_tree, &QWidget::customContextMenuRequested, this,
                   &TqLoDeviceOptWidget::OnDevListCunstomContextMenuRequested) &&
           connect(m_menu, &QMenu::triggered, this, &TqLoDeviceOptWidget::OnRBtnClicked) &&
           connect(m_refreshButton, &QPushButton::clicked, this, &TqLoDeviceOptWidget::OnRefreshBtnClicked) &&
           connect(m_addButton, &QPushButton::clicked, this, &TqLoDeviceOptWidget::OnAddRemoteDevBtnClicked) &&
           connect(m_timer, &QTimer::timeout, this, &TqLoDeviceOptWidget::OnRefreshDeviceTimeOut) &&
           connect(m_ipButtons[0], &QPushButton::clicked, this, &TqLoDeviceOptWidget::OnIPAddrBtnClicked) &&
           connect(m_ipButtons[1], &QPushButton::clicked, this, &TqLoDeviceOptWidget::OnSubMaskBtnClicked) &&
           connect(m_ipButtons[2], &QPushButton::clicked, this, &TqLoDeviceOptWidget::OnGateWayBtnClicked);
}

void TqLoDeviceOptWidget::RetranslateUi()
{
    m_loginAction->setText(tr("Log In"));
    m_editIpAction->setText(tr("Edit IP Address"));
    m_stayTopAction->setText(tr("Stick on Top"));
    m_title->setText(tr("Camera List"));
    const QString labels[InfoRowCount] = {tr("NIC"),         tr("Device Name"),  tr("Mac Address"),
                                          tr("IP Address"),  tr("Subnet Mask"),  tr("Gateway"),
                                          tr("Manufacturer"), tr("Model"),       tr("Serial No."),
                                          tr("Device Version")};
    for (int row = 0; row < InfoRowCount; ++row)
        m_rows[row]->setText(0, labels[row]);
}

void TqLoDeviceOptWidget::SetInfoRowsHidden(bool hidden)
{
    for (QTreeWidgetItem* row : m_rows)
        row->setHidden(hidden);
}
