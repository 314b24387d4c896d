#pragma once
// Return and keypad Enter confirm the connection dialogs. Their handlers run
// the OK handling themselves and keep the key from the dialog base, which
// would press the default OK button a second time.
#include <QKeyEvent>

inline bool IsConfirmKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
