#include "TqLoControl.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <cstring>
#include <memory>

#include "OxaInterface.h"
#include "OxaLog.h"
#include "TqLoParseResult.h"
#include "TqLoRenderManager.h"
#include "TqLoSaveImgTool.h"
#include "ZevTools.h"

namespace {
constexpr uint32_t kGenICamXmlStart = 0x300000;
constexpr int kMaxThreads = 50;
constexpr unsigned kInterfaceCamera = 2;
constexpr unsigned kBufferTooSmall = 0x90006109;
} // namespace

TqLoControl::TqLoControl(int deviceIndex)
    : m_deviceIndex(deviceIndex), m_parser(std::make_unique<TqLoParseResult>(this))
{
    std::memset(&m_device, 0, sizeof m_device);
    QThreadPool::globalInstance()->setMaxThreadCount(kMaxThreads);
    MeasureFrameRate(); // no frames yet: records the first sample time
}

TqLoControl::~TqLoControl()
{
    // A data task left running would go on reading a freed object; it also
    // replaces the render manager, so it ends before the manager goes.
    StopDataThread();
    m_work.Free();
    if (m_converter)
        OXA_JSON2UIXML_Destroy(m_converter);
    ReleaseRender();
    TqLoSaveImgTool::Instance()->ForgetControl(m_deviceId);
    if (m_camera) {
        m_camera->CloseDevice(0);
        OxaReleaseInstance(m_camera);
        m_camera = nullptr;
    }
}

void TqLoControl::SetDeviceInfo(const OXA_STRUCT_DEVICE_INFO* info)
{
    if (!info)
        return;
    std::memcpy(&m_device, info, sizeof m_device);
    m_deviceId = m_device.nDeviceID;
    if (m_camera)
        return;
    CInterface* object = nullptr;
    OxaCreateInstance(kInterfaceCamera, &object);
    m_camera = dynamic_cast<CCamInterface*>(object);
    if (!m_camera) {
        if (object)
            OxaReleaseInstance(object);
        return;
    }
    if (m_camera->SetDeviceInfo(&m_device.stCameraInfo, 0) == 0 && m_camera->OpenDevice(OXA_ACCESS_EXCLUSIVE) == 0)
        m_camera->SetImageNodeNum(2);
}

int TqLoControl::GetDeviceInfo(void* out)
{
    if (out)
        std::memcpy(out, &m_device.stCameraInfo, sizeof m_device.stCameraInfo);
    return 0;
}

int TqLoControl::GetDeviceID()
{
    return m_deviceId;
}

bool TqLoControl::SetDeviceUserID(const char* name)
{
    if (!name || !SetStringNodeValue("DeviceUserID", name))
        return false;
    char* field = m_device.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName;
    const size_t size = sizeof m_device.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName;
    std::memset(field, 0, size);
    std::memcpy(field, name, std::min(std::strlen(name), size - 1));
    return true;
}

QString TqLoControl::GetSerialNumber()
{
    const auto& serial = m_device.stCameraInfo.chSerialNumber;
    return TQRInterface::uchar2QStringLocale(reinterpret_cast<const unsigned char*>(serial), sizeof serial);
}

QString TqLoControl::GetDisplayName()
{
    const auto& user = m_device.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName;
    const auto& model = m_device.stCameraInfo.chModelName;
    const QString name = user[0] ? QString::fromUtf8(user, int(strnlen(user, sizeof user)))
                                 : QString::fromUtf8(model, int(strnlen(model, sizeof model)));
    return QStringLiteral("%1 (%2)").arg(name, GetSerialNumber());
}

int TqLoControl::GetDeviceSeries()
{
    return m_deviceSeries;
}

bool TqLoControl::ForceIP(unsigned ip, unsigned mask, unsigned gateway)
{
    return SetLastError(m_camera ? unsigned(m_camera->ForceIP(ip, mask, gateway)) : kCameraMissing);
}

bool TqLoControl::ForceIPType(unsigned type)
{
    return SetLastError(m_camera ? unsigned(m_camera->ForceIPType(type)) : kCameraMissing);
}

bool TqLoControl::ResetPassword(const char* keyFilePath)
{
    return SetLastError(m_camera ? unsigned(m_camera->ResetPassword(keyFilePath)) : kCameraMissing);
}

bool TqLoControl::Login(const char* user, const char* password)
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (!SetLastError(m_camera->Login(user, password)))
        return false;
    m_loginPassword = QString::fromUtf8(password ? password : "");

    if (!m_work.Ensure(kGenICamXmlStart))
        return SetLastError(kMallocError);
    unsigned length = 0;
    int code = m_camera->GetGenICamXml(m_work.Data(), m_work.Capacity(), &length);
    if (unsigned(code) == kBufferTooSmall) {
        if (!m_work.Ensure(length))
            return SetLastError(kMallocError);
        code = m_camera->GetGenICamXml(m_work.Data(), m_work.Capacity(), &length);
    }
    if (!SetLastError(code))
        return false;
    // A repeated login replaces the converter instead of leaking the old one.
    if (m_converter) {
        OXA_JSON2UIXML_Destroy(m_converter);
        m_converter = 0;
    }
    if (!SetLastError(OXA_JSON2UIXML_Create(&m_converter, m_work.Data(), m_work.Capacity())))
        return false;
    auto capability = std::make_unique<CAPABILITY_LIST>();
    std::memset(capability.get(), 0, sizeof *capability);
    if (!SetLastError(OXA_JSON2UIXML_GetCapability(m_converter, capability.get())))
        return false;
    m_uiXmlCache.clear();
    m_capabilities.clear();
    for (uint32_t i = 0; i < std::min<uint32_t>(capability->count, OXA_JSON2UIXML_MAX_MODULES); ++i)
        m_capabilities << QString::fromLatin1(capability->names[i], int(strnlen(capability->names[i], 64)));

    DetectDeviceSeries();
    RefreshModuleList();
    LoadDeviceAbiList();
    GetModuleXml(QStringLiteral("image"));
    GetModuleXml(QStringLiteral("baseimage"));
    m_parser->GetModuleDisplayItems(QStringLiteral("baseimage"));
    for (const Module& m : GetClassfyModules2()) {
        GetModuleXml(m.name);
        m_parser->GetModuleDisplayItems(m.name);
    }

    if (!SetLastError(m_camera->RegisterExceptionCallBack(&TqLoControl::ExceptionRelay, this)))
        LOTQR_LOG(5, "RegisterExceptionCallBack Failed; error code : %x", GetLastErrorCode());
    if (!SetLastError(m_camera->RegisterAllEventCallBack(&TqLoControl::EventRelay, this)))
        LOTQR_LOG(5, "RegisterAllCameraEventCB Failed; error code : %x", GetLastErrorCode());
    return true;
}

void TqLoControl::DetectDeviceSeries()
{
    OXA_STRUCT_ENUMVALUE value{};
    auto entries = std::make_unique<ENUM_NAME_VALUE_LIST>();
    std::memset(entries.get(), 0, sizeof *entries);
    if (!GetEnumNodeValue("DeviceSeries", &value, 1) || !GetNodeEnumNameValue("DeviceSeries", entries.get())) {
        LOTQR_LOG(3, "Not find DeviceSeries Parameter");
        return;
    }
    LOTQR_LOG(3, "Current DeviceSeries : %d", int(value.nCurValue));
    for (uint32_t i = 0; i < std::min<uint32_t>(entries->count, OXA_JSON2UIXML_MAX_ENTRIES); ++i) {
        if (entries->values[i] != value.nCurValue)
            continue;
        const QString text = QString::fromLatin1(entries->texts[i], int(strnlen(entries->texts[i], 512)));
        LOTQR_LOG(3, "Current DeviceSeries : %s", text.toLatin1().constData());
        const auto has = [&](const char* series) { return text.contains(series, Qt::CaseInsensitive); };
        if (has("VK210EM"))
            m_deviceSeries = DEVICE_SERIES_VK210EM;
        else if (has("VK210E"))
            m_deviceSeries = value.nCurValue == 2 ? DEVICE_SERIES_VK210EM : DEVICE_SERIES_VK210E;
        else if (has("VK210"))
            m_deviceSeries = DEVICE_SERIES_VK210;
        else if (has("VK310"))
            m_deviceSeries = DEVICE_SERIES_VK310;
        else if (has("VK510"))
            m_deviceSeries = DEVICE_SERIES_VK510;
        else if (has("VK710"))
            m_deviceSeries = DEVICE_SERIES_VK710;
        return;
    }
}

bool TqLoControl::Logout()
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (TqLoSaveImgTool::Instance()->CurrentDeviceId() == m_deviceIndex)
        TqLoSaveImgTool::Instance()->Stop(m_deviceIndex, true);
    if (m_grabbing)
        StopDataThread();
    StopRender();
    bool testImage = false;
    if (GetTestImageEnable(&testImage) && testImage)
        m_camera->StopGrabbing();
    if (!SetLastError(m_camera->Logout()))
        return false;
    OXA_JSON2UIXML_Destroy(m_converter);
    m_converter = 0;
    return true;
}

QString TqLoControl::GetLoginPassword()
{
    return m_loginPassword;
}

bool TqLoControl::CheckLoginPassword(const char* password)
{
    return password && m_loginPassword.toLocal8Bit() == QByteArray(password);
}

bool TqLoControl::SetExceptionCallback(ExceptionCallback fn, void* user)
{
    m_exceptionCallback.Set(fn, user);
    return true;
}

bool TqLoControl::SetEventCallback(EventCallback fn, void* user)
{
    m_eventUser = user;
    m_eventCallback = fn;
    return true;
}

void TqLoControl::ExceptionRelay(unsigned int msgType, void* user)
{
    auto* self = static_cast<TqLoControl*>(user);
    self->m_exceptionCallback.Call(msgType, self->m_deviceIndex);
}

void TqLoControl::EventRelay(OXA_STRUCT_EVENT_INFO* info, void* user)
{
    auto* self = static_cast<TqLoControl*>(user);
    if (EventCallback fn = self->m_eventCallback)
        fn(info, self->m_deviceIndex, self->m_eventUser);
}

void TqLoControl::StopDataThread()
{
    m_grabbing = false;
    m_started = false;
    m_fetchPause.Stop();
    StopRender();
    if (m_dataThread.isRunning())
        m_dataThread.waitForFinished();
}
