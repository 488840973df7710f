// The per-connection object registry. Ids are never reused within a connection so that a stale id
// held by a client cannot reach an object made later.
#include "callcontext.h"

#include "rpclog.h"

#include <exception>

namespace qv::rpc {

CallContext::CallContext(ConnectionInfo connection) : m_connection(std::move(connection)) {}

CallContext::~CallContext()
{
    releaseAll();
}

ObjectId CallContext::addObject(std::shared_ptr<RemoteObject> object)
{
    if (!object)
        return kNoObject;
    for (const auto& [id, existing] : m_objects) {
        if (existing == object)
            return id;
    }
    const ObjectId id = m_nextId++;
    m_objects.emplace(id, std::move(object));
    return id;
}

std::shared_ptr<RemoteObject> CallContext::object(ObjectId id) const
{
    const auto it = m_objects.find(id);
    return it == m_objects.end() ? nullptr : it->second;
}

void CallContext::releaseAll()
{
    // Take the objects out first so that an object's clean-up cannot see a half-released registry.
    auto objects = std::move(m_objects);
    m_objects.clear();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        try {
            it->second->connectionClosed();
        } catch (const std::exception& e) {
            qCWarning(lcRpc) << "Clean-up of object" << it->first << "on connection" << m_connection.describe()
                             << "failed:" << e.what();
        }
    }
    // Release in the same order: sub-objects before their root.
    while (!objects.empty())
        objects.erase(std::prev(objects.end()));
}

} // namespace qv::rpc
