// The calibration operations of the panel: the calibration data exported to
// a local file byte for byte, and the calibration points edited in their
// dialog and written back. All on the GUI thread; the device calls are made
// as every other panel call, under the module's and the device's lock.
#include <QBuffer>
#include <QMutexLocker>
#include <QPointer>
#include <QSaveFile>

#include "TqLoCalibPointText.h"
#include "TqLoControlInterface.h"
#include "TqLoEditCalibPointDlg.h"
#include "TqLoEditingValues.h"
#include "TqLoLiveDevices.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustom.h"
#include "ZEVCustomMessageBox.h"

using namespace TqLoParseUIXml;

// What tells the two exports apart.
struct CalibExport {
    const char* caption;
    const char* fileName;
    const char* readFailed;
    const char* writeFailed;
    const char* done;
};

namespace {

const CalibExport kMatchExport = {
    QT_TRANSLATE_NOOP("QObject", "Export Calibration Data"), "calibData.iwcal",
    QT_TRANSLATE_NOOP("QObject", "Getting calibration data failed."),
    QT_TRANSLATE_NOOP("QObject", "Failed to export calibration data."),
    QT_TRANSLATE_NOOP("QObject", "Export calibration data successfully.")};

const CalibExport kBoardExport = {
    QT_TRANSLATE_NOOP("QObject", "Export calibration board data"), "calibBoardData.iwcal",
    QT_TRANSLATE_NOOP("QObject", "Getting calibration board data failed."),
    QT_TRANSLATE_NOOP("QObject", "Failed to export calibration board data."),
    QT_TRANSLATE_NOOP("QObject", "Export calibration board data successfully.")};

QString Text(const char* source)
{
    return QObject::tr(source);
}

} // namespace

void TqLoSummaryParamWidgetPrivate::ExportMatchCalibData()
{
    ExportCalibData(kMatchExport);
}

void TqLoSummaryParamWidgetPrivate::ExportBoardCalibData()
{
    ExportCalibData(kBoardExport);
}

void TqLoSummaryParamWidgetPrivate::ExportCalibData(const CalibExport& texts)
{
    if (!pDevice)
        return;
    const auto alarm = [this](const char* text) {
        ZEVCustomMessageBox::warning(pTopWindow, Text(text), QObject::tr("Alarm"), 3);
    };
    QBuffer data;
    bool read = false;
    if (DeviceGuard()) {
        QMutexLocker moduleLock(GetModuleMutex(nModuleId));
        QMutexLocker step(GetDeviceMutex(pDevice));
        read = DeviceGuard() && pDevice->GetCameraCalibData(nModuleId, &data);
    }
    if (!read) {
        alarm(texts.readFailed);
        return;
    }
    const QString path = ZEVCustom::getSaveFileName(pTopWindow, Text(texts.caption), QString(),
                                                    QLatin1String(texts.fileName),
                                                    QObject::tr("File") + QStringLiteral("(*.iwcal)"),
                                                    QStringLiteral("iwcal"), QStringList(), nullptr);
    if (path.isEmpty()) {
        alarm(QT_TRANSLATE_NOOP("QObject", "File path is empty."));
        return;
    }
    if (!CheckExportFileName(path))
        return;
    // A short write (a full disk) is a failed export that keeps an earlier file.
    QSaveFile file(path);
    const QByteArray& bytes = data.data();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        alarm(texts.writeFailed);
        return;
    }
    alarm(texts.done);
}

bool TqLoSummaryParamWidgetPrivate::CheckExportFileName(const QString& path)
{
    if (IsPlainFileName(path))
        return true;
    ZEVCustomMessageBox::error(pTopWindow,
                               QObject::tr("The file name can only contain a combination of uppercase letters, "
                                           "lowercase letters, numbers and underscores."),
                               QObject::tr("Prompt"), 1);
    return false;
}

bool TqLoSummaryParamWidgetPrivate::OpenCalibPointDialog(Node* node)
{
    if (!ReadCalibPoints(node))
        return true;
    // Parented to the top window, which may go while the dialog runs; a
    // logout that takes the panel takes the dialog too (see the destructor).
    QPointer<TqLoSummaryParamWidgetPrivate> alive(this);
    QPointer<TqLoEditCalibPointDlg> dialog = new TqLoEditCalibPointDlg(node, pTopWindow);
    pCalibDialog = dialog;
    if (connect(dialog, &TqLoEditCalibPointDlg::SigNotifyCalibPointDataChanged, this,
                &TqLoSummaryParamWidgetPrivate::OnCalibPointDataChanged))
        dialog->exec();
    if (!alive)
        return false;
    delete dialog.data();
    return true;
}

bool TqLoSummaryParamWidgetPrivate::ReadCalibPoints(Node* node)
{
    auto* value = node ? node->valueAs<EditCalibPointParamValue>() : nullptr;
    if (!pDevice || !value)
        return false;
    value->Clear();
    if (!DeviceGuard())
        return false;
    QMutexLocker moduleLock(GetModuleMutex(nModuleId));
    QMutexLocker step(GetDeviceMutex(pDevice));
    // The counts are nodes of this module.
    if (!DeviceGuard() || !pDevice->SetCurrentModule(nModuleId))
        return false;
    if (!pDevice->GetIntegerNodeValue(value->strTranslateNode.toLatin1().constData(), &value->translateInfo, true))
        return false;
    value->nTranslateTimes = int(value->translateInfo.nCurValue);
    if (!DeviceGuard() ||
        !pDevice->GetIntegerNodeValue(value->strRotateNode.toLatin1().constData(), &value->rotateInfo, true))
        return false;
    value->nRotateTimes = int(value->rotateInfo.nCurValue);
    return DeviceGuard() && pDevice->GetCameraCalibPoint(nModuleId, &value->strCalibPoints);
}

bool TqLoSummaryParamWidgetPrivate::WriteCalibPoints(Node* node, int nTranslateTimes, int nRotateTimes,
                                                     const QString& strData, const QString& strOperator)
{
    auto* value = node ? node->valueAs<EditCalibPointParamValue>() : nullptr;
    if (!pDevice || !value || !DeviceGuard())
        return false;
    QMutexLocker moduleLock(GetModuleMutex(nModuleId));
    QMutexLocker step(GetDeviceMutex(pDevice));
    if (!DeviceGuard() || !pDevice->SetCurrentModule(nModuleId))
        return false;
    if (!pDevice->SetIntegerNodeValue(value->strTranslateNode.toLatin1().constData(), nTranslateTimes))
        return false;
    if (!DeviceGuard() || !pDevice->SetIntegerNodeValue(value->strRotateNode.toLatin1().constData(), nRotateTimes))
        return false;
    if (!DeviceGuard() || !pDevice->SetCameraCalibPoint(nModuleId, strData, strOperator))
        return false;
    if (DeviceGuard())
        UpdateRelatedNodes(node, true, true);
    return true;
}

void TqLoSummaryParamWidgetPrivate::OnCalibPointDataChanged(Node* node, int nTranslateTimes, int nRotateTimes,
                                                            QString strData, QString strOperator)
{
    if (!WriteCalibPoints(node, nTranslateTimes, nRotateTimes, strData, strOperator) || !ReadCalibPoints(node))
        return;
    auto* dialog = qobject_cast<TqLoEditCalibPointDlg*>(sender());
    auto* value = node->valueAs<EditCalibPointParamValue>();
    if (!dialog || !value)
        return;
    const QList<QStringList> rows = dialog->ParseCalibPointText(value->strCalibPoints);
    dialog->SetCalibPoints(value->translateInfo, value->rotateInfo, rows);
}
