#pragma once
// What the camera and its script runner (the program camsim-script, one
// process per script module) say to each other over the runner's standard
// input and output, and the bounds both sides hold a script to.
//
// A message is a 32-bit length (big-endian) of what follows, a kind byte
// and its fields: numbers big-endian, a text as its 32-bit length and its
// bytes. The camera sends Load (the code) and Run (the inputs, and the
// outputs' names and types); to each the runner answers with any number of
// Printed lines and one Outcome.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace camsim::script {

// Bytes of one string a script takes or gives (an input, an output).
inline constexpr size_t kTextLimit = 64 * 1024;
// Inputs a script takes, and outputs it gives.
inline constexpr size_t kVariableLimit = 32;
// Bytes of a script's code (the device file "ScriptFile").
inline constexpr size_t kCodeLimit = 64 * 1024;
// Bytes of a failure message kept (cut whole, "..." added).
inline constexpr size_t kMessageLimit = 240;
// A printed line goes to the camera's log with its first this many bytes
// and its size; at most kPrintedPerSecond lines a second, then a line that
// counts the others.
inline constexpr size_t kPrintedBytes = 200;
inline constexpr int kPrintedPerSecond = 5;
// The largest message either side reads: the code or every variable at its
// bound, with their names and the messages.
inline constexpr size_t kLargestMessage = kCodeLimit + kVariableLimit * (2 * kTextLimit + 1024) + 4096;

enum class Kind : uint8_t { Load = 'L', Run = 'R', Printed = 'P', Outcome = 'O' };

// A variable's value in its declared type ("int", "float", "string").
struct ScriptValue {
    std::string type;
    int64_t integer = 0;
    double number = 0;
    std::string text;
    bool absent = false; // an input whose source had no value this run: nil
    // As the result texts show it.
    std::string shown() const;
};

struct ScriptVariable {
    std::string name;
    ScriptValue value;
};

// How a load or a run went, as the runner tells it.
struct Outcome {
    bool ok = false;
    bool loaded = false; // the runner's state lasts for the next run
    std::string en, cn;  // the failure's text
    std::vector<ScriptVariable> outputs;
};

// One message being built; bytes() is what goes on the wire.
class MessageWriter {
public:
    explicit MessageWriter(Kind kind);
    void u8(uint8_t v) { m_bytes.push_back(char(v)); }
    void u32(uint32_t v);
    void i64(int64_t v);
    void f64(double v);
    void text(std::string_view v);
    void value(const ScriptValue& v);
    // The message with its length in front.
    const std::string& bytes();

private:
    std::string m_bytes;
};

// The fields of one message, read in order; any read past its end or of a
// text longer than its bound makes it bad, and the reads after that give
// zeros.
class MessageReader {
public:
    MessageReader(const char* data, size_t size) : m_at(data), m_end(data + size) {}
    uint8_t u8();
    uint32_t u32();
    int64_t i64();
    double f64();
    std::string text(size_t limit);
    ScriptValue value();
    // A count of at most `limit`.
    uint32_t count(uint32_t limit);
    bool good() const { return m_good; }
    bool atEnd() const { return m_at == m_end; }

private:
    bool take(void* out, size_t size);
    const char* m_at;
    const char* m_end;
    bool m_good = true;
};

// Messages as they arrive on a stream: feed() the bytes read, next() takes
// each whole one (its kind byte first). A length above kLargestMessage, or
// below one byte, makes the stream bad for good.
class MessageStream {
public:
    void feed(const char* data, size_t size) { m_buffer.append(data, size); }
    std::optional<std::string> next();
    bool bad() const { return m_bad; }

private:
    std::string m_buffer;
    bool m_bad = false;
};

MessageWriter loadMessage(std::string_view code);
MessageWriter runMessage(const std::vector<ScriptVariable>& inputs, const std::vector<ScriptVariable>& outputs);
MessageWriter printedMessage(std::string_view line);
MessageWriter outcomeMessage(const Outcome& outcome);
// An Outcome message's fields after its kind byte; none when malformed or
// when a text is over its bound.
std::optional<Outcome> readOutcome(MessageReader& r);
// One list of a Run message (its inputs, then its outputs); `r` turns bad
// on more than kVariableLimit or a text over its bound.
std::vector<ScriptVariable> readVariables(MessageReader& r);

// At most `limit` bytes of `text`, not ending inside a UTF-8 sequence,
// "..." added where it was cut.
std::string shortened(std::string text, size_t limit);

} // namespace camsim::script
