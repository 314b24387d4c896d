// One datagram as a camera may send it to the SDK: every decoder of the
// control channel, the message channel, the device-file channel and the
// upgrade channel reads it, and the First URL parser reads its payload.
// Whatever a decoder hands back must lie inside the datagram.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CameraModule/DeviceDescription.h"
#include "CameraModule/DeviceDiscovery.h"
#include "FileAccessModule/FileChannelProtocol.h"
#include "GVCPModule/GvcpEvent.h"
#include "GVCPModule/GvcpProtocol.h"
#include "Upgrade/UpgradeProtocol.h"

namespace {

void RequireInside(const uint8_t* datagram, size_t size, const uint8_t* part, size_t length)
{
    if (part < datagram || part > datagram + size || length > size_t(datagram + size - part))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tqvs;
    // An exact copy, so that AddressSanitizer sees every read past its end.
    const std::vector<uint8_t> copy(data, data + size);
    const uint8_t* datagram = copy.data();

    gvcp::AckHeader header;
    gvcp::DecodeAckHeader(datagram, size, header);
    const uint8_t* payload = nullptr;
    size_t length = 0;
    if (gvcp::AckPayload(datagram, size, payload, length))
        RequireInside(datagram, size, payload, length);
    uint32_t value = 0;
    uint16_t index = 0;
    gvcp::DecodeReadRegisterAck(datagram, size, value);
    gvcp::DecodeWriteAckIndex(datagram, size, index);
    gvcp::DecodePendingAck(datagram, size, index);
    const uint8_t* memory = nullptr;
    size_t memoryLength = 0;
    if (gvcp::DecodeReadMemoryAck(datagram, size, memory, memoryLength))
        RequireInside(datagram, size, memory, memoryLength);
    GVCPDeviceRecord record;
    if (gvcp::DecodeDiscoveryAck(datagram, size, record.answer)) {
        TQ_VS_DEVICE_INFO info;
        ToPublicRecord(record, info);
    }

    gvcp::EventMessage message;
    if (gvcp::DecodeEventMessage(datagram, size, message)) {
        RequireInside(datagram, size, message.payload, message.payloadLength);
        const size_t itemSize = message.Extended() ? gvcp::kExtendedEventItemSize : gvcp::kStandardEventItemSize;
        for (size_t at = 0; at + itemSize <= message.payloadLength; at += itemSize)
            gvcp::DecodeEventItem(message.payload + at, message.Extended());
    }

    if (size >= filechannel::kHeaderSize) {
        const filechannel::AckHeader ack = filechannel::DecodeAckHeader(datagram);
        if (ack.length >= filechannel::kPendingAckLength && size - filechannel::kHeaderSize >= ack.length)
            filechannel::DecodePendingTime(datagram + filechannel::kHeaderSize);
        filechannel::IsCommandHeader(datagram, size);
    }

    upgrade::Reply reply;
    upgrade::DecodeReply(datagram, size, reply);

    if (payload && length > 0) {
        TQ_VS_GenICamXmlInfo description;
        ParseFirstUrl(reinterpret_cast<const char*>(payload), length, description);
    }
    return 0;
}
