// The token is the session state's NamedMutex; each wait is one bounded try so that a change of
// the settings between waits takes effect, as the limits are read before every try.
#include "accesstoken.h"

#include "datahosterrors.h"
#include "namedmutex.h"

#include <chrono>

namespace qv::datahost {

AccessToken::~AccessToken()
{
    close();
}

Status AccessToken::open()
{
    if (m_mutex)
        return {};
    m_mutex = observa::NamedMutex::open(QString::fromLatin1(observa::NamedMutex::kDbAccessMutexName));
    if (!m_mutex)
        return makeError(errors::MutexNotOpened);
    return {};
}

void AccessToken::close()
{
    release();
    m_mutex.reset();
}

Status AccessToken::take(const std::function<Limits()>& limits)
{
    if (!m_mutex)
        return makeError(errors::MutexNotOpened);
    if (m_held)
        return {};
    for (qint32 tries = 0;;) {
        const Limits now = limits ? limits() : Limits{};
        if (tries >= now.maxCount)
            return makeError(errors::ServerBusy);
        ++tries;
        if (m_mutex->tryLockFor(std::chrono::milliseconds(qMax(0, now.intervalMs)))) {
            m_held = true;
            return {};
        }
    }
}

void AccessToken::release()
{
    if (m_held && m_mutex)
        m_mutex->unlock();
    m_held = false;
}

} // namespace qv::datahost
