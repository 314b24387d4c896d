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

} // namespace zev
