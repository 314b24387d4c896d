#include "TqLoRunningMgrWindow.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ListenRegistry.h"
#include "TqLoClientLogWidget.h"
#include "TqLoDeviceImgWidget.h"
#include "TqLoDeviceLogWidget.h"
#include "TqLoDeviceTestImgWidget.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomTitleBar.h"
#include "ZevTools.h"

namespace {
constexpr int kListenGroup = 1;
constexpr int kListWidth = 167;
constexpr int kItemWidth = 166;
constexpr int kItemHeight = 40;
const char* const kRowNames[TqLoRunningMgrWindow::RowCount] = {
    QT_TRANSLATE_NOOP("TqLoRunningMgrWindow", "Camera Logs"),
    QT_TRANSLATE_NOOP("TqLoRunningMgrWindow", "Software Logs"),
    QT_TRANSLATE_NOOP("TqLoRunningMgrWindow", "Acquired Image"),
    QT_TRANSLATE_NOOP("TqLoRunningMgrWindow", "Imported Image")};
} // namespace

TqLoRunningMgrWindow::TqLoRunningMgrWindow(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    cEnableDefualtShadow(true);
    cTitleBar()->cSetTitleText(tr("Operation Management"));
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cTitleBar()->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    cSetEnableButtonBar(false);
    InitUi();
    InitLayout();
    InitConnect();
    setFixedSize(TQRInterface::language() == QLatin1String("ENG") ? kWidthEnglish : kWidthOther, kHeight);
    ListenRegistry::GetInstance()->Register(this, kListenGroup);
}

TqLoRunningMgrWindow::~TqLoRunningMgrWindow()
{
    ListenRegistry::GetInstance()->Unregister(this);
    // The pages go before the base class: each waits for its threads.
    delete m_stack;
}

void TqLoRunningMgrWindow::InitUi()
{
    m_list = new ZEVCustomListWidget(this);
    m_deviceLogs = new TqLoDeviceLogWidget(this);
    m_clientLogs = new TqLoClientLogWidget(this);
    m_acquired = new TqLoDeviceImgWidget(this, QAbstractItemView::MultiSelection);
    m_imported = new TqLoDeviceTestImgWidget(this);
    m_stack = new QStackedWidget(this);
    InitListItems();
    m_list->setFixedWidth(kListWidth);
    m_list->setContentsMargins(16, 10, 50, 10);
    m_list->setStyleSheet(m_list->styleSheet()
                          + QStringLiteral("QListWidget::item:selected {color:#f76900;border:none;border-right:2px "
                                           "solid #F76900;background:#F6F6F6;}"
                                           "QListWidget::item:hover {color:#f76900;}"
                                           "QListWidget::item {color:#464B57;}"
                                           "ZEVCustomListWidget{background:#FFFFFF;}"));
}

void TqLoRunningMgrWindow::InitListItems()
{
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setGridSize(QSize(0, kItemHeight));
    QWidget* const pages[RowCount] = {m_deviceLogs, m_clientLogs, m_acquired, m_imported};
    for (int row = 0; row < RowCount; ++row) {
        m_items[row] = new QListWidgetItem(m_list);
        m_items[row]->setSizeHint(QSize(kItemWidth, kItemHeight));
        m_stack->addWidget(pages[row]);
    }
    RetranslateUi();
    m_list->setCurrentItem(m_items[CameraLogs]);
}

void TqLoRunningMgrWindow::InitLayout()
{
    auto* separator = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::VerticalLine);
    separator->setFixedWidth(1);
    separator->cSetBackgroundColor(QStringLiteral("#D1CFCF"));
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_list);
    row->addWidget(separator);
    row->addWidget(m_stack);
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(row);
    cSetCentralWidget(body);
    m_stack->setCurrentWidget(m_deviceLogs);
}

void TqLoRunningMgrWindow::InitConnect()
{
    connect(m_list, &QListWidget::currentRowChanged, this, &TqLoRunningMgrWindow::ListOptionsRowChanged);
}

void TqLoRunningMgrWindow::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Operation Management"));
    for (int row = 0; row < RowCount; ++row)
        if (m_items[row])
            m_items[row]->setText(QStringLiteral("     ") + tr(kRowNames[row]));
}

void TqLoRunningMgrWindow::notify(int msg, void*)
{
    if (msg == NOTIFY_CAMERA_LOGGED_OUT)
        close();
}

void TqLoRunningMgrWindow::ListOptionsRowChanged(int nIndex)
{
    m_stack->setCurrentIndex(nIndex);
}

void TqLoRunningMgrWindow::cOnOKClicked()
{
    accept();
}

void TqLoRunningMgrWindow::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
