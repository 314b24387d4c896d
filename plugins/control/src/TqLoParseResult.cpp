#include "TqLoParseResult.h"
#include "CameraJsonReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "OxaLog.h"

// Result JSON of one frame. Missing keys and values of another type read as
// 0 or empty; the value count of a parameter is kept as sent, but only the
// values actually present are ever read.

namespace {

using JsonValue = CameraJsonReader::Value;

int IntOf(const JsonValue& o, std::string_view key)
{
    return o[key].ToInt();
}

// One reader per thread: the render thread and the recording thread parse
// frames at once, and each keeps its reader's buffers from frame to frame.
CameraJsonReader& ThreadReader()
{
    thread_local CameraJsonReader reader;
    return reader;
}

int FirstInt(const RESULT_PARAM& p)
{
    return p.vecValues.isEmpty() ? 0 : p.vecValues.first().nIntValue;
}

float FirstFloat(const RESULT_PARAM& p)
{
    return p.vecValues.isEmpty() ? 0.0f : p.vecValues.first().fFloatValue;
}

QString FirstString(const RESULT_PARAM& p)
{
    return p.vecValues.isEmpty() ? QString() : p.vecValues.first().strValue;
}

// Group values count only when the sent count matches the group size.
template <typename T>
void AppendGroup(const RESULT_PARAM& p, int64_t groupSize, QVector<T>* out)
{
    if (p.nValueNum <= 0 || p.nValueNum != groupSize)
        return;
    for (const RESULT_VALUE& v : p.vecValues)
        out->append(T(v.nIntValue));
}

// The parameter names the module and typed results know. A name is
// classified once when it arrives and then by its place in later frames.
enum class NameKind : uint8_t {
    Other,
    Status,
    ParamStatus,
    TestRunPos,
    ModuleType,
    GroupX,
    GroupY,
    GroupNum,
    OkNum,
    NgNum,
    ExistState,
    Revert,
    TextCn,
    TextEn,
    Num,
    NumLimitLow,
    NumLimitHigh,
    SimilarityFloat,
    Similarity,
    SimilarityLimitLow,
    SimilarityLimitHigh,
    Measure,
    MeasureLimitLow,
    MeasureLimitHigh,
};

NameKind KindOf(const QString& name)
{
    static const struct {
        const char* name;
        NameKind kind;
    } kKinds[] = {
        {"SINGLE_status", NameKind::Status},
        {"SINGLE_param_status", NameKind::ParamStatus},
        {"SINGLE_test_run_pos", NameKind::TestRunPos},
        {"SINGLE_rst_module_type", NameKind::ModuleType},
        {"SINGLE_rst_group_value_x", NameKind::GroupX},
        {"SINGLE_rst_group_value_y", NameKind::GroupY},
        {"SINGLE_rst_group_num", NameKind::GroupNum},
        {"SINGLE_rst_ok_num", NameKind::OkNum},
        {"SINGLE_rst_ng_num", NameKind::NgNum},
        {"SINGLE_rst_exist_state", NameKind::ExistState},
        {"SINGLE_rst_revert", NameKind::Revert},
        {"SINGLE_rst_string_cn", NameKind::TextCn},
        {"SINGLE_rst_string_en", NameKind::TextEn},
        {"SINGLE_rst_num", NameKind::Num},
        {"SINGLE_rst_num_limit_l", NameKind::NumLimitLow},
        {"SINGLE_rst_num_limit_h", NameKind::NumLimitHigh},
        {"SINGLE_rst_similarity_float", NameKind::SimilarityFloat},
        {"SINGLE_rst_similarity", NameKind::Similarity},
        {"SINGLE_rst_similarity_limit_l", NameKind::SimilarityLimitLow},
        {"SINGLE_rst_similarity_limit_h", NameKind::SimilarityLimitHigh},
        {"SINGLE_rst_measure", NameKind::Measure},
        {"SINGLE_rst_measure_limit_l", NameKind::MeasureLimitLow},
        {"SINGLE_rst_measure_limit_h", NameKind::MeasureLimitHigh},
    };
    for (const auto& k : kKinds)
        if (name == QLatin1String(k.name))
            return k.kind;
    return NameKind::Other;
}

void ParseExistence(NameKind kind, const RESULT_PARAM& p, MODULE_RESULT_DATA* d)
{
    if (p.nValueNum != 1)
        return;
    switch (kind) {
    case NameKind::OkNum:
        d->nOkNum = FirstInt(p);
        break;
    case NameKind::NgNum:
        d->nNgNum = FirstInt(p);
        break;
    case NameKind::ExistState:
        d->nExistState = FirstInt(p);
        break;
    case NameKind::Revert:
        d->nRevert = FirstInt(p);
        break;
    case NameKind::TextCn:
        d->strExistTextCn = FirstString(p);
        break;
    case NameKind::TextEn:
        d->strExistTextEn = FirstString(p);
        break;
    default:
        break;
    }
}

void ParseCount(NameKind kind, const RESULT_PARAM& p, MODULE_RESULT_DATA* d)
{
    if (kind == NameKind::GroupX || kind == NameKind::GroupY) {
        AppendGroup(p, d->nCountGroupNum, kind == NameKind::GroupX ? &d->vecCountX : &d->vecCountY);
        return;
    }
    if (p.nValueNum != 1)
        return;
    const int64_t value = FirstInt(p);
    switch (kind) {
    case NameKind::Num:
        d->nCountNum = value;
        break;
    case NameKind::NumLimitLow:
        d->nCountLimitLow = value;
        break;
    case NameKind::NumLimitHigh:
        d->nCountLimitHigh = value;
        break;
    case NameKind::GroupNum:
        d->nCountGroupNum = value;
        break;
    default:
        break;
    }
}

void ParseSimilarity(NameKind kind, const RESULT_PARAM& p, MODULE_RESULT_DATA* d)
{
    if (kind == NameKind::GroupX || kind == NameKind::GroupY) {
        AppendGroup(p, d->nSimilarityGroupNum, kind == NameKind::GroupX ? &d->vecSimilarityX : &d->vecSimilarityY);
        return;
    }
    if (p.nValueNum != 1)
        return;
    switch (kind) {
    case NameKind::SimilarityFloat:
        d->strSimilarityValueType = QStringLiteral("FLOAT");
        d->fSimilarity = FirstFloat(p);
        break;
    case NameKind::Similarity:
        d->strSimilarityValueType = QStringLiteral("int");
        d->nSimilarity = FirstInt(p);
        break;
    case NameKind::SimilarityLimitLow:
        d->nSimilarityLimitLow = FirstInt(p);
        break;
    case NameKind::SimilarityLimitHigh:
        d->nSimilarityLimitHigh = FirstInt(p);
        break;
    case NameKind::GroupNum:
        d->nSimilarityGroupNum = FirstInt(p);
        break;
    default:
        break;
    }
}

void ParseMeasurement(NameKind kind, const RESULT_PARAM& p, MODULE_RESULT_DATA* d)
{
    if (kind == NameKind::GroupX || kind == NameKind::GroupY) {
        AppendGroup(p, d->nMeasureGroupNum, kind == NameKind::GroupX ? &d->vecMeasureX : &d->vecMeasureY);
        return;
    }
    if (p.nValueNum != 1)
        return;
    switch (kind) {
    case NameKind::Measure:
        d->fMeasure = FirstFloat(p);
        break;
    case NameKind::MeasureLimitLow:
        d->fMeasureLimitLow = FirstFloat(p);
        break;
    case NameKind::MeasureLimitHigh:
        d->fMeasureLimitHigh = FirstFloat(p);
        break;
    case NameKind::GroupNum:
        d->nMeasureGroupNum = FirstInt(p);
        break;
    default:
        break;
    }
}

void ParseTyped(NameKind kind, const RESULT_PARAM& param, MODULE_RESULT_DATA* data)
{
    if (kind == NameKind::ModuleType && param.nValueNum == 1) {
        data->nModuleType = FirstInt(param);
        return;
    }
    switch (data->nModuleType) {
    case 1:
        ParseExistence(kind, param, data);
        break;
    case 2:
        ParseCount(kind, param, data);
        break;
    case 3:
        ParseSimilarity(kind, param, data);
        break;
    case 4:
        ParseMeasurement(kind, param, data);
        break;
    default:
        // A module without a statistic (an output, a communication module)
        // sends its status text alone: why it failed.
        if (kind == NameKind::TextCn || kind == NameKind::TextEn)
            ParseExistence(kind, param, data);
        break;
    }
}

// The members of a parameter object that are read, by name.
enum ParamField { ValueStatus, ParamType, ValueNum, ParamName, TypeName, EnName, Ints, Floats, Strings, FieldCount };
constexpr std::string_view kParamFields[FieldCount] = {
    "nValueStatus", "nParamType", "nValueNum",   "strParamName", "strResultTypeName",
    "strEnName",    "pIntValue",  "pFloatValue", "pStringValue"};

// Two byte ranges of the same size: names and texts are mostly 8 to 16
// bytes long, which two overlapping words from each side compare.
Q_ALWAYS_INLINE bool SameBytes(const char* a, const char* b, size_t n)
{
    if (n > 16 || n < 8)
        return std::memcmp(a, b, n) == 0;
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// The field a member's name stands for: its length and first byte leave
// one candidate, which one comparison confirms; -1 for any other name.
Q_ALWAYS_INLINE int FieldOf(const JsonValue& nameValue, std::string_view name)
{
    int field;
    switch (name.size()) {
    case 0: // not plain ASCII: compared as text
        return nameValue.OneOf(kParamFields);
    case 9:
        field = name[0] == 'n' ? ValueNum : name[0] == 's' ? EnName : Ints;
        break;
    case 10:
        field = ParamType;
        break;
    case 11:
        field = Floats;
        break;
    case 12:
        field = name[0] == 'n' ? ValueStatus : name[0] == 's' ? ParamName : Strings;
        break;
    case 17:
        field = TypeName;
        break;
    default:
        return -1;
    }
    return SameBytes(name.data(), kParamFields[field].data(), name.size()) ? field : -1;
}

// The ASCII of the strings a place converted last; empty: not known.
struct ParamTexts {
    std::string name, typeName, enName;
};

// Out of line: nearly every frame takes the skip in ReadText instead.
Q_NEVER_INLINE void WriteText(const JsonValue& value, std::string_view ascii, QString* into, std::string* last)
{
    value.ToString(into);
    last->assign(ascii.data(), ascii.size());
}

// The string's value into `into`, unless `last` holds its text, which `into`
// then holds already. True when `into` was written.
Q_ALWAYS_INLINE bool ReadText(const JsonValue& value, QString* into, std::string* last)
{
    const std::string_view ascii = value.AsciiText();
    if (!ascii.empty() && ascii.size() == last->size() && SameBytes(ascii.data(), last->data(), ascii.size()))
        return false;
    WriteText(value, ascii, into, last);
    return true;
}

enum : unsigned { kNameWritten = 1, kTypeNameWritten = 2, kEnNameWritten = 4 };

// Where a parameter's values array lies in the object: its place among the
// object's values (0: none was read), the offset of its opening bracket in
// the object's bytes, and how many bytes follow its closing one.
struct ValuesPlace {
    uint32_t place = 0;
    size_t begin = 0;
    size_t after = 0;
};

// The values of a parameter of that type into out, written over in place;
// each has only its type's member set.
void ReadValues(const JsonValue& values, int type, RESULT_PARAM* out)
{
    int count = 0;
    values.ForEachElement([&](const JsonValue& element) {
        if (count == out->vecValues.size())
            out->vecValues.append(RESULT_VALUE());
        RESULT_VALUE& value = out->vecValues[count++];
        value.nType = type;
        value.nIntValue = type == 1 ? element.ToInt() : 0;
        value.fFloatValue = type == 2 ? float(element.ToDouble()) : 0.0f;
        if (type == 3) {
            value.nLength = IntOf(element, "nLen");
            element["strValue"].ToString(&value.strValue);
        } else {
            value.nLength = 0;
            value.strValue.clear();
        }
    });
    if (count != out->vecValues.size())
        out->vecValues.resize(count);
}

// Reads a parameter into out as ParseResultParam does; which of its
// strings were written (kNameWritten, kTypeNameWritten, kEnNameWritten),
// and, when given, where the values read lie in the object's bytes.
// Flattened: the member walk and its comparisons run as one loop.
__attribute__((flatten)) unsigned ReadParam(const JsonValue& object, RESULT_PARAM* out, ParamTexts* last,
                                            ValuesPlace* valuesPlace = nullptr)
{
    // One walk over the members instead of a look-up for each field, each
    // read where it stands. A missing member reads as 0 or empty.
    out->nValueStatus = out->nParamType = out->nValueNum = 0;
    JsonValue arrays[3]; // of integers, floats, strings
    unsigned seen = 0, written = 0;
    const auto text = [&](const JsonValue& value, QString* into, std::string* lastText, unsigned bit) {
        seen |= bit;
        if (ReadText(value, into, lastText))
            written |= bit;
    };
    object.ForEachMember([&](const JsonValue& name, std::string_view nameText, const JsonValue& value) {
        switch (FieldOf(name, nameText)) {
        case ValueStatus:
            out->nValueStatus = value.ToInt();
            break;
        case ParamType:
            out->nParamType = value.ToInt();
            break;
        case ValueNum:
            out->nValueNum = value.ToInt();
            break;
        case ParamName:
            text(value, &out->strParamName, &last->name, kNameWritten);
            break;
        case TypeName:
            text(value, &out->strResultTypeName, &last->typeName, kTypeNameWritten);
            break;
        case EnName:
            text(value, &out->strEnName, &last->enName, kEnNameWritten);
            break;
        case Ints:
            arrays[0] = value;
            break;
        case Floats:
            arrays[1] = value;
            break;
        case Strings:
            arrays[2] = value;
            break;
        default:
            break;
        }
    });
    if (!(seen & kNameWritten))
        text(JsonValue(), &out->strParamName, &last->name, kNameWritten);
    if (!(seen & kTypeNameWritten))
        text(JsonValue(), &out->strResultTypeName, &last->typeName, kTypeNameWritten);
    if (!(seen & kEnNameWritten))
        text(JsonValue(), &out->strEnName, &last->enName, kEnNameWritten);
    const int type = out->nParamType;
    const bool typed = type >= 1 && type <= 3;
    const JsonValue values = typed ? arrays[type - 1] : JsonValue();
    ReadValues(values, type, out);
    if (valuesPlace) {
        *valuesPlace = ValuesPlace();
        const std::string_view objectBytes = object.SourceText();
        const std::string_view valuesBytes = values.SourceText();
        if (values.IsArray() && !objectBytes.empty()) {
            valuesPlace->place = values.PlaceIn(object);
            valuesPlace->begin = size_t(valuesBytes.data() - objectBytes.data());
            valuesPlace->after = objectBytes.size() - valuesPlace->begin - valuesBytes.size();
        }
    }
    return written;
}

// One place in the frame: its parameter record, refilled frame after frame,
// what it read last, and what its name and result type name mean. The kind
// and the feature slots stand while their strings were not written; the
// slots also only for the same module description, which `slotsFor` holds
// so that no other description can take its address. An object whose bytes
// are those read last reads as it did: its record stands as it is.
struct ParamPlace {
    RESULT_PARAM param;
    ParamTexts texts;
    std::string source; // the object's bytes read last; empty: not known
    ValuesPlace values; // where in source the record's values were read
    NameKind kind = NameKind::Other;
    bool slotsKnown = false;
    QVector<DISPLAY_ITEM> slotsFor;
    std::vector<TqLoParseResult::FeatureSlot> featureSlots;
};

// Whether kept holds source's bytes already.
bool SameSource(std::string_view source, const std::string& kept)
{
    return !source.empty() && source.size() == kept.size() &&
           std::memcmp(source.data(), kept.data(), source.size()) == 0;
}

// A measure changes its values and nothing else: when the object's bytes
// differ from those its place read last at most between the brackets of the
// values array its record was read from, every other member reads as it
// did: gives that array then, and undefined for any other change, which the
// caller reads whole.
JsonValue ValuesAloneMayDiffer(const JsonValue& object, std::string_view source, const ParamPlace& place)
{
    const ValuesPlace& at = place.values;
    const std::string& kept = place.source;
    if (at.place == 0 || kept.empty())
        return JsonValue();
    // The value where the values were: an array when the bytes before it
    // are the same, since only one value begins at any byte.
    const JsonValue values = object.AtPlace(at.place);
    const std::string_view bytes = values.SourceText();
    // The array where it was, as many bytes after it, and the bytes before
    // its opening bracket and after its closing one as they were.
    if (bytes.empty() || bytes[0] != '[' || size_t(bytes.data() - source.data()) != at.begin ||
        source.size() - at.begin - bytes.size() != at.after || kept.size() < at.begin + at.after + 2 ||
        std::memcmp(source.data(), kept.data(), at.begin + 1) != 0 ||
        std::memcmp(source.data() + source.size() - at.after - 1, kept.data() + kept.size() - at.after - 1,
                    at.after + 1) != 0)
        return JsonValue();
    return values;
}

// The values, found where the record's were, into the record and their
// bytes into those kept, unless they are the bytes kept.
void ReadChangedValues(const JsonValue& values, ParamPlace* place)
{
    const std::string_view bytes = values.SourceText();
    const ValuesPlace& at = place->values;
    const size_t keptLength = place->source.size() - at.begin - at.after;
    if (keptLength == bytes.size() && std::memcmp(place->source.data() + at.begin, bytes.data(), bytes.size()) == 0)
        return;
    ReadValues(values, place->param.nParamType, &place->param);
    // Values of the same length, as most measures send, are written over in place.
    if (keptLength == bytes.size())
        std::memcpy(&place->source[at.begin], bytes.data(), bytes.size());
    else
        place->source.replace(at.begin, keptLength, bytes.data(), bytes.size());
}

// Reads the parameter's record again, whole or its values only, unless its
// bytes are those read last; which of its strings were written. Values that
// no one reads (`valuesRead` false) are left unread when they alone
// changed: the record and the bytes kept still agree, and a later frame
// that reads them finds the bytes changed.
unsigned RefreshParam(const JsonValue& object, ParamPlace* place, bool valuesRead)
{
    const std::string_view source = object.SourceText();
    const JsonValue values = ValuesAloneMayDiffer(object, source, *place);
    if (!values.IsUndefined()) {
        if (valuesRead)
            ReadChangedValues(values, place);
        return 0;
    }
    // Bytes the same as those kept read as before, so where the values
    // array was read nothing else need be compared.
    if (place->values.place == 0 && SameSource(source, place->source))
        return 0;
    place->source.assign(source.data(), source.size());
    return ReadParam(object, &place->param, &place->texts, &place->values);
}

// A string member of the frame's head or of a module, converted only when
// its text changes; strings that are not plain ASCII convert every time.
struct KeptText {
    std::string ascii;
    QString text;
};

QString TextOf(const JsonValue& value, KeptText* kept)
{
    ReadText(value, &kept->text, &kept->ascii);
    return kept->text;
}

// The members of an object that are read, in one walk over its members
// instead of a look-up for each name; a missing one stays undefined. Each
// name is first compared with the one after the name before: names listed
// in the order the camera sends them take one comparison each.
template <size_t N>
void ReadMembers(const JsonValue& object, const std::string_view (&names)[N], JsonValue (&into)[N])
{
    size_t next = 0;
    object.ForEachMember([&](const JsonValue& name, std::string_view nameText, const JsonValue& value) {
        if (nameText.empty()) {
            const int field = name.OneOf(names);
            if (field >= 0)
                into[field] = value;
            return;
        }
        for (size_t k = 0, i = next; k < N; ++k, i = i + 1 == N ? 0 : i + 1) {
            if (names[i].size() == nameText.size() && SameBytes(nameText.data(), names[i].data(), nameText.size())) {
                into[i] = value;
                next = i + 1 == N ? 0 : i + 1;
                return;
            }
        }
    });
}

enum HeadField { CurrentData, SolutionName, NgNum, ProcessTime, RunningResult, TotalNum, HeadFieldCount };
constexpr std::string_view kHeadFields[HeadFieldCount] = {
    "CurrentData",        "LoDeviceCurrentSolutionName",   "LoDeviceSolutionNgNumber", "LoDeviceSolutionProcessTime",
    "LoDeviceSolutionRunningResult", "LoDeviceSolutionTotalNumber"};

enum ModuleField {
    DisplayName,
    ModuleName,
    AlgorithmTime,
    ModuleTime,
    ModuleId,
    ResultNum,
    Status,
    Infos,
    ModuleFieldCount
};
constexpr std::string_view kModuleFields[ModuleFieldCount] = {
    "DisplayName", "ModuleName", "fAlgorithmTime", "fModuleTime", "nModuleID", "nResultNum", "nStatus", "pInfo"};

// A module's place also keeps the display items its name found, with the
// parser's cache state then: while both stand, the name is not looked up.
struct ModulePlace {
    KeptText name, displayName;
    uint64_t cacheState = 0;
    QVector<DISPLAY_ITEM> description;
};

// Where a parameter's values array lay in the frame text it was taken
// from: its opening bracket's offset and its length.
struct ValuesSpan {
    size_t begin, length;
};

// What a thread's frames left for the next: one place per module and per
// parameter in the frame, as many as frames have had; and the last frame
// read parameter by parameter, with its parameters' values arrays in text
// order, so that a frame that differs from it only in their values is found
// in one pass.
struct FrameMemory {
    KeptText solutionName;
    std::vector<ModulePlace> modules;
    std::vector<ParamPlace> params;
    std::string frameText; // empty: no frame to compare with
    std::vector<ValuesSpan> values;
};

// Whether an array's bytes between its brackets hold plain values alone:
// no string, array or object, which could hide members or elements of
// their own.
bool PlainValues(const char* from, const char* to)
{
    static const auto kOpensOrCloses = [] {
        std::array<uint8_t, 256> table{};
        for (const unsigned char c : {'"', '[', ']', '{', '}'})
            table[c] = 1;
        return table;
    }();
    uint8_t found = 0; // no early exit: the arrays are a few bytes long
    for (; from < to; ++from)
        found |= kOpensOrCloses[uint8_t(*from)];
    return found == 0;
}

// Whether text reads as the frame kept but for the values in its arrays:
// as long, the same bytes outside the arrays and the same brackets, with
// plain values alone between them, so every member and every other value
// lies where it did.
bool SameOutsideValues(std::string_view text, const FrameMemory& memory)
{
    const std::string& kept = memory.frameText;
    if (kept.empty() || kept.size() != text.size())
        return false;
    size_t from = 0;
    for (const ValuesSpan& span : memory.values) {
        const size_t inside = span.begin + 1, closing = span.begin + span.length - 1;
        if (std::memcmp(text.data() + from, kept.data() + from, inside - from) != 0 ||
            !PlainValues(text.data() + inside, text.data() + closing))
            return false;
        from = closing;
    }
    return std::memcmp(text.data() + from, kept.data() + from, text.size() - from) == 0;
}

// Places kept from frame to frame; further ones share the last.
constexpr size_t kKeptPlaces = 1024;

template <typename Place>
Place& PlaceAt(std::vector<Place>* places, size_t at)
{
    if (at == places->size() && at < kKeptPlaces)
        places->emplace_back();
    return (*places)[std::min(at, kKeptPlaces - 1)];
}

// Per thread, as the reader. Not inlined: a caller would otherwise look up
// the thread's copy again at each use.
Q_NEVER_INLINE FrameMemory& ThreadMemory()
{
    thread_local FrameMemory memory;
    return memory;
}

} // namespace

TqLoParseResult::TqLoParseResult(TqLoDisplaySource* owner) : m_owner(owner) {}

bool TqLoParseResult::ParseResult(const RESULT_BUFFER* buffer, SOLUTION_RESULT* out)
{
    if (!buffer || !out)
        return false;
    const uint32_t length = buffer->pData ? std::min(buffer->nLength, buffer->nCapacity) : 0;
    CameraJsonReader& reader = ThreadReader();
    QString error;
    if (!reader.Read(reinterpret_cast<const char*>(buffer->pData), length, &error) || !reader.Root().IsObject()) {
        LOTQR_LOG(5, "Parse Result Json Failed %s", error.toLocal8Bit().constData());
        *out = SOLUTION_RESULT();
        return false;
    }
    const JsonValue root = reader.Root();
    if (root.Elements().Empty()) {
        LOTQR_LOG(5, "jsonResultObj is Empty");
        *out = SOLUTION_RESULT();
        return false;
    }
    FrameMemory& memory = ThreadMemory();
    JsonValue head[HeadFieldCount];
    ReadMembers(root, kHeadFields, head);
    out->strSolutionName = TextOf(head[SolutionName], &memory.solutionName);
    out->nTotalNum = head[TotalNum].ToInt();
    out->nNgNum = head[NgNum].ToInt();
    out->nRunningResult = head[RunningResult].ToInt();
    out->nProcessTime = head[ProcessTime].ToInt();

    const JsonValue modules = head[CurrentData];
    if (!modules.IsArray()) {
        LOTQR_LOG(5, "jsonCurrentDataValue is Null or not Array");
        out->vecModuleResult = QVector<MODULE_RESULT>();
        return false;
    }
    if (modules.Elements().Empty()) {
        LOTQR_LOG(5, "jsonCurrentDataValue is Empty");
        out->vecModuleResult = QVector<MODULE_RESULT>();
        return false;
    }
    // One place per module and per parameter in the frame, refilled frame
    // after frame: a scheme sends the same parameters each time, so the
    // names are mostly there already, with what they mean.
    // The record's modules are written over in place, each first set back
    // to a fresh one but for its display items, which RestoreItems sets back
    // keeping their room.
    QVector<MODULE_RESULT>& results = out->vecModuleResult;
    int filled = 0;
    size_t moduleAt = 0, paramAt = 0;
    const size_t keptParams = memory.params.size();
    // A frame that differs from the kept one only in values, as a camera
    // sends its measures: each parameter's record stands but for its values.
    // Any other frame is read parameter by parameter and kept.
    const std::string_view frameText = root.SourceText();
    const bool valuesAlone = SameOutsideValues(frameText, memory);
    if (!valuesAlone) {
        memory.frameText.clear();
        memory.values.clear();
    }
    modules.ForEachElement([&](const JsonValue& m) {
        if (!m.IsObject())
            return;
        ModulePlace& modulePlace = PlaceAt(&memory.modules, moduleAt++);
        JsonValue fields[ModuleFieldCount];
        ReadMembers(m, kModuleFields, fields);
        if (filled == results.size())
            results.append(MODULE_RESULT());
        MODULE_RESULT& module = results[filled++];
        QVector<DISPLAY_ITEM> items = std::move(module.vecDisplayItem);
        module = MODULE_RESULT();
        module.nStatus = fields[Status].ToInt();
        module.nModuleID = fields[ModuleId].IsUndefined() ? -1 : fields[ModuleId].ToInt();
        const bool sameName = !ReadText(fields[ModuleName], &modulePlace.name.text, &modulePlace.name.ascii);
        module.strModuleName = modulePlace.name.text;
        module.strDisplayName = TextOf(fields[DisplayName], &modulePlace.displayName);
        module.nModuleTime = fields[ModuleTime].ToInt();
        module.nAlgorithmTime = fields[AlgorithmTime].ToInt();
        module.nResultNum = fields[ResultNum].ToInt();
        if (!sameName || modulePlace.cacheState == 0 || modulePlace.cacheState != CacheState())
            modulePlace.description = GetModuleDisplayItems(module.strModuleName, &modulePlace.cacheState);
        const QVector<DISPLAY_ITEM> description = modulePlace.description;
        RestoreItems(&items, description);
        module.vecDisplayItem = std::move(items);

        bool singleStatusSeen = false;
        bool paramStatusSeen = false;
        const JsonValue infos = fields[Infos];
        infos.ForEachElement([&](const JsonValue& info) {
            if (!info.IsObject())
                return;
            ParamPlace& place = paramAt < keptParams ? memory.params[paramAt] : PlaceAt(&memory.params, paramAt);
            ++paramAt;
            const RESULT_PARAM& param = place.param;
            // Only a name of a known kind and a result type that fills
            // features of this description have their values read.
            const bool valuesRead = place.kind != NameKind::Other || !place.slotsKnown ||
                                    place.slotsFor.constData() != description.constData() ||
                                    !place.featureSlots.empty();
            unsigned written = 0;
            if (valuesAlone) {
                if (valuesRead && place.values.place != 0)
                    ReadChangedValues(info.AtPlace(place.values.place), &place);
            } else {
                written = RefreshParam(info, &place, valuesRead);
                if (place.values.place != 0) {
                    const std::string_view object = info.SourceText();
                    memory.values.push_back({size_t(object.data() - frameText.data()) + place.values.begin,
                                             object.size() - place.values.begin - place.values.after});
                }
            }
            if (written & kNameWritten)
                place.kind = KindOf(param.strParamName);
            if (written & kTypeNameWritten)
                place.slotsKnown = false;
            const NameKind kind = place.kind;
            if (kind == NameKind::Status && param.nValueNum == 1) {
                module.nSingleStatus = FirstInt(param);
                singleStatusSeen = true;
            } else if (kind == NameKind::ParamStatus && param.nValueNum == 1) {
                module.nParamStatus = FirstInt(param);
                paramStatusSeen = true;
            } else if (kind == NameKind::TestRunPos && param.nValueNum == 1) {
                module.nTestRunPos = FirstInt(param);
            } else {
                // No other kind of name sets anything, whatever the module type.
                if (kind != NameKind::Other)
                    ParseTyped(kind, param, &module.resultData);
                if (!place.slotsKnown || place.slotsFor.constData() != description.constData()) {
                    FindFeatureSlots(param.strResultTypeName, description, &place.featureSlots);
                    place.slotsFor = description;
                    place.slotsKnown = true;
                }
                if (!place.featureSlots.empty())
                    FillFeatureSlots(param, place.featureSlots, &module.vecDisplayItem);
            }
        });
        if (singleStatusSeen && paramStatusSeen)
            module.nResultStatus = module.nStatus != 0 && module.nSingleStatus != 0 && module.nParamStatus != 0;
    });
    if (filled != results.size())
        results.resize(filled);
    // Places beyond those kept are shared: their records cannot stand.
    if (!valuesAlone && paramAt < kKeptPlaces)
        memory.frameText.assign(frameText.data(), frameText.size());
    return true;
}

bool TqLoParseResult::ParseResultParam(const CameraJsonReader::Value& object, RESULT_PARAM* out)
{
    ParamTexts none;
    ReadParam(object, out, &none);
    return true;
}
