// The registry of names holds weak references, so a mutex disappears with its last handle, as a
// kernel object does, and a later open() of the name fails.
#include "namedmutex.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace qv::observa {
namespace {

QMutex s_registryMutex;
QHash<QString, std::weak_ptr<NamedMutex>>& registry()
{
    static QHash<QString, std::weak_ptr<NamedMutex>> names;
    return names;
}

} // namespace

std::shared_ptr<NamedMutex> NamedMutex::create(const QString& name)
{
    QMutexLocker lock(&s_registryMutex);
    if (auto existing = registry().value(name).lock())
        return existing;
    std::shared_ptr<NamedMutex> made(new NamedMutex(name));
    registry().insert(name, made);
    return made;
}

std::shared_ptr<NamedMutex> NamedMutex::open(const QString& name)
{
    QMutexLocker lock(&s_registryMutex);
    return registry().value(name).lock();
}

NamedMutex::~NamedMutex()
{
    QMutexLocker lock(&s_registryMutex);
    // A new mutex of the same name may already stand in the registry; remove only an expired entry.
    const auto it = registry().find(m_name);
    if (it != registry().end() && it->expired())
        registry().erase(it);
}

} // namespace qv::observa
