#pragma once
// Records the frames of one camera at a time. The camera's data task writes
// every frame at once to a ".raw" file and queues it; the tool's thread later
// turns each queued file into a picture with the module masks painted on it,
// parses its result and hands both, with the target ".jpg" path, to the
// save-image callback, which draws the results and writes the file.
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "OwnedChunkList.h"
#include "OxaCamDefine.h"
#include "TqLoControlPluginInterface.h"

class TqLoParseResult;
class TqLoRecordSource;

class TqLoSaveImgTool : public QThread {
    Q_OBJECT

public:
    using SaveImageCallback = TqLoControlPluginInterface::SaveImageCallback;

    // The one instance of the process, made on first use and never destroyed.
    static TqLoSaveImgTool* Instance();

    // Starts recording `control`; false while another camera records.
    bool Start(TqLoRecordSource* control, TqLoParseResult* parser);
    // deviceId -1 stops all. keepQueued false drops the queued frames and
    // the counters of that camera; true lets the thread convert them.
    void Stop(int deviceId, bool keepQueued);
    // Called by a control object's data task for every frame with image information.
    void WriteFrame(TqLoRecordSource* control, const OXA_STRUCT_RESULT_LIST* list);
    // The control object is going away: its parser no longer reads from it.
    void ForgetControl(int deviceId);

    void SetRootDirectory(const QString& rootDir);
    // Returns only when no call of the callback it replaces is running, so
    // that the caller may destroy what the old callback uses.
    void SetCallback(SaveImageCallback fn, void* user);
    int CurrentDeviceId() const { return m_currentDeviceId; }
    bool IsBusy(int deviceId);
    void GetProgress(int deviceId, int* converted, int* received);

    // The recording folder of a camera: its display name reduced to a safe
    // file name, inside the root directory.
    static QString RecordingDirectory(const QString& rootDir, const QString& displayName);

protected:
    void run() override;

private:
    struct SaveItem {
        bool written = false;
        int deviceId = -2;
        QString rawPath;
        QString directory;
        uint64_t imageLength = 0;
        uint64_t chunkLength = 0;
        uint64_t layoutLength = 0;
        uint64_t width = 0;
        uint64_t height = 0;
        QString time;
        QMap<int, bool> drawFlags;
    };
    using Counters = QPair<int, int>; // converted, received

    TqLoSaveImgTool();
    ~TqLoSaveImgTool() override;

    // The next queued frame, waiting while recording goes on with none;
    // false once nothing is queued and recording stopped (the thread ends).
    bool TakeNextItem(SaveItem* item);
    void Convert(const SaveItem& item);
    bool ReadRawFile(const SaveItem& item);
    void CountConverted(int deviceId);
    // The raw files of frames dropped unconverted.
    static void RemoveRawFiles(const QList<SaveItem>& items);
    // Under m_parserLock.
    TqLoParseResult* ParserOf(int deviceId);

    static constexpr int kStateRecording = 2;
    static constexpr int kNoDevice = -2;

    std::atomic<int> m_state{1};
    std::atomic<int> m_currentDeviceId{kNoDevice};
    std::atomic<uint32_t> m_fileCounter{0};
    // Held while the callback runs (taken before m_mutex, never inside it).
    QMutex m_callbackRun;
    QMutex m_mutex;
    QWaitCondition m_workOrStop; // a frame queued or the state changed; with m_mutex
    // Guarded by m_mutex.
    QString m_rootDirectory;
    QString m_currentDirectory;
    SaveImageCallback m_callback = nullptr;
    void* m_callbackUser = nullptr;
    bool m_threadActive = false;
    QMap<int, Counters> m_counters;
    QMap<int, QList<SaveItem>> m_queues;
    // One parser per recorded camera; the tool thread parses with it while
    // Start, Stop and a departing control object change its cache and owner.
    QMutex m_parserLock;
    std::map<int, std::unique_ptr<TqLoParseResult>> m_parsers;
    // Tool thread only; grown, never shrunk.
    std::vector<char> m_image, m_chunkData, m_layout, m_result;
    OwnedChunkList m_chunks;
};
