#pragma once
// Turns a frame's result JSON into a SOLUTION_RESULT and gives every module
// result a copy of the module's display items, filled with this frame's
// values. Display descriptions are read from the device once per module name.
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <cstdint>
#include <vector>

#include "CameraJsonReader.h"
#include "DeviceFileBuffer.h"
#include "TqLoFrameBuffers.h"
#include "TqLoResultRecords.h"

class TqLoDisplaySource;

class TqLoParseResult {
public:
    explicit TqLoParseResult(TqLoDisplaySource* owner);
    TqLoParseResult(const TqLoParseResult&) = delete;
    TqLoParseResult& operator=(const TqLoParseResult&) = delete;

    // Parses the buffer's first nLength bytes into out, which ends as a
    // freshly constructed record would: a record filled before is written
    // over, keeping its room where no one else shares it. False (logged)
    // leaves out as a fresh record filled as far as the parse got.
    bool ParseResult(const RESULT_BUFFER* buffer, SOLUTION_RESULT* out);

    // A copy of the module's display items; read from the device on first use.
    QVector<DISPLAY_ITEM> GetModuleDisplayItems(const QString& moduleName);
    // The same, with the cache's state when the items came from the cache
    // (0 when there are none): while CacheState() still gives that state, a
    // caller may keep using them without looking the name up again.
    QVector<DISPLAY_ITEM> GetModuleDisplayItems(const QString& moduleName, uint64_t* cacheState);
    uint64_t CacheState() const { return m_cacheState.load(std::memory_order_acquire); }

    // Takes the other parser's display cache, owner and read length.
    void CopyFrom(const TqLoParseResult& other);
    // A null owner keeps the cache but reads nothing more from the device.
    void SetOwner(TqLoDisplaySource* owner);

    static bool ParseResultParam(const CameraJsonReader::Value& object, RESULT_PARAM* out);
    static int GetDisplayItemType(const QString& typeText);
    static void FillFeatureResults(const RESULT_PARAM& param, QVector<DISPLAY_ITEM>* items);

    // A feature that a parameter fills, and how: its result, its Chinese
    // and/or English text lines. Depends on the result type name and the
    // items' descriptions only, so a frame may reuse what it found before.
    struct FeatureSlot {
        enum : uint8_t { Result = 1, TextCn = 2, TextEn = 4 };
        int item;
        int feature;
        uint8_t fills;
    };
    // The features a parameter of that result type fills, in item order.
    static void FindFeatureSlots(const QString& resultTypeName, const QVector<DISPLAY_ITEM>& items,
                                 std::vector<FeatureSlot>* found);
    // FillFeatureResults with the slots found on items of the same description.
    static void FillFeatureSlots(const RESULT_PARAM& param, const std::vector<FeatureSlot>& found,
                                 QVector<DISPLAY_ITEM>* items);
    // Sets items to the description's values, written over in place when
    // they have its shape, so that their room serves the next frame.
    static void RestoreItems(QVector<DISPLAY_ITEM>* items, const QVector<DISPLAY_ITEM>& description);
    static void FillContentText(const RESULT_PARAM& param, DISPLAY_FEATURE* feature, bool chinese);

private:
    static constexpr uint32_t kDisplayJsonSize = 3u << 20;

    static uint64_t NewCacheState();
    // Needs m_mutex held.
    void CacheChanged();

    // Needs m_mutex held, and the owner's file selection when there is an owner.
    bool GetAndParseModuleDisplayJson(const QString& moduleName, TqLoDisplaySource* owner);

    std::atomic<TqLoDisplaySource*> m_owner;
    DeviceFileBuffer m_jsonBuffer;
    uint32_t m_bufferSize = kDisplayJsonSize;
    uint32_t m_readLength = 0;
    QMap<QString, QVector<DISPLAY_ITEM>> m_displayCache;
    // Changes with every change of the cache, to a value no parser had
    // before; written under m_mutex.
    std::atomic<uint64_t> m_cacheState{NewCacheState()};
    // Serialises the render thread's frames against the display reads of
    // Login and AddModule: the cache and the buffer are shared. A read from
    // the device takes the owner's file selection first, then this.
    mutable QMutex m_mutex;
};
