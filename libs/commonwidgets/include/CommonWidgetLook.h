#pragma once
// Text colours of the main program's small windows on the dark style, and
// the outer size of a shadowed dialog whose frame has a fixed size.
#include <QDialog>
#include <QLayout>
#include <QSize>

namespace lotqr::look {

inline constexpr const char* kPrimaryText = "#E1E3E6";
inline constexpr const char* kSecondaryText = "#A9ADB5";
inline constexpr const char* kNoticeText = "#999999";

// The shadow lies in the dialog's outer margins, outside the frame size.
inline QSize WithShadow(const QDialog* dialog, const QSize& frame)
{
    const QMargins margins = dialog->layout() ? dialog->layout()->contentsMargins() : QMargins();
    return frame.grownBy(margins);
}

} // namespace lotqr::look
