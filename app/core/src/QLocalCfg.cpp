#include "QLocalCfg.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

#include "AppGlobals.h"
#include "ZevTools.h"

namespace {

// Keys and the defaults of a file that lacks them.
const QString kAddCameraIp = QStringLiteral("AddCamera/IP");
const QString kFirstStartClient = QStringLiteral("Common/FirstStartClient");
const QString kStayTopCameras = QStringLiteral("StayTop/Cameras");
const QString kSaveImgPath = QStringLiteral("Common/SaveImgPath");
const QString kConnectDelayTime = QStringLiteral("MultiCamera/ConnectDelayTime");
const QString kRunMonitor = QStringLiteral("MultiCamera/RunMonitor");
const QString kReconnect = QStringLiteral("MultiCamera/Reconnect");
const QString kMaxWindow = QStringLiteral("MultiCamera/MaxWindow");
const QString kCameraBindRender = QStringLiteral("MultiCamera/CameraBindRender");
const QString kFrameCount = QStringLiteral("MultiCamera/FrameCount");

const QString kDefaultAddCameraIp = QStringLiteral("0.0.0.0");
// Without any file the multi-camera view waits this long before connecting.
constexpr int kFirstRunConnectDelayMs = 6000;

// Never destroyed by itself: only DestroyInstance writes the file, so a run
// that ends otherwise keeps the file as it was.
std::unique_ptr<QLocalCfg>& CfgHolder()
{
    static auto* const holder = new std::unique_ptr<QLocalCfg>();
    return *holder;
}

} // namespace

QLocalCfg::QLocalCfg() : m_addCameraIp(kDefaultAddCameraIp), m_connectDelayTime(kFirstRunConnectDelayMs) {}

QLocalCfg::~QLocalCfg()
{
    if (m_loaded)
        SaveConfig();
}

QLocalCfg* QLocalCfg::GetInstance()
{
    std::unique_ptr<QLocalCfg>& instance = CfgHolder();
    if (!instance) {
        std::unique_ptr<QLocalCfg> created(new QLocalCfg());
        try {
            created->LoadConfig();
        } catch (...) {
            return nullptr; // never loaded, so nothing is saved over the file
        }
        instance = std::move(created);
    }
    return instance.get();
}

void QLocalCfg::DestroyInstance()
{
    CfgHolder().reset();
}

QString QLocalCfg::FilePath()
{
    return TQRInterface::programDataPath() + QStringLiteral("/LocalConfig.ini");
}

bool QLocalCfg::LoadConfig()
{
    const QString path = FilePath();
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_loaded = true;
        return true;
    }
    QSettings settings(path, QSettings::IniFormat);
    m_addCameraIp = settings.value(kAddCameraIp, kDefaultAddCameraIp).toString();
    settings.value(kFirstStartClient); // read and dropped: kept in the file untouched
    m_stayTopCameras = ParseStayTopCameras(settings.value(kStayTopCameras).toString());
    m_saveImgPath = settings.value(kSaveImgPath).toString();
    m_connectDelayTime = settings.value(kConnectDelayTime, 0).toInt();
    m_runMonitor = settings.value(kRunMonitor, false).toBool();
    m_reconnect = settings.value(kReconnect, false).toBool();
    m_maxWindow = settings.value(kMaxWindow, false).toBool();
    ParseCameraBindRender(settings.value(kCameraBindRender).toString(), m_cameraBindRender);
    SetMultiFrameCount(settings.value(kFrameCount, 0).toInt());
    m_loaded = true;
    return true;
}

void QLocalCfg::SaveConfig() const
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    settings.setValue(kAddCameraIp, m_addCameraIp);
    settings.setValue(kStayTopCameras, FormatStayTopCameras(m_stayTopCameras));
    settings.setValue(kSaveImgPath, m_saveImgPath);
    settings.setValue(kConnectDelayTime, m_connectDelayTime);
    settings.setValue(kRunMonitor, m_runMonitor);
    settings.setValue(kReconnect, m_reconnect);
    settings.setValue(kMaxWindow, m_maxWindow);
    settings.setValue(kCameraBindRender, FormatCameraBindRender(m_cameraBindRender));
    settings.setValue(kFrameCount, GetMultiFrameCount());
}

void QLocalCfg::SetStayTop(const QString& serialNumber, bool stayTop)
{
    if (!stayTop)
        m_stayTopCameras.removeOne(serialNumber);
    else if (!m_stayTopCameras.contains(serialNumber))
        m_stayTopCameras.append(serialNumber);
}

QString QLocalCfg::GetSaveImgPath() const
{
    return m_saveImgPath.isEmpty() ? TQRInterface::userDataPath() : m_saveImgPath;
}

void QLocalCfg::ParseCameraBindRender(const QString& text, CameraBindMap& bindings)
{
    bindings.clear();
    const QStringList entries = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const QStringList pieces = entry.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (pieces.size() != 3)
            continue;
        bindings.insert(qMakePair(pieces[0].toInt(), pieces[1].toInt()), pieces[2]);
    }
}

QString QLocalCfg::FormatCameraBindRender(const CameraBindMap& bindings)
{
    QString text;
    for (auto it = bindings.begin(); it != bindings.end(); ++it)
        text += QStringLiteral("%1,%2,%3;").arg(it.key().first).arg(it.key().second).arg(it.value());
    return text;
}

QStringList QLocalCfg::ParseStayTopCameras(const QString& text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString QLocalCfg::FormatStayTopCameras(const QStringList& serials)
{
    QString text;
    for (const QString& serial : serials)
        text += serial + QLatin1Char(';');
    return text;
}
