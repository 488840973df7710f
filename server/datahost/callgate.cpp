// Each waiter has its own condition so that a place freed wakes exactly the next in line, not all
// of a long queue to find out which one it is for.
#include "callgate.h"

#include <algorithm>

namespace qv::datahost {

CallGate::CallGate(int capacity) : m_capacity(std::max(0, capacity)) {}

bool CallGate::enter(std::chrono::milliseconds wait)
{
    if (m_capacity == 0)
        return true;
    std::unique_lock lock(m_mutex);
    // A newcomer goes behind those already waiting even when a place is about to be handed over.
    if (m_queue.empty() && m_running < m_capacity) {
        ++m_running;
        return true;
    }
    Waiter me;
    m_queue.push_back(&me);
    if (me.woken.wait_for(lock, wait, [&me] { return me.admitted; }))
        return true;
    m_queue.erase(std::find(m_queue.begin(), m_queue.end(), &me));
    return false;
}

void CallGate::leave()
{
    if (m_capacity == 0)
        return;
    std::lock_guard lock(m_mutex);
    if (m_queue.empty()) {
        m_running = std::max(0, m_running - 1);
        return;
    }
    // The place passes straight on: m_running stays as it is.
    Waiter* next = m_queue.front();
    m_queue.pop_front();
    next->admitted = true;
    next->woken.notify_one();
}

int CallGate::running() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

int CallGate::waiting() const
{
    std::lock_guard lock(m_mutex);
    return int(m_queue.size());
}

} // namespace qv::datahost
