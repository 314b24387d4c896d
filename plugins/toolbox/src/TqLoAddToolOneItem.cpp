#include "TqLoAddToolOneItem.h"

#include <QPainter>
#include <QStyle>
#include <utility>

#include "ToolBoxLanguage.h"
#include "ZevToolsImages.h"

namespace {
constexpr int kSide = 120;
constexpr int kIconTop = 15;
constexpr int kTextGap = 11;
constexpr int kItemTextWidth = 116;
} // namespace

TqLoAddToolOneItem::TqLoAddToolOneItem(TqLoToolBox::BaseToolInfo tool, QWidget* parent)
    : ZEVCustomWidget(parent), m_tool(std::move(tool))
{
    // Found by its module name, as the host's tests look for a tool.
    setObjectName(m_tool.strModuleName);
    setFixedSize(kSide, kSide);
    QFont f(ZEVCustom::globalFontFamily());
    f.setPixelSize(14);
    setFont(f);
    m_icon = TQRInterface::loadedPixmap(QStringLiteral(":Client/ToolBox/popup_ic_") + m_tool.strModuleName +
                                        QStringLiteral(".png"));
    m_name = TqLoToolBox::RecordTextsChinese() ? m_tool.strDisplayNameCn : m_tool.strDisplayName;
}

QString TqLoAddToolOneItem::ShownText() const
{
    return fontMetrics().elidedText(m_name, Qt::ElideRight, kItemTextWidth);
}

void TqLoAddToolOneItem::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(qMax(0, (width() - m_icon.width()) / 2), kIconTop, m_icon);
    const int textTop = kIconTop + m_icon.height() + kTextGap;
    painter.setPen(QColor(QStringLiteral("#ffffff")));
    style()->drawItemText(&painter, QRect(0, textTop, width(), height() - textTop), Qt::AlignHCenter | Qt::AlignTop,
                          palette(), true, ShownText(), QPalette::NoRole);
}

void TqLoAddToolOneItem::enterEvent(QEvent* event)
{
    emit sigEnter(this);
    ZEVCustomWidget::enterEvent(event);
}

void TqLoAddToolOneItem::leaveEvent(QEvent* event)
{
    emit sigLeave(this);
    ZEVCustomWidget::leaveEvent(event);
}
