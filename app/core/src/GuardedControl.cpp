#include "GuardedControl.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// The wrappers this thread is inside of, innermost last.
thread_local std::vector<const GuardedControl*> t_activeCalls;
} // namespace

GuardedControl::CallScope::CallScope(GuardedControl& guard) : m_guard(guard)
{
    std::lock_guard<std::mutex> lock(guard.m_mutex);
    if (!guard.m_target)
        return;
    m_target = guard.m_target;
    ++guard.m_inFlight;
    t_activeCalls.push_back(&guard);
}

GuardedControl::CallScope::~CallScope()
{
    if (!m_target)
        return;
    t_activeCalls.pop_back();
    Releaser release;
    TqLoControlInterface* target = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_guard.m_mutex);
        if (--m_guard.m_inFlight == 0) {
            release = std::move(m_guard.m_deferredRelease);
            target = std::exchange(m_guard.m_deferredTarget, nullptr);
            m_guard.m_idle.notify_all();
        }
    }
    if (release && target)
        release(target);
}

bool GuardedControl::CalledFromThisThread() const
{
    return std::find(t_activeCalls.begin(), t_activeCalls.end(), this) != t_activeCalls.end();
}

void GuardedControl::Retire(Releaser release)
{
    TqLoControlInterface* target = nullptr;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        target = std::exchange(m_target, nullptr);
        if (!target)
            return;
        if (CalledFromThisThread()) {
            m_deferredRelease = std::move(release);
            m_deferredTarget = target;
            return;
        }
        m_idle.wait(lock, [this] { return m_inFlight == 0; });
    }
    release(target);
}
