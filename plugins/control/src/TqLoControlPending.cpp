#include "TqLoControl.h"

// Operations whose device side this build does not serve yet: each answers
// "Unsupported feature" as its last error, so a caller sees a plain failure.

bool TqLoControl::NotYetServed()
{
    return SetLastError(kUnsupportedFeature);
}

bool TqLoControl::CheckBaseImageExist()
{
    return NotYetServed();
}

bool TqLoControl::SetCurrentImageAsBaseImage()
{
    return NotYetServed();
}

bool TqLoControl::WriteBaseImage(const char* name, const void* data, int size)
{
    return NotYetServed();
}

bool TqLoControl::ImportSavedImageAsBaseImage(const char* name)
{
    return NotYetServed();
}

QString TqLoControl::GetImageMask()
{
    NotYetServed();
    return QString();
}

QString TqLoControl::GetModuleRoi()
{
    NotYetServed();
    return QString();
}

bool TqLoControl::SetModuleRoi(const QString& json)
{
    return NotYetServed();
}

QString TqLoControl::GetModelRoi()
{
    NotYetServed();
    return QString();
}

bool TqLoControl::SetModelRoi(const QString& json)
{
    return NotYetServed();
}

bool TqLoControl::ImportDlModel(const QString& localPath)
{
    return NotYetServed();
}

bool TqLoControl::ExportDlModel(const QString& deviceName, const QString& localPath)
{
    return NotYetServed();
}

QString TqLoControl::GetModelMng()
{
    NotYetServed();
    return QString();
}

QString TqLoControl::GetHistJson()
{
    NotYetServed();
    return QString();
}

QString TqLoControl::GetEdgePointJson()
{
    NotYetServed();
    return QString();
}

int TqLoControl::GetModelImageSize()
{
    NotYetServed();
    return 0;
}

bool TqLoControl::ReadModelImage(void* buffer, int size)
{
    return NotYetServed();
}

bool TqLoControl::UploadTrainImage(const QString& localPath)
{
    return NotYetServed();
}

bool TqLoControl::GetTrainImage(const QString& name, QImage* out)
{
    return NotYetServed();
}

QString TqLoControl::GetAlgoPrivate()
{
    NotYetServed();
    return QString();
}

bool TqLoControl::ImportTrainImage(bool typeFlag, bool fromLocalFile, const QString& path)
{
    return NotYetServed();
}

bool TqLoControl::GetTrainImageUtf8(const QString& name, QImage* out)
{
    return NotYetServed();
}

bool TqLoControl::RunExternImage(const QString& imageName)
{
    return NotYetServed();
}

bool TqLoControl::DeleteAnomalyTrainImage(const QString& name)
{
    return NotYetServed();
}

bool TqLoControl::SetAnomalyDelTrainImgType(bool flag)
{
    return NotYetServed();
}

bool TqLoControl::DeleteAnomalyModel(const QString& name)
{
    return NotYetServed();
}

QString TqLoControl::GetAlgoPrivateA()
{
    NotYetServed();
    return QString();
}

bool TqLoControl::SetAlgoPrivate(const QString& json)
{
    return NotYetServed();
}

QString TqLoControl::GetAlgoPrivateB()
{
    NotYetServed();
    return QString();
}

bool TqLoControl::SetAlgoPrivateA(const QString& json)
{
    return NotYetServed();
}

QString TqLoControl::GetScriptFile()
{
    NotYetServed();
    return QString();
}

bool TqLoControl::SetScriptFile(const QString& text)
{
    return NotYetServed();
}
