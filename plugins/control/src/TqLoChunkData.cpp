#include "TqLoControl.h"
#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>
#include <string>

// Chunk data as the camera sends it after the image: each chunk's bytes are
// followed by an 8-byte trailer (chunk id, chunk length; both big-endian), so
// the chunks are found from the end. Every offset and length taken from the
// data or the layout is checked against the data before it is used.

namespace {
constexpr int kTrailerSize = 8;
constexpr int64_t kLayoutChunkId = 3;
// The last entry of a chunk list stays free for the layout.
constexpr uint32_t kMaskEntries = kChunkListCapacity - 1;

uint32_t BigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A number inside the chunk; 0 where the field leaves the chunk (a trailer
// or the next chunk is no part of it).
int32_t ReadField(const unsigned char* chunk, int64_t chunkLength, const CHUNK_FIELD& field)
{
    if (field.nOffset < 0 || field.nLength < 0 || int64_t(field.nOffset) + field.nLength > chunkLength)
        return 0;
    const unsigned char* p = chunk + field.nOffset;
    if (field.nLength == 2) {
        const uint16_t v = field.bLittleEndian ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[0] << 8 | p[1]);
        return int16_t(v);
    }
    if (field.nLength == 4) {
        return int32_t(field.bLittleEndian ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                                 uint32_t(p[3]) << 24
                                           : BigEndian32(p));
    }
    return 0;
}

bool InsideChunk(const CHUNK_FIELD& field, int64_t chunkLength)
{
    return field.nOffset >= 0 && field.nOffset <= chunkLength;
}

// The camera sends one layout text with every frame: each thread parses a
// text once and keeps the layout while the same bytes come again.
void LayoutOf(const char* text, int length, CHUNK_LAYOUT* layout)
{
    constexpr int kLongestKept = 64 << 10;
    thread_local std::string keptText;
    thread_local CHUNK_LAYOUT keptLayout;
    thread_local bool kept = false;
    if (kept && keptText.size() == size_t(length) && std::memcmp(keptText.data(), text, size_t(length)) == 0) {
        *layout = keptLayout;
        return;
    }
    TqLoControl::ParseChunkLayout(text, uint32_t(length), layout);
    kept = length <= kLongestKept;
    if (kept) {
        keptText.assign(text, size_t(length));
        keptLayout = *layout;
    }
}

void ResetEntry(CHUNK_ENTRY* entry, int64_t id, uint32_t length)
{
    entry->nChunkId = id;
    entry->nLength = length;
    std::memset(entry->nWords, 0, sizeof entry->nWords);
}
} // namespace

void TqLoControl::ReadChunkField(const QJsonObject& object, const QString& key, CHUNK_FIELD* out)
{
    const QJsonValue value = object.value(key);
    if (!out || !value.isObject())
        return;
    const QJsonObject field = value.toObject();
    out->nOffset = field.value(QStringLiteral("Offset")).toInt();
    out->nLength = field.value(QStringLiteral("Length")).toInt();
    out->bLittleEndian = field.value(QStringLiteral("LittleEndian")).toBool();
}

bool TqLoControl::ParseChunkLayout(const char* text, uint32_t length, CHUNK_LAYOUT* out)
{
    if (!text || !out || length > uint32_t(INT32_MAX))
        return false;
    const QJsonDocument doc = ReadCameraJson(QByteArray::fromRawData(text, int(length)));
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.isEmpty() || !root.value(QStringLiteral("DataFormat")).isArray())
        return false;
    for (const QJsonValue& element : root.value(QStringLiteral("DataFormat")).toArray()) {
        const QJsonObject chunk = element.toObject();
        if (chunk.contains(QStringLiteral("ChunkMaskImage"))) {
            const QJsonObject mask = chunk.value(QStringLiteral("ChunkMaskImage")).toObject();
            out->nMaskChunkId = mask.value(QStringLiteral("ChunkID")).toInt();
            ReadChunkField(mask, QStringLiteral("ChunkMaskImageData"), &out->maskData);
            ReadChunkField(mask, QStringLiteral("ChunkMaskModuleID"), &out->maskModuleId);
            ReadChunkField(mask, QStringLiteral("ChunkMaskModuleWidth"), &out->maskWidth);
            ReadChunkField(mask, QStringLiteral("ChunkMaskModuleHight"), &out->maskHeight);
            ReadChunkField(mask, QStringLiteral("ChunkMaskModuleFormat"), &out->maskFormat);
        } else if (chunk.contains(QStringLiteral("ChunkResult"))) {
            const QJsonObject result = chunk.value(QStringLiteral("ChunkResult")).toObject();
            out->nResultChunkId = result.value(QStringLiteral("ChunkID")).toInt();
            ReadChunkField(result, QStringLiteral("ChunkResultData"), &out->resultData);
        }
    }
    return true;
}

uint32_t TqLoControl::DecodeChunks(const unsigned char* data, int length, const char* layoutText, int layoutLength,
                                   RESULT_BUFFER* result, CHUNK_LIST* chunks)
{
    if (!result)
        return kParameterError;
    CHUNK_LAYOUT layout;
    std::memset(&layout, 0, sizeof layout);
    if (layoutText && layoutLength > 0)
        LayoutOf(layoutText, layoutLength, &layout);
    const int64_t n = data ? std::max(length, 0) : 0;
    const unsigned char* resultData = nullptr;
    uint32_t resultLength = 0;
    bool fits = true;
    bool malformed = false;

    int64_t pos = n;
    while (pos > 0) {
        if (pos - kTrailerSize < 0)
            break;
        const int64_t chunkLength = BigEndian32(data + pos - 4);
        const int64_t id = BigEndian32(data + pos - kTrailerSize);
        const int64_t start = pos - kTrailerSize - chunkLength;
        if (start < 0 || start >= n)
            break;
        if (id == uint32_t(layout.nResultChunkId)) {
            if (!InsideChunk(layout.resultData, chunkLength)) {
                malformed = true;
                break;
            }
            resultData = data + start + layout.resultData.nOffset;
            resultLength = uint32_t(chunkLength - layout.resultData.nOffset);
        } else if (id == uint32_t(layout.nMaskChunkId) && chunks && chunks->nCount < kMaskEntries) {
            if (!InsideChunk(layout.maskData, chunkLength)) {
                malformed = true;
                break;
            }
            CHUNK_ENTRY* entry = &chunks->entries[chunks->nCount++];
            ResetEntry(entry, id, uint32_t(chunkLength));
            entry->nWords[0] = ReadField(data + start, chunkLength, layout.maskModuleId);
            entry->nWords[1] = ReadField(data + start, chunkLength, layout.maskWidth);
            entry->nWords[2] = ReadField(data + start, chunkLength, layout.maskHeight);
            entry->nWords[3] = ReadField(data + start, chunkLength, layout.maskFormat);
            const uint32_t capacity = entry->pData ? entry->nCapacity : 0;
            if (chunkLength > capacity)
                fits = false;
            else if (chunkLength > 0)
                std::memcpy(entry->pData, data + start + layout.maskData.nOffset,
                            size_t(chunkLength - layout.maskData.nOffset));
        }
        pos = start;
    }

    if (chunks && chunks->nCount < kChunkListCapacity) {
        CHUNK_ENTRY* entry = &chunks->entries[chunks->nCount++];
        ResetEntry(entry, kLayoutChunkId, sizeof layout);
        if (!entry->pData || entry->nCapacity < sizeof layout)
            fits = false;
        else
            std::memcpy(entry->pData, &layout, sizeof layout);
    }
    if (malformed)
        return kMalformedChunkData;

    result->nLength = resultLength;
    const uint32_t capacity = result->pData ? result->nCapacity : 0;
    if (capacity < resultLength || !fits)
        return uint32_t(OXA_E_CAM_BUFFER_OVER);
    if (resultLength > 0)
        std::memcpy(result->pData, resultData, resultLength);
    return 0;
}
