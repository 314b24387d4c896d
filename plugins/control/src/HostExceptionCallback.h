#pragma once
// The host's exception callback as the control object relays it from the
// camera's thread: replacing it returns only once a call in flight to the old
// one has returned, so the host may free the old receiver right after.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "TqLoControlInterface.h"

class HostExceptionCallback {
public:
    // Waits for calls in flight, except one on the calling thread: a callee
    // that replaces its own callback cannot wait for itself.
    void Set(TqLoControlInterface::ExceptionCallback fn, void* user);
    void Call(unsigned int msgType, int deviceIndex);

private:
    std::mutex m_lock;
    std::condition_variable m_returned;
    TqLoControlInterface::ExceptionCallback m_fn = nullptr;
    void* m_user = nullptr;
    std::vector<std::thread::id> m_calling;
};
