#pragma once
// File dialogs of the tools library (Qt Widgets; target zevtools_dialogs).
#include <QFileDialog>
#include <QString>
#include <functional>

class QWidget;

namespace TQRInterface {

// The chosen file's path, or an empty text when the user cancels.
QString getOpenFileName(QWidget* parent = nullptr, const QString& caption = QString(),
                        const QString& directory = QString(), const QString& filter = QString(),
                        QString* selectedFilter = nullptr,
                        QFileDialog::Options options = QFileDialog::Options());
// As above; the dialog starts at directory with suggestedName filled in.
QString getSaveFileName(QWidget* parent = nullptr, const QString& caption = QString(),
                        const QString& directory = QString(), const QString& suggestedName = QString(),
                        const QString& filter = QString(), QString* selectedFilter = nullptr,
                        QFileDialog::Options options = QFileDialog::Options());

// Test hook: while set, the dialogs are not shown and the answer comes from
// the function instead (empty = cancelled). Null restores the dialogs.
struct FileDialogRequest {
    enum Kind { Open, Save } kind;
    QString caption;
    QString directory;
    QString suggestedName; // Save only
    QString filter;
};
using FileDialogAnswer = std::function<QString(const FileDialogRequest&)>;
void setFileDialogAnswer(FileDialogAnswer answer);

} // namespace TQRInterface
