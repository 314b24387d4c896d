#include "TqLoControl.h"
#include "CameraJson.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstring>

// What the editors keep on a module besides its parameters: its integrity,
// the format-abnormal output, subscriptions between modules, calibration,
// training labels, the regular-expression rule and deep-learning models.
// Module-scoped calls hold the module lock from the selection to the access.

namespace {
constexpr unsigned kSubscribeSourceSelector = 15;
constexpr unsigned kCalibCoordSelector = 29;
constexpr unsigned kCalibDataSelector = 30;
constexpr unsigned kSampleMngSelector = 31;
constexpr unsigned kRegExpSelector = 34;
constexpr int kRefresh = 1;

// Text up to the first zero byte, as the camera may pad it.
QString Utf8Text(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData(), int(strnlen(bytes.constData(), size_t(bytes.size()))));
}
} // namespace

bool TqLoControl::GetModuleIntegrity(const QString& module, bool* complete)
{
    if (!complete)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (SelectModuleByName(module) < 0)
        return false;
    if (!m_camera)
        return SetLastError(kCameraMissing);
    OXA_STRUCT_ENUMVALUE state{};
    if (!SetLastError(m_camera->GetEnumNodeValue("LoModuleIntegrityState", &state, kRefresh)))
        return false;
    *complete = state.nCurValue == 0;
    return true;
}

bool TqLoControl::GetFormatAbnormal(bool* enable, QString* text)
{
    return GetBoolNodeValue("FormatAbnormalEnable", enable, kRefresh) &&
           GetStringNodeValue("FormatAbnormalString", text, nullptr, true);
}

bool TqLoControl::SetFormatAbnormal(bool enable, const QString& text)
{
    return SetBoolNodeValue("FormatAbnormalEnable", enable) && SetQStringNodeValue("FormatAbnormalString", text);
}

bool TqLoControl::GetSubscribeSource(QJsonObject* out)
{
    if (!out)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (!SetLastError(m_camera->SetCommandNodeValue("CommandSubscribeSource")))
        return false;
    const unsigned n = ReadDeviceFile(kSubscribeSourceSelector, nullptr, "SubscribeSource");
    if (n == 0)
        return false;
    const QJsonDocument doc = ReadCameraJson(QByteArray(m_work.Data(), int(strnlen(m_work.Data(), n))));
    if (!doc.isObject())
        return false;
    *out = doc.object();
    return true;
}

bool TqLoControl::GetSubscribeSourceByID(const QString& filter, int moduleId, QJsonObject* out)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SetQStringNodeValue("FilterSubType", filter) && SetCurrentModule(moduleId) && GetSubscribeSource(out);
}

bool TqLoControl::GetSubscribeSourceByName(const QString& filter, const QString& module, QJsonObject* out)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SetQStringNodeValue("FilterSubType", filter) && SelectModuleByName(module) >= 0 && GetSubscribeSource(out);
}

bool TqLoControl::SubscribeModule(int subId, const char* subName, int pubId, const char* pubName)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    return SetIntegerNodeValue("SubModuleID", subId) && SetStringNodeValue("SubModuleName", subName ? subName : "") &&
           SetIntegerNodeValue("PubModuleID", pubId) && SetStringNodeValue("PubModuleName", pubName ? pubName : "") &&
           SetCommandNodeValue("CommandSubscription");
}

bool TqLoControl::ReadFileOfModule(int moduleId, const char* fileName, unsigned selector, QByteArray* content)
{
    return SetCurrentModule(moduleId) && ReadModuleFile(fileName, selector, content);
}

bool TqLoControl::ReadTextOfModule(int moduleId, const char* fileName, unsigned selector, QString* out)
{
    if (!out)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    QByteArray content;
    if (!ReadFileOfModule(moduleId, fileName, selector, &content))
        return false;
    *out = Utf8Text(content);
    return true;
}

bool TqLoControl::GetCameraCalibData(int moduleId, QBuffer* out)
{
    if (!out)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    QByteArray content;
    if (!ReadFileOfModule(moduleId, "LoAlgoCalibData", kCalibDataSelector, &content))
        return false;
    out->setData(content);
    return true;
}

bool TqLoControl::GetCameraCalibPoint(int moduleId, QString* out)
{
    return ReadTextOfModule(moduleId, "LoAlgoCalibCoord", kCalibCoordSelector, out);
}

bool TqLoControl::SetCameraCalibPoint(int moduleId, const QString& json, const QString& triggerNode)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!SetCurrentModule(moduleId))
        return false;
    const QByteArray bytes = json.toUtf8();
    if (!SetLastError(WriteDeviceFile("LoAlgoCalibCoord", kCalibCoordSelector, bytes.constData(), bytes.size())))
        return false;
    return SetLastError(m_camera->SetBoolNodeValue(triggerNode.toLatin1().constData(), true));
}

bool TqLoControl::GetTemplateTrainLabelData(int moduleId, QJsonObject* out)
{
    if (!out)
        return SetLastError(kParameterError);
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    QByteArray content;
    if (!ReadFileOfModule(moduleId, "SampleMng", kSampleMngSelector, &content))
        return false;
    const QJsonDocument doc = ReadCameraJson(content);
    if (!doc.isObject() || doc.object().isEmpty())
        return false;
    *out = doc.object();
    return true;
}

bool TqLoControl::GetRegExpRule(int moduleId, QString* out)
{
    return ReadTextOfModule(moduleId, "AlgoRegExp", kRegExpSelector, out);
}

bool TqLoControl::SetRegExpRule(int moduleId, const QString& rule)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!SetCurrentModule(moduleId))
        return false;
    const QByteArray bytes = rule.toUtf8();
    return SetLastError(WriteDeviceFile("AlgoRegExp", kRegExpSelector, bytes.constData(), bytes.size()));
}

// The model goes to whichever module is current: the id is not used.
bool TqLoControl::ImportModel(int /*moduleId*/, const QString& localPath)
{
    return SendModelFile(localPath, kLocalFileError);
}

bool TqLoControl::ExportModel(int moduleId, const QString& deviceName, const QString& localPath)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    QByteArray content;
    if (!SetCurrentModule(moduleId) || !SetQStringNodeValue("FileAccessName", deviceName) ||
        !ReadModuleFile("DlModel", kDlModelSelector, &content))
        return false;
    // The chosen file is replaced only by a whole model: a short write (full
    // disk) leaves an earlier export as it was. flush() before commit(): commit
    // alone misses a short write of the last buffered bytes.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()
        || !file.commit())
        return SetLastError(kLocalFileError);
    return true;
}
