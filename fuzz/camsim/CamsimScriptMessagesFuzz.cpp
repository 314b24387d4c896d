// What the camera and a script runner read of each other, whatever the
// bytes: the input (after its first byte, which sets the size of each read)
// arrives on the stream in reads of that size, and each whole message is
// read as the side that takes its kind reads it: the camera an Outcome or a
// Printed line, the runner a Load or a Run. No read goes past a message or a
// bound; an Outcome written again from what was read reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "script/ScriptMessages.h"

namespace {
using namespace camsim::script;

// `o` written and read back.
std::optional<Outcome> RoundTrip(const Outcome& o)
{
    MessageWriter written = outcomeMessage(o);
    MessageStream stream;
    stream.feed(written.bytes().data(), written.bytes().size());
    const std::optional<std::string> message = stream.next();
    if (!message || Kind((*message)[0]) != Kind::Outcome)
        return std::nullopt;
    MessageReader r(message->data() + 1, message->size() - 1);
    return readOutcome(r);
}

void Read(const std::string& message)
{
    MessageReader r(message.data() + 1, message.size() - 1);
    switch (Kind(message[0])) {
    case Kind::Outcome:
        if (const std::optional<Outcome> o = readOutcome(r)) {
            if (o->outputs.size() > kVariableLimit)
                std::abort();
            const std::optional<Outcome> again = RoundTrip(*o);
            if (!again || outcomeMessage(*again).bytes() != outcomeMessage(*o).bytes())
                std::abort(); // what was read is not what it writes
        }
        break;
    case Kind::Printed:
        r.text(kPrintedBytes + 64);
        break;
    case Kind::Load:
        if (r.text(kCodeLimit).size() > kCodeLimit)
            std::abort();
        break;
    case Kind::Run:
        readVariables(r);
        readVariables(r);
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    MessageStream stream;
    for (size_t at = 0; at + 1 < size && !stream.bad(); at += piece) {
        stream.feed(bytes + at, std::min(piece, size - 1 - at));
        while (const std::optional<std::string> message = stream.next()) {
            if (message->empty() || message->size() > kLargestMessage)
                std::abort();
            Read(*message);
        }
    }
    return 0;
}
