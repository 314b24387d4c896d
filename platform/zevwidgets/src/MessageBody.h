#pragma once
// The body that message boxes and hint dialogs share: an icon beside a
// column of texts.
class QVBoxLayout;
class QWidget;
class ZEVCustomLabel;
class ZEVCustomWidget;

namespace zev {

struct MessageBody
{
    ZEVCustomWidget* widget;
    ZEVCustomLabel* icon;
    QVBoxLayout* texts;
};

MessageBody makeMessageBody();
// A text label of the body, styled as the message boxes' texts.
ZEVCustomLabel* addMessageText(const MessageBody& body, bool secondary);

} // namespace zev
