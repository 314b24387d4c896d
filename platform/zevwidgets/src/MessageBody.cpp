#include "MessageBody.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ZEVCustomLabel.h"
#include "ZEVCustomWidget.h"

namespace zev {

MessageBody makeMessageBody()
{
    MessageBody b;
    b.widget = new ZEVCustomWidget(nullptr, QStringLiteral("MessageBody"));
    auto* row = new QHBoxLayout(b.widget);
    row->setContentsMargins(24, 16, 24, 8);
    row->setSpacing(16);
    b.icon = new ZEVCustomLabel(b.widget);
    b.icon->setFixedSize(36, 36);
    b.icon->setAlignment(Qt::AlignCenter);
    row->addWidget(b.icon, 0, Qt::AlignTop);
    b.texts = new QVBoxLayout;
    b.texts->setSpacing(6);
    row->addLayout(b.texts, 1);
    return b;
}

ZEVCustomLabel* addMessageText(const MessageBody& body, bool secondary)
{
    auto* label = new ZEVCustomLabel(body.widget);
    if (secondary)
        label->cSetStyleSelector(QStringLiteral("Secondary"));
    label->cSetParentClassName(QStringLiteral("ZEVCustomMessageBox"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body.texts->addWidget(label);
    return label;
}

void centerOver(QWidget* window, QWidget* owner)
{
    if (!owner)
        return;
    const QRect r = owner->window()->frameGeometry();
    window->move(r.center() - QPoint(window->width() / 2, window->height() / 2));
}

void fitWrappedTexts(QWidget* window, std::initializer_list<ZEVCustomLabel*> labels)
{
    int extra = 0;
    for (ZEVCustomLabel* label : labels) {
        const int needed = label->isHidden() ? 0 : label->heightForWidth(label->width());
        if (needed > label->height()) {
            extra += needed - label->height();
            label->setMinimumHeight(needed);
        }
    }
    if (extra > 0) {
        const QPoint center = window->geometry().center();
        window->resize(window->width(), window->height() + extra);
        window->move(center - QPoint(window->width() / 2, window->height() / 2));
    }
}

} // namespace zev
