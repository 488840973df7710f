// Counts live in memory: a restart of the data server forgets them (and lifts locks), which only
// an administrator of the machine can cause.
#include "loginthrottle.h"

#include <chrono>

namespace qv::datahost {
namespace {

QString accountKey(const QString& account)
{
    return account.trimmed().toUpper();
}

} // namespace

LoginThrottle& LoginThrottle::instance()
{
    static LoginThrottle throttle;
    return throttle;
}

LoginThrottle::LoginThrottle() : LoginThrottle(Policy()) {}

LoginThrottle::LoginThrottle(Policy policy) : m_policy(policy)
{
    m_clock.start();
}

void LoginThrottle::setPolicy(const Policy& policy)
{
    std::lock_guard lock(m_mutex);
    m_policy = policy;
}

LoginThrottle::Policy LoginThrottle::policy() const
{
    std::lock_guard lock(m_mutex);
    return m_policy;
}

qint64 LoginThrottle::delayAfter(int failures, int free) const
{
    if (failures <= free)
        return 0;
    const int doublings = qMin(failures - free - 1, 20);
    return qMin(qint64(m_policy.baseDelayMs) << doublings, qint64(m_policy.maxDelayMs));
}

LoginThrottle::Decision LoginThrottle::check(const QString& account, const QString& peer)
{
    std::lock_guard lock(m_mutex);
    const qint64 t = now();
    qint64 notBefore = 0;
    if (const auto it = m_accounts.find(accountKey(account)); it != m_accounts.end()) {
        if (it->second.locked)
            return {Verdict::Locked, 0};
        notBefore = it->second.notBeforeMs;
    }
    if (const auto it = m_peers.find(peer); it != m_peers.end())
        notBefore = qMax(notBefore, it->second.notBeforeMs);
    if (notBefore > t)
        return {Verdict::Delayed, notBefore - t};
    return {};
}

void LoginThrottle::record(std::map<QString, Entry>& entries, const QString& key, int free, bool mayLock)
{
    const qint64 t = now();
    Entry& entry = entries[key];
    if (!mayLock && entry.lastFailureMs > 0 && t - entry.lastFailureMs > m_policy.peerForgetMs)
        entry = Entry{};
    ++entry.failures;
    entry.lastFailureMs = t;
    entry.notBeforeMs = t + delayAfter(entry.failures, free);
    if (mayLock && m_policy.lockAfter > 0 && entry.failures >= m_policy.lockAfter)
        entry.locked = true;
    trim(entries);
}

void LoginThrottle::trim(std::map<QString, Entry>& entries)
{
    if (int(entries.size()) <= m_policy.maxEntries)
        return;
    // Forget what is quiet first; a locked account is kept.
    const qint64 t = now();
    for (auto it = entries.begin(); it != entries.end() && int(entries.size()) > m_policy.maxEntries;) {
        if (!it->second.locked && it->second.notBeforeMs <= t)
            it = entries.erase(it);
        else
            ++it;
    }
}

void LoginThrottle::failed(const QString& account, const QString& peer)
{
    std::lock_guard lock(m_mutex);
    record(m_accounts, accountKey(account), m_policy.accountFreeFailures, true);
    record(m_peers, peer, m_policy.peerFreeFailures, false);
}

void LoginThrottle::succeeded(const QString& account)
{
    std::lock_guard lock(m_mutex);
    m_accounts.erase(accountKey(account));
}

bool LoginThrottle::unlock(const QString& account)
{
    std::lock_guard lock(m_mutex);
    return m_accounts.erase(accountKey(account)) > 0;
}

bool LoginThrottle::unlockPeer(const QString& peer)
{
    std::lock_guard lock(m_mutex);
    return m_peers.erase(peer) > 0;
}

bool LoginThrottle::isLocked(const QString& account) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_accounts.find(accountKey(account));
    return it != m_accounts.end() && it->second.locked;
}

void LoginThrottle::clear()
{
    std::lock_guard lock(m_mutex);
    m_accounts.clear();
    m_peers.clear();
}

LoginThrottle::CheckSlot::CheckSlot(LoginThrottle& throttle) : m_throttle(throttle)
{
    std::unique_lock lock(m_throttle.m_mutex);
    const quint64 ticket = m_throttle.m_nextTicket++;
    auto& queue = m_throttle.m_checkQueue;
    const auto mine = queue.insert(queue.end(), ticket);
    const auto limit = std::chrono::milliseconds(m_throttle.m_policy.checkWaitMs);
    m_held = m_throttle.m_slotFreed.wait_for(lock, limit, [this, &queue, ticket] {
        return queue.front() == ticket && m_throttle.m_checksRunning < qMax(1, m_throttle.m_policy.concurrentChecks);
    });
    queue.erase(mine);
    if (m_held)
        ++m_throttle.m_checksRunning;
    lock.unlock();
    // The next in line may take a place that is still free, or move up now that this one gave up.
    m_throttle.m_slotFreed.notify_all();
}

LoginThrottle::CheckSlot::~CheckSlot()
{
    if (!m_held)
        return;
    {
        std::lock_guard lock(m_throttle.m_mutex);
        --m_throttle.m_checksRunning;
    }
    m_throttle.m_slotFreed.notify_all();
}

} // namespace qv::datahost
