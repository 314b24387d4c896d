#include "SchemeListRefreshThread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>

#include "CameraPicture.h"
#include "OxaLog.h"
#include "SchemeListDocument.h"
#include "SchemeNames.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZevTools.h"

namespace {
// The camera's buffer for a base image name, terminating zero included.
constexpr int kBaseImageNameBytes = 128;

TqLoControlInterface* FindListCamera(int cameraId)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(cameraId) : nullptr;
}

QByteArray Local(const QString& text)
{
    return text.toLocal8Bit();
}
} // namespace

SchemeListRefreshThread::SchemeListRefreshThread(int cameraId, QObject* parent)
    : LoadingThread(parent), m_cameraId(cameraId)
{
    RegisterSchemeMetaTypes();
}

SchemeListRefreshThread::~SchemeListRefreshThread()
{
    WaitForPass();
}

QString SchemeListRefreshThread::LoadingText() const
{
    return tr("Refreshing project list...");
}

void SchemeListRefreshThread::run()
{
    emit SigThreadStart();
    QByteArray list;
    if (GetSchemeList(&list)) {
        ParseSchemeList(list);
        emit SigSchemeListRefreshThreadEnd(m_currentName);
    } else {
        emit SigClearSchemeList();
        emit SigSchemeListRefreshThreadEnd(QString());
    }
    emit SigThreadEnd();
}

bool SchemeListRefreshThread::GetSchemeList(QByteArray* list)
{
    TqLoControlInterface* control = FindListCamera(m_cameraId);
    if (!control)
        return false;
    void* buffer = nullptr;
    int length = 0;
    if (!control->GetProjectList(&buffer, &length) || (!buffer && length > 0) || length < 0) {
        LOTQR_LOG(oxalog::Error, "GetSchemeList Failed %s", Local(control->GetLastErrorString()).constData());
        return false;
    }
    // The object reuses its buffer at its next file read: copy at once.
    *list = QByteArray(static_cast<const char*>(buffer), length);
    m_currentName = control->GetCurrentSolutionName();
    return true;
}

void SchemeListRefreshThread::ParseSchemeList(const QByteArray& list)
{
    using namespace SchemeListDocument;
    ProjectList parsed = ParseProjectList(list);
    switch (parsed.outcome) {
    case Outcome::NotJson:
        qDebug("SchemeList Json Parse Fail");
        LOTQR_LOG(oxalog::Error, "SchemeList Json Parse Fail");
        return;
    case Outcome::Unusable:
        return;
    case Outcome::Empty:
        // The known names stay: a scheme that comes back is an update.
        emit SigClearAllScheme();
        return;
    case Outcome::Listed:
        break;
    }
    QStringList listed;
    for (const SCHEME_INFO& info : parsed.schemes)
        listed << info.strName;
    const QStringList known = m_knownNames;
    for (const QString& name : known) {
        if (!listed.contains(name)) {
            m_knownNames.removeAll(name);
            emit SigDelScheme(name);
        }
    }
    TqLoControlInterface* control = FindListCamera(m_cameraId);
    for (SCHEME_INFO& info : parsed.schemes) {
        UpdateBaseImage(control, &info);
        const QVariant record = QVariant::fromValue(info);
        if (m_knownNames.contains(info.strName)) {
            emit SigUpdateScheme(record);
        } else {
            m_knownNames << info.strName;
            emit SigCreateScheme(record);
        }
    }
}

void SchemeListRefreshThread::UpdateBaseImage(TqLoControlInterface* control, SCHEME_INFO* info)
{
    info->bHasBaseImage = false;
    if (info->strBaseImageName.isEmpty() || !control)
        return;
    char name[kBaseImageNameBytes] = {};
    TQRInterface::string2Char(info->strBaseImageName, name, sizeof name, "UTF-8");
    const int size = control->GetBaseThumbnailSize(name);
    LOTQR_LOG(oxalog::Trace, "BaseImage %s size %d", name, size);
    if (size <= 0)
        return;
    info->bHasBaseImage = true;
    if (size > kMaxThumbnailBytes) {
        LOTQR_LOG(oxalog::Error, "BaseImage %s size %d refused: above %d bytes", name, size, kMaxThumbnailBytes);
        return;
    }
    if (m_thumbnail.size() < size) {
        try {
            m_thumbnail = QByteArray(size, Qt::Uninitialized);
        } catch (const std::bad_alloc&) {
            LOTQR_LOG(oxalog::Error, "AllocRes Failed");
            m_thumbnail = QByteArray();
            return;
        }
    }
    if (!control->ReadBaseThumbnail(name, m_thumbnail.data(), m_thumbnail.size())) {
        LOTQR_LOG(oxalog::Error, "GetSchemeBaseImage Failed. ErrorInfo %s ErrorCode %d",
                  Local(control->GetLastErrorString()).constData(), int(control->GetLastErrorCode()));
        return;
    }
    const QByteArray bytes = QByteArray::fromRawData(m_thumbnail.constData(), size);
    // A header claiming a huge picture is refused before its pixels are allocated.
    if (DecodeCameraPicture(bytes.constData(), bytes.size(), "jpeg", QSize(), &info->imgBaseThumbnail))
        return;
    LOTQR_LOG(oxalog::Error, "QImage loadFromData Failed. [SolutionName:%s][BaseImageName:%s]",
              Local(info->strName).constData(), Local(info->strBaseImageName).constData());
    DumpImgData(info->strName, info->strBaseImageName, bytes);
}

void SchemeListRefreshThread::DumpImgData(const QString& schemeName, const QString& baseImageName,
                                          const QByteArray& bytes)
{
    // Camera names decide no folder: each is reduced to a safe file name, and
    // cut to what the camera's own buffers hold (a scheme name, a base image
    // name as a stored image's), so that the whole stays far below the file
    // system's 255 bytes however long the camera's list makes them.
    const QDir folder(TQRInterface::userDataPath());
    const QString scheme = TQRInterface::cutString(TQRInterface::safeFileName(schemeName), SchemeNames::kMaxBytes, "UTF-8");
    const QString image =
        TQRInterface::cutString(TQRInterface::safeFileName(baseImageName), kBaseImageNameBytes - 1, "UTF-8");
    const QString fileName = QStringLiteral("Project_%1_BaseImg_%2").arg(scheme, image);
    const QString path = folder.filePath(fileName);
    if (QFileInfo(path).absolutePath() != folder.absolutePath()) {
        LOTQR_LOG(oxalog::Error, "File point is null.");
        return;
    }
    folder.mkpath(QStringLiteral("."));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LOTQR_LOG(oxalog::Error, "File point is null.");
        return;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        LOTQR_LOG(oxalog::Error, "ferror error.");
        file.close();
        if (!file.remove())
            LOTQR_LOG(oxalog::Error, "remove file failed.");
    }
}
