#include "HostExceptionCallback.h"

#include <algorithm>

void HostExceptionCallback::Set(TqLoControlInterface::ExceptionCallback fn, void* user)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_fn = fn;
    m_user = user;
    const auto self = std::this_thread::get_id();
    m_returned.wait(lock, [&] {
        return std::all_of(m_calling.begin(), m_calling.end(), [&](std::thread::id id) { return id == self; });
    });
}

void HostExceptionCallback::Call(unsigned int msgType, int deviceIndex)
{
    TqLoControlInterface::ExceptionCallback fn = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        fn = m_fn;
        user = m_user;
        if (!fn)
            return;
        m_calling.push_back(std::this_thread::get_id());
    }
    fn(msgType, deviceIndex, user); // no lock held: the host may call back into the control object
    std::lock_guard<std::mutex> lock(m_lock);
    m_calling.erase(std::find(m_calling.begin(), m_calling.end(), std::this_thread::get_id()));
    m_returned.notify_all();
}
