#pragma once
// The host's exception callback as the control object relays it from the
// camera's thread: replacing it returns only once a call in flight to the old
// one has returned, so the host may free the old receiver right after.
#include <condition_variable>
#include <memory>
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
    struct State {
        std::mutex lock;
        std::condition_variable returned;
        TqLoControlInterface::ExceptionCallback fn = nullptr;
        void* user = nullptr;
        std::vector<std::thread::id> calling;
    };
    // Shared with each call in flight: the callee may free this object (and
    // the control object around it) before the call lets go of the state.
    const std::shared_ptr<State> m_state = std::make_shared<State>();
};
