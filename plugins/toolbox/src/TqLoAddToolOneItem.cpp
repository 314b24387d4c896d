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
constexpr int kIconTop = 15;      // at most; lower than two lines of name leave room for
constexpr int kMinTextGap = 6;    // between the icon and the name
constexpr int kBottomMargin = 3;  // below the name's second line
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

QRect TqLoAddToolOneItem::TextRect() const
{
    // Two lines' room above the bottom for every name, so that the icons of
    // a page stay in one row whether their names take one line or two.
    const QFontMetrics metrics = fontMetrics();
    const int top = height() - kBottomMargin - (metrics.lineSpacing() + metrics.height());
    return QRect(0, top, width(), height() - top);
}

QRect TqLoAddToolOneItem::IconRect() const
{
    const int top = qBound(0, TextRect().top() - kMinTextGap - m_icon.height(), kIconTop);
    return QRect(QPoint(qMax(0, (width() - m_icon.width()) / 2), top), m_icon.size());
}

void TqLoAddToolOneItem::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(IconRect().topLeft(), m_icon);
    painter.setPen(QColor(QStringLiteral("#ffffff")));
    style()->drawItemText(&painter, TextRect(), Qt::AlignHCenter | Qt::AlignTop, palette(), true, ShownText(),
                          QPalette::NoRole);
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
