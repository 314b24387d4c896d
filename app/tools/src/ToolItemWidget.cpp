#include "ToolItemWidget.h"

#include <QFontMetrics>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include "ListenRegistry.h"
#include "ToolListSupport.h"
#include "ZEVCustom.h"
#include "ZevToolsImages.h"

namespace {

const QString kCardPictures = QStringLiteral(":/Client/TqSmartCamClient/");

// Pictures are read once per process; a missing one paints nothing.
const QPixmap& Picture(const QString& path)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, TQRInterface::loadedPixmap(path));
    return *it;
}

QString BackgroundPicture(int flags, bool selected, int resultState)
{
    switch (flags) {
    case TOOL_CARD_RUN:
        return selected ? QStringLiteral("bg_toolbar_click.png") : QStringLiteral("bg_toolbar.png");
    case TOOL_CARD_EDIT:
    case TOOL_CARD_EDIT | TOOL_CARD_BRANCH: {
        const QString state = resultState == 1 ? QStringLiteral("ok") : resultState == 0 ? QStringLiteral("ng")
                                                                                           : QStringLiteral("not");
        return QStringLiteral("card_%1_%2_shadow.png").arg(state, selected ? "click" : "normal");
    }
    case TOOL_CARD_RUN | TOOL_CARD_BRANCH:
        return selected ? QStringLiteral("bg_branch_toolbar_click.png") : QStringLiteral("bg_branch_toolbar_normal.png");
    default:
        return QString();
    }
}

QString LinePicture(int flags, int resultState)
{
    if (resultState != 0 && resultState != 1)
        return QString();
    if (flags == TOOL_CARD_RUN)
        return resultState == 1 ? QStringLiteral("bg_line_ok.png") : QStringLiteral("bg_line_ng.png");
    if (flags == (TOOL_CARD_RUN | TOOL_CARD_BRANCH))
        return resultState == 1 ? QStringLiteral("bg_branch_line_okl.png") : QStringLiteral("bg_branch_line_ng.png");
    return QString();
}

QPoint IconPlace(int flags)
{
    switch (flags) {
    case TOOL_CARD_RUN:
        return {33, 26};
    case TOOL_CARD_EDIT:
        return {37, 24};
    case TOOL_CARD_RUN | TOOL_CARD_BRANCH:
        return {33, 24};
    case TOOL_CARD_EDIT | TOOL_CARD_BRANCH:
        return {37, 20};
    default:
        return {32, 26};
    }
}

} // namespace

ToolItemWidget::ToolItemWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent, int cardFlags)
    : ToolBasicItem(std::move(info), parent, cardFlags)
{
    connect(this, &ToolBasicItem::SigUpdate, this, [this] { update(); });
    ListenRegistry::GetInstance()->Register(this, 1);
    QLinearGradient normal(0, 0, 1, 1);
    normal.setColorAt(0, QColor(QStringLiteral("#5A6273")));
    normal.setColorAt(1, QColor(QStringLiteral("#4D535E")));
    QLinearGradient active(0, 0, 1, 1);
    active.setColorAt(0, QColor(QStringLiteral("#737A8A")));
    active.setColorAt(1, QColor(QStringLiteral("#919DB7")));
    cSetBackgroundColor(ZEVCustom::gradient2String(normal), 0, QStringList());
    cSetBackgroundColor(ZEVCustom::gradient2String(active), 1, QStringList());
    cSetBackgroundColor(ZEVCustom::gradient2String(active), 2, QStringList());
    rcName = (cardFlags & TOOL_CARD_BRANCH) ? QRect(QPoint(102, 13), QPoint(251, 42))
                                            : QRect(QPoint(102, 17), QPoint(291, 46));
    setMouseTracking(true);
}

ToolItemWidget::~ToolItemWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

QVector<ToolItemWidget::TextPart> ToolItemWidget::ResultTextParts(const QString& result, int x, int h)
{
    const Qt::Alignment leftCentred = Qt::AlignLeft | Qt::AlignVCenter;
    if (result.contains(QLatin1String("...")))
        return {{QStringLiteral("999"), 22, QRect(QPoint(x, 0), QPoint(x + 99, h)), leftCentred},
                {QStringLiteral("..."), 15, QRect(QPoint(x + 42, 0), QPoint(x + 99, h)), leftCentred},
                {QStringLiteral("%"), 22, QRect(QPoint(x + 52, 0), QPoint(x + 99, h)), leftCentred}};
    return {{result, result.contains(QLatin1String("Exist")) ? 16 : 22, QRect(QPoint(x, 0), QPoint(x + 79, h)),
             Qt::AlignCenter}};
}

void ToolItemWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const bool branch = (nCardFlags & TOOL_CARD_BRANCH) != 0;
    const int x = branch ? 300 : 367;
    const int h = height() - 1;
    rcEditBtn = branch ? QRect(QPoint(252, 24), QPoint(283, 55)) : QRect(QPoint(295, 26), QPoint(326, 57));

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString background = BackgroundPicture(nCardFlags, bSelected, nResultState);
    if (!background.isEmpty()) {
        // The pictures carry a 5-pixel shadow around the card.
        const QPoint origin = nCardFlags == (TOOL_CARD_EDIT | TOOL_CARD_BRANCH) ? QPoint(-5, -5) : QPoint(-5, 0);
        const QPixmap& picture = Picture(kCardPictures + background);
        if (!picture.isNull())
            painter.drawPixmap(QRect(origin, size() + QSize(10, 10)), picture);
    }
    const QPixmap& editButton = Picture(nEditBtnState == 0
                                            ? QStringLiteral(":Client/TqSmartCamClient/ic_toolsettings_normal.png")
                                            : QStringLiteral(":Client/TqSmartCamClient/ic_toolsettings_click.png"));
    if (!editButton.isNull())
        painter.drawPixmap(rcEditBtn, editButton);
    const QPixmap& icon =
        Picture(QStringLiteral(":Client/ToolBox/toolbar_popovers_ic_") + toolInfo.strModuleName + QStringLiteral(".png"));
    if (!icon.isNull())
        painter.drawPixmap(QRect(IconPlace(nCardFlags), QSize(36, 36)), icon);

    painter.setFont(ToolCardFont(20, 50));
    painter.setPen(QColor(QStringLiteral("#FFFFFF")));
    const QString title = ToolTitle();
    const QString shown = painter.fontMetrics().elidedText(title, Qt::ElideRight, rcName.width());
    bNameElided = shown != title;
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, rcName, Qt::AlignLeft | Qt::AlignTop, option.palette, true, shown);

    // The range or status text under the title, as wide: a long one (a
    // script's error) ends in an ellipsis, the whole of it in the tooltip.
    painter.setFont(ToolCardFont(12, 50));
    painter.setPen(QColor(QStringLiteral("#D2D5E6")));
    rcRange = QRect(QPoint(rcName.left(), rcName.top() + 33), QPoint(rcName.right(), rcName.top() + 56));
    const QFontMetrics metrics = painter.fontMetrics();
    // elidedText cuts a text that fits exactly, so ask first.
    strRangeShown = metrics.horizontalAdvance(strRange) <= rcRange.width()
                        ? strRange
                        : metrics.elidedText(strRange, Qt::ElideRight, rcRange.width());
    painter.drawText(rcRange, Qt::AlignLeft | Qt::AlignTop, strRangeShown);

    if (!(nCardFlags & TOOL_CARD_RUN))
        return;
    const QColor colour = nResultState == 1 ? QColor(Qt::green) : nResultState == 0 ? QColor(Qt::red) : QColor();
    const QString line = LinePicture(nCardFlags, nResultState);
    if (!line.isEmpty()) {
        const QPixmap& picture = Picture(kCardPictures + line);
        if (!picture.isNull())
            painter.drawPixmap(QPoint(branch ? 288 : 338, 0), picture);
    }
    painter.setPen(colour.isValid() ? colour : option.palette.color(QPalette::WindowText));
    for (const TextPart& part : ResultTextParts(strResult, x, h)) {
        painter.setFont(ToolCardFont(part.pixelSize, 75));
        painter.drawText(part.rect, int(part.align), part.text);
    }
}
