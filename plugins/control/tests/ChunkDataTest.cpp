#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TqLoControl.h"

namespace {

constexpr uint32_t kBufferOver = 0x90006007;
constexpr int64_t kLayoutId = 3;
constexpr uint32_t kResultId = 7;
constexpr uint32_t kMaskId = 9;

using Bytes = std::vector<unsigned char>;

void PutBigEndian(Bytes* out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<unsigned char>(v >> shift));
}

// Chunk data as a camera sends it: each chunk's bytes, then id and length.
struct Chunks {
    Bytes bytes;
    Chunks& Add(uint32_t id, const Bytes& body) { return AddWithLength(id, body, uint32_t(body.size())); }
    Chunks& AddWithLength(uint32_t id, const Bytes& body, uint32_t claimed)
    {
        bytes.insert(bytes.end(), body.begin(), body.end());
        PutBigEndian(&bytes, id);
        PutBigEndian(&bytes, claimed);
        return *this;
    }
};

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// A mask chunk: module id, width, height, format (big-endian), then the picture.
Bytes Mask(uint32_t module, uint32_t width, uint32_t height, const std::string& picture)
{
    Bytes b;
    for (uint32_t v : {module, width, height, 1u})
        PutBigEndian(&b, v);
    const Bytes p = Text(picture);
    b.insert(b.end(), p.begin(), p.end());
    return b;
}

std::string Field(int offset, int length, bool little = false)
{
    return "{\"Length\":" + std::to_string(length) + ",\"LittleEndian\":" + (little ? "true" : "false") +
           ",\"Offset\":" + std::to_string(offset) + "}";
}

// The layout text in the form the camera plugin writes it.
std::string Layout(int resultOffset = 0, int maskDataOffset = 16, const std::string& idField = Field(0, 4))
{
    return "{\"DataFormat\":[{\"ChunkMaskImage\":{\"ChunkID\":" + std::to_string(kMaskId) +
           ",\"ChunkMaskImageData\":" + Field(maskDataOffset, 4) + ",\"ChunkMaskModuleFormat\":" + Field(12, 4) +
           ",\"ChunkMaskModuleHight\":" + Field(8, 4) + ",\"ChunkMaskModuleID\":" + idField +
           ",\"ChunkMaskModuleWidth\":" + Field(4, 4) + "}},{\"ChunkResult\":{\"ChunkID\":" +
           std::to_string(kResultId) + ",\"ChunkResultData\":" + Field(resultOffset, 4) + "}}]}\n";
}

// The reader's side: a result buffer and a chunk list whose entries own buffers.
struct ChunkReader {
    explicit ChunkReader(uint32_t resultCapacity = 4096, uint32_t entryCapacity = 4096)
        : resultBytes(resultCapacity), entryBytes(kChunkListCapacity, Bytes(entryCapacity))
    {
        result = {resultBytes.data(), resultCapacity, 0};
        std::memset(&list, 0, sizeof list);
        for (int i = 0; i < kChunkListCapacity; ++i) {
            list.entries[i].pData = entryBytes[size_t(i)].data();
            list.entries[i].nCapacity = entryCapacity;
            list.entries[i].nChunkId = -1;
        }
    }
    uint32_t Decode(const Bytes& data, const std::string& layout)
    {
        return TqLoControl::DecodeChunks(data.data(), int(data.size()), layout.data(), int(layout.size()), &result,
                                         &list);
    }
    std::string ResultText() const { return std::string(resultBytes.begin(), resultBytes.begin() + result.nLength); }
    std::string EntryText(int i, size_t skip = 0) const
    {
        const Bytes& b = entryBytes[size_t(i)];
        return std::string(b.begin() + long(skip), b.begin() + long(list.entries[i].nLength));
    }
    CHUNK_LAYOUT LayoutEntry() const
    {
        CHUNK_LAYOUT layout;
        std::memcpy(&layout, list.entries[list.nCount - 1].pData, sizeof layout);
        return layout;
    }
    Bytes resultBytes;
    std::vector<Bytes> entryBytes;
    RESULT_BUFFER result;
    CHUNK_LIST list;
};

TEST(ChunkData, CutsResultAndMasksAndAppendsTheLayout)
{
    Chunks c;
    c.Add(kMaskId, Mask(2, 64, 48, "JPEGONE")).Add(kResultId, Text("{\"a\":1}")).Add(kMaskId, Mask(5, 8, 4, "TWO"));
    ChunkReader r;
    ASSERT_EQ(0u, r.Decode(c.bytes, Layout()));
    EXPECT_EQ("{\"a\":1}", r.ResultText());
    ASSERT_EQ(3u, r.list.nCount);
    // Found from the end: the last chunk comes first.
    EXPECT_EQ(int64_t(kMaskId), r.list.entries[0].nChunkId);
    EXPECT_EQ((std::vector<int32_t>{5, 8, 4, 1}),
              std::vector<int32_t>(r.list.entries[0].nWords, r.list.entries[0].nWords + 4));
    EXPECT_EQ(16u + 3u, r.list.entries[0].nLength);
    EXPECT_EQ("TWO", r.EntryText(0).substr(0, 3));
    EXPECT_EQ(2, r.list.entries[1].nWords[0]);
    EXPECT_EQ(64, r.list.entries[1].nWords[1]);
    EXPECT_EQ("JPEGONE", r.EntryText(1).substr(0, 7));
    EXPECT_EQ(kLayoutId, r.list.entries[2].nChunkId);
    EXPECT_EQ(96u, r.list.entries[2].nLength);
    const CHUNK_LAYOUT layout = r.LayoutEntry();
    EXPECT_EQ(int32_t(kMaskId), layout.nMaskChunkId);
    EXPECT_EQ(int32_t(kResultId), layout.nResultChunkId);
    EXPECT_EQ(16, layout.maskData.nOffset);
    EXPECT_EQ(8, layout.maskHeight.nOffset);
}

TEST(ChunkData, TooSmallBuffersReportTheSizesAndStillFillTheList)
{
    const std::string json(300, 'x');
    Chunks c;
    c.Add(kMaskId, Mask(2, 1, 1, std::string(200, 'm'))).Add(kResultId, Text(json));
    ChunkReader small(100, 64);
    EXPECT_EQ(kBufferOver, small.Decode(c.bytes, Layout()));
    EXPECT_EQ(300u, small.result.nLength);
    ASSERT_EQ(2u, small.list.nCount);
    EXPECT_EQ(216u, small.list.entries[0].nLength);
    EXPECT_EQ(2, small.list.entries[0].nWords[0]) << "fields are read even when the bytes do not fit";

    ChunkReader grown(300, 216);
    EXPECT_EQ(0u, grown.Decode(c.bytes, Layout()));
    EXPECT_EQ(json, grown.ResultText());
}

TEST(ChunkData, NumbersOfEveryWidthAndByteOrder)
{
    Bytes body = {0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04, 0xAA};
    const std::string layout = "{\"DataFormat\":[{\"ChunkMaskImage\":{\"ChunkID\":9,"
                               "\"ChunkMaskModuleID\":" + Field(0, 2) + ",\"ChunkMaskModuleWidth\":" +
                               Field(0, 2, true) + ",\"ChunkMaskModuleHight\":" + Field(2, 4, true) +
                               ",\"ChunkMaskModuleFormat\":" + Field(2, 1) + "}}]}";
    Chunks c;
    c.Add(kMaskId, body);
    ChunkReader r;
    ASSERT_EQ(0u, r.Decode(c.bytes, layout));
    const int32_t* words = r.list.entries[0].nWords;
    EXPECT_EQ(int16_t(0xFFFE), words[0]) << "2-byte big-endian, widened with its sign";
    EXPECT_EQ(int16_t(0xFEFF), words[1]) << "2-byte little-endian";
    EXPECT_EQ(0x04030201, words[2]) << "4-byte little-endian";
    EXPECT_EQ(0, words[3]) << "lengths other than 2 and 4 read as 0";
}

// Chunk data that does not hold together: every case decodes without
// touching memory outside the buffers and ends in a defined answer, down to
// the numbers read from the first mask (a field outside its data reads 0).
struct MalformedCase {
    const char* name;
    Bytes data;
    std::string layout;
    uint32_t code;
    uint32_t resultLength;
    uint32_t entries; // including the layout entry
    std::vector<int32_t> maskWords = {}; // module id, width, height, format of entry 0
};

void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<MalformedCase> MalformedCases()
{
    const Bytes result = Chunks().Add(kResultId, Text("{}")).bytes;
    const Bytes mask = Chunks().Add(kMaskId, Mask(1, 2, 3, "pic")).bytes;
    Chunks beforeStart;
    beforeStart.AddWithLength(kMaskId, Mask(1, 1, 1, "a"), 5000).Add(kResultId, Text("{}"));
    Chunks huge;
    huge.AddWithLength(kResultId, Text("{}"), 0xFFFFFFFFu);
    Chunks exact;
    exact.AddWithLength(kResultId, Text("{}"), 2 + 8); // start lands before the data
    Bytes garbage = {1, 2, 3};
    std::string noMask = "{\"DataFormat\":[{\"ChunkResult\":{\"ChunkID\":7,\"ChunkResultData\":" + Field(0, 4) + "}}]}";
    return {
        {"NoChunksAtAll", {}, Layout(), 0, 0, 1},
        {"ShorterThanATrailer", garbage, Layout(), 0, 0, 1},
        {"NoResultChunk", mask, Layout(), 0, 0, 2, {1, 2, 3, 1}},
        {"TrailerLengthBeforeTheStartEndsTheWalk", beforeStart.bytes, Layout(), 0, 2, 1},
        {"OversizedLength", huge.bytes, Layout(), 0, 0, 1},
        {"LengthCountingTheTrailer", exact.bytes, Layout(), 0, 0, 1},
        {"GarbageBeforeGoodChunks", Concat(garbage, result), Layout(), 0, 2, 1},
        {"NegativeResultOffset", result, Layout(-4), TqLoControl::kMalformedChunkData, 0, 1},
        {"ResultOffsetPastTheChunk", result, Layout(3), TqLoControl::kMalformedChunkData, 0, 1},
        {"ResultOffsetAtTheChunkEnd", result, Layout(2), 0, 0, 1},
        {"NegativeMaskDataOffset", mask, Layout(0, -16), TqLoControl::kMalformedChunkData, 0, 1},
        {"MaskDataOffsetPastTheChunk", mask, Layout(0, 1000), TqLoControl::kMalformedChunkData, 0, 1},
        {"MaskFieldOutsideTheData", mask, Layout(0, 16, Field(1 << 30, 4)), 0, 0, 2, {0, 2, 3, 1}},
        {"MaskFieldAtANegativeOffset", mask, Layout(0, 16, Field(-8, 4)), 0, 0, 2, {0, 2, 3, 1}},
        {"MaskFieldJustPastTheData", mask, Layout(0, 16, Field(int(mask.size()) - 2, 4)), 0, 0, 2, {0, 2, 3, 1}},
        {"TruncatedLayout", Concat(mask, result), Layout().substr(0, 40), 0, 0, 1},
        {"LayoutNotJson", result, "not json", 0, 0, 1},
        {"LayoutOfWrongTypes", result, "{\"DataFormat\":{\"ChunkResult\":1}}", 0, 0, 1},
        {"ChunkIdAsText", result, "{\"DataFormat\":[{\"ChunkResult\":{\"ChunkID\":\"7\"}}]}", 0, 0, 1},
        {"WithoutMaskLayoutChunkZeroIsAMask", Chunks().Add(0, Text("zz")).bytes, noMask, 0, 0, 2, {0, 0, 0, 0}},
        {"EmptyMaskChunk", Chunks().Add(kMaskId, {}).bytes, Layout(0, 0), 0, 0, 2, {0, 0, 0, 0}},
    };
}

class MalformedChunks : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedChunks, DecodeSafely)
{
    const MalformedCase& c = GetParam();
    ChunkReader r;
    EXPECT_EQ(c.code, r.Decode(c.data, c.layout));
    if (c.code == 0) {
        EXPECT_EQ(c.resultLength, r.result.nLength);
    }
    EXPECT_EQ(c.entries, r.list.nCount);
    EXPECT_EQ(kLayoutId, r.list.entries[r.list.nCount - 1].nChunkId);
    if (!c.maskWords.empty()) {
        EXPECT_EQ(c.maskWords, std::vector<int32_t>(r.list.entries[0].nWords, r.list.entries[0].nWords + 4));
    }
}

INSTANTIATE_TEST_SUITE_P(Chunks, MalformedChunks, ::testing::ValuesIn(MalformedCases()),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(ChunkData, NullAndNegativeInputs)
{
    ChunkReader r;
    const std::string layout = Layout();
    EXPECT_EQ(0u, TqLoControl::DecodeChunks(nullptr, 100, layout.data(), int(layout.size()), &r.result, &r.list));
    EXPECT_EQ(0u, r.result.nLength);
    const Bytes data = Chunks().Add(kResultId, Text("{}")).bytes;
    EXPECT_EQ(0u, TqLoControl::DecodeChunks(data.data(), -5, nullptr, 0, &r.result, nullptr));
    EXPECT_NE(0u, TqLoControl::DecodeChunks(data.data(), int(data.size()), nullptr, 0, nullptr, nullptr));

    RESULT_BUFFER unset = {nullptr, 4096, 0};
    EXPECT_EQ(kBufferOver, TqLoControl::DecodeChunks(data.data(), int(data.size()), layout.data(), int(layout.size()),
                                                     &unset, nullptr))
        << "a result buffer without memory has no room";
    EXPECT_EQ(2u, unset.nLength);
}

TEST(ChunkData, TheListHoldsAtMost128EntriesWithTheLayoutLast)
{
    Chunks c;
    for (int i = 0; i < 130; ++i)
        c.Add(kMaskId, Mask(uint32_t(i), 1, 1, "p"));
    ChunkReader r(64, 96);
    EXPECT_EQ(0u, r.Decode(c.bytes, Layout()));
    EXPECT_EQ(128u, r.list.nCount);
    EXPECT_EQ(kLayoutId, r.list.entries[127].nChunkId);
    EXPECT_EQ(129, r.list.entries[0].nWords[0]);

    ChunkReader full(64, 96);
    full.list.nCount = kChunkListCapacity;
    EXPECT_EQ(0u, full.Decode(c.bytes, Layout())) << "a full list takes nothing more";
    EXPECT_EQ(128u, full.list.nCount);
}

TEST(ChunkLayout, ParsesOnlyADataFormatArray)
{
    CHUNK_LAYOUT layout;
    std::memset(&layout, 0x5A, sizeof layout);
    const CHUNK_LAYOUT before = layout;
    for (const char* bad : {"", "[]", "{}", "{\"DataFormat\":5}", "{\"Other\":[]}", "{\"DataFormat\":[", "null\n"}) {
        EXPECT_FALSE(TqLoControl::ParseChunkLayout(bad, uint32_t(std::strlen(bad)), &layout)) << bad;
        EXPECT_EQ(0, std::memcmp(&before, &layout, sizeof layout)) << bad;
    }
    const std::string good = Layout(4);
    std::memset(&layout, 0, sizeof layout);
    ASSERT_TRUE(TqLoControl::ParseChunkLayout(good.data(), uint32_t(good.size()), &layout));
    EXPECT_EQ(4, layout.resultData.nOffset);
    EXPECT_EQ(4, layout.resultData.nLength);
    EXPECT_FALSE(layout.resultData.bLittleEndian);

    CHUNK_FIELD field = {11, 22, true};
    TqLoControl::ReadChunkField(QJsonObject{{"F", 3}}, QStringLiteral("F"), &field);
    EXPECT_EQ(11, field.nOffset) << "a field that is not an object leaves the record as it was";
}

} // namespace
