#pragma once
// The body that message boxes and hint dialogs share: an icon beside a
// column of texts.
#include <initializer_list>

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
// Centres a window over the window of its owner.
void centerOver(QWidget* window, QWidget* owner);
// For a shown window sized before its wrapped texts had their width: each
// shown label keeps the height its lines need at its width, and the window
// grows by what they add about its centre.
void fitWrappedTexts(QWidget* window, std::initializer_list<ZEVCustomLabel*> labels);

} // namespace zev
