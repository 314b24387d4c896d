#include "CRunStateWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include "ZEVCustom.h"

namespace {

constexpr int kSlant = 13;
constexpr int kMinWidth = 70;
constexpr int kTextRight = 10;  // kept free of text at the right, under the slant
constexpr int kTextMargin = 8; // beside a text that widens the tab

struct Look {
    const char* colour;
    int pixelSize;
    int weight;
};

Look LookOf(int state)
{
    if (state == CRunStateWidget::Ok)
        return {"#22C12A", 24, QFont::Bold};
    if (state == CRunStateWidget::Ng)
        return {"#cf001a", 24, QFont::Bold};
    return {"#72798B", 14, QFont::Normal};
}

} // namespace

CRunStateWidget::CRunStateWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    setFixedSize(kMinWidth, 40);
    cSetBorderRadius(4, ZEVCustom::CornerAll, 0);
    SetState(NotRunning);
}

void CRunStateWidget::SetState(int state)
{
    m_state = state;
    cSetBackgroundColor(QString::fromLatin1(LookOf(state).colour), 0);
    FitText();
    update();
}

QString CRunStateWidget::Text() const
{
    return m_state == Ok   ? QStringLiteral("OK")
           : m_state == Ng ? QStringLiteral("NG")
                           : QCoreApplication::translate("RenderTitleBar", "Not Running");
}

QFont CRunStateWidget::TextFont() const
{
    const Look look = LookOf(m_state);
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(look.pixelSize);
    font.setWeight(look.weight);
    return font;
}

void CRunStateWidget::FitText()
{
    // The text on one line: a longer one ("Not Running") widens the tab.
    const int text = QFontMetrics(TextFont()).horizontalAdvance(Text());
    setFixedWidth(qMax(kMinWidth, text + kTextRight + 2 * kTextMargin));
}

void CRunStateWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        FitText();
}

void CRunStateWidget::paintEvent(QPaintEvent*)
{
    const Look look = LookOf(m_state);
    const QString colour = QString::fromLatin1(look.colour);
    const QString text = Text();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    cDrawFrame(&painter, QRect(0, 0, width() - kSlant, height()), 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    const QPointF slant[] = {QPointF(width(), 0), QPointF(width() - kSlant, height()), QPointF(width() - kSlant, 0)};
    painter.drawPolygon(slant, 3);

    painter.setFont(TextFont());
    painter.setPen(QPen(QColor(QStringLiteral("#FFFFFF")), 1));
    style()->drawItemText(&painter, QRect(0, 0, width() - kTextRight, height()),
                          Qt::AlignCenter | Qt::TextExpandTabs | Qt::TextWordWrap | Qt::TextForceLeftToRight, palette(),
                          true, text, QPalette::NoRole);
}
