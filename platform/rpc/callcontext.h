// What a remote object sees of the connection it serves: who is at the other end and the
// connection's object registry, where a root object registers the sub-objects it hands out.
// The registry lives as long as the connection; releaseAll() tells every object that the
// connection closed (the newest first, so sub-objects go before the root that made them) and
// drops them. A context belongs to one connection's worker thread; it is not shared between threads.
// Tests may build one directly to call objects in-process.
#pragma once

#include "connectioninfo.h"
#include "noticechannel.h"
#include "objectid.h"
#include "remoteobject.h"

#include <map>
#include <memory>

namespace qv::rpc {

class CallContext {
public:
    explicit CallContext(ConnectionInfo connection = {});
    ~CallContext();
    CallContext(const CallContext&) = delete;
    CallContext& operator=(const CallContext&) = delete;

    [[nodiscard]] const ConnectionInfo& connection() const { return m_connection; }

    // Registers an object and answers the id the client will call it by (kNoObject for a null
    // object). Registering the same object twice answers its first id.
    ObjectId addObject(std::shared_ptr<RemoteObject> object);
    // The object registered under id; null when there is none.
    [[nodiscard]] std::shared_ptr<RemoteObject> object(ObjectId id) const;
    [[nodiscard]] int objectCount() const { return int(m_objects.size()); }

    // connectionClosed() on every object, newest first, then releases them all.
    void releaseAll();

    // The channel that pushes notices to this connection's client; null where there is none (a
    // context a test built, unless it gave one).
    [[nodiscard]] const std::shared_ptr<NoticeChannel>& notices() const { return m_notices; }
    void setNotices(std::shared_ptr<NoticeChannel> channel) { m_notices = std::move(channel); }

private:
    ConnectionInfo m_connection;
    std::map<ObjectId, std::shared_ptr<RemoteObject>> m_objects;
    ObjectId m_nextId = 1;
    std::shared_ptr<NoticeChannel> m_notices;
};

} // namespace qv::rpc
