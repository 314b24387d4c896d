#include "TqLoAddToolOnePage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

#include "ToolBoxLanguage.h"
#include "TqLoAddToolItemDesc.h"
#include "TqLoAddToolOneItem.h"
#include "TqLoBackFeatrueWidget.h"
#include "TqLoToolCatalogue.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomPushButton.h"

namespace {

constexpr int kFeatureGridWidth = 412;
constexpr int kCategoryGridWidth = 368;

// The dark vertical scroll bar of the tool grids.
void SetUpToolGrid(ZEVCustomListWidget* grid)
{
    grid->setAttribute(Qt::WA_StyledBackground);
    grid->cSetStyleSelector(QStringLiteral("ToolBox"));
    grid->verticalScrollBar()->setStyleSheet(
        ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")));
    grid->setWrapping(true);
    grid->setFlow(QListView::LeftToRight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

TqLoAddToolOnePage::TqLoAddToolOnePage(QList<TqLoToolBox::BaseToolInfo> tools, bool bFeature, QString strFeature,
                                       QWidget* parent)
    : ZEVCustomWidget(parent), m_tools(std::move(tools)), m_desc(new TqLoAddToolItemDesc(this)),
      m_grid(new ZEVCustomListWidget(this))
{
    cSetBackgroundColor(QStringLiteral("#222429"));
    SetUpToolGrid(m_grid);
    // A category page shares the dialog with the 126-pixel tabs: its grid
    // keeps three columns so the description pane is never covered.
    m_grid->setMinimumWidth(bFeature ? kFeatureGridWidth : kCategoryGridWidth);
    m_grid->setMouseTracking(true);
    for (const TqLoToolBox::BaseToolInfo& tool : qAsConst(m_tools)) {
        auto* item = new TqLoAddToolOneItem(tool, m_grid);
        m_items << item;
        auto* gridItem = new QListWidgetItem(m_grid);
        gridItem->setSizeHint(item->size());
        m_grid->setItemWidget(gridItem, item);
        connect(item, &TqLoAddToolOneItem::sigEnter, this, &TqLoAddToolOnePage::OnItemEntered);
        connect(item, &TqLoAddToolOneItem::sigLeave, this, &TqLoAddToolOnePage::OnItemLeaved);
    }
    connect(m_grid, &QListWidget::itemDoubleClicked, this, &TqLoAddToolOnePage::OnItemDoubleClicked);

    QString title;
    QString description;
    if (!m_tools.isEmpty()) {
        const ToolCatalogueInfo& info = GetToolFeatureInfo(strFeature);
        const bool chinese = TqLoToolBox::CatalogueTextsChinese();
        title = chinese ? m_tools.first().strClassfyFeatureCn : m_tools.first().strClassfyFeature;
        description = chinese ? info.strDescriptionCn : info.strDescription;
    }
    m_header = new TqLoBackFeatrueWidget(title, description, this);
    m_header->setVisible(bFeature);
    connect(m_header, &TqLoBackFeatrueWidget::sigClicked, this, &TqLoAddToolOnePage::sigClicked);

    if (!bFeature) {
        m_hint = new ZEVCustomLabel(this);
        m_try = new ZEVCustomLabel(this);
        for (ZEVCustomLabel* label : {m_hint, m_try}) {
            label->cSetFontSize(13);
            label->cSetFontColor(QStringLiteral("#B3B3B3"));
        }
        m_selector = new ZEVCustomPushButton(this);
        m_selector->cSetFontSize(13);
        m_selector->cSetFontColor(QStringLiteral("#CCCCCC"), 0);
        m_selector->cSetFontColor(QStringLiteral("#FFFFFF"), 1);
        m_selector->cSetBackgroundColor(QStringLiteral("#565D6B"), 0);
        connect(m_selector, &QPushButton::clicked, this, &TqLoAddToolOnePage::sigFeatureSeachClick);
        RetranslateUi();
    }

    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(bFeature ? 50 : 8, 0, 0, 0);
    gridRow->addWidget(m_grid);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_header);
    left->addSpacing(16);
    left->addLayout(gridRow);

    auto* separator = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::VerticalLine);
    separator->setFixedWidth(1);
    separator->cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
    separator->cSetBackgroundColor(QStringLiteral("#4D4D4D"));

    auto* right = new QVBoxLayout;
    right->addWidget(m_desc, 10);
    if (!bFeature) {
        right->addWidget(m_hint, 0, Qt::AlignHCenter);
        auto* tryRow = new QHBoxLayout;
        tryRow->setContentsMargins(0, 0, 0, 0);
        tryRow->setSpacing(0);
        tryRow->addStretch();
        tryRow->addWidget(m_try, 0, Qt::AlignCenter);
        tryRow->addSpacing(5);
        tryRow->addWidget(m_selector, 0, Qt::AlignCenter);
        tryRow->addStretch();
        right->addLayout(tryRow);
        right->addSpacing(12);
    }

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(left);
    page->addWidget(separator);
    page->addLayout(right);
}

void TqLoAddToolOnePage::RetranslateUi()
{
    if (!m_selector)
        return;
    m_hint->setText(tr("Don't know how to select a tool?"));
    m_try->setText(tr("Try"));
    m_selector->setText(tr("Image Feature Selector >"));
}

void TqLoAddToolOnePage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    ZEVCustomWidget::changeEvent(event);
}

void TqLoAddToolOnePage::OnItemDoubleClicked(QListWidgetItem* item)
{
    const auto* tool = qobject_cast<TqLoAddToolOneItem*>(m_grid->itemWidget(item));
    if (tool)
        emit sigAddTool(tool->Tool());
}

void TqLoAddToolOnePage::OnItemEntered(TqLoAddToolOneItem* pItem)
{
    if (pItem)
        m_desc->ShowTool(pItem->Tool());
}

void TqLoAddToolOnePage::OnItemLeaved(TqLoAddToolOneItem*)
{
    m_desc->Reset();
}
