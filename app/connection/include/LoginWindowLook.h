#pragma once
// The look the login windows share: the close button of their corner and
// the dark body behind the login panel.
class QHBoxLayout;
class QWidget;
class ZEVCustomPushButton;
class ZEVCustomWidget;

namespace loginlook {

// A 32 x 32 close button with the pop-up close pictures.
ZEVCustomPushButton* MakeCloseButton(QWidget* parent);
// A panel body with the horizontal dark gradient.
ZEVCustomWidget* MakeDarkBody(QWidget* parent);
// The row that holds the close button at the body's top right corner.
QHBoxLayout* CloseButtonRow(ZEVCustomPushButton* close);

} // namespace loginlook
