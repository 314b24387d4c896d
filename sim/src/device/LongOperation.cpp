#include "device/LongOperation.h"

#include "device/DeviceFunction.h"
#include "device/SchemeFunction.h"
#include "device/TaskQueue.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

LongOperation::LongOperation(DeviceServices& services, std::chrono::milliseconds step)
    : m_services(services), m_step(step), m_worker(std::make_unique<TaskQueue>())
{
}

LongOperation::~LongOperation()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.reset();
}

OperationProgress* LongOperation::progress() const
{
    auto* schemes = m_services.find<SchemeFunction>();
    return schemes ? &schemes->progress() : nullptr;
}

bool LongOperation::pause(std::chrono::milliseconds time)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_wake.wait_for(lock, time, [this] { return m_stopping; });
}

uint16_t LongOperation::start(OperationProgress::Type type, std::function<uint16_t()> work,
                              std::function<void()> followUp, std::chrono::milliseconds delay)
{
    OperationProgress* report = progress();
    if (report && !report->begin(type))
        return gvcp::Busy;
    m_worker->post([this, report, work = std::move(work), followUp = std::move(followUp), delay] {
        for (int rate = 10; rate < 100; rate += 10) {
            if (!pause(m_step))
                return;
            if (report)
                report->advance(rate);
        }
        if (const uint32_t failure = m_takeFailure ? m_takeFailure() : 0) {
            if (report)
                report->fail(failure);
            return;
        }
        const uint16_t status = work ? work() : uint16_t(gvcp::Success);
        if (report)
            report->finish(status);
        if (followUp && pause(delay))
            followUp();
    });
    return gvcp::Success;
}

void LongOperation::refuse(OperationProgress::Type type, uint16_t status)
{
    if (OperationProgress* report = progress(); report && report->begin(type))
        report->finish(status);
}

} // namespace camsim
