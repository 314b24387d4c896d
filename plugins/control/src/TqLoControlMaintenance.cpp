#include "TqLoControl.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

#include "OxaLog.h"

namespace {
constexpr unsigned kGlobalConfigSelector = 23;
// A configuration file is read in one piece of at most this size.
constexpr uint32_t kExportBufferSize = 0x300000;
} // namespace

int TqLoControl::LocalUpgrade(const char* filePath)
{
    return m_camera ? m_camera->LocalUpgrade(filePath) : int(kParameterError);
}

int TqLoControl::GetUpgradeProgress(unsigned* percent)
{
    return m_camera ? m_camera->GetUpgradeProgress(percent) : int(kParameterError);
}

bool TqLoControl::ChangePassword(const char* oldPassword, const char* newPassword)
{
    // The node operations log a refusal without the value of a password node.
    return SetStringNodeValue("LoDeviceOldPassword", oldPassword)
        && SetStringNodeValue("LoDeviceNewPassword", newPassword)
        && SetStringNodeValue("LoDeviceConfirmPassword", newPassword) && SetCommandNodeValue("CommandConfirmPassword");
}

bool TqLoControl::ResetDevice(const char* password)
{
    return SetStringNodeValue("LoDeviceResetPassword", password) && SetCommandNodeValue("CommandDeviceReset");
}

bool TqLoControl::RebootDevice()
{
    return SetCommandNodeValue("DeviceReboot");
}

bool TqLoControl::ImportDevGlobalConfig(const QString& localPath)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return SetLastError(kLocalFileError);
    std::vector<char> bytes;
    try {
        bytes.resize(size_t(file.size()));
    } catch (...) {
        return SetLastError(kMallocError);
    }
    const qint64 read = file.read(bytes.data(), qint64(bytes.size()));
    file.close();
    if (read < 0)
        return SetLastError(kLocalFileError);
    return SetLastError(WriteDeviceFile("DevGlobalConfig", kGlobalConfigSelector, bytes.data(), int(read)));
}

bool TqLoControl::ExportDevGlobalConfig(const char* name, const QString& localPath)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    const auto selection = HoldFileSelection();
    if (!SetLastError(m_camera->SetCommandNodeValue("CommandDeviceGlobalCfgGenerate"))
        || !SetLastError(m_camera->SetStringNodeValue("FileAccessName", name ? name : "")))
        return false;
    DeviceFileBuffer buffer;
    if (!buffer.Ensure(kExportBufferSize))
        return SetLastError(kMallocError);
    unsigned size = 0;
    if (!SetLastError(ReadDeviceFileData("DevGlobalConfig", kGlobalConfigSelector, buffer.Data(),
                                         int(buffer.Capacity()), &size)))
        return false;
    // An empty or cut-off configuration would overwrite a good local copy.
    if (size == 0) {
        LOTQR_LOG(4, "[FileName %s] QuerySizeError %d", "DevGlobalConfig", 0);
        return SetLastError(kNoData);
    }
    if (size > buffer.Capacity())
        return SetLastError(kBufferOverflow);
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.Data(), qint64(size)) != qint64(size)
        || !file.flush() || !file.commit())
        return SetLastError(kLocalFileError);
    return true;
}
