#include "TqLoImageFileDialog.h"

#include <QFileDialog>

namespace TqLoTraining {
namespace {
OpenFileNamesAnswer& Answer()
{
    static OpenFileNamesAnswer answer;
    return answer;
}
} // namespace

QStringList GetOpenFileNames(const QString& caption, const QString& filter)
{
    if (const OpenFileNamesAnswer& answer = Answer())
        return answer(caption, filter);
    return QFileDialog::getOpenFileNames(nullptr, caption, QString(), filter);
}

void SetOpenFileNamesAnswer(OpenFileNamesAnswer answer)
{
    Answer() = std::move(answer);
}

} // namespace TqLoTraining
