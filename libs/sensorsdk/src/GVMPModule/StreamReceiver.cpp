// The receive thread of the stream module: header phase, data phase and the
// hand-over of complete frames to the pool.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "GVMPModule/GVMPModule.h"
#include "GVMPModule/StreamProtocol.h"
#include "Log/SdkLog.h"

namespace tqvs {
namespace {
constexpr int64_t kDrainAfterStopMs = 1000;
} // namespace

int GVMPModule::ReadSome(iovec* parts, int count)
{
    // A busy stream always has bytes waiting: take them first and wait on the
    // socket only when it is empty, one system call per piece instead of two.
    msghdr message {};
    message.msg_iov = parts;
    message.msg_iovlen = static_cast<size_t>(count);
    ssize_t n = recvmsg(m_connection.fd(), &message, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        const int ready = WaitForStream(true);
        if (ready <= 0)
            return ready;
        n = recvmsg(m_connection.fd(), &message, MSG_DONTWAIT);
    }
    if (n > 0)
        return static_cast<int>(n);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return n == 0 ? -2 : -1;
}

int GVMPModule::WaitLimitMs() const
{
    const int64_t stopTime = m_stopTime;
    if (m_running || stopTime == 0)
        return -1;
    return static_cast<int>(std::clamp<int64_t>(kDrainAfterStopMs - (LocalTimeMs() - stopTime), 0, kDrainAfterStopMs));
}

int GVMPModule::WaitForStream(bool forBytes)
{
    pollfd entries[2] {{m_wake.fd(), POLLIN, 0}, {m_connection.fd(), POLLIN, 0}};
    const int ret = poll(entries, forBytes ? 2 : 1, WaitLimitMs());
    if (ret < 0)
        return errno == EINTR ? 0 : -1;
    if (entries[0].revents != 0) {
        // Cleared before the state is read again, so a later raise is not lost.
        m_wake.Clear();
        return 0;
    }
    return ret > 0 ? 1 : 0;
}

bool GVMPModule::ShouldEnd() const
{
    if (m_quit)
        return true;
    // After a stop the connection is drained for a second before the thread ends.
    const int64_t stopTime = m_stopTime;
    return !m_running && stopTime != 0 && LocalTimeMs() - stopTime >= kDrainAfterStopMs;
}

bool GVMPModule::BeginFrame(const uint8_t* header, Receipt& receipt)
{
    const int ret = stream::CheckHeader(header, stream::kHeaderSize, m_devId.c_str());
    if (ret != 0) {
        SDK_LOG(kLogError, m_devId.c_str(),
                "[TcpRecvThreadProc]Header Check Failed, Receive Abnormal Header, so contine!, nRet[%x], nRead[%d]",
                ret, static_cast<int>(stream::kHeaderSize));
        return false;
    }
    const uint32_t payload = stream::PayloadLength(header);
    if (payload == 0) {
        SDK_LOG(kLogWarning, m_devId.c_str(), "[TcpRecvThreadProc]The TCP Data Length is 0, so contine!\r\n");
        return false;
    }
    receipt = Receipt {};
    receipt.total = payload;
    // The header is read outside the module lock: the taker waits on that
    // lock for every frame.
    stream::FrameInfo info;
    const bool described = stream::DescribeFrame(header, static_cast<uint64_t>(LocalTimeMs()), info);

    // Only this thread sets the node it fills while it runs (the others
    // rebuild the pool after ending it), so the node stays its own here.
    BufferNode* node = m_heldNode;
    if (!node) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_heldNode = m_pool.TakeSpareNode();
        node = m_heldNode;
    }
    if (!node) {
        SDK_LOG(kLogWarning, m_devId.c_str(),
                "[TcpRecvThreadProc]Can not Get A SpareNode, Use Default Receive Buffer");
        receipt.discard = true;
    } else if (!described) {
        SDK_LOG(kLogError, m_devId.c_str(),
                "[TcpRecvThreadProc]Image Length[%u] Exceeds Payload Length[%u], Frame Dropped", info.imageLength,
                payload);
        receipt.discard = true;
    }
    if (receipt.discard) {
        receipt.buffer = m_defaultBuffer.get();
        receipt.capacity = m_defaultBuffer ? kDefaultBufferSize : 0;
        return true;
    }
    std::memcpy(node->aux.get(), &info, sizeof info);
    node->auxLength = stream::kInfoAreaSize;
    if (node->dataCapacity < payload) {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_pool.Grow(*node, payload)) {
            receipt.tooSmall = true;
            SDK_LOG(kLogError, m_devId.c_str(),
                    "[TcpRecvThreadProc]Buffer Too Small, Realloc Faild, so contine!\r\n");
        }
    }
    receipt.buffer = node->data ? node->data.get() : m_defaultBuffer.get();
    receipt.capacity = node->data ? node->dataCapacity : (m_defaultBuffer ? kDefaultBufferSize : 0);
    return true;
}

void GVMPModule::CompleteFrame(Receipt& receipt)
{
    if (receipt.discard)
        return; // a node held stays for the next frame
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        BufferNode* node = m_heldNode;
        m_heldNode = nullptr;
        if (!node)
            return; // the pool was rebuilt under the frame
        node->dataLength = receipt.stored;
        if (receipt.tooSmall && receipt.overflowed) {
            SDK_LOG_HINT(kLogError, m_devId.c_str(), "Please Check Memory Space\r\n",
                         "[TcpRecvThreadProc]Receive Abnormal, BufferSize[%d], ImageLen[%d]",
                         static_cast<int>(node->dataCapacity), static_cast<int>(receipt.total));
            m_pool.Discard(node);
        } else {
            wake = m_pool.Deliver(node) && m_waiters > 0;
        }
        // The next frame's node, while the lock is held anyway: the taker
        // this wakes takes the lock next. Only a node that is free without
        // giving up a ready frame: a frame is given up when the next header
        // comes, not before.
        m_heldNode = m_pool.TakeFreeNode();
    }
    if (wake)
        m_frameEvent.notify_all();
}

void GVMPModule::ReceiveLoop()
{
    SDK_LOG(kLogInfo, m_devId.c_str(), "Receive StreamData Thread Start, ThreadId[%d]", static_cast<int>(gettid()));
    uint8_t header[stream::kHeaderSize];
    size_t headerFill = 0;
    bool inFrame = false;
    Receipt receipt;
    while (!ShouldEnd()) {
        if (m_paused) {
            if (WaitForStream(false) < 0)
                break;
            continue;
        }
        int n;
        if (!inFrame) {
            iovec part {header + headerFill, stream::kHeaderSize - headerFill};
            n = ReadSome(&part, 1);
            if (n > 0) {
                headerFill += static_cast<size_t>(n);
                if (headerFill == stream::kHeaderSize) {
                    headerFill = 0;
                    inFrame = BeginFrame(header, receipt);
                }
            }
        } else {
            const size_t remaining = receipt.total - receipt.received;
            const size_t piece = std::min<size_t>(remaining, receipt.capacity);
            if (piece == 0)
                break; // no buffer at all to receive into
            // A frame larger than its buffer keeps landing at the buffer's end,
            // so the connection stays in step until the frame is dropped.
            if (!receipt.overflowed && receipt.stored + piece > receipt.capacity)
                receipt.overflowed = true;
            uint8_t* target = receipt.overflowed ? receipt.buffer + receipt.capacity - piece
                                                 : receipt.buffer + receipt.stored;
            // A read that can end the frame also takes the next header, when
            // it is there: one system call per frame on a busy stream.
            iovec parts[2] {{target, piece}, {header, stream::kHeaderSize}};
            n = ReadSome(parts, piece == remaining ? 2 : 1);
            if (n > 0) {
                const size_t body = std::min<size_t>(static_cast<size_t>(n), piece);
                receipt.received += static_cast<uint32_t>(body);
                if (!receipt.overflowed)
                    receipt.stored += static_cast<uint32_t>(body);
                if (receipt.received == receipt.total) {
                    CompleteFrame(receipt);
                    inFrame = false;
                    headerFill = static_cast<size_t>(n) - body;
                    if (headerFill == stream::kHeaderSize) {
                        headerFill = 0;
                        inFrame = BeginFrame(header, receipt);
                    }
                }
            }
        }
        if (n < 0) {
            SDK_LOG(kLogWarning, m_devId.c_str(), "[TcpRecvThreadProc]Stream Connection Closed, nRet[%d]", n);
            break;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pool.Discard(m_heldNode);
        m_heldNode = nullptr;
    }
    SDK_LOG(kLogInfo, m_devId.c_str(), "Receive StreamData Thread End, ThreadId[%d]", static_cast<int>(gettid()));
}

} // namespace tqvs
