#include "TqLoControl.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutexLocker>

#include "ZevTools.h"

namespace {

// Texts for codes the camera interface has no text of its own for.
const QHash<unsigned, const char*>& errorTexts()
{
    static const QHash<unsigned, const char*> texts = {
        {0x90006000u, QT_TRANSLATE_NOOP("TqLoControl", "The camera handle is null or invalid")},
        {0x90006001u, QT_TRANSLATE_NOOP("TqLoControl", "Parameter error")},
        {0x90006002u, QT_TRANSLATE_NOOP("TqLoControl", "Malloc error")},
        {0x90006003u, QT_TRANSLATE_NOOP("TqLoControl", "Function call sequence is wrong")},
        {0x90006004u, QT_TRANSLATE_NOOP("TqLoControl", "Unsupported feature")},
        {0x90006005u, QT_TRANSLATE_NOOP("TqLoControl", "No data")},
        {0x90006006u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to open file")},
        {0x90006007u, QT_TRANSLATE_NOOP("TqLoControl", "Buffer overflow")},
        {0x90006100u, QT_TRANSLATE_NOOP("TqLoControl", "The handle is null or invalid")},
        {0x90006101u, QT_TRANSLATE_NOOP("TqLoControl", "Unsupported feature")},
        {0x90006102u, QT_TRANSLATE_NOOP("TqLoControl", "Buffer space is full")},
        {0x90006103u, QT_TRANSLATE_NOOP("TqLoControl", "Function call sequence error")},
        {0x90006104u, QT_TRANSLATE_NOOP("TqLoControl", "Parameter error")},
        {0x90006105u, QT_TRANSLATE_NOOP("TqLoControl", "Malloc error")},
        {0x90006106u, QT_TRANSLATE_NOOP("TqLoControl", "No data")},
        {0x90006107u, QT_TRANSLATE_NOOP("TqLoControl", "The precondition is wrong, or the operating environment has changed")},
        {0x90006108u, QT_TRANSLATE_NOOP("TqLoControl", "SDK version does not match")},
        {0x90006109u, QT_TRANSLATE_NOOP("TqLoControl", "Input buffer size not enough")},
        {0x9000610Au, QT_TRANSLATE_NOOP("TqLoControl", "Abnormal image, may be incomplete image due to packet loss")},
        {0x9000610Bu, QT_TRANSLATE_NOOP("TqLoControl", "Load library error")},
        {0x9000610Cu, QT_TRANSLATE_NOOP("TqLoControl", "Output buffer size not enough")},
        {0x9000610Du, QT_TRANSLATE_NOOP("TqLoControl", "File error")},
        {0x900061FFu, QT_TRANSLATE_NOOP("TqLoControl", "Unknown error")},
        {0x90006200u, QT_TRANSLATE_NOOP("TqLoControl", "Generic error")},
        {0x90006201u, QT_TRANSLATE_NOOP("TqLoControl", "Invalid parameter")},
        {0x90006202u, QT_TRANSLATE_NOOP("TqLoControl", "Value out of range")},
        {0x90006203u, QT_TRANSLATE_NOOP("TqLoControl", "Property")},
        {0x90006204u, QT_TRANSLATE_NOOP("TqLoControl", "Runtime error")},
        {0x90006205u, QT_TRANSLATE_NOOP("TqLoControl", "Logical error")},
        {0x90006206u, QT_TRANSLATE_NOOP("TqLoControl", "Node access conditions error")},
        {0x90006207u, QT_TRANSLATE_NOOP("TqLoControl", "Timeout")},
        {0x90006208u, QT_TRANSLATE_NOOP("TqLoControl", "Conversion error")},
        {0x900062FFu, QT_TRANSLATE_NOOP("TqLoControl", "GenICam unknown error")},
        {0x90006300u, QT_TRANSLATE_NOOP("TqLoControl", "Command is not supported by the device")},
        {0x90006301u, QT_TRANSLATE_NOOP("TqLoControl", "Target address of the visit does not exist")},
        {0x90006302u, QT_TRANSLATE_NOOP("TqLoControl", "Target addr write error")},
        {0x90006303u, QT_TRANSLATE_NOOP("TqLoControl", "No access")},
        {0x90006304u, QT_TRANSLATE_NOOP("TqLoControl", "Device busy, or network is disconnected")},
        {0x90006305u, QT_TRANSLATE_NOOP("TqLoControl", "Network packet data error")},
        {0x90006306u, QT_TRANSLATE_NOOP("TqLoControl", "Network error")},
        {0x90006307u, QT_TRANSLATE_NOOP("TqLoControl", "IP conflict error")},
        {0x90006308u, QT_TRANSLATE_NOOP("TqLoControl", "Driver is not bound")},
        {0x90006309u, QT_TRANSLATE_NOOP("TqLoControl", "Operate time out")},
        {0x90006400u, QT_TRANSLATE_NOOP("TqLoControl", "Usb read error")},
        {0x90006401u, QT_TRANSLATE_NOOP("TqLoControl", "Usb write error")},
        {0x90006402u, QT_TRANSLATE_NOOP("TqLoControl", "Equipment abnormal")},
        {0x90006403u, QT_TRANSLATE_NOOP("TqLoControl", "GenICam error")},
        {0x90006404u, QT_TRANSLATE_NOOP("TqLoControl", "Insufficient bandwidth")},
        {0x90006405u, QT_TRANSLATE_NOOP("TqLoControl", "Driver does not match or driver is not installed")},
        {0x900064FFu, QT_TRANSLATE_NOOP("TqLoControl", "Usb error")},
        {0x90006500u, QT_TRANSLATE_NOOP("TqLoControl", "Upgrade firmware does not match")},
        {0x90006501u, QT_TRANSLATE_NOOP("TqLoControl", "Upgrade firmware language does not match")},
        {0x90006502u, QT_TRANSLATE_NOOP("TqLoControl", "Already being upgraded")},
        {0x90006503u, QT_TRANSLATE_NOOP("TqLoControl", "An error occurred inside the camera during the upgrade")},
        {0x900065FFu, QT_TRANSLATE_NOOP("TqLoControl", "Upgrade unknown error")},
        {0x90006600u, QT_TRANSLATE_NOOP("TqLoControl", "Password Error")},
        {0x90006601u, QT_TRANSLATE_NOOP("TqLoControl", "Password empty")},
        {0x90006602u, QT_TRANSLATE_NOOP("TqLoControl", "Set password error")},
        {0x90006603u, QT_TRANSLATE_NOOP("TqLoControl", "Old password incorrect")},
        {0x90006604u, QT_TRANSLATE_NOOP("TqLoControl", "Difference with confirm password")},
        {0x90006605u, QT_TRANSLATE_NOOP("TqLoControl", "Same as old password")},
        {0x90006606u, QT_TRANSLATE_NOOP("TqLoControl", "Connection already exists")},
        {0x90006607u, QT_TRANSLATE_NOOP("TqLoControl", "Login failed")},
        {0x90006608u, QT_TRANSLATE_NOOP("TqLoControl", "Logout failed")},
        {0x90006609u, QT_TRANSLATE_NOOP("TqLoControl", "Parameters error")},
        {0x9000660Au, QT_TRANSLATE_NOOP("TqLoControl", "Verification error")},
        {0x9000660Bu, QT_TRANSLATE_NOOP("TqLoControl", "Out of memory")},
        {0x9000660Cu, QT_TRANSLATE_NOOP("TqLoControl", "Continuous operation error")},
        {0x9000660Du, QT_TRANSLATE_NOOP("TqLoControl", "Run error")},
        {0x9000660Eu, QT_TRANSLATE_NOOP("TqLoControl", "File name check error")},
        {0x90006700u, QT_TRANSLATE_NOOP("TqLoControl", "Load project failed")},
        {0x90006701u, QT_TRANSLATE_NOOP("TqLoControl", "Create project failed")},
        {0x90006702u, QT_TRANSLATE_NOOP("TqLoControl", "Stop project time out")},
        {0x90006703u, QT_TRANSLATE_NOOP("TqLoControl", "Stop project failed")},
        {0x90006704u, QT_TRANSLATE_NOOP("TqLoControl", "Upload project failed")},
        {0x90006705u, QT_TRANSLATE_NOOP("TqLoControl", "Download project failed")},
        {0x90006706u, QT_TRANSLATE_NOOP("TqLoControl", "Copying project failed")},
        {0x90006707u, QT_TRANSLATE_NOOP("TqLoControl", "Save project failed")},
        {0x90006708u, QT_TRANSLATE_NOOP("TqLoControl", "Remove project failed")},
        {0x90006709u, QT_TRANSLATE_NOOP("TqLoControl", "Change project parameters failed")},
        {0x9000670Au, QT_TRANSLATE_NOOP("TqLoControl", "Edit project failed")},
        {0x9000670Bu, QT_TRANSLATE_NOOP("TqLoControl", "Rename project failed")},
        {0x9000670Cu, QT_TRANSLATE_NOOP("TqLoControl", "Project size over")},
        {0x9000670Du, QT_TRANSLATE_NOOP("TqLoControl", "Project already exists")},
        {0x9000670Eu, QT_TRANSLATE_NOOP("TqLoControl", "Project count over")},
        {0x9000670Fu, QT_TRANSLATE_NOOP("TqLoControl", "Change Project failed")},
        {0x90006710u, QT_TRANSLATE_NOOP("TqLoControl", "Delete project failed")},
        {0x90006800u, QT_TRANSLATE_NOOP("TqLoControl", "The total number of modules reaches the upper limit")},
        {0x90006801u, QT_TRANSLATE_NOOP("TqLoControl", "The number of modules reaches the upper limit")},
        {0x90006802u, QT_TRANSLATE_NOOP("TqLoControl", "Module not exist")},
        {0x90006803u, QT_TRANSLATE_NOOP("TqLoControl", "Create module failed")},
        {0x90006804u, QT_TRANSLATE_NOOP("TqLoControl", "Delete module failed")},
        {0x90006805u, QT_TRANSLATE_NOOP("TqLoControl", "Verification of module capability set failed")},
        {0x90006806u, QT_TRANSLATE_NOOP("TqLoControl", "Module parameter setting failed")},
        {0x90006807u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to get module parameters")},
        {0x90006808u, QT_TRANSLATE_NOOP("TqLoControl", "Module copy failed")},
        {0x90006809u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to set module ROI")},
        {0x9000680Au, QT_TRANSLATE_NOOP("TqLoControl", "Model/Template failed to set ROI")},
        {0x9000680Bu, QT_TRANSLATE_NOOP("TqLoControl", "Failed to upload module ROI")},
        {0x9000680Cu, QT_TRANSLATE_NOOP("TqLoControl", "Wait Module time out")},
        {0x9000680Du, QT_TRANSLATE_NOOP("TqLoControl", "The pixel format of base image is not correct")},
        {0x90006900u, QT_TRANSLATE_NOOP("TqLoControl", "Download baseline image failed")},
        {0x90006901u, QT_TRANSLATE_NOOP("TqLoControl", "Setting baseline image failed")},
        {0x90006902u, QT_TRANSLATE_NOOP("TqLoControl", "Get subscribe source failed")},
        {0x90006903u, QT_TRANSLATE_NOOP("TqLoControl", "Image source switch failed")},
        {0x90006904u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to get all stored images")},
        {0x90006905u, QT_TRANSLATE_NOOP("TqLoControl", "Store image query failed")},
        {0x90006906u, QT_TRANSLATE_NOOP("TqLoControl", "Delete image failed")},
        {0x90006907u, QT_TRANSLATE_NOOP("TqLoControl", "Delete all image failed")},
        {0x90006908u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to get all camera logs")},
        {0x90006909u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to query all camera logs")},
        {0x9000690Au, QT_TRANSLATE_NOOP("TqLoControl", "Failed to delete all camera logs")},
        {0x9000690Bu, QT_TRANSLATE_NOOP("TqLoControl", "Failed to query test image")},
        {0x9000690Cu, QT_TRANSLATE_NOOP("TqLoControl", "Name conflict error")},
        {0x9000690Du, QT_TRANSLATE_NOOP("TqLoControl", "Baseline image does not exist")},
        {0x9000690Eu, QT_TRANSLATE_NOOP("TqLoControl", "Connect FTP Failed")},
        {0x9000690Fu, QT_TRANSLATE_NOOP("TqLoControl", "Feature points is not enough")},
        {0x90006910u, QT_TRANSLATE_NOOP("TqLoControl", "Check model failed")},
        {0x90006911u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to upload test image")},
        {0x90006912u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to set NTP time")},
        {0x90006913u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to restore factory set")},
        {0x90006914u, QT_TRANSLATE_NOOP("TqLoControl", "Failed to import the global configuration file")},
        {0x90008004u, QT_TRANSLATE_NOOP("TqLoControl", "Plug-in version error")},
        {0x90008005u, QT_TRANSLATE_NOOP("TqLoControl", "Plug-in failed to get function")},
        {0x90008006u, QT_TRANSLATE_NOOP("TqLoControl", "Plug-in loading failed")},
        {0x90008007u, QT_TRANSLATE_NOOP("TqLoControl", "Plug-in does not exist")},
        {0x90008008u, QT_TRANSLATE_NOOP("TqLoControl", "No plug-in")},
    };
    return texts;
}

} // namespace

bool TqLoControl::SetLastError(unsigned code)
{
    QMutexLocker lock(&m_errorMutex);
    m_lastErrorCode = code;
    if (code == 0) {
        m_lastErrorText.clear();
        return true;
    }
    m_lastErrorText.clear();
    if (!m_camera)
        return false;
    const int chinese = TQRInterface::language(false) == QLatin1String("CH") ? 1 : 0;
    if (const char* text = m_camera->GetErrDescription(code, chinese)) {
        m_lastErrorText = QString::fromUtf8(text);
        return false;
    }
    if (const char* text = errorTexts().value(code, nullptr))
        m_lastErrorText = QCoreApplication::translate("TqLoControl", text);
    return false;
}

QString TqLoControl::GetLastErrorString()
{
    return m_lastErrorText;
}

unsigned TqLoControl::GetLastErrorCode()
{
    return m_lastErrorCode;
}

QString TqLoControl::GetErrorDescription(unsigned code)
{
    if (!m_camera)
        return QString();
    const int chinese = TQRInterface::language(false) == QLatin1String("CH") ? 1 : 0;
    const char* text = m_camera->GetErrDescription(code, chinese);
    return text ? QString::fromUtf8(text) : QString();
}
