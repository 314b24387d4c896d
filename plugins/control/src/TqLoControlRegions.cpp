#include "TqLoControl.h"
#include "CameraPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <cstring>

#include "ZevTools.h"

namespace {
constexpr unsigned kModuleRoiSelector = 10;
constexpr unsigned kBaseImageSelector = 11;
constexpr unsigned kModelRoiSelector = 13;
constexpr unsigned kImageMaskSelector = 19;
constexpr unsigned kHistSelector = 20;
constexpr unsigned kEdgePointSelector = 22;
constexpr unsigned kModelImageSelector = 24;
constexpr unsigned kModelMngSelector = 26;
constexpr unsigned kTrainImageSelector = 32;
constexpr unsigned kScriptSelector = 33;
constexpr int kAccessNameSize = 256;
} // namespace

QString TqLoControl::ReadDeviceText(unsigned selector, const char* fileName)
{
    // The work buffer and the file selection are shared with other threads' reads.
    const auto selection = HoldFileSelection();
    const unsigned length = ReadDeviceFile(selector, nullptr, fileName);
    if (length == 0)
        return QString();
    return QString::fromUtf8(m_work.Data(), int(strnlen(m_work.Data(), length)));
}

bool TqLoControl::WriteDeviceBytes(const char* fileName, unsigned selector, const QByteArray& bytes)
{
    return SetLastError(WriteDeviceFile(fileName, selector, bytes.constData(), bytes.size()));
}

bool TqLoControl::CheckBaseImageExist()
{
    return SetCommandNodeValue("CommandBaseImageExist");
}

bool TqLoControl::SetCurrentImageAsBaseImage()
{
    if (m_grabbing)
        StopGrabbing();
    return SetCommandNodeValue("CommandDeviceBaseImageCurrent");
}

bool TqLoControl::WriteBaseImage(const char* name, const void* data, int size)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    return SetLastError(m_camera->SetStringNodeValue("FileAccessName", name ? name : ""))
        && SetLastError(WriteDeviceFile("BaseImage", kBaseImageSelector, data, size));
}

bool TqLoControl::ImportSavedImageAsBaseImage(const char* name)
{
    return NameAndCommand("FileAccessName", name, "CommandSaveImgImportBaseImage");
}

QString TqLoControl::GetImageMask()
{
    return ReadDeviceText(kImageMaskSelector, "ImageMask");
}

QString TqLoControl::GetModuleRoi()
{
    return ReadDeviceText(kModuleRoiSelector, "ModuleRoi");
}

bool TqLoControl::SetModuleRoi(const QString& json)
{
    return WriteDeviceBytes("ModuleRoi", kModuleRoiSelector, json.toLocal8Bit())
        && SetCommandNodeValue("CommandAlgoModuleParamRoi");
}

QString TqLoControl::GetModelRoi()
{
    return ReadDeviceText(kModelRoiSelector, "ModelRoi");
}

bool TqLoControl::SetModelRoi(const QString& json)
{
    return WriteDeviceBytes("ModelRoi", kModelRoiSelector, json.toLocal8Bit())
        && SetCommandNodeValue("CommandAlgoModelRoi");
}

bool TqLoControl::SendModelFile(const QString& localPath, unsigned openFailure)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return openFailure != 0 ? SetLastError(openFailure) : false;
    const QByteArray bytes = file.readAll();
    // The device stores the model under its file name, never a path.
    const auto selection = HoldFileSelection();
    return SetQStringNodeValue("FileAccessName", QFileInfo(localPath).fileName())
        && WriteDeviceBytes("DlModel", kDlModelSelector, bytes);
}

bool TqLoControl::ImportDlModel(const QString& localPath)
{
    return SendModelFile(localPath, 0);
}

bool TqLoControl::ExportDlModel(const QString& deviceName, const QString& localPath)
{
    char name[kAccessNameSize];
    TQRInterface::string2Char(deviceName, name, sizeof name, "UTF-8");
    const auto selection = HoldFileSelection();
    const unsigned length = ReadDeviceFile(kDlModelSelector, name, "DlModel");
    if (length < 1)
        return false;
    QSaveFile file(localPath);
    return file.open(QIODevice::WriteOnly) && file.write(m_work.Data(), qint64(length)) == qint64(length)
        && file.flush() && file.commit();
}

QString TqLoControl::GetModelMng()
{
    return ReadDeviceText(kModelMngSelector, "ModelMng");
}

QString TqLoControl::GetHistJson()
{
    return ReadDeviceText(kHistSelector, "HistJson");
}

QString TqLoControl::GetEdgePointJson()
{
    return ReadDeviceText(kEdgePointSelector, "EdgePointJson");
}

int TqLoControl::GetModelImageSize()
{
    const auto selection = HoldFileSelection();
    if (!m_camera || m_camera->SetEnumNodeValue("FileSelector", kModelImageSelector) != 0)
        return 0;
    char probe[1] = {};
    OXA_STRUCT_FILE_ACCESS access;
    std::memset(&access, 0, sizeof access);
    access.pFileName = "ModelImage";
    access.pBuffer = reinterpret_cast<unsigned char*>(probe);
    access.nBufferSize = 1;
    m_camera->FileAccessRead(&access);
    return int(access.nFileSize);
}

bool TqLoControl::ReadModelImage(void* buffer, int size)
{
    unsigned length = 0;
    return SetLastError(ReadDeviceFileData("ModelImage", kModelImageSelector, buffer, size, &length));
}

bool TqLoControl::SendTrainImage(const QString& localPath)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const int dot = localPath.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // The device keeps one training image per type: "image" plus the extension.
    const QByteArray name = (QStringLiteral("image") + localPath.mid(dot)).toLocal8Bit();
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    return SetLastError(m_camera->SetStringNodeValue("FileAccessName", name.constData()))
        && WriteDeviceBytes("TrainImage", kTrainImageSelector, bytes);
}

bool TqLoControl::UploadTrainImage(const QString& localPath)
{
    return SendTrainImage(localPath);
}

bool TqLoControl::LoadTrainImage(const QByteArray& name, QImage* out)
{
    const auto selection = HoldFileSelection();
    const unsigned length = ReadDeviceFile(kTrainImageSelector, name.constData(), "TrainImage");
    if (length == 0)
        return false;
    // Bytes that do not decode leave a null image; the read itself succeeded.
    if (out && !DecodeCameraPicture(m_work.Data(), length, "jpeg,bmp,png", QSize(), out))
        *out = QImage();
    return true;
}

bool TqLoControl::GetTrainImage(const QString& name, QImage* out)
{
    return LoadTrainImage(name.toLocal8Bit(), out);
}

bool TqLoControl::GetTrainImageUtf8(const QString& name, QImage* out)
{
    return LoadTrainImage(name.toUtf8(), out);
}

bool TqLoControl::ImportTrainImage(bool typeFlag, bool fromLocalFile, const QString& path)
{
    if (!SetEnumNodeValue("LoTrainImgType", typeFlag ? 0 : 1))
        return false;
    if (fromLocalFile)
        return SendTrainImage(path);
    if (!SetQStringNodeValue("SaveImgNameImportAlgo", path))
        return false;
    return SetLastError(m_camera ? unsigned(m_camera->SetCommandNodeValue("CommandSaveImgImportAlgo"))
                                 : kCameraMissing);
}

bool TqLoControl::RunExternImage(const QString& imageName)
{
    return SetIntegerNodeValue("ExternAlgoRunMode", 1) && SetQStringNodeValue("ExternAlgoRunImgName", imageName)
        && RunBaseImageMode();
}

bool TqLoControl::DeleteAnomalyTrainImage(const QString& name)
{
    return SetQStringNodeValue("AnomalyDetectDeleteTrainImage", name);
}

bool TqLoControl::SetAnomalyDelTrainImgType(bool flag)
{
    return SetEnumNodeValue("AnomalyDetectDelTarinImgType", flag ? 0 : 1);
}

bool TqLoControl::DeleteAnomalyModel(const QString& name)
{
    return SetQStringNodeValue("AnomalyDetectDeleteModelName", name);
}

QString TqLoControl::GetAlgoPrivate()
{
    return ReadDeviceText(kAlgoPrivateSelector, "AlgoPrivate");
}

QString TqLoControl::GetAlgoPrivateA()
{
    return GetAlgoPrivate();
}

QString TqLoControl::GetAlgoPrivateB()
{
    return GetAlgoPrivate();
}

bool TqLoControl::SetAlgoPrivate(const QString& json)
{
    return WriteDeviceBytes("AlgoPrivate", kAlgoPrivateSelector, json.toUtf8());
}

bool TqLoControl::SetAlgoPrivateA(const QString& json)
{
    return SetAlgoPrivate(json);
}

QString TqLoControl::GetScriptFile()
{
    return ReadDeviceText(kScriptSelector, "ScriptFile");
}

bool TqLoControl::SetScriptFile(const QString& text)
{
    return WriteDeviceBytes("ScriptFile", kScriptSelector, text.toUtf8());
}
