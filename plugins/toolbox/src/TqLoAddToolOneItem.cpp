#include "TqLoAddToolOneItem.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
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
    // Whole words on up to two lines; what still does not fit ends in an
    // ellipsis on the second.
    const QFontMetrics metrics = fontMetrics();
    const QStringList words = m_name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    int used = 0;
    for (; used < words.size(); ++used) {
        const QString longer = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
        if (!first.isEmpty() && metrics.horizontalAdvance(longer) > kItemTextWidth)
            break;
        first = longer;
    }
    first = metrics.elidedText(first, Qt::ElideRight, kItemTextWidth);
    if (used >= words.size())
        return first;
    const QString rest = QStringList(words.mid(used)).join(QLatin1Char(' '));
    return first + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, kItemTextWidth);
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
