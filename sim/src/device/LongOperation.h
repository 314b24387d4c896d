#pragma once
// A device function's long operation, run behind the camera's one operation
// report (OperationProgress, owned by the scheme function): accepted at
// once, it advances in steps of 10 % on a worker thread and ends with the
// status its work gives; an optional follow-up runs a while after the end.
// Destruction cuts the steps and the wait short.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "device/OperationProgress.h"

namespace camsim {

struct DeviceServices;
class TaskQueue;

class LongOperation {
public:
    LongOperation(DeviceServices& services, std::chrono::milliseconds step);
    ~LongOperation();
    LongOperation(const LongOperation&) = delete;
    LongOperation& operator=(const LongOperation&) = delete;

    // Busy while another long operation runs, else success: `work` runs at
    // 100 % and its status ends the operation; `followUp` runs `delay` later.
    uint16_t start(OperationProgress::Type type, std::function<uint16_t()> work,
                   std::function<void()> followUp = nullptr, std::chrono::milliseconds delay = {});
    // An operation that failed as soon as it was asked for.
    void refuse(OperationProgress::Type type, uint16_t status);
    // Asked at 100 % before the work: a non-zero device code fails the
    // operation with it instead (the camera's fault switch). Set before start.
    void setFailureSwitch(std::function<uint32_t()> takeFailure) { m_takeFailure = std::move(takeFailure); }

private:
    OperationProgress* progress() const;
    // False when destruction cut the pause short.
    bool pause(std::chrono::milliseconds time);

    DeviceServices& m_services;
    const std::chrono::milliseconds m_step;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::function<uint32_t()> m_takeFailure;
    std::unique_ptr<TaskQueue> m_worker; // last: stops first
};

} // namespace camsim
