#include "TqLoAddToolTabWidget.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

#include "ToolBoxLanguage.h"
#include "TqLoToolCatalogue.h"

TqLoAddToolTabWidget::TqLoAddToolTabWidget(QWidget* parent) : QTabWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QTabWidget{background-color:#2F3238;} QTabWidget::pane{border: -1px;top:-2px;left: 1px;}"));
    setTabPosition(QTabWidget::West);
    auto* style = new CustomTabNoneImgStyle;
    style->setParent(this); // the tab bar does not own its style
    tabBar()->setStyle(style);
}

QSize CustomTabNoneImgStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                              const QWidget* widget) const
{
    if (type == CT_TabBarTab)
        return QSize(kTabWidth, kTabHeight);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void CustomTabNoneImgStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const
{
    if (element == CE_TabBarTab) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (element != CE_TabBarTabLabel || !tab || tab->version < 3)
        return; // the tab's shape and everything else stay undrawn

    const ToolCatalogueInfo& info = GetToolCategoryInfo(tab->text);
    const QString text = TqLoToolBox::CatalogueTextsChinese() ? info.strDescriptionCn : info.strDescription;
    const QRect rect = tab->rect;
    const bool selected = tab->state & State_Selected;
    QColor textColour(QStringLiteral("#BFBFBF"));
    painter->save();
    if (selected || (tab->state & State_MouseOver)) {
        const QColor band(QStringLiteral("#22242A"));
        painter->setPen(QPen(band, 0));
        painter->setBrush(band);
        painter->drawRect(rect.adjusted(0, 1, 0, -1));
    }
    if (selected) {
        painter->fillRect(QRect(QPoint(124, rect.top()), QPoint(125, rect.bottom())), QColor(QStringLiteral("#F76900")));
        textColour = QColor(QStringLiteral("#f76900"));
    }
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(14);
    painter->setFont(font);
    painter->setPen(textColour);
    painter->drawText(rect, Qt::AlignCenter, text);
    painter->restore();
}
