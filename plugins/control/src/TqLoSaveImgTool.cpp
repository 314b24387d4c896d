#include "TqLoSaveImgTool.h"

#include "CameraPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QTime>

#include <cstring>

#include "MaskPoints.h"
#include "OxaLog.h"
#include "TqLoControl.h"
#include "TqLoParseResult.h"
#include "TqLoRecordSource.h"
#include "ZevTools.h"
#include "ZevToolsImages.h"

namespace {
constexpr int kAllDevices = -1;

// The first item of a type in a frame's list; image information only at its exact size.
const OXA_STRUCT_RESULT_ITEM* FirstItem(const OXA_STRUCT_RESULT_LIST* list, int type)
{
    if (!list->pItems)
        return nullptr;
    for (int32_t i = 0; i < list->nCount; ++i) {
        const OXA_STRUCT_RESULT_ITEM& item = list->pItems[i];
        if (item.nType != type || !item.pData || item.nLength <= 0)
            continue;
        if (type == OXA_RESULT_ITEM_IMAGE_INFO && item.nLength != int32_t(sizeof(OXA_STRUCT_IMAGE_INFO)))
            continue;
        return &item;
    }
    return nullptr;
}

bool Grow(std::vector<char>* buffer, uint64_t size)
{
    try {
        if (buffer->size() < size)
            buffer->resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!buffer->empty())
        std::memset(buffer->data(), 0, buffer->size());
    return true;
}
} // namespace

TqLoSaveImgTool* TqLoSaveImgTool::Instance()
{
    // Never destroyed: data tasks may still hand in frames while the process ends.
    static TqLoSaveImgTool* const tool = new TqLoSaveImgTool();
    return tool;
}

TqLoSaveImgTool::TqLoSaveImgTool() : m_rootDirectory(TQRInterface::userDataPath()) {}

TqLoSaveImgTool::~TqLoSaveImgTool() = default;

QString TqLoSaveImgTool::RecordingDirectory(const QString& rootDir, const QString& displayName)
{
    return rootDir + QLatin1Char('/') + TQRInterface::safeFileName(displayName);
}

void TqLoSaveImgTool::SetRootDirectory(const QString& rootDir)
{
    QMutexLocker lock(&m_mutex);
    m_rootDirectory = rootDir;
}

void TqLoSaveImgTool::SetCallback(SaveImageCallback fn, void* user)
{
    QMutexLocker running(&m_callbackRun);
    QMutexLocker lock(&m_mutex);
    m_callback = fn;
    m_callbackUser = user;
}

TqLoParseResult* TqLoSaveImgTool::ParserOf(int deviceId)
{
    std::unique_ptr<TqLoParseResult>& parser = m_parsers[deviceId];
    if (!parser)
        parser = std::make_unique<TqLoParseResult>(nullptr);
    return parser.get();
}

bool TqLoSaveImgTool::Start(TqLoRecordSource* control, TqLoParseResult* parser)
{
    if (!control)
        return false;
    const int deviceId = control->GetDeviceID();
    const QString displayName = control->GetDisplayName();
    bool startThread = false;
    QString directory;
    {
        QMutexLocker lock(&m_mutex);
        if (m_state == kStateRecording)
            return false;
        directory = RecordingDirectory(m_rootDirectory, displayName);
    }
    // A folder that cannot be made or written takes no frame: no recording
    // is reported then, rather than one that saves nothing.
    if (!QDir().mkpath(directory) || !QFileInfo(directory).isWritable()) {
        LOTQR_LOG(5, "Create record directory failed %s", directory.toLocal8Bit().constData());
        return false;
    }
    {
        QMutexLocker lock(&m_mutex);
        if (m_state == kStateRecording)
            return false;
        m_currentDirectory = directory;
        m_currentDeviceId = deviceId;
        {
            QMutexLocker parsers(&m_parserLock);
            if (parser)
                ParserOf(deviceId)->CopyFrom(*parser);
        }
        m_fileCounter = 0;
        m_state = kStateRecording;
        startThread = !m_threadActive;
        m_threadActive = true;
    }
    if (startThread) {
        wait(); // a thread that decided to end is on its way out
        start();
    }
    return true;
}

void TqLoSaveImgTool::Stop(int deviceId, bool keepQueued)
{
    const int state = keepQueued ? 1 : 0;
    if (deviceId == kAllDevices) {
        m_currentDeviceId = kNoDevice;
        m_state = state;
        QMap<int, QList<SaveItem>> dropped;
        {
            QMutexLocker lock(&m_mutex);
            m_counters.clear();
            dropped.swap(m_queues);
            m_workOrStop.wakeAll();
        }
        for (const QList<SaveItem>& queue : qAsConst(dropped))
            RemoveRawFiles(queue);
        return;
    }
    {
        QMutexLocker parsers(&m_parserLock);
        auto it = m_parsers.find(deviceId);
        if (it != m_parsers.end())
            it->second->SetOwner(nullptr);
    }
    QList<SaveItem> dropped;
    {
        QMutexLocker lock(&m_mutex);
        if (deviceId == m_currentDeviceId) {
            m_currentDeviceId = kNoDevice;
            m_state = state;
        }
        if (!keepQueued) {
            dropped = m_queues.take(deviceId);
            m_counters.remove(deviceId);
        }
        m_workOrStop.wakeAll();
    }
    RemoveRawFiles(dropped);
}

void TqLoSaveImgTool::RemoveRawFiles(const QList<SaveItem>& items)
{
    for (const SaveItem& item : items)
        QFile::remove(item.rawPath);
}

void TqLoSaveImgTool::ForgetControl(int deviceId)
{
    QMutexLocker parsers(&m_parserLock);
    auto it = m_parsers.find(deviceId);
    if (it != m_parsers.end())
        it->second->SetOwner(nullptr);
}

void TqLoSaveImgTool::WriteFrame(TqLoRecordSource* control, const OXA_STRUCT_RESULT_LIST* list)
{
    // Every frame of every camera passes here: the state, mostly idle, is
    // looked at before the device.
    if (m_state != kStateRecording || !control || !list || control->GetDeviceID() != m_currentDeviceId)
        return;
    SaveItem item;
    item.time = QTime::currentTime().toString(QStringLiteral("mmsszzz"));
    {
        QMutexLocker lock(&m_mutex);
        item.directory = m_currentDirectory;
    }
    const uint32_t number = ++m_fileCounter;
    item.rawPath = item.directory + QStringLiteral("/%1_%2.raw").arg(number).arg(item.time);
    item.deviceId = m_currentDeviceId;
    control->GetModuleDrawEnableMap(&item.drawFlags);

    // A spool file read back soon and removed: a plain file whose every write
    // is checked, no save file (its disk sync would slow each frame several
    // times over). A failed write removes it, so no partial frame is queued.
    QFile file(item.rawPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    item.written = true;
    const auto put = [&file](const void* bytes, qint64 length) {
        return length >= 0 && file.write(static_cast<const char*>(bytes), length) == length;
    };
    bool whole = true;
    if (const OXA_STRUCT_RESULT_ITEM* info = FirstItem(list, OXA_RESULT_ITEM_IMAGE_INFO)) {
        OXA_STRUCT_IMAGE_INFO image;
        std::memcpy(&image, info->pData, sizeof image);
        if (image.nImageAddress && image.nImageSize) {
            whole = put(reinterpret_cast<const void*>(uintptr_t(image.nImageAddress)), image.nImageSize);
            item.imageLength = image.nImageSize;
        }
        item.width = image.nWidth;
        item.height = image.nHeight;
    }
    if (const OXA_STRUCT_RESULT_ITEM* chunks = FirstItem(list, OXA_RESULT_ITEM_CHUNK_DATA); chunks && whole) {
        whole = put(chunks->pData, chunks->nLength);
        item.chunkLength = uint64_t(chunks->nLength);
    }
    if (const OXA_STRUCT_RESULT_ITEM* layout = FirstItem(list, OXA_RESULT_ITEM_DATA_FORMAT); layout && whole) {
        whole = put(layout->pData, layout->nLength);
        item.layoutLength = uint64_t(layout->nLength);
    }
    whole = whole && file.flush();
    file.close();
    if (!whole) {
        file.remove();
        return;
    }

    QMutexLocker lock(&m_mutex);
    // Recording may have stopped while the frame was written: the tool's
    // thread may have ended with the queue, so the frame is not queued.
    if (m_state != kStateRecording || item.deviceId != m_currentDeviceId) {
        lock.unlock();
        file.remove();
        return;
    }
    m_queues[item.deviceId].append(item);
    m_counters[item.deviceId].second += 1;
    m_workOrStop.wakeAll();
}

bool TqLoSaveImgTool::TakeNextItem(SaveItem* item)
{
    QMutexLocker lock(&m_mutex);
    for (;;) {
        auto queue = m_queues.find(m_currentDeviceId);
        if (queue == m_queues.end() || queue->isEmpty()) {
            queue = m_queues.begin();
            while (queue != m_queues.end() && queue->isEmpty())
                ++queue;
        }
        if (queue != m_queues.end()) {
            *item = queue->takeFirst();
            return true;
        }
        if (m_state != kStateRecording) {
            m_threadActive = false;
            return false;
        }
        // Idle while recording: a queued frame or a stop wakes it.
        m_workOrStop.wait(&m_mutex);
    }
}

void TqLoSaveImgTool::run()
{
    SaveItem item;
    while (TakeNextItem(&item)) {
        Convert(item);
        CountConverted(item.deviceId);
        item = SaveItem();
    }
}

bool TqLoSaveImgTool::ReadRawFile(const SaveItem& item)
{
    QFile file(item.rawPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const bool grown = Grow(&m_image, item.imageLength) && Grow(&m_chunkData, item.chunkLength) &&
                       Grow(&m_layout, item.layoutLength);
    const bool read = grown && file.read(m_image.data(), qint64(item.imageLength)) == qint64(item.imageLength) &&
                      file.read(m_chunkData.data(), qint64(item.chunkLength)) == qint64(item.chunkLength) &&
                      file.read(m_layout.data(), qint64(item.layoutLength)) == qint64(item.layoutLength);
    file.close();
    file.remove();
    return read;
}

void TqLoSaveImgTool::Convert(const SaveItem& item)
{
    if (!ReadRawFile(item))
        return;

    Grow(&m_result, 0);
    RESULT_BUFFER result{m_result.empty() ? nullptr : reinterpret_cast<unsigned char*>(m_result.data()),
                         uint32_t(m_result.size()), 0};
    m_chunks.Empty();
    const auto decode = [&] {
        return TqLoControl::DecodeChunks(reinterpret_cast<const unsigned char*>(m_chunkData.data()),
                                         int(item.chunkLength), m_layout.data(), int(item.layoutLength), &result,
                                         m_chunks.List());
    };
    unsigned code = decode();
    if (code == unsigned(OXA_E_CAM_BUFFER_OVER)) {
        if (Grow(&m_result, result.nLength)) {
            result.pData = reinterpret_cast<unsigned char*>(m_result.data());
            result.nCapacity = uint32_t(m_result.size());
        }
        m_chunks.GrowShortEntries(m_chunks.List()->nCount);
        m_chunks.Empty();
        code = decode();
    }
    if (code != 0)
        return;

    SOLUTION_RESULT solution;
    {
        QMutexLocker parsers(&m_parserLock);
        if (!ParserOf(item.deviceId)->ParseResult(&result, &solution))
            return;
    }
    QImage picture;
    if (!DecodeCameraPicture(m_image.data(), item.imageLength, "JPEG", QSize(), &picture))
        return;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = TQRInterface::convertedImage(picture, QImage::Format_RGB32); // masks are painted in colour
    {
        QPainter painter(&picture);
        DrawMaskPoints(item.drawFlags, m_chunks.List(), &painter);
    }
    SaveImageCallback callback = nullptr;
    void* user = nullptr;
    QMutexLocker running(&m_callbackRun);
    {
        QMutexLocker lock(&m_mutex);
        callback = m_callback;
        user = m_callbackUser;
    }
    if (callback) {
        const QString jpgPath = item.directory + QStringLiteral("/%1_%2.jpg").arg(solution.nTotalNum).arg(item.time);
        callback(jpgPath, picture, &solution, user);
    }
}

void TqLoSaveImgTool::CountConverted(int deviceId)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_counters.find(deviceId);
    if (it != m_counters.end())
        it->first += 1;
}

void TqLoSaveImgTool::GetProgress(int deviceId, int* converted, int* received)
{
    int done = 0, total = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (deviceId < 0) {
            for (auto it = m_counters.begin(); it != m_counters.end();) {
                done += it->first;
                total += it->second;
                if (it->first == it->second)
                    it = m_counters.erase(it);
                else
                    ++it;
            }
        } else {
            auto it = m_counters.find(deviceId);
            if (it != m_counters.end()) {
                done = it->first;
                total = it->second;
                if (deviceId != m_currentDeviceId && done == total)
                    m_counters.erase(it);
            }
        }
    }
    if (converted)
        *converted = done;
    if (received)
        *received = total;
}

bool TqLoSaveImgTool::IsBusy(int deviceId)
{
    if (deviceId == m_currentDeviceId)
        return true;
    int converted = 0, received = 0;
    GetProgress(deviceId, &converted, &received);
    return converted < received;
}
