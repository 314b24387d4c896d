#pragma once
// What the result stream sends: the device function that runs the scheme
// answers when a frame is due and makes it. The stream sender asks it
// between frames, so a change of the run mode takes effect on an open stream.
#include <chrono>
#include <cstdint>

#include "protocol/Bytes.h"

namespace camsim {

class FrameSource {
public:
    virtual ~FrameSource() = default;

    // True while frames go out at the frame rate; false while each frame
    // waits for a run request.
    virtual bool continuous() const = 0;
    // Waits up to `timeout` for a run request and takes it.
    virtual bool takeRunRequest(std::chrono::milliseconds timeout) = 0;
    // Header, picture and chunks of frame `blockId` (counted from 1).
    virtual wire::Bytes frame(uint64_t blockId, uint64_t timestampNs) = 0;
    // Frame `blockId` went out (or its connection broke while it did).
    virtual void frameWritten(uint64_t /*blockId*/) {}
    // The frame being made is given up (its stream stopped): work that can
    // end at once (a script's run) ends, and the frame comes back soon.
    virtual void abandonFrame() {}
    // Largest payload (picture and chunks) a frame can have.
    virtual uint32_t payloadSize() const = 0;
    // Result parameters each frame carries at least (load tests of clients).
    virtual void setMinimumResultItems(int items) = 0;

    // The host started the acquisition, or started it again on an open stream.
    virtual void acquisitionStarted() = 0;
    virtual void acquisitionStopped() = 0;
};

} // namespace camsim
