#include "HostExceptionCallback.h"

#include <algorithm>

void HostExceptionCallback::Set(TqLoControlInterface::ExceptionCallback fn, void* user)
{
    State& state = *m_state;
    std::unique_lock<std::mutex> lock(state.lock);
    state.fn = fn;
    state.user = user;
    const auto self = std::this_thread::get_id();
    state.returned.wait(lock, [&] {
        return std::all_of(state.calling.begin(), state.calling.end(), [&](std::thread::id id) { return id == self; });
    });
}

void HostExceptionCallback::Call(unsigned int msgType, int deviceIndex)
{
    const std::shared_ptr<State> state = m_state;
    TqLoControlInterface::ExceptionCallback fn = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> lock(state->lock);
        fn = state->fn;
        user = state->user;
        if (!fn)
            return;
        state->calling.push_back(std::this_thread::get_id());
    }
    fn(msgType, deviceIndex, user); // no lock held: the host may call back into the control object
    std::lock_guard<std::mutex> lock(state->lock);
    state->calling.erase(std::find(state->calling.begin(), state->calling.end(), std::this_thread::get_id()));
    state->returned.notify_all();
}
