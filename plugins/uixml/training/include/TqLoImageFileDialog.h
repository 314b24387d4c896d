#pragma once
// The training editors' open dialog for several image files at once, with a
// test hook in the manner of the tools library's file dialogs.
#include <QString>
#include <QStringList>

#include <functional>

namespace TqLoTraining {

// The chosen files' paths (no parent, an empty start folder); empty when
// the user cancels.
QStringList GetOpenFileNames(const QString& caption, const QString& filter);

// Test hook: while set, no dialog is shown and the function's answer is
// taken instead (empty = cancelled). Null restores the dialog.
using OpenFileNamesAnswer = std::function<QStringList(const QString& caption, const QString& filter)>;
void SetOpenFileNamesAnswer(OpenFileNamesAnswer answer);

} // namespace TqLoTraining
