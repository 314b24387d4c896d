// The result stream as a camera sends it: frames of a 96-byte header and its
// payload, one after another. Each frame goes through the header check and
// the frame description the receive thread uses; a frame it keeps is
// described to the caller, and what the caller is told must lie inside the
// payload received.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GVMPModule/StreamProtocol.h"

namespace {

void RequireInside(const std::vector<uint8_t>& payload, const unsigned char* part, uint32_t length)
{
    const unsigned char* begin = payload.data();
    const unsigned char* end = begin + payload.size();
    if (part < begin || part > end || length > size_t(end - part))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tqvs;
    size_t at = 0;
    while (size - at >= stream::kHeaderSize) {
        const std::vector<uint8_t> header(data + at, data + at + stream::kHeaderSize);
        at += stream::kHeaderSize;
        if (stream::CheckHeader(header.data(), header.size(), "fuzz") != 0)
            continue;
        const uint32_t announced = stream::PayloadLength(header.data());
        if (announced == 0)
            continue;
        // The rest of the input stands in for a connection that may end early.
        const size_t arrived = std::min<size_t>(announced, size - at);
        std::vector<uint8_t> payload(data + at, data + at + arrived);
        at += arrived;
        stream::FrameInfo info;
        if (!stream::DescribeFrame(header.data(), 1, info) || arrived < announced)
            continue;
        TQ_VS_RESULT_DATA result {};
        stream::FillResult(info, payload.data(), result);
        RequireInside(payload, result.pData, result.nImageLen);
        RequireInside(payload, result.pChunkData, result.nChunkDataLen);
    }
    return 0;
}
