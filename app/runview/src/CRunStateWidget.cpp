#include "CRunStateWidget.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyle>

#include "ZEVCustom.h"

namespace {

constexpr int kSlant = 13;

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
    setFixedSize(70, 40);
    cSetBorderRadius(4, ZEVCustom::CornerAll, 0);
    SetState(NotRunning);
}

void CRunStateWidget::SetState(int state)
{
    m_state = state;
    cSetBackgroundColor(QString::fromLatin1(LookOf(state).colour), 0);
    update();
}

void CRunStateWidget::paintEvent(QPaintEvent*)
{
    const Look look = LookOf(m_state);
    const QString colour = QString::fromLatin1(look.colour);
    const QString text = m_state == Ok   ? QStringLiteral("OK")
                         : m_state == Ng ? QStringLiteral("NG")
                                         : QCoreApplication::translate("RenderTitleBar", "Not Running");
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    cDrawFrame(&painter, QRect(0, 0, width() - kSlant, height()), 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    const QPointF slant[] = {QPointF(width(), 0), QPointF(width() - kSlant, height()), QPointF(width() - kSlant, 0)};
    painter.drawPolygon(slant, 3);

    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(look.pixelSize);
    font.setWeight(look.weight);
    painter.setFont(font);
    painter.setPen(QPen(QColor(QStringLiteral("#FFFFFF")), 1));
    style()->drawItemText(&painter, QRect(0, 0, width() - 10, height()),
                          Qt::AlignCenter | Qt::TextExpandTabs | Qt::TextWordWrap | Qt::TextForceLeftToRight, palette(),
                          true, text, QPalette::NoRole);
}
