#include "script/ScriptMessages.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace camsim::script {

namespace {
constexpr size_t kLengthBytes = 4;
// "..." after a cut message.
constexpr size_t kEllipsis = 3;

uint32_t bigEndian32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}
} // namespace

std::string ScriptValue::shown() const
{
    if (absent)
        return std::string();
    char out[64];
    if (type == "int") {
        std::snprintf(out, sizeof out, "%lld", static_cast<long long>(integer));
        return out;
    }
    if (type == "float") {
        if (!std::isfinite(number))
            return number != number ? "nan" : number > 0 ? "inf" : "-inf";
        std::snprintf(out, sizeof out, "%.3f", number);
        return out;
    }
    return text;
}

MessageWriter::MessageWriter(Kind kind) : m_bytes(kLengthBytes, '\0') { u8(uint8_t(kind)); }

void MessageWriter::u32(uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        m_bytes.push_back(char(v >> shift));
}

void MessageWriter::i64(int64_t v)
{
    u32(uint32_t(uint64_t(v) >> 32));
    u32(uint32_t(uint64_t(v)));
}

void MessageWriter::f64(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    i64(int64_t(bits));
}

void MessageWriter::text(std::string_view v)
{
    u32(uint32_t(v.size()));
    m_bytes.append(v.data(), v.size());
}

void MessageWriter::value(const ScriptValue& v)
{
    text(v.type);
    u8(v.absent ? 1 : 0);
    i64(v.integer);
    f64(v.number);
    text(v.text);
}

const std::string& MessageWriter::bytes()
{
    const uint32_t length = uint32_t(m_bytes.size() - kLengthBytes);
    for (size_t i = 0; i < kLengthBytes; ++i)
        m_bytes[i] = char(length >> (24 - 8 * i));
    return m_bytes;
}

bool MessageReader::take(void* out, size_t size)
{
    if (!m_good || size_t(m_end - m_at) < size) {
        m_good = false;
        std::memset(out, 0, size);
        return false;
    }
    std::memcpy(out, m_at, size);
    m_at += size;
    return true;
}

uint8_t MessageReader::u8()
{
    uint8_t v = 0;
    take(&v, 1);
    return v;
}

uint32_t MessageReader::u32()
{
    char b[4];
    return take(b, sizeof b) ? bigEndian32(b) : 0;
}

int64_t MessageReader::i64()
{
    const uint64_t high = u32();
    return int64_t(high << 32 | u32());
}

double MessageReader::f64()
{
    const int64_t bits = i64();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string MessageReader::text(size_t limit)
{
    const uint32_t size = u32();
    if (!m_good || size > limit || size_t(m_end - m_at) < size) {
        m_good = false;
        return std::string();
    }
    std::string v(m_at, size);
    m_at += size;
    return v;
}

ScriptValue MessageReader::value()
{
    ScriptValue v;
    v.type = text(16);
    v.absent = u8() != 0;
    v.integer = i64();
    v.number = f64();
    v.text = text(kTextLimit);
    return v;
}

uint32_t MessageReader::count(uint32_t limit)
{
    const uint32_t n = u32();
    if (n > limit)
        m_good = false;
    return m_good ? n : 0;
}

std::optional<std::string> MessageStream::next()
{
    if (m_bad || m_buffer.size() < kLengthBytes)
        return std::nullopt;
    const uint32_t length = bigEndian32(m_buffer.data());
    if (length < 1 || length > kLargestMessage) {
        m_bad = true;
        return std::nullopt;
    }
    if (m_buffer.size() - kLengthBytes < length)
        return std::nullopt;
    std::string message = m_buffer.substr(kLengthBytes, length);
    m_buffer.erase(0, kLengthBytes + length);
    return message;
}

MessageWriter loadMessage(std::string_view code)
{
    MessageWriter m(Kind::Load);
    m.text(code);
    return m;
}

MessageWriter runMessage(const std::vector<ScriptVariable>& inputs, const std::vector<ScriptVariable>& outputs)
{
    MessageWriter m(Kind::Run);
    for (const auto* list : {&inputs, &outputs}) {
        m.u32(uint32_t(list->size()));
        for (const ScriptVariable& v : *list) {
            m.text(v.name);
            m.value(v.value);
        }
    }
    return m;
}

MessageWriter printedMessage(std::string_view line)
{
    MessageWriter m(Kind::Printed);
    m.text(line);
    return m;
}

MessageWriter outcomeMessage(const Outcome& outcome)
{
    MessageWriter m(Kind::Outcome);
    m.u8(outcome.ok ? 1 : 0);
    m.u8(outcome.loaded ? 1 : 0);
    m.text(outcome.en);
    m.text(outcome.cn);
    m.u32(uint32_t(outcome.outputs.size()));
    for (const ScriptVariable& v : outcome.outputs) {
        m.text(v.name);
        m.value(v.value);
    }
    return m;
}

std::optional<Outcome> readOutcome(MessageReader& r)
{
    Outcome o;
    o.ok = r.u8() != 0;
    o.loaded = r.u8() != 0;
    o.en = r.text(kMessageLimit + kEllipsis);
    o.cn = r.text(kMessageLimit + kEllipsis);
    o.outputs = readVariables(r);
    if (!r.good() || !r.atEnd())
        return std::nullopt;
    return o;
}

std::vector<ScriptVariable> readVariables(MessageReader& r)
{
    std::vector<ScriptVariable> variables(r.count(kVariableLimit));
    for (ScriptVariable& v : variables) {
        v.name = r.text(kTextLimit);
        v.value = r.value();
    }
    return variables;
}

std::string shortened(std::string text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "...";
}

} // namespace camsim::script
