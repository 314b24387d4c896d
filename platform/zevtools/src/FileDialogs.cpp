#include "ZevToolsDialogs.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace TQRInterface {
namespace {

QMutex g_answerMutex;
FileDialogAnswer g_answer;

FileDialogAnswer CurrentAnswer()
{
    QMutexLocker lock(&g_answerMutex);
    return g_answer;
}

} // namespace

void setFileDialogAnswer(FileDialogAnswer answer)
{
    QMutexLocker lock(&g_answerMutex);
    g_answer = std::move(answer);
}

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    if (const FileDialogAnswer answer = CurrentAnswer())
        return answer({FileDialogRequest::Open, caption, directory, QString(), filter});
    return QFileDialog::getOpenFileName(parent, caption, directory, filter, selectedFilter, options);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& suggestedName, const QString& filter, QString* selectedFilter,
                        QFileDialog::Options options)
{
    if (const FileDialogAnswer answer = CurrentAnswer())
        return answer({FileDialogRequest::Save, caption, directory, suggestedName, filter});
    const QString start = directory.isEmpty() || suggestedName.isEmpty()
                              ? directory + suggestedName
                              : QDir(directory).filePath(suggestedName);
    return QFileDialog::getSaveFileName(parent, caption, start, filter, selectedFilter, options);
}

} // namespace TQRInterface
