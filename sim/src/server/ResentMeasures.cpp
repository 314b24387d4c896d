#include "server/ResentMeasures.h"

#include <cstring>

#include "device/DeviceDescription.h"
#include "protocol/StreamProtocol.h"

namespace camsim {

namespace {
constexpr char kFloatValues[] = "\"pFloatValue\":[";

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
} // namespace

ResentMeasures::ResentMeasures(const wire::Bytes& frame)
{
    if (frame.size() < stream::kHeaderSize + stream::kChunkTrailerSize)
        return;
    const size_t trailer = frame.size() - stream::kChunkTrailerSize;
    const uint32_t length = wire::getU32(frame.data() + trailer + 4);
    if (wire::getU32(frame.data() + trailer) != kResultChunkId || length > trailer - stream::kHeaderSize)
        return;
    const size_t begin = trailer - length;
    const char* text = reinterpret_cast<const char*>(frame.data());
    const size_t keyLength = sizeof(kFloatValues) - 1;
    for (size_t at = begin; at + keyLength <= trailer; ++at) {
        if (std::memcmp(text + at, kFloatValues, keyLength) != 0)
            continue;
        at += keyLength;
        // The array's numbers: each ends where a digit is followed by no digit.
        for (; at < trailer && frame[at] != ']'; ++at)
            if (isDigit(frame[at]) && (at + 1 == trailer || !isDigit(frame[at + 1])))
                m_lastDigits.push_back(at);
    }
}

void ResentMeasures::vary(wire::Bytes& frame) const
{
    for (size_t at : m_lastDigits)
        frame[at] = frame[at] == '9' ? '0' : uint8_t(frame[at] + 1);
}

} // namespace camsim
