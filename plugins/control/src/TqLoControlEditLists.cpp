#include "TqLoControl.h"
#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

#include "DeviceFileBuffer.h"
#include "TqLoDeviceDocuments.h"

// The editors' lists: the logic and judgement tables, the output format and
// the combination judgement, kept on the camera as the module's
// algorithm-private document. Each call holds the module lock so that the
// module it selects is the one whose document moves.

namespace {
using TqLoDeviceDocuments::EditForm;
using TqLoDeviceDocuments::kRowKeys;
using TqLoDeviceDocuments::kTextColumns;

constexpr const char* kAlgoPrivate = "AlgoPrivate";
constexpr uint32_t kFormatBufferSize = 0x300000;

QByteArray Compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

bool TqLoControl::ReadModuleFile(const char* fileName, unsigned selector, QByteArray* content)
{
    DeviceFileBuffer buffer;
    int length = 0;
    if (!ReadSizedDeviceFile(fileName, selector, &buffer, &length))
        return false;
    *content = QByteArray(buffer.Data(), length);
    return true;
}

bool TqLoControl::WriteModuleFile(const char* fileName, unsigned selector, const QByteArray& bytes,
                                  const char* command)
{
    if (!SetLastError(WriteDeviceFile(fileName, selector, bytes.constData(), bytes.size())))
        return false;
    return SetLastError(m_camera->SetCommandNodeValue(command));
}

bool TqLoControl::getOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows)
{
    if (!mode || !rows)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!SetCurrentModule(moduleId))
        return false;
    const QString moduleName = FindModuleByID(moduleId).name;
    QByteArray content;
    return ReadModuleFile(kAlgoPrivate, kAlgoPrivateSelector, &content) &&
           TqLoDeviceDocuments::ReadOperatorEditList(content, moduleName, mode, rows);
}

bool TqLoControl::setOperatorExitedEditList(int moduleId, int* mode, QVector<QStringList>* rows)
{
    if (!mode || !rows)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!SetCurrentModule(moduleId))
        return false;
    const QString moduleName = FindModuleByID(moduleId).name;
    const EditForm* form = TqLoDeviceDocuments::EditFormOf(moduleName);
    QJsonObject doc{{QStringLiteral("ModuleID"), moduleId}, {QStringLiteral("ModuleName"), moduleName}};
    if (form) {
        const int columns = form->withRanges ? int(std::size(kRowKeys)) : kTextColumns;
        QJsonArray list;
        for (const QStringList& row : *rows) {
            QJsonObject entry;
            for (int c = 0; c < columns; ++c)
                entry.insert(QLatin1String(kRowKeys[c]), row.value(c));
            list.append(entry);
        }
        doc.insert(QLatin1String(form->modeKey), QString::number(*mode));
        doc.insert(QStringLiteral("ModuleDispName"), QLatin1String(form->displayName));
        doc.insert(QLatin1String(form->listKey), list);
    }
    return WriteModuleFile(kAlgoPrivate, kAlgoPrivateSelector, Compact(doc), form ? form->command : "");
}

bool TqLoControl::getFormatEditList(FormatEditList* out)
{
    if (!out)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (SelectModuleByName(QStringLiteral("format")) < 0)
        return false;
    DeviceFileBuffer buffer;
    if (!buffer.Ensure(kFormatBufferSize))
        return false;
    unsigned length = 0;
    if (ReadDeviceFileData(kAlgoPrivate, kAlgoPrivateSelector, buffer.Data(), int(buffer.Capacity()), &length) != 0)
        return false;
    // A document larger than the buffer is cut there and then fails to parse.
    return TqLoDeviceDocuments::ReadFormatEditList(
        QByteArray(buffer.Data(), int(std::min(length, buffer.Capacity()))), out);
}

bool TqLoControl::setFormatEditList(const FormatEditList* list)
{
    if (!list)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    const int id = SelectModuleByName(QStringLiteral("format"));
    if (id < 0)
        return false;
    QByteArray document;
    if (!TqLoDeviceDocuments::WriteFormatEditList(*list, id, &document))
        return SetLastError(kParameterError);
    return WriteModuleFile(kAlgoPrivate, kAlgoPrivateSelector, document, "CommandFormatEnsure");
}

bool TqLoControl::getCombinationJudgeExitedEditList(int moduleId, QJsonObject* out)
{
    if (!out)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    QByteArray content;
    return SetCurrentModule(moduleId) && ReadModuleFile(kAlgoPrivate, kAlgoPrivateSelector, &content) &&
           TqLoDeviceDocuments::ReadObjectDocument(content, out);
}

bool TqLoControl::setCombinationJudgeExitedEditList(int moduleId, const QJsonObject& list)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SetCurrentModule(moduleId) &&
           WriteModuleFile(kAlgoPrivate, kAlgoPrivateSelector, Compact(list), "CombinationJudgeEnter");
}
