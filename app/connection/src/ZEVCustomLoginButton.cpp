#include "ZEVCustomLoginButton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr const char* kArrowImage = ":/Client/TqSmartCamClient/ic_loginarrow_normal.png";
constexpr const char* kDisabledImage = ":/Client/TqSmartCamClient/ic_loginarrow_disable.png";
constexpr int kTextInset = 5;    // pixels kept free at either side of the text
constexpr int kSmallestText = 9; // pixel size the text never goes below

} // namespace

ZEVCustomLoginButton::Look ZEVCustomLoginButton::LookFor(bool loginMode, bool mouseOver, bool enabled)
{
    Look look;
    if (mouseOver)
        look.text = loginMode ? tr("Log In") : tr("Log Out");
    else if (!loginMode)
        look.text = tr("Log Out");
    if (!mouseOver && loginMode)
        look.normalImage = QLatin1String(kArrowImage);
    if (!enabled)
        look.text.clear();
    return look;
}

ZEVCustomLoginButton::ZEVCustomLoginButton(QWidget* parent)
    : QPushButton(parent), ZEVCustomObject(this, QString(), QStringLiteral("Default"))
{
    setAttribute(Qt::WA_Hover);
    cSetBackgroundImage(QLatin1String(kDisabledImage), ZEVCustom::Disabled);
}

bool ZEVCustomLoginButton::event(QEvent* event)
{
    cWidgetEvent(event);
    return QPushButton::event(event);
}

void ZEVCustomLoginButton::SetIcon(const QString& path, int status)
{
    if (status == ZEVCustom::Normal)
        setIcon(QIcon(path));
    cSetAttributeValue(QStringLiteral("Icon"), path, status);
}

void ZEVCustomLoginButton::SetIconAlignment(int alignment)
{
    cSetAttributeValue(QStringLiteral("IconAlignment"), QString::number(alignment), ZEVCustom::Normal);
}

void ZEVCustomLoginButton::paintEvent(QPaintEvent* event)
{
    if (!styleSheet().isEmpty()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    const Look look = LookFor(cUserData().toBool(), option.state & QStyle::State_MouseOver, isEnabled());
    // Storing a value repaints the button: only a change may do that.
    if (cAttributeValue(QStringLiteral("BackgroundImage"), ZEVCustom::Normal) != look.normalImage)
        cSetBackgroundImage(look.normalImage, ZEVCustom::Normal);
    option.text.clear();
    cDrawWidget(TypeButton, rect(), &option);
    if (look.text.isEmpty())
        return;
    // Drawn here so that the text stays whole inside the circle: a font
    // standing in for the house font may be wider, and then gets smaller.
    const int status = cItemStatus(&option);
    QFont font = cFont(status);
    const int room = width() - 2 * kTextInset;
    while (font.pixelSize() > kSmallestText && QFontMetrics(font).horizontalAdvance(look.text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    QPainter painter(this);
    painter.setFont(font);
    const QColor color(cAttributeValue(QStringLiteral("FontColor"), status));
    painter.setPen(color.isValid() ? color : palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, look.text);
}
