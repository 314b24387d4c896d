#include "TqLoAddToolListWidget.h"

#include <QEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ToolBoxLanguage.h"
#include "TqLoFeatureWidget.h"
#include "TqLoToolCatalogue.h"
#include "ZEVCustomDynamicWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"

TqLoAddToolListWidget::TqLoAddToolListWidget(QWidget* parent)
    : ZEVCustomWidget(parent), m_stack(new QStackedWidget(this)), m_gridPage(new QWidget(m_stack)),
      m_label(new ZEVCustomLabel(m_gridPage)), m_grid(new ZEVCustomListWidget(m_gridPage))
{
    setFixedSize(772, 512);
    m_stack->setFixedSize(772, 512);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_gridPage);

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(13);
    m_label->cSetFont(font);
    m_label->cSetFontColor(QStringLiteral("#CCCCCC"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setWordWrap(true);

    m_grid->setFixedSize(692, 460);
    m_grid->cSetStyleSelector(QStringLiteral("ToolBox"));
    m_grid->verticalScrollBar()->setStyleSheet(
        ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")));
    m_grid->setWrapping(true);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setGridSize(QSize(342, 112));
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_grid, &QListWidget::itemClicked, this, &TqLoAddToolListWidget::OnItemClicked);

    auto* column = new QVBoxLayout(m_gridPage);
    column->setContentsMargins(50, 20, 50, 20);
    column->setSpacing(10);
    column->addWidget(m_label);
    column->addWidget(m_grid);
    column->addStretch();
    m_label->setText(tr("Please select one feature from the following options that is obvious in the base image"));
}

void TqLoAddToolListWidget::AddFeature(QString strFeature, QString strDisplay, QWidget* pPage)
{
    const ToolCatalogueInfo& info = GetToolFeatureInfo(strFeature);
    auto* card = new TqLoFeatureWidget(
        strDisplay, TqLoToolBox::CatalogueTextsChinese() ? info.strDescriptionCn : info.strDescription, m_grid);
    card->setObjectName(strFeature);
    card->Picture()->setPixmap(info.strImage);
    card->Picture()->setAnimation(25, 25);
    auto* item = new QListWidgetItem(m_grid);
    item->setSizeHint(QSize(330, 100));
    m_grid->setItemWidget(item, card);
    if (!pPage)
        return;
    m_stack->addWidget(pPage);
    m_pages.insert(strFeature, pPage);
    // Old-style: a page is any widget that declares sigClicked.
    connect(pPage, SIGNAL(sigClicked()), this, SLOT(OnSigBackClicked()), Qt::UniqueConnection);
}

void TqLoAddToolListWidget::OnItemClicked(QListWidgetItem* item)
{
    const QWidget* card = qobject_cast<TqLoFeatureWidget*>(m_grid->itemWidget(item));
    if (!card)
        return;
    if (QWidget* page = m_pages.value(card->objectName()))
        m_stack->setCurrentWidget(page);
}

void TqLoAddToolListWidget::OnSigBackClicked()
{
    m_stack->setCurrentWidget(m_gridPage);
}

void TqLoAddToolListWidget::showEvent(QShowEvent* event)
{
    ZEVCustomWidget::showEvent(event);
    m_grid->doItemsLayout();
    for (TqLoFeatureWidget* card : m_grid->findChildren<TqLoFeatureWidget*>())
        card->Picture()->startClockwise();
}

void TqLoAddToolListWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_label->setText(tr("Please select one feature from the following options that is obvious in the base image"));
    ZEVCustomWidget::changeEvent(event);
}
